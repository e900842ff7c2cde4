// The guide options' fields, their stream and value-list forms, copying and the on/off answers.
#include "guides/base/TGuideOptionsBase.h"

#include "foundation/streams/LDataStream.h"
#include "foundation/streams/LStream.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/draw/MarkedLabels.h"
#include "foundation/valuelist/TLanguageTranslator.h"
#include "layers/framework/LayerServices.h"
#include "layers/framework/LayerSituation.h"
#include "layers/framework/TLayer.h"
#include "platform/powerplant/LException.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

void WriteColour(LStream& stream, const RGBColor& colour) { stream.WriteRGBColor(colour); }

bool ReadFlag(LStream& stream) { return stream.ReadUInt8() != 0; }

} // namespace

TGuideOptionsBase::TGuideOptionsBase(int32_t menuGroup) : TLabelOptions(menuGroup)
{
    InitGuideFields();
}

TGuideOptionsBase::TGuideOptionsBase(LStream* stream, int32_t menuGroup) : TLabelOptions(stream, menuGroup)
{
    InitGuideFields();
}

TGuideOptionsBase::~TGuideOptionsBase() = default;

void TGuideOptionsBase::InitGuideFields()
{
    mPanelPageID = -1;
    mGridChoiceValue = -1;
    mEnabled.SetImmediately(true);
}

TFadingBoolean* TGuideOptionsBase::SwitchOfKey(int16_t item)
{
    switch (item) {
    case kGridKey:
        return &mGridSwitch;
    case kEquatorKey:
        return &mEquatorSwitch;
    case kMeridianKey:
        return &mMeridianSwitch;
    case kPolesKey:
        return &mPolesSwitch;
    case kThreeDKey:
        return &mThreeDSwitch;
    default:
        return nullptr;
    }
}

bool TGuideOptionsBase::GetKeyState(int16_t item, bool& outOn)
{
    const TFadingBoolean* fade = SwitchOfKey(item);
    if (fade == nullptr)
        return false;
    outOn = fade->GetState();
    return true;
}

void TGuideOptionsBase::ReadValueList(TValueList& values)
{
    if (values.mVersion >= 2) {
        bool present = false;
        if (!values.GetBool(MarkerKey(), present) || !present)
            return;
    }
    TLabelOptions::ReadValueList(values);
    for (int16_t item : {kGridKey, kEquatorKey, kMeridianKey, kPolesKey, kThreeDKey}) {
        bool on = false;
        if (values.GetBool(GuideKey(item), on))
            SwitchOfKey(item)->SetImmediately(on);
    }
    values.GetColor(GuideKey(kCircleColourKey), mCircleColour);
    values.GetColor(GuideKey(kCircleSecondColourKey), mCircleSecondColour);
    int32_t number = 0;
    if (values.GetLong(GuideKey(kDensityKey), number))
        mGridDensity = uint8_t(uint32_t(number) & 0xFF);
    values.GetColor(GuideKey(kGridColourKey), mGridColour);
    values.GetColor(GuideKey(kGridSecondColourKey), mGridSecondColour);
    values.GetBool(GuideKey(kThreeDAxesKey), mThreeDAxes);
    values.GetBool(GuideKey(kThreeDPlaneKey), mThreeDPlane);
    RGBColor* spatial[8] = {&mThreeDGridColour, &mThreeDGridSecondColour, &mXAxisColour, &mYAxisColour,
        &mZAxisColour, &mXAxisSecondColour, &mYAxisSecondColour, &mZAxisSecondColour};
    for (int16_t i = 0; i < 8; ++i)
        values.GetColor(GuideKey(int16_t(kThreeDGridColourKey + i)), *spatial[i]);
    values.GetBool(GuideKey(kPositionGuidesKey), mThreeDPositionGuides);
    values.GetBool(GuideKey(kCurveLabelsKey), mThreeDCurveLabels);
    values.GetBool(GuideKey(kTripodKey), mThreeDTripod);
    if (values.GetLong(GuideKey(kCentreKey), number))
        mThreeDCentre = uint8_t(uint32_t(number) & 0xFF);
    int32_t* codes[4] = {&mLongitudeLabelCode, &mLatitudeLabelCode, &mMeridianNameCode, &mEquatorNameCode};
    for (int16_t i = 0; i < 4; ++i)
        values.GetLong(GuideKey(int16_t(kLongitudeCodeKey + i)), *codes[i]);
    if (!mThreeDAxes && !mThreeDPlane)
        mThreeDPlane = true;
    BroadcastOptionsChanged();
}

