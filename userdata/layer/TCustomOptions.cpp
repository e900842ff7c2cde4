// The user data layer's options: defaults, value lists, streams, copies and command 5202.

#include "userdata/layer/TCustomOptions.h"

#include "foundation/streams/LStream.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/draw/MarkedLabels.h"
#include "layers/framework/LayerSituation.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

TCustomOptions::ImageFolderTest gImageFolderTest = nullptr;
int32_t gDesignatedHandlerID = 0;

constexpr int16_t kPresentKey = 3;      // of list 10091
constexpr int16_t kNameList = 10092;
constexpr int16_t kNameItem = 3;
constexpr int16_t kBrightnessKey = 1;
constexpr int16_t kLabelLimitKey = 2;
constexpr int16_t kOldCategoryKey = 3;
constexpr int16_t kMarkersKey = 4;
constexpr int16_t kCategoryTextKey = 5;
constexpr int16_t kPicturesKey = 6;
constexpr int16_t kOutlinesKey = 7;
constexpr int16_t kOutlineColourKey = 8;
constexpr int16_t kMarkersUndoItem = 78;

LStr255 NameOfHandler(int32_t handlerID)
{
    LStr255 name(kNameList, kNameItem);
    name += LStr255(std::to_string(handlerID).c_str());
    return name;
}

} // namespace

void TCustomOptions::SetImageFolderTest(ImageFolderTest test) { gImageFolderTest = test; }
void TCustomOptions::SetDesignatedHandlerID(int32_t id) { gDesignatedHandlerID = id; }
int32_t TCustomOptions::GetDesignatedHandlerID() { return gDesignatedHandlerID; }

TCustomOptions::TCustomOptions(int32_t handlerID, int32_t menuGroup) : TMagnitudeOptions(menuGroup)
{
    InitCustomFields();
    SetNameAndNumber(handlerID, NameOfHandler(handlerID));
}

TCustomOptions::TCustomOptions(LStream* stream) : TMagnitudeOptions(stream, 4500) { InitCustomFields(); }

void TCustomOptions::InitCustomFields()
{
    mMarkersShown.SetImmediately(false);
    mImagesShown.SetImmediately(false);
    mOutlinesShown.SetImmediately(false);
    for (TFadingBoolean& category : mCategoryShown)
        category.SetImmediately(false);
}

bool TCustomOptions::HasImageFolder() const { return gImageFolderTest != nullptr && gImageFolderTest(mHandlerID); }

bool TCustomOptions::IsDesignated() const { return gDesignatedHandlerID != 0 && gDesignatedHandlerID == mHandlerID; }

void TCustomOptions::SetObjectBrightness(int32_t brightness) { mObjectBrightness = std::clamp(brightness, 0, 65536); }

void TCustomOptions::SetLabelLimit(int32_t limit) { mLabelLimit = int16_t(std::clamp(limit, 0, 1000)); }

void TCustomOptions::SetLimitDefaults()
{
    SetMagnitudeDefaults();
    SetOffset(HasImageFolder() ? 600 : 500);
}

void TCustomOptions::SetDefaults()
{
    TLabelOptions::SetDefaults();
    const bool images = HasImageFolder();
    SetLimitDefaults();
    SetOn(images);
    SetLabelsShown(false);
    GetFontFace().SetStyle(2);
    GetFontFace().SetSize(12);
    mLabelLimit = 10;
    RGBColor label{0xCCCC, 0x0E76, 0x0000};
    RGBColor second = label;
    InvertColorLightness(second);
    SetLabelColours(label, second);
    mImagesShown.SetImmediately(true);
    mOutlinesShown.SetImmediately(true);
    mOutlineColour = RGBColor{0x0000, 0xBFFD, 0x0000};
    mObjectBrightness = kFullBrightness;
    mMarkersShown.SetImmediately(!images);
    for (TFadingBoolean& category : mCategoryShown)
        category.SetImmediately(true);
}

void TCustomOptions::ReadValueList(TValueList& values)
{
    if (values.mVersion >= 2) {
        bool present = false;
        if (!values.GetBool(MakeKey(TOptions::kKeyList, kPresentKey), present) || !present)
            return;
    }
    TMagnitudeOptions::ReadValueList(values);
    int32_t brightness = mObjectBrightness;
    if (values.GetLong(MakeKey(kKeyList, kBrightnessKey), brightness))
        SetObjectBrightness(brightness);
    int16_t limit = mLabelLimit;
    if (values.GetShort(MakeKey(kKeyList, kLabelLimitKey), limit))
        SetLabelLimit(limit);
    LStr255 text;
    if (values.GetString(MakeKey(kKeyList, kCategoryTextKey), text) && text.Length() >= kCategoryCount) {
        // Letters other than y and n leave their category as it was.
        for (int32_t i = 0; i < kCategoryCount; ++i) {
            const char letter = text.Chars()[i];
            if (letter == 'y' || letter == 'n')
                mCategoryShown[i].SetImmediately(letter == 'y');
        }
    } else {
        for (int32_t i = 0; i < kCategoryCount; ++i) {
            bool shown = mCategoryShown[i].GetState();
            LStr255 key = MakeKey(kKeyList, kOldCategoryKey);
            key += LStr255(std::to_string(i).c_str());
            if (values.GetBool(key, shown))
                mCategoryShown[i].SetImmediately(shown);
        }
    }
    bool state = false;
    if (values.GetBool(MakeKey(kKeyList, kMarkersKey), state))
        mMarkersShown.SetImmediately(state || !HasImageFolder());
    if (values.GetBool(MakeKey(kKeyList, kPicturesKey), state))
        mImagesShown.SetImmediately(state);
    if (values.GetBool(MakeKey(kKeyList, kOutlinesKey), state))
        mOutlinesShown.SetImmediately(state);
    RGBColor colour = mOutlineColour;
    if (values.GetColor(MakeKey(kKeyList, kOutlineColourKey), colour))
        mOutlineColour = colour;
}

