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
