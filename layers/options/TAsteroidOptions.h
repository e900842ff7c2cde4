#pragma once
// The asteroids' options (class "AsOp"): on the label options, the brightness boost and the
// labels limited by magnitude. The solar-system layer keeps one per situation and its handler
// two; panel 1104 edits them at once, without undo.

#include "bodies/draw/BodyDisplaySettings.h"
#include "layers/options/TOwnSettingsOptions.h"

class TAsteroidOptions : public TOwnSettingsOptions<SAsteroidSettings> {
public:
    static constexpr FourCharCode kClassID = FourCC("AsOp");
    static constexpr int16_t kKeyList = 10098;
    static constexpr int32_t kNumber = 10004;
    enum : int32_t {
        kOnOffControl = 20600,
        kBoostSlider = 20610,
        kLabelLimitBox = 20611,
        kLabelView = 20612,
        kLabelLimitSlider = 20613,
        kLabelLimitPane = 20822,
    };

    TAsteroidOptions();
    explicit TAsteroidOptions(LStream* stream);

    FourCharCode GetClassID() const override { return kClassID; }
    void ReadValueList(TValueList& values) override;
    void WriteValueList(TValueList& values) override;
    void ReadStream(LStream& stream, int32_t version) override;
    void WriteStream(LStream& stream, int32_t version) const override;
    int16_t GetPanelID() const override;
    int32_t GetToggleCommand() const override { return 5210; }
    int32_t GetOptionsCommand() const override { return 5100; }
    int32_t GetLabelsCommand() const override { return 5128; }
    void AttachToPanel(OptionsPanel& panel) override;
    void UpdatePanel(OptionsPanel& panel) override;
    void ListenToMessage(TMessage& message) override;


private:
    static const Identity kIdentity;
};
