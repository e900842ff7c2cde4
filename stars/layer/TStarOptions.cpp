#include "stars/layer/TStarOptions.h"

#include "foundation/streams/LStream.h"
#include "foundation/valuelist/TValueList.h"
#include "layers/framework/LayerSituation.h"

#include <memory>

namespace {

// The panel switch's key among the keys every options object has.
constexpr int16_t kPanelSwitchKey = 2;
// The keys of the six faint-catalogue class switches.
constexpr int16_t kFaintClassKeys = 10196;
// The options' name, the first part of every key of theirs: item 17 of the options names.
constexpr int16_t kOptionsNames = 10092;
constexpr int16_t kStarOptionsName = 17;
constexpr int32_t kStarLayerID = 9000;

void ReadColour(LStream& stream, RGBColor& colour) { stream.ReadRGBColor(colour); }

} // namespace

TStarOptions::TStarOptions() : TMagnitudeOptions(kOptionsGroup)
{
    SetNameAndNumber(kStarLayerID, LStr255(kOptionsNames, kStarOptionsName));
    SetDefaults();
}

void TStarOptions::SetDefaults()
{
    TMagnitudeOptions::SetDefaults();
    mPanelSwitchA = true;
    mLabelStyle = 1;
    mMaxStarLabels = 14;
    mProperMotionOn = true;
    mVectorThresholdOn = true;
    mVectorThreshold = 5;
    mCatalogueWhileAway = false;
    mNearbyMagnitudeLimit = 500;
    mDistanceCutOn = false;
    mDistanceCutLow = 217.4422;
    mDistanceCutHigh = 326163.3;
    mSpecialColourOn = false;
    mPanelSwitchB = true;
    const bool faint[6] = {true, true, true, false, false, false};
    for (int i = 0; i < 6; ++i)
        mShowFaintClass[i] = faint[i];
    mMarkVariables.SetImmediately(false);
    mMarkBinaries.SetImmediately(false);
    mProperMotionVectors.SetImmediately(false);
    mMarkExoplanetHosts.SetImmediately(false);
    mVectorScale = 0.03;
    mVectorColour = {0x6666, 0x5555, 0x4444};
    mVectorColour2 = {0x6666, 0x5555, 0x4444};
    mBinaryMarkColour = {0xBBBB, 0x9999, 0x8000};
    mMarkColour2 = {0, 0, 0};
    mExoplanetMarkColour = {0xFFFF, 0x4444, 0x2222};
}

void TStarOptions::ReadValueList(TValueList& values)
{
    TMagnitudeOptions::ReadValueList(values);
    bool state = false;
    auto fading = [&](int16_t item, TFadingBoolean& fade) {
        state = fade.GetState();
        if (values.GetBool(MakeKey(kKeyList, item), state))
            fade.SetImmediately(state);
    };
    fading(1, mProperMotionVectors);
    values.GetShort(MakeKey(kKeyList, 2), mLabelStyle);
    values.GetShort(MakeKey(kKeyList, 3), mMaxStarLabels);
    values.GetBool(MakeKey(kKeyList, 4), mProperMotionOn);
    values.GetBool(MakeKey(kKeyList, 5), mCatalogueWhileAway);
    values.GetLong(MakeKey(kKeyList, 6), mNearbyMagnitudeLimit);
    values.GetBool(MakeKey(kKeyList, 7), mDistanceCutOn);
    values.GetDouble(MakeKey(kKeyList, 8), mDistanceCutLow);
    values.GetDouble(MakeKey(kKeyList, 9), mDistanceCutHigh);
    values.GetBool(MakeKey(kKeyList, 10), mSpecialColourOn);
    values.GetBool(MakeKey(kKeyList, 11), mPanelSwitchB);
    fading(12, mMarkVariables);
    fading(13, mMarkBinaries);
    values.GetDouble(MakeKey(kKeyList, 14), mVectorScale);
    values.GetBool(MakeKey(kKeyList, 19), mVectorThresholdOn);
    values.GetLong(MakeKey(kKeyList, 20), mVectorThreshold);
    fading(21, mMarkExoplanetHosts);
    values.GetColor(MakeKey(kKeyList, 15), mVectorColour);
    values.GetColor(MakeKey(kKeyList, 16), mVectorColour2);
    values.GetColor(MakeKey(kKeyList, 17), mBinaryMarkColour);
    values.GetColor(MakeKey(kKeyList, 18), mMarkColour2);
    values.GetColor(MakeKey(kKeyList, 22), mExoplanetMarkColour);
    for (int16_t i = 0; i < 6; ++i)
        values.GetBool(MakeKey(kFaintClassKeys, int16_t(i + 1)), mShowFaintClass[i]);
    values.GetBool(MakeKey(TOptions::kKeyList, kPanelSwitchKey), mPanelSwitchA);
}

