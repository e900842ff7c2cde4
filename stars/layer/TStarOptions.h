#pragma once
// The star layer's options (class "StOp"): label style and capacity, proper motion and its
// vectors, the marks of variable and double stars, the special colour, the catalogue while the
// viewpoint is away, the nearby-star limit and the distance cut, on the magnitude options'
// offset and cut (whose bright end is the bright limit of the star records).

#include "layers/agents/TFadingBoolean.h"
#include "layers/options/TMagnitudeOptions.h"
#include "platform/quicktime/QuickDraw.h"

#include <cstdint>

class TStarOptions : public TMagnitudeOptions {
public:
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

    // mLabelStyle is the label designation (1-7) of the bright-star labels.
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

    // The magnitude cut of the star records: the options' cut switch and its bright end.
    bool IsMagnitudeCutOn() const { return mCutOn; }
    int32_t GetBrightLimit() const { return mCutBrightEnd; }
};
