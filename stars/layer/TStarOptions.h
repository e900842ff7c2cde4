#pragma once
// The star layer's options (class "StOp"): label style and capacity, proper motion and its
// vectors, the marks of variable and double stars, the special colour, the catalogue while the
// viewpoint is away, the nearby-star limit and the distance cut, on the magnitude options'
// offset and cut (whose bright end is the bright limit of the star records). Its settings panels
// (1108, 1109 and 1110) change the settings at once, without undo; its menu items and its rows
// in the options browser change them as undoable value-list changes of the situation.

#include "layers/agents/TFadingBoolean.h"
#include "layers/options/TMagnitudeOptions.h"
#include "platform/quicktime/QuickDraw.h"

#include <cstdint>

// The page of the star options panel's tabs that the application keeps (1 after the preferences
// are reset); the panel shows it when it is filled.
extern int32_t gStarOptionsPanelPage;

class TStarOptions : public TMagnitudeOptions {
public:
    static constexpr int32_t kOptionsGroup = 3000;

    static constexpr FourCharCode kClassID = FourCC("StOp");
    static constexpr int16_t kKeyList = 10110;

    TStarOptions();
    FourCharCode GetClassID() const override { return kClassID; }
    void SetDefaults() override;
    void ReadValueList(TValueList& values) override;
    void WriteValueList(TValueList& values) override;
    void ReadStream(LStream& stream, int32_t version) override;
    void WriteStream(LStream& stream, int32_t version) const override;
    void CopyFrom(LayerSituation* situation, const TOptions& other) override;

    // The commands: 5201 toggles the layer, 5101 opens panel 1108, 5121 toggles the labels,
    // 4502 opens panel 1109, 5208 and 5209 switch the variable and double marks undoably.
    static constexpr int32_t kOpenCutsPanelCommand = 4502;
    static constexpr int32_t kMarkVariablesCommand = 5208;
    static constexpr int32_t kMarkDoublesCommand = 5209;
    int16_t GetPanelID() const override { return 1108; }
    int32_t GetToggleCommand() const override { return 5201; }
    int32_t GetOptionsCommand() const override { return 5101; }
    int32_t GetLabelsCommand() const override { return 5121; }
    void FindCommandStatus(LayerSituation* situation, int32_t command, bool& outEnabled, bool& outUsesMark,
        uint16_t& outMark, LStr255& outName) override;
    bool ObeyCommand(LayerSituation* situation, int32_t command) override;
    // The layer's items, and in editions with the advanced features the cuts panel's (4502).
    bool AddMenuItem(int32_t menuGroup) override;
    // The star group row for the options group; its rows for branch 7000 (the exoplanet hosts'
    // marks, and in editions with the advanced features five more).
    void AddBrowserRows(LayerSituation* situation, OptionsBrowser& browser, int32_t groupID,
        void* parentRow) override;

    // The panels: the bases' controls under the star ids (20400, 20480, 20458, 20460, 20461),
    // then every star control the layout holds. Filling changes no setting; a control's change
    // takes effect at once, and only the distance controls announce it (message 13000).
    void AttachToPanel(OptionsPanel& panel) override;
    void UpdatePanel(OptionsPanel& panel) override;
    void ListenToMessage(TMessage& message) override;

    // The distance cut; switching it announces the change, the bounds do not.
    void SetDistanceCutOn(bool on);
    void SetMinParallax(double bound) { mDistanceCutLow = bound; }
    void SetMaxParallax(double bound) { mDistanceCutHigh = bound; }
    // A parallax bound (0.05 mas) as the distance the panel shows, in light years, and back; a
    // distance not above 0 is taken as 0.01 light years.
    static double ParallaxBoundToLightYears(double bound);
    static double LightYearsToParallaxBound(double lightYears);

    // mLabelStyle is the label designation (1-7) of the bright-star labels.
    // A switch of the options panel that nothing else reads (kept in value lists only).
    bool mPanelSwitchA = true;
    int16_t mLabelStyle = 1;
    int16_t mMaxStarLabels = 14;
    bool mProperMotionOn = true;
    bool mVectorThresholdOn = true;
    int32_t mVectorThreshold = 5;
    bool mCatalogueWhileAway = false;
    int32_t mNearbyMagnitudeLimit = 500;
    bool mDistanceCutOn = false;
    double mDistanceCutLow = 217.4422;
    double mDistanceCutHigh = 326163.3;
    bool mSpecialColourOn = false;
    bool mPanelSwitchB = true;
    bool mShowFaintClass[6] = {true, true, true, false, false, false};
    TFadingBoolean mMarkVariables;
    TFadingBoolean mMarkBinaries;
    TFadingBoolean mProperMotionVectors;
    TFadingBoolean mMarkExoplanetHosts;
    double mVectorScale = 0.03;
    RGBColor mVectorColour{0x6666, 0x5555, 0x4444};
    RGBColor mVectorColour2{0x6666, 0x5555, 0x4444};
    RGBColor mBinaryMarkColour{0xBBBB, 0x9999, 0x8000};
    RGBColor mMarkColour2{0, 0, 0};
    RGBColor mExoplanetMarkColour{0xFFFF, 0x4444, 0x2222};

    // The magnitude cut of the star records: the options' cut switch and its bright end.
    bool IsMagnitudeCutOn() const { return mCutOn; }
    int32_t GetBrightLimit() const { return mCutBrightEnd; }

private:
    void FillStarControls(OptionsPanel& panel);
    // The situation shown by the options' scene stops its flowing time.
    void StopTimeFlowOfScene();
};
