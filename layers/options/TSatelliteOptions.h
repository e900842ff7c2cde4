#pragma once
// The Earth satellites' options (class "SaOp"): on the label options, the brightness boost, the
// labels limited by magnitude and the launch filter, which hides satellites before their launch
// (and every satellite before the first one). The solar-system layer keeps one per situation and
// its handler two; panel 1105 edits them at once, without undo.

#include "bodies/draw/BodyDisplaySettings.h"
#include "layers/options/TOwnSettingsOptions.h"

class TSatelliteOptions : public TOwnSettingsOptions<SSatelliteSettings> {
public:
    static constexpr FourCharCode kClassID = FourCC("SaOp");
    static constexpr int16_t kKeyList = 10106;
    static constexpr int32_t kNumber = 10003;
    // The first launch: 1957 October 4, 08:00 UT.
    static constexpr double kFirstLaunch = 2436115.83333;
    enum : int32_t {
        kOnOffControl = 20700,
        kBoostSlider = 20701,
        kLaunchFilterBox = 20702,
        kLabelLimitBox = 20710,
        kLabelView = 20712,
        kLabelLimitSlider = 20713,
        kLabelLimitPane = 20822,
    };

    TSatelliteOptions();
    explicit TSatelliteOptions(LStream* stream);

    FourCharCode GetClassID() const override { return kClassID; }
    void ReadValueList(TValueList& values) override;
    void WriteValueList(TValueList& values) override;
    void ReadStream(LStream& stream, int32_t version) override;
    void WriteStream(LStream& stream, int32_t version) const override;
    // With the launch filter on, false while the time of the options' scene (else of the front
    // scene) lies before the first launch; the switch itself stays as it is.
    bool IsOn() const override;
    int16_t GetPanelID() const override;
    int32_t GetToggleCommand() const override { return 5207; }
    int32_t GetOptionsCommand() const override { return 5109; }
    int32_t GetLabelsCommand() const override { return 5127; }
    void AttachToPanel(OptionsPanel& panel) override;
    void UpdatePanel(OptionsPanel& panel) override;
    void ListenToMessage(TMessage& message) override;


private:
    static const Identity kIdentity;
};