void TStarOptions::WriteValueList(TValueList& values)
{
    TMagnitudeOptions::WriteValueList(values);
    values.SetBool(MakeKey(kKeyList, 1), mProperMotionVectors.GetState(), false);
    values.SetShort(MakeKey(kKeyList, 2), mLabelStyle, false);
    values.SetShort(MakeKey(kKeyList, 3), mMaxStarLabels, false);
    values.SetBool(MakeKey(kKeyList, 4), mProperMotionOn, false);
    values.SetBool(MakeKey(kKeyList, 5), mCatalogueWhileAway, false);
    values.SetLong(MakeKey(kKeyList, 6), mNearbyMagnitudeLimit, false);
    values.SetBool(MakeKey(kKeyList, 7), mDistanceCutOn, false);
    values.SetDouble(MakeKey(kKeyList, 8), mDistanceCutLow, 1, 6, false);
    values.SetDouble(MakeKey(kKeyList, 9), mDistanceCutHigh, 1, 6, false);
    values.SetBool(MakeKey(kKeyList, 10), mSpecialColourOn, false);
    values.SetBool(MakeKey(kKeyList, 11), mPanelSwitchB, false);
    values.SetBool(MakeKey(kKeyList, 12), mMarkVariables.GetState(), false);
    values.SetBool(MakeKey(kKeyList, 13), mMarkBinaries.GetState(), false);
    values.SetDouble(MakeKey(kKeyList, 14), mVectorScale, 1, 6, false);
    values.SetBool(MakeKey(kKeyList, 19), mVectorThresholdOn, false);
    values.SetLong(MakeKey(kKeyList, 20), mVectorThreshold, false);
    values.SetBool(MakeKey(kKeyList, 21), mMarkExoplanetHosts.GetState(), false);
    values.SetColor(MakeKey(kKeyList, 15), mVectorColour, false);
    values.SetColor(MakeKey(kKeyList, 16), mVectorColour2, false);
    values.SetColor(MakeKey(kKeyList, 17), mBinaryMarkColour, false);
    values.SetColor(MakeKey(kKeyList, 18), mMarkColour2, false);
    values.SetColor(MakeKey(kKeyList, 22), mExoplanetMarkColour, false);
    for (int16_t i = 0; i < 6; ++i)
        values.SetBool(MakeKey(kFaintClassKeys, int16_t(i + 1)), mShowFaintClass[i], false);
    values.SetBool(MakeKey(TOptions::kKeyList, kPanelSwitchKey), mPanelSwitchA, false);
}

void TStarOptions::ReadStream(LStream& stream, int32_t version)
{
    TMagnitudeOptions::ReadStream(stream, version);
    // Options made by their class id get their name and layer here.
    SetNameAndNumber(kStarLayerID, LStr255(kOptionsNames, kStarOptionsName));
    mLabelStyle = stream.ReadSInt16();
    mMaxStarLabels = stream.ReadSInt16();
    mProperMotionOn = stream.ReadUInt8() != 0;
    mVectorThresholdOn = stream.ReadUInt8() != 0;
    mVectorThreshold = stream.ReadSInt32();
    mCatalogueWhileAway = stream.ReadUInt8() != 0;
    mNearbyMagnitudeLimit = stream.ReadSInt32();
    mDistanceCutOn = stream.ReadUInt8() != 0;
    mDistanceCutLow = stream.ReadDouble();
    mDistanceCutHigh = stream.ReadDouble();
    for (bool& shown : mShowFaintClass)
        shown = stream.ReadUInt8() != 0;
    mSpecialColourOn = stream.ReadUInt8() != 0;
    mPanelSwitchB = stream.ReadUInt8() != 0;
    mMarkVariables.ReadStream(stream);
    mMarkBinaries.ReadStream(stream);
    mProperMotionVectors.ReadStream(stream);
    mVectorScale = stream.ReadDouble();
    ReadColour(stream, mVectorColour);
    ReadColour(stream, mVectorColour2);
    ReadColour(stream, mBinaryMarkColour);
    ReadColour(stream, mMarkColour2);
    mMarkExoplanetHosts.ReadStream(stream);
    ReadColour(stream, mExoplanetMarkColour);
}

