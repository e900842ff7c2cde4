#include "stars/selection/THTSelection.h"

#include "stars/catalogue/StarRecordKeys.h"

#include "foundation/streams/LStream.h"
#include "foundation/text/SmallText.h"
#include "foundation/valuelist/TValueList.h"
#include "math/TCartesian.h"

#include <cstring>

namespace {

constexpr int16_t kNameKeyItem = 16;

bool HasDirection(const HTStarRecord& record)
{
    return LoadBE32(record.head) != 0 || LoadBE32(record.head + 4) != 0 || LoadBE32(record.head + 8) != 0;
}

} // namespace

THTSelection::THTSelection(const HTStarRecord& record, const LString& auxText)
    : TStarSelection(kTypeCode, kHandlerID, kIdentifier), mRecord(record)
{
    mName = auxText;
}

THTSelection::THTSelection(const THTSelection& other) : TStarSelection(other), mRecord(other.mRecord)
{
    SetValue(kHandlerID);
    mName = other.mName;
}

THTSelection* THTSelection::ReadFromStream(LStream& stream)
{
    uint8_t id[4] = {};
    if (stream.ReadData(id, 4) != 4)
        return nullptr;
    HTStarRecord record{};
    if (record.ReadStream(stream) != HTStarRecord::kSize || !HasDirection(record))
        return nullptr;
    // The text: its length byte, then at most 255 bytes; a text cut short is refused.
    uint8_t length = 0;
    if (stream.ReadData(&length, 1) != 1)
        return nullptr;
    uint8_t text[255] = {};
    if (length > 0 && stream.ReadData(text, length) != length)
        return nullptr;
    LStr255 name(text, length);
    return new THTSelection(record, name);
}

THTSelection* THTSelection::ReadFromValueList(const TValueList& list, int32_t n)
{
    HTStarRecord record{};
    record.ReadValueList(list, n);
    record.RepairByteOrder();
    if (!HasDirection(record))
        return nullptr;
    LStr255 hex;
    LStr255 name;
    if (list.GetString(StarRecordKey(kNameKeyItem, n), hex) && hex.Length() > 0) {
        uint8_t bytes[255] = {};
        int32_t count = int32_t(sizeof bytes);
        HexStringToBytes(hex, bytes, &count);
        name.AssignBytes(bytes, uint8_t(count));
    }
    return new THTSelection(record, name);
}

bool THTSelection::IsEqual(const TSelection& other) const
{
    const auto* star = dynamic_cast<const THTSelection*>(&other);
    return star != nullptr && std::memcmp(&star->mRecord, &mRecord, HTStarRecord::kSize) == 0;
}

bool THTSelection::GetNativePosition(TCartesian& outDirection) const
{
    if (!HasDirection(mRecord))
        return false;
    mRecord.GetDirection(outDirection);
    return true;
}

std::string THTSelection::GetName() const
{
    LStr255 label;
    mRecord.BuildLabel(label, 1, mName, true, true);
    return label.ToStdString();
}

void THTSelection::WriteStream(LStream& stream) const
{
    stream.WriteSInt32(GetValue());
    mRecord.WriteStream(stream);
    stream.WritePString(mName);
}

void THTSelection::WriteValueList(TValueList& list, int32_t n) const
{
    TSelection::WriteValueList(list, n);
    list.SetUnsignedLong(StarRecordKey(kClassKeyItem, n), kClassID, false);
    mRecord.WriteValueList(list, n);
    // Two digits a byte: the longest text that fits the value is kept.
    LStr255 hex;
    BytesToHexString(mName.Chars(), mName.Length() > 127 ? 127 : mName.Length(), hex);
    list.SetString(StarRecordKey(kNameKeyItem, n), hex, false);
}

TSelection* MakeStarSelectionFromStream(OSType classID, LStream& stream)
{
    return classID == THTSelection::kClassID ? THTSelection::ReadFromStream(stream) : nullptr;
}

TSelection* MakeStarSelectionFromValueList(const TValueList& list, int32_t record)
{
    uint32_t classID = 0;
    if (!list.GetUnsignedLong(StarRecordKey(kClassKeyItem, record), classID) || classID != THTSelection::kClassID)
        return nullptr;
    return THTSelection::ReadFromValueList(list, record);
}
