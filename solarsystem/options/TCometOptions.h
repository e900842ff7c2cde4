#pragma once
// The comets' options (class "CmOp"): on the label options, the tails and their brightness, and
// comet labels given by brightness down to a magnitude. The planet layer keeps one per situation
// and the solar-system handler two; panel 1100 edits them at once, without undo.

#include "bodies/draw/BodyDisplaySettings.h"
#include "layers/options/TOwnSettingsOptions.h"

class TCometOptions : public TOwnSettingsOptions<SCometSettings> {
public:
    static constexpr FourCharCode kClassID = FourCC("CmOp");
    static constexpr int16_t kKeyList = 10099;
    static constexpr int32_t kNumber = 10002;
    enum : int32_t {
        kOnOffControl = 20800,
        kTailsPane = 20801,
        kBrightLabelsBox = 20810,
        kTailsBox = 20818,
        kTailBrightnessSlider = 20819,
        kLabelView = 20820,
        kLabelLimitSlider = 20821,
        kLabelLimitPane = 20822,
    };

    TCometOptions();
    explicit TCometOptions(LStream* stream);

    FourCharCode GetClassID() const override { return kClassID; }
    void ReadValueList(TValueList& values) override;
    void WriteValueList(TValueList& values) override;
    void ReadStream(LStream& stream, int32_t version) override;
    void WriteStream(LStream& stream, int32_t version) const override;
    int16_t GetPanelID() const override;
    int32_t GetToggleCommand() const override { return 5206; }
    int32_t GetOptionsCommand() const override { return 5106; }
    int32_t GetLabelsCommand() const override { return 5126; }
    void AttachToPanel(OptionsPanel& panel) override;
    void UpdatePanel(OptionsPanel& panel) override;
    void ListenToMessage(TMessage& message) override;


private:
    static const Identity kIdentity;
};