void TStarOptions::WriteStream(LStream& stream, int32_t version) const
{
    TMagnitudeOptions::WriteStream(stream, version);
    stream.WriteSInt16(mLabelStyle);
    stream.WriteSInt16(mMaxStarLabels);
    stream.WriteUInt8(mProperMotionOn ? 1 : 0);
    stream.WriteUInt8(mVectorThresholdOn ? 1 : 0);
    stream.WriteSInt32(mVectorThreshold);
    stream.WriteUInt8(mCatalogueWhileAway ? 1 : 0);
    stream.WriteSInt32(mNearbyMagnitudeLimit);
    stream.WriteUInt8(mDistanceCutOn ? 1 : 0);
    stream.WriteDouble(mDistanceCutLow);
    stream.WriteDouble(mDistanceCutHigh);
    for (bool shown : mShowFaintClass)
        stream.WriteUInt8(shown ? 1 : 0);
    stream.WriteUInt8(mSpecialColourOn ? 1 : 0);
    stream.WriteUInt8(mPanelSwitchB ? 1 : 0);
    mMarkVariables.WriteStream(stream);
    mMarkBinaries.WriteStream(stream);
    mProperMotionVectors.WriteStream(stream);
    stream.WriteDouble(mVectorScale);
    stream.WriteRGBColor(mVectorColour);
    stream.WriteRGBColor(mVectorColour2);
    stream.WriteRGBColor(mBinaryMarkColour);
    stream.WriteRGBColor(mMarkColour2);
    mMarkExoplanetHosts.WriteStream(stream);
    stream.WriteRGBColor(mExoplanetMarkColour);
}

void TStarOptions::CopyFrom(LayerSituation* situation, const TOptions& other)
{
    TMagnitudeOptions::CopyFrom(situation, other);
    const auto* star = dynamic_cast<const TStarOptions*>(&other);
    if (star == nullptr)
        return;
    mLabelStyle = star->mLabelStyle;
    mMaxStarLabels = star->mMaxStarLabels;
    mProperMotionOn = star->mProperMotionOn;
    mVectorThresholdOn = star->mVectorThresholdOn;
    mVectorThreshold = star->mVectorThreshold;
    mCatalogueWhileAway = star->mCatalogueWhileAway;
    mNearbyMagnitudeLimit = star->mNearbyMagnitudeLimit;
    mDistanceCutOn = star->mDistanceCutOn;
    mDistanceCutLow = star->mDistanceCutLow;
    mDistanceCutHigh = star->mDistanceCutHigh;
    for (int i = 0; i < 6; ++i)
        mShowFaintClass[i] = star->mShowFaintClass[i];
    mSpecialColourOn = star->mSpecialColourOn;
    mPanelSwitchB = star->mPanelSwitchB;
    mMarkVariables.Assign(star->mMarkVariables, situation, this);
    mMarkBinaries.Assign(star->mMarkBinaries, situation, this);
    mProperMotionVectors.Assign(star->mProperMotionVectors, situation, this);
    mMarkExoplanetHosts.Assign(star->mMarkExoplanetHosts, situation, this);
    mVectorScale = star->mVectorScale;
    mVectorColour = star->mVectorColour;
    mVectorColour2 = star->mVectorColour2;
    mBinaryMarkColour = star->mBinaryMarkColour;
    mMarkColour2 = star->mMarkColour2;
    mExoplanetMarkColour = star->mExoplanetMarkColour;
}

void TStarOptions::FindCommandStatus(LayerSituation* situation, int32_t command, bool& outEnabled, bool& outUsesMark,
    uint16_t& outMark, LStr255& outName)
{
    switch (command) {
    case kOpenCutsPanelCommand:
        outEnabled = true;
        return;
    case kMarkVariablesCommand:
    case kMarkDoublesCommand: {
        const TFadingBoolean& mark = command == kMarkVariablesCommand ? mMarkVariables : mMarkBinaries;
        outEnabled = mEnabled.GetState();
        outUsesMark = true;
        outMark = mark.GetState() ? kCheckMark : 0;
        return;
    }
    default:
        TMagnitudeOptions::FindCommandStatus(situation, command, outEnabled, outUsesMark, outMark, outName);
    }
}

bool TStarOptions::ObeyCommand(LayerSituation* situation, int32_t command)
{
    switch (command) {
    case kOpenCutsPanelCommand:
        OpenPanel(situation, 1109);
        return true;
    case kMarkVariablesCommand:
    case kMarkDoublesCommand: {
        if (situation == nullptr)
            return true;
        const bool variables = command == kMarkVariablesCommand;
        const TFadingBoolean& mark = variables ? mMarkVariables : mMarkBinaries;
        auto values = std::make_unique<TValueList>(true, 2);
        values->SetBool(MakeKey(kKeyList, variables ? 12 : 13), !mark.GetState(), false);
        situation->ApplyValuesUndoableByIds(std::move(values), 11000, 62);
        return true;
    }
    default:
        return TMagnitudeOptions::ObeyCommand(situation, command);
    }
}