void TGuideOptionsBase::WriteValueList(TValueList& values)
{
    TLabelOptions::WriteValueList(values);
    values.SetBool(MarkerKey(), true, false);
    values.SetBool(GuideKey(kGridKey), mGridSwitch.GetState(), false);
    values.SetBool(GuideKey(kEquatorKey), mEquatorSwitch.GetState(), false);
    values.SetColor(GuideKey(kCircleColourKey), mCircleColour, false);
    values.SetColor(GuideKey(kCircleSecondColourKey), mCircleSecondColour, false);
    values.SetBool(GuideKey(kMeridianKey), mMeridianSwitch.GetState(), false);
    values.SetBool(GuideKey(kPolesKey), mPolesSwitch.GetState(), false);
    values.SetLong(GuideKey(kDensityKey), int32_t(mGridDensity), false);
    values.SetColor(GuideKey(kGridColourKey), mGridColour, false);
    values.SetColor(GuideKey(kGridSecondColourKey), mGridSecondColour, false);
    values.SetBool(GuideKey(kThreeDKey), mThreeDSwitch.GetState(), false);
    values.SetBool(GuideKey(kThreeDAxesKey), mThreeDAxes, false);
    values.SetBool(GuideKey(kThreeDPlaneKey), mThreeDPlane, false);
    const RGBColor* spatial[8] = {&mThreeDGridColour, &mThreeDGridSecondColour, &mXAxisColour, &mYAxisColour,
        &mZAxisColour, &mXAxisSecondColour, &mYAxisSecondColour, &mZAxisSecondColour};
    for (int16_t i = 0; i < 8; ++i)
        values.SetColor(GuideKey(int16_t(kThreeDGridColourKey + i)), *spatial[i], false);
    values.SetBool(GuideKey(kPositionGuidesKey), mThreeDPositionGuides, false);
    values.SetBool(GuideKey(kCurveLabelsKey), mThreeDCurveLabels, false);
    values.SetBool(GuideKey(kTripodKey), mThreeDTripod, false);
    values.SetLong(GuideKey(kCentreKey), int32_t(mThreeDCentre), false);
    const int32_t codes[4] = {mLongitudeLabelCode, mLatitudeLabelCode, mMeridianNameCode, mEquatorNameCode};
    for (int16_t i = 0; i < 4; ++i)
        values.SetLong(GuideKey(int16_t(kLongitudeCodeKey + i)), codes[i], false);
}

void TGuideOptionsBase::ReadStream(LStream& stream, int32_t version)
{
    TLabelOptions::ReadStream(stream, version);
    // The guide part has no version of its own: a record holding less than all of it is damaged,
    // and is refused before any guide setting changes.
    const int32_t extra = std::max(0, GetExtraStreamBytes(version));
    std::vector<uint8_t> part(size_t(kStreamPartBytes + extra));
    stream.ReadBlock(part.data(), int32_t(part.size()));
    LDataStream guide(part.data(), int32_t(part.size()));
    ReadGuidePart(guide);
    ReadExtraStreamPart(guide, version);
    if (!mEnabled.GetState()) {
        for (TFadingBoolean* fade : {&mGridSwitch, &mEquatorSwitch, &mPolesSwitch, &mMeridianSwitch, &mThreeDSwitch})
            fade->SetImmediately(false);
    }
    BroadcastOptionsChanged();
}

