#pragma once
// The planet options (class "PlOp"): how the planets, moons and the Sun are drawn and labelled,
// the surface guides and markers, the look of the bodies' paths and their night sides, on the
// label options' switch, brightness, font and colours. The planet layer keeps one per situation,
// the solar-system handler two (the defaults and their saved copy). The settings are a plain
// record that the body drawing reads.

#include "bodies/draw/BodyDisplaySettings.h"
#include "layers/options/TLabelOptions.h"

class TPlanetOptions : public TLabelOptions {
public:
    static constexpr FourCharCode kClassID = FourCC("PlOp");
    static constexpr int16_t kKeyList = 10105;
    static constexpr int32_t kHandlerID = 10000;
    static constexpr int32_t kOptionsGroup = 2000;
    static constexpr int32_t kToggleCommand = 5204;
    static constexpr int32_t kOptionsCommand = 5104;
    static constexpr int32_t kLabelsCommand = 5124;
    // Opens the panel of the bodies' paths (1122).
    static constexpr int32_t kPathOptionsCommand = 5107;
    static constexpr int16_t kPathOptionsPanel = 1122;
    // The rows of the options browser: the group's own rows are asked for under this id.
    static constexpr int32_t kSwitchRowsGroup = 8000;
    // The planet part of the stream form: its size and the version byte written in it.
    static constexpr int32_t kPlanetPartBytes = 79;
    static constexpr int8_t kPlanetPartVersion = 7;

    // With the defaults.
    TPlanetOptions();
    // The class registry's form: nothing is read here; the reader sets the defaults, then
    // reads the stream.
    explicit TPlanetOptions(LStream* stream);

    FourCharCode GetClassID() const override { return kClassID; }
    void SetDefaults() override;
    void CopyFrom(LayerSituation* situation, const TOptions& other) override;
    void ReadValueList(TValueList& values) override;
    void WriteValueList(TValueList& values) override;
    void ReadStream(LStream& stream, int32_t version) override;
    void WriteStream(LStream& stream, int32_t version) const override;

    // The edition's planet-options panel (1103).
    int16_t GetPanelID() const override;
    // The group row under the options' group (2000) and, under it (8000), the rows of the
    // targets, dark side, surface guides, location markers and surface-feature outlines.
    void AddBrowserRows(LayerSituation* situation, OptionsBrowser& browser, int32_t groupID,
                        void* parentRow) override;
    // The planet options panel (1103): its controls show these settings, the solar-system
    // handler's, the surface-image contrast and the application's display switch, and each change
    // takes effect at once, without undo (TPlanetOptionsPanel.cpp).
    void AttachToPanel(OptionsPanel& panel) override;
    void UpdatePanel(OptionsPanel& panel) override;
    void ListenToMessage(TMessage& message) override;
    int32_t GetToggleCommand() const override { return kToggleCommand; }
    int32_t GetOptionsCommand() const override { return kOptionsCommand; }
    int32_t GetLabelsCommand() const override { return kLabelsCommand; }
    void FindCommandStatus(LayerSituation* situation, int32_t command, bool& outEnabled, bool& outUsesMark,
                           uint16_t& outMark, LStr255& outName) override;
    bool ObeyCommand(LayerSituation* situation, int32_t command) override;

    SPlanetOptionSettings& Settings() { return mSettings; }
    const SPlanetOptionSettings& Settings() const { return mSettings; }

private:
    void SetIdentity();

    SPlanetOptionSettings mSettings;
};
