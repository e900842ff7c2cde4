#pragma once
// The space missions' options (class "SMOp"): on the label options, the magnitude boost of the
// mission bodies and whether the future part of a trajectory is shown, and dimmed. The planet
// layer keeps one per situation and the solar-system handler two; panel 1111 edits them at once,
// without undo.

#include "bodies/draw/BodyDisplaySettings.h"
#include "layers/options/TOwnSettingsOptions.h"

class TSpaceMissionOptions : public TOwnSettingsOptions<SMissionSettings> {
public:
    static constexpr FourCharCode kClassID = FourCC("SMOp");
    static constexpr int16_t kKeyList = 10145;
    static constexpr int32_t kNumber = 10005;
    enum : int32_t {
        kOnOffControl = 20850,
        kBoostSlider = 20851,
        kLabelView = 20853,
        kFutureShownBox = 20855,
        kFutureDimmedBox = 20856,
    };

    TSpaceMissionOptions();
    explicit TSpaceMissionOptions(LStream* stream);

    FourCharCode GetClassID() const override { return kClassID; }
    void ReadValueList(TValueList& values) override;
    void WriteValueList(TValueList& values) override;
    void ReadStream(LStream& stream, int32_t version) override;
    void WriteStream(LStream& stream, int32_t version) const override;
    int16_t GetPanelID() const override;
    int32_t GetToggleCommand() const override { return 5211; }
    int32_t GetOptionsCommand() const override { return 5108; }
    int32_t GetLabelsCommand() const override { return 5129; }
    void AttachToPanel(OptionsPanel& panel) override;
    void UpdatePanel(OptionsPanel& panel) override;
    void ListenToMessage(TMessage& message) override;


private:
    static const Identity kIdentity;
};