void TGuideOptionsBase::ReadGuidePart(LStream& part)
{
    mGridSwitch.ReadStream(part);
    mEquatorSwitch.ReadStream(part);
    mMeridianSwitch.ReadStream(part);
    mPolesSwitch.ReadStream(part);
    mThreeDSwitch.ReadStream(part);
    mGridDensity = uint8_t(part.ReadSInt8());
    part.ReadRGBColor(mGridColour);
    part.ReadRGBColor(mCircleColour);
    mThreeDAxes = ReadFlag(part);
    mThreeDPlane = ReadFlag(part);
    if (!mThreeDAxes && !mThreeDPlane)
        mThreeDPlane = true;
    part.ReadRGBColor(mThreeDGridColour);
    part.ReadRGBColor(mThreeDGridSecondColour);
    part.ReadRGBColor(mXAxisColour);
    part.ReadRGBColor(mYAxisColour);
    part.ReadRGBColor(mZAxisColour);
    part.ReadRGBColor(mXAxisSecondColour);
    part.ReadRGBColor(mYAxisSecondColour);
    part.ReadRGBColor(mZAxisSecondColour);
    mThreeDPositionGuides = ReadFlag(part);
    mThreeDCurveLabels = ReadFlag(part);
    mLongitudeLabelCode = part.ReadSInt32();
    mLatitudeLabelCode = part.ReadSInt32();
    mMeridianNameCode = part.ReadSInt32();
    mEquatorNameCode = part.ReadSInt32();
    part.ReadRGBColor(mGridSecondColour);
    part.ReadRGBColor(mCircleSecondColour);
    mThreeDCentre = uint8_t(part.ReadSInt32() & 0xFF);
    mThreeDTripod = ReadFlag(part);
}

void TGuideOptionsBase::WriteStream(LStream& stream, int32_t version) const
{
    TLabelOptions::WriteStream(stream, version);
    mGridSwitch.WriteStream(stream);
    mEquatorSwitch.WriteStream(stream);
    mMeridianSwitch.WriteStream(stream);
    mPolesSwitch.WriteStream(stream);
    mThreeDSwitch.WriteStream(stream);
    stream.WriteSInt8(int8_t(mGridDensity));
    WriteColour(stream, mGridColour);
    WriteColour(stream, mCircleColour);
    stream.WriteUInt8(mThreeDAxes ? 1 : 0);
    stream.WriteUInt8(mThreeDPlane ? 1 : 0);
    for (const RGBColor* colour : {&mThreeDGridColour, &mThreeDGridSecondColour, &mXAxisColour, &mYAxisColour,
             &mZAxisColour, &mXAxisSecondColour, &mYAxisSecondColour, &mZAxisSecondColour})
        WriteColour(stream, *colour);
    stream.WriteUInt8(mThreeDPositionGuides ? 1 : 0);
    stream.WriteUInt8(mThreeDCurveLabels ? 1 : 0);
    stream.WriteSInt32(mLongitudeLabelCode);
    stream.WriteSInt32(mLatitudeLabelCode);
    stream.WriteSInt32(mMeridianNameCode);
    stream.WriteSInt32(mEquatorNameCode);
    WriteColour(stream, mGridSecondColour);
    WriteColour(stream, mCircleSecondColour);
    stream.WriteSInt32(int32_t(uint32_t(mThreeDCentre)));
    stream.WriteUInt8(mThreeDTripod ? 1 : 0);
}

bool TGuideOptionsBase::IsOn() const
{
    return mGridSwitch.IsOnOrFading() || mEquatorSwitch.IsOnOrFading() || mMeridianSwitch.IsOnOrFading() ||
           mThreeDSwitch.IsOnOrFading();
}

void TGuideOptionsBase::SetOn(bool on)
{
    mGridSwitch.SetImmediately(on);
}

