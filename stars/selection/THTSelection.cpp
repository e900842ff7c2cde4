#include "stars/selection/THTSelection.h"

#include "stars/catalogue/StarRecordKeys.h"

#include "layers/selection/SelectionRecords.h"
#include "foundation/streams/LStream.h"
#include "foundation/text/SmallText.h"
#include "foundation/valuelist/TValueList.h"
#include "math/TCartesian.h"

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

void THTSelection::GetNativePosition(SelectionSituation*, TCartesian& outDirection) const
{
    outDirection = TCartesian();
    if (HasDirection(mRecord))
        mRecord.GetDirection(outDirection);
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
