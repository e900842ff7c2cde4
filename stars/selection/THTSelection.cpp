#include "stars/selection/THTSelection.h"

#include "stars/catalogue/StarRecordKeys.h"
#include "stars/layer/TStarLayer.h"
#include "stars/layer/TStarOptions.h"

#include "layers/selection/SelectionRecords.h"
#include "foundation/streams/LStream.h"
#include "foundation/text/SmallText.h"
#include "foundation/valuelist/TValueList.h"
#include "math/TCartesian.h"
#include "astro/TLocalizer.h"
#include "astro/TTime.h"
#include "astro/location/TLocation.h"
#include "skyview/situation/TSituation.h"

#include <cstring>

namespace {

constexpr int16_t kGreekLetterNames = 10057;
constexpr int16_t kSourceNames = 10178;
constexpr int16_t kCatalogueTexts = 10065;
constexpr int16_t kNumberPrefixItem = 1;
constexpr int16_t kIdentifierPrefixItem = 2;
constexpr int16_t kIdentifierTexts = 10060;
constexpr int16_t kSeparatorItem = 2;

bool HasDirection(const HTStarRecord& record)
{
    return LoadBE32(record.head) != 0 || LoadBE32(record.head + 4) != 0 || LoadBE32(record.head + 8) != 0;
}

} // namespace

THTSelection::THTSelection(const HTStarRecord& record, const LString& auxText)
    : TStarSelection(kTypeCode, kHandlerID, kIdentifier), mRecord(record)
{
    mAuxText = auxText;
}

THTSelection::THTSelection(const THTSelection& other)
    : TStarSelection(other), mRecord(other.mRecord), mIntact(other.mIntact)
{
    mAuxText = other.mAuxText;
}

THTSelection::THTSelection(LStream* stream) : TStarSelection(stream), mRecord{}
{
    if (stream != nullptr)
        ReadStarStream(*stream);
    else if (sRecordList != nullptr)
        ReadStarRecord(*sRecordList, sRecordNumber);
    else
        mIntact = false;
}

void THTSelection::ReadStarStream(LStream& stream)
{
    mIntact = false;
    if (mRecord.ReadStream(stream) != HTStarRecord::kSize || !HasDirection(mRecord))
        return;
    // The text: its length byte, then at most 255 bytes; a text cut short is refused.
    uint8_t length = 0;
    if (stream.ReadData(&length, 1) != 1)
        return;
    uint8_t text[255] = {};
    if (length > 0 && stream.ReadData(text, length) != length)
        return;
    mAuxText.AssignBytes(text, length);
    mIntact = true;
}

void THTSelection::ReadStarRecord(const TValueList& list, int32_t n)
{
    mRecord.ReadValueList(list, n);
    mRecord.RepairByteOrder();
    mIntact = HasDirection(mRecord);
    LStr255 hex;
    if (mIntact && list.GetString(MakeIndexedKey(kStoredRecordKeys, kStarTextKeyItem, n), hex) && hex.Length() > 0) {
        uint8_t bytes[255] = {};
        int32_t count = int32_t(sizeof bytes);
        HexStringToBytes(hex, bytes, &count);
        mAuxText.AssignBytes(bytes, uint8_t(count));
    }
}

TSelection* THTSelection::Make(LStream* stream)
{
    auto* made = new THTSelection(stream);
    if (made->IsIntact())
        return made;
    delete made;
    return nullptr;
}

void THTSelection::RegisterClass()
{
    RegisterClassID(kClassID, kClassFamilySelection,
                    [](LStream* stream) -> void* { return Make(stream); });
}

bool THTSelection::IsEqual(const TSelection& other) const
{
    const auto* star = dynamic_cast<const THTSelection*>(&other);
    return star != nullptr && std::memcmp(&star->mRecord, &mRecord, HTStarRecord::kSize) == 0;
}

namespace {

constexpr double kParsecsPerAU = 4.848136811e-06;
constexpr double kMetresPerAU = 149597870660.0;

// The observer's place in frame 4 (AU); false without a situation or a location.
bool ObserverPosition(SelectionSituation* situation, TCartesian& outAU)
{
    TLocation* location = situation != nullptr ? situation->GetLocation() : nullptr;
    if (location == nullptr)
        return false;
    location->GetPosition(kFrameJ2000, outAU);
    return true;
}

TStarLayer* StarLayerOf(SelectionSituation* situation)
{
    return situation != nullptr ? dynamic_cast<TStarLayer*>(situation->FindLayerById(THTSelection::kHandlerID))
                                : nullptr;
}

} // namespace