void TGuideOptionsBase::GetExtraName(LString& outName) const
{
    outName.AssignCString("");
    const LStr255 separator(int16_t(10014), int16_t(20));
    const LStr255 category(int16_t(10093), int16_t(27));
    const TLanguageTranslator* translator = GetLayerTranslator();
    const struct {
        const TFadingBoolean& fade;
        int16_t item;
    } elements[] = {{mGridSwitch, 20}, {mThreeDSwitch, 21}, {mEquatorSwitch, 19}, {mMeridianSwitch, 18},
        {mPolesSwitch, 17}};
    for (const auto& element : elements) {
        if (!element.fade.GetState())
            continue;
        if (outName.Length() > 0)
            outName.AppendString(separator);
        const LStr255 text(int16_t(10167), element.item);
        LStr255 translated(text);
        if (translator != nullptr && !translator->Translate(category, text, translated))
            translated = text;
        outName.AppendString(translated);
    }
}

void TGuideOptionsBase::CopyFrom(LayerSituation* situation, const TOptions& other)
{
    TLabelOptions::CopyFrom(situation, other);
    if (const auto* source = dynamic_cast<const TGuideOptionsBase*>(&other)) {
        const std::pair<TFadingBoolean*, const TFadingBoolean*> switches[] = {
            {&mGridSwitch, &source->mGridSwitch}, {&mEquatorSwitch, &source->mEquatorSwitch},
            {&mMeridianSwitch, &source->mMeridianSwitch}, {&mPolesSwitch, &source->mPolesSwitch},
            {&mThreeDSwitch, &source->mThreeDSwitch}};
        for (const auto& [mine, theirs] : switches)
            if (mine->GetState() != theirs->GetState())
                mine->Assign(*theirs, situation, nullptr);
        mGridDensity = source->mGridDensity;
        mGridColour = source->mGridColour;
        mCircleColour = source->mCircleColour;
        mGridSecondColour = source->mGridSecondColour;
        mCircleSecondColour = source->mCircleSecondColour;
        mThreeDAxes = source->mThreeDAxes;
        mThreeDPlane = source->mThreeDPlane;
        mThreeDGridColour = source->mThreeDGridColour;
        mThreeDGridSecondColour = source->mThreeDGridSecondColour;
        mXAxisColour = source->mXAxisColour;
        mYAxisColour = source->mYAxisColour;
        mZAxisColour = source->mZAxisColour;
        mXAxisSecondColour = source->mXAxisSecondColour;
        mYAxisSecondColour = source->mYAxisSecondColour;
        mZAxisSecondColour = source->mZAxisSecondColour;
        mThreeDPositionGuides = source->mThreeDPositionGuides;
        mThreeDCurveLabels = source->mThreeDCurveLabels;
        mThreeDTripod = source->mThreeDTripod;
        mThreeDCentre = source->mThreeDCentre;
        mLongitudeLabelCode = source->mLongitudeLabelCode;
        mLatitudeLabelCode = source->mLatitudeLabelCode;
        mMeridianNameCode = source->mMeridianNameCode;
        mEquatorNameCode = source->mEquatorNameCode;
    }
    BroadcastOptionsChanged();
}

void TGuideOptionsBase::ApplySwitchUndoable(LayerSituation* situation, int16_t item, bool on)
{
    if (situation == nullptr)
        return;
    auto values = std::make_unique<TValueList>(true, 2);
    values->SetBool(MarkerKey(), true, false);
    values->SetBool(GuideKey(item), on, false);
    situation->ApplyValuesUndoableByIds(std::move(values), 11000, 56);
}