void TCustomOptions::WriteValueList(TValueList& values)
{
    TMagnitudeOptions::WriteValueList(values);
    values.SetBool(MakeKey(TOptions::kKeyList, kPresentKey), true, false);
    values.SetLong(MakeKey(kKeyList, kBrightnessKey), mObjectBrightness, false);
    values.SetShort(MakeKey(kKeyList, kLabelLimitKey), mLabelLimit, false);
    std::string letters;
    for (const TFadingBoolean& category : mCategoryShown)
        letters += category.GetState() ? 'y' : 'n';
    values.SetString(MakeKey(kKeyList, kCategoryTextKey), LStr255(letters.c_str()), false);
    for (int32_t i = 0; i < kCategoryCount; ++i)
        if (!mCategoryShown[i].GetState()) {
            LStr255 key = MakeKey(kKeyList, kOldCategoryKey);
            key += LStr255(std::to_string(i).c_str());
            values.SetBool(key, false, false);
        }
    values.SetBool(MakeKey(kKeyList, kMarkersKey), mMarkersShown.GetState(), false);
    values.SetBool(MakeKey(kKeyList, kPicturesKey), mImagesShown.GetState(), false);
    values.SetBool(MakeKey(kKeyList, kOutlinesKey), mOutlinesShown.GetState(), false);
    values.SetColor(MakeKey(kKeyList, kOutlineColourKey), mOutlineColour, false);
}

void TCustomOptions::ReadStream(LStream& stream, int32_t version)
{
    TMagnitudeOptions::ReadStream(stream, version);
    SetObjectBrightness(stream.ReadSInt32());
    SetLabelLimit(stream.ReadSInt16());
    for (TFadingBoolean& category : mCategoryShown)
        category.ReadStream(stream);
    mMarkersShown.ReadStream(stream);
    mImagesShown.ReadStream(stream);
    mOutlinesShown.ReadStream(stream);
    mOutlineColour.red = stream.ReadUInt16();
    mOutlineColour.green = stream.ReadUInt16();
    mOutlineColour.blue = stream.ReadUInt16();
}

void TCustomOptions::WriteStream(LStream& stream, int32_t version) const
{
    TMagnitudeOptions::WriteStream(stream, version);
    stream.WriteSInt32(mObjectBrightness);
    stream.WriteSInt16(mLabelLimit);
    for (const TFadingBoolean& category : mCategoryShown)
        category.WriteStream(stream);
    mMarkersShown.WriteStream(stream);
    mImagesShown.WriteStream(stream);
    mOutlinesShown.WriteStream(stream);
    stream.WriteUInt16(mOutlineColour.red);
    stream.WriteUInt16(mOutlineColour.green);
    stream.WriteUInt16(mOutlineColour.blue);
}

void TCustomOptions::CopyFrom(LayerSituation* situation, const TOptions& other)
{
    TMagnitudeOptions::CopyFrom(situation, other);
    const auto* custom = dynamic_cast<const TCustomOptions*>(&other);
    if (custom == nullptr)
        return;
    SetNameAndNumber(custom->mHandlerID, NameOfHandler(custom->mHandlerID));
    mLabelLimit = custom->mLabelLimit;
    SetLabelColours(custom->GetLabelColour(), custom->GetSecondLabelColour());
    mObjectBrightness = custom->mObjectBrightness;
    AgentSituation* agents = situation;
    if (mImagesShown.GetState() != custom->mImagesShown.GetState())
        mImagesShown.Assign(custom->mImagesShown, agents, this);
    if (mOutlinesShown.GetState() != custom->mOutlinesShown.GetState())
        mOutlinesShown.Assign(custom->mOutlinesShown, agents, this);
    mOutlineColour = custom->mOutlineColour;
    if (mMarkersShown.GetState() != custom->mMarkersShown.GetState()) {
        mMarkersShown.Assign(custom->mMarkersShown, agents, this);
        BroadcastMessage(20, 0, nullptr);
    }
    for (int32_t i = 0; i < kCategoryCount; ++i)
        mCategoryShown[i].Assign(custom->mCategoryShown[i], agents, this);
}

void TCustomOptions::FindCommandStatus(LayerSituation* situation, int32_t command, bool& outEnabled,
    bool& outUsesMark, uint16_t& outMark, LStr255& outName)
{
    if (command != kNGCObjectsCommand || !IsDesignated()) {
        TMagnitudeOptions::FindCommandStatus(situation, command, outEnabled, outUsesMark, outMark, outName);
        return;
    }
    outEnabled = true;
    outUsesMark = true;
    const bool on = HasImageFolder() ? mMarkersShown.GetState() : GetEnabled().GetState();
    outMark = on ? kCheckMark : 0;
}

bool TCustomOptions::ObeyCommand(LayerSituation* situation, int32_t command)
{
    if (command != kNGCObjectsCommand || !IsDesignated())
        return TMagnitudeOptions::ObeyCommand(situation, command);
    if (!HasImageFolder())
        return TMagnitudeOptions::ObeyCommand(situation, GetToggleCommand());
    if (situation == nullptr)
        return true;
    auto values = std::make_unique<TValueList>(true, 2);
    values->SetBool(MakeKey(TOptions::kKeyList, kPresentKey), true, false);
    values->SetBool(MakeKey(kKeyList, kMarkersKey), !mMarkersShown.GetState(), false);
    LStr255 undoText, redoText;
    MakeUndoTexts(kMarkersUndoItem, undoText, redoText);
    situation->ApplyValuesUndoable(std::move(values), undoText, redoText);
    return true;
}