void THTSelection::GetNativePosition(SelectionSituation* situation, TCartesian& outDirection) const
{
    outDirection = TCartesian();
    if (!HasDirection(mRecord))
        return;
    TCartesian observer;
    if (ObserverPosition(situation, observer) && observer.Length() * kParsecsPerAU > 0.01) {
        TCartesian viewpoint(observer.x * kParsecsPerAU, observer.y * kParsecsPerAU, observer.z * kParsecsPerAU);
        double distance = 0.0;
        TCartesian position;
        int16_t magnitude = mRecord.GetMagnitude();
        mRecord.ViewFromPoint(viewpoint, viewpoint.Length(), outDirection, distance, position, magnitude);
        return;
    }
    const TStarLayer* layer = StarLayerOf(situation);
    auto* timed = dynamic_cast<TSituation*>(situation);
    if (layer != nullptr && timed != nullptr && layer->GetStarOptions().mProperMotionOn) {
        mRecord.GetDirectionAt(outDirection, 0, timed->GetTime().GetCenturiesTT());
        return;
    }
    mRecord.GetDirection(outDirection);
}

bool THTSelection::Get3DPosition(TCartesian& outPosition, SelectionSituation*) const
{
    return mRecord.GetPosition(outPosition);
}

double THTSelection::GetDistance(SelectionSituation* situation) const
{
    TCartesian star, observer;
    if (!Get3DPosition(star, situation) || !ObserverPosition(situation, observer))
        return -1.0;
    TCartesian between;
    SubtractVectors(between, star, observer);
    return between.Length() * kMetresPerAU;
}

bool THTSelection::GetLabelName(LString& outName, SelectionSituation* situation, bool spellOut) const
{
    TSelection::GetName(outName, situation);
    if (outName.Length() > 0)
        return false;
    const TStarLayer* layer = StarLayerOf(situation);
    const int16_t style = layer != nullptr ? layer->GetStarOptions().mLabelStyle : int16_t(1);
    LStr255 label;
    bool letterFirst = mRecord.BuildLabel(label, style, mAuxText, true, true);
    if (label.Length() == 0)
        letterFirst = mRecord.BuildLabel(label, 1, mAuxText, true, true);
    if (letterFirst && spellOut && label.Length() > 0) {
        const int16_t letter = int16_t(uint8_t(label[1]) - 96);
        LStr255 name(kGreekLetterNames, letter);
        LStr255 rest;
        if (label.Length() > 1)
            rest.AssignString(label, 2, uint8_t(label.Length() - 1));
        name.AppendString(rest);
        label = name;
    }
    outName.AssignString(label);
    return letterFirst && !spellOut;
}

void THTSelection::GetName(LString& outName, SelectionSituation* situation) const
{
    TSelection::GetName(outName, situation);
    if (outName.Length() == 0)
        GetDesignationText(outName, 1);
}

void THTSelection::GetDesignationText(LString& outText, int16_t style, bool longConstellation) const
{
    const bool greek = mRecord.BuildLabel(outText, style, mAuxText, longConstellation, false);
    if (!greek || outText.Length() == 0)
        return;
    const int32_t item = int32_t(outText[1]) - 96;
    const LStr255 letter(kGreekLetterNames, int16_t(item));
    if (item < 1 || letter.Length() == 0)
        return;
    LStr255 text(letter);
    if (outText.Length() > 1) {
        LStr255 rest;
        rest.AssignString(outText, 2, uint8_t(outText.Length() - 1));
        text.AppendString(rest);
    }
    outText = text;
}

void THTSelection::GetSourceName(LString& ioText) const
{
    ioText.AssignResource(kSourceNames, 1);
}

void THTSelection::GetCatalogueDesignation(LString& outText) const
{
    int32_t catalogue = 0, region = 0, inRegion = 0, component = 0;
    mRecord.GetIdentifiers(mAuxText, catalogue, region, inRegion, component);
    outText.AssignBytes("", 0);
    const LStr255 separator(kIdentifierTexts, kSeparatorItem);
    if (catalogue != 0) {
        outText.AssignResource(kCatalogueTexts, kNumberPrefixItem);
        outText.AppendString(LStr255(catalogue));
    } else {
        outText.AssignResource(kCatalogueTexts, kIdentifierPrefixItem);
        outText.AppendString(LStr255(region));
        outText.AppendString(separator);
        outText.AppendString(LStr255(inRegion));
        outText.AppendString(separator);
        outText.AppendString(LStr255(component));
    }
}

void THTSelection::WriteStream(LStream& stream) const
{
    TSelection::WriteStream(stream);
    mRecord.WriteStream(stream);
    stream.WritePString(mAuxText);
}

void THTSelection::WriteValueList(TValueList& list, int32_t n) const
{
    TSelection::WriteValueList(list, n);
    mRecord.WriteValueList(list, n);
    // Two digits a byte: the longest text that fits the value is kept.
    LStr255 hex;
    BytesToHexString(mAuxText.Chars(), mAuxText.Length() > 127 ? 127 : mAuxText.Length(), hex);
    list.SetString(MakeIndexedKey(kStoredRecordKeys, kStarTextKeyItem, n), hex, false);
}