void TGuideOptionsBase::ObeyTurnOffCommand(LayerSituation* situation, int32_t command)
{
    static constexpr int16_t kItems[] = {kGridKey, kThreeDKey, kEquatorKey, kMeridianKey, kPolesKey};
    const int16_t item = kItems[command - 5070];
    if (situation == nullptr)
        return;
    // Every guide layer hears the command. The first of them turns the element off in all of them
    // through one value list, so that the command is one step to undo; the others let it pass.
    std::vector<TGuideOptionsBase*> guides;
    for (int32_t i = 0; i < situation->CountLayers(); ++i)
        if (TLayer* layer = situation->GetLayerAt(i))
            if (auto* options = dynamic_cast<TGuideOptionsBase*>(layer->GetOptions()))
                guides.push_back(options);
    if (std::find(guides.begin(), guides.end(), this) == guides.end()) {
        // Options that belong to no layer of the situation answer for themselves.
        ApplySwitchUndoable(situation, item, false);
        return;
    }
    if (guides.front() != this)
        return;
    auto values = std::make_unique<TValueList>(true, 2);
    for (const TGuideOptionsBase* options : guides) {
        values->SetBool(options->MarkerKey(), true, false);
        values->SetBool(options->GuideKey(item), false, false);
    }
    situation->ApplyValuesUndoableByIds(std::move(values), 11000, 56);
}

void TGuideOptionsBase::SetCommonSpatialDefaults()
{
    mGridSecondColour = mGridColour;
    InvertColorLightness(mGridSecondColour);
    mCircleSecondColour = mCircleColour;
    InvertColorLightness(mCircleSecondColour);
    mThreeDAxes = true;
    mThreeDPlane = true;
    mThreeDGridColour = mGridColour;
    mThreeDGridSecondColour = mGridSecondColour;
    mXAxisColour = mXAxisSecondColour = RGBColor{0xFFFF, 0x2222, 0x2222};
    mYAxisColour = mYAxisSecondColour = RGBColor{0x0000, 0xFFFF, 0x0000};
    mZAxisColour = mZAxisSecondColour = RGBColor{0x2222, 0x2222, 0xFFFF};
    mThreeDPositionGuides = true;
    mThreeDCurveLabels = true;
    mThreeDTripod = false;
    mThreeDCentre = 0;
}

void TGuideOptionsBase::SetFamilyDefaults(const RGBColor& gridColour, const RGBColor& circleColour,
                                          const int32_t codes[4])
{
    TLabelOptions::SetDefaults();
    for (TFadingBoolean* fade : {&mGridSwitch, &mEquatorSwitch, &mMeridianSwitch, &mPolesSwitch}) {
        fade->SetImmediately(false);
        BroadcastOptionsChanged();
    }
    mGridDensity = 4;
    mGridColour = gridColour;
    mCircleColour = circleColour;
    mThreeDSwitch.SetImmediately(false);
    BroadcastOptionsChanged();
    SetCommonSpatialDefaults();
    SetLabelsShown(true);
    mFontFace.SetSize(13);
    SetLabelColours(RGBColor{0x6666, 0x6666, 0x6666}, RGBColor{0x3333, 0x3333, 0x3333});
    mLongitudeLabelCode = codes[0];
    mLatitudeLabelCode = codes[1];
    mMeridianNameCode = codes[2];
    mEquatorNameCode = codes[3];
    BroadcastOptionsChanged();
}

bool TGuideOptionsBase::FindGuideCommandStatus(const GuideCommand* table, int count, int32_t command,
                                               bool& outEnabled, bool& outUsesMark, uint16_t& outMark)
{
    for (int i = 0; i < count; ++i) {
        if (table[i].command != command)
            continue;
        outEnabled = true;
        if (bool on = false; GetKeyState(table[i].item, on)) {
            outUsesMark = true;
            outMark = on ? kCheckMark : 0;
        }
        return true;
    }
    return false;
}

bool TGuideOptionsBase::ObeyGuideCommand(LayerSituation* situation, const GuideCommand* table, int count,
                                         int32_t command, bool& outHandled)
{
    if (IsTurnOffCommand(command)) {
        ObeyTurnOffCommand(situation, command);
        outHandled = false;
        return true;
    }
    for (int i = 0; i < count; ++i) {
        if (table[i].command != command)
            continue;
        outHandled = true;
        if (bool on = false; GetKeyState(table[i].item, on))
            ApplySwitchUndoable(situation, table[i].item, !on);
        else if (table[i].item == 0)
            OpenPanel(situation, GetPanelID());
        return true;
    }
    return false;
}
