// The chunked header's stream and byte forms.

#include "layers/catalogue/ChunkedHeader.h"

#include "foundation/streams/LStream.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "layers/catalogue/ChunkedFormat.h"
#include "math/TTimer.h"
#include "platform/win32/WinTime.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace chunked;

ChunkedHeader::ChunkedHeader() = default;

ChunkedHeader::ChunkedHeader(LStream& stream)
{
    uint8_t bytes[kHeaderSize];
    stream.ReadBlock(bytes, kHeaderSize);
    ReadFromBytes(bytes);
}

void ChunkedHeader::WriteToStream(LStream& stream) const
{
    uint8_t bytes[kHeaderSize];
    WriteToBytes(bytes);
    stream.WriteBlock(bytes, kHeaderSize);
}

void ChunkedHeader::ReadFromBytes(const uint8_t* bytes)
{
    version = bytes[0];
    indexKind = LoadS32(bytes + 2);
    brightestMagnitude = LoadS16(bytes + 6);
    faintMagnitude = LoadS16(bytes + 8);
    rowCount = LoadS16(bytes + 10);
    columnCount = LoadS16(bytes + 12);
    indexOffset = LoadS32(bytes + 14);
    indexSize = LoadS32(bytes + 18);
    std::memcpy(name, bytes + 22, sizeof name);
}

void ChunkedHeader::WriteToBytes(uint8_t* outBytes) const
{
    outBytes[0] = version;
    outBytes[1] = 0;
    StoreS32(outBytes + 2, indexKind);
    StoreS16(outBytes + 6, brightestMagnitude);
    StoreS16(outBytes + 8, faintMagnitude);
    StoreS16(outBytes + 10, rowCount);
    StoreS16(outBytes + 12, columnCount);
    StoreS32(outBytes + 14, indexOffset);
    StoreS32(outBytes + 18, indexSize);
    std::memcpy(outBytes + 22, name, sizeof name);
}

namespace {
constexpr int16_t kHeaderKeys = 10170;
}

void ChunkedHeader::WriteToValueList(TValueList& values) const
{
    values.SetLongRes(kHeaderKeys, 1, version, false);
    values.SetLongRes(kHeaderKeys, 2, indexKind, false);
    values.SetShortRes(kHeaderKeys, 3, brightestMagnitude, false);
    values.SetShortRes(kHeaderKeys, 4, faintMagnitude, false);
    values.SetShortRes(kHeaderKeys, 5, rowCount, false);
    values.SetShortRes(kHeaderKeys, 6, columnCount, false);
    values.SetLongRes(kHeaderKeys, 7, indexOffset, false);
    values.SetLongRes(kHeaderKeys, 8, indexSize, false);
    values.SetStringRes(kHeaderKeys, 9, LStr255(NameText().c_str()), false);
}

bool ChunkedHeader::ReadFromValueList(const TValueList& values)
{
    int32_t number = version;
    bool hasVersion = values.GetLongRes(kHeaderKeys, 1, number);
    if (hasVersion)
        version = uint8_t(number);
    values.GetLongRes(kHeaderKeys, 2, indexKind);
    values.GetShortRes(kHeaderKeys, 3, brightestMagnitude);
    values.GetShortRes(kHeaderKeys, 4, faintMagnitude);
    values.GetShortRes(kHeaderKeys, 5, rowCount);
    values.GetShortRes(kHeaderKeys, 6, columnCount);
    values.GetLongRes(kHeaderKeys, 7, indexOffset);
    values.GetLongRes(kHeaderKeys, 8, indexSize);
    LStr255 text;
    std::memset(name, 0, sizeof name);
    if (values.GetStringRes(kHeaderKeys, 9, text)) {
        // A copy limited to 63 bytes, its length byte included.
        std::size_t length = std::min<std::size_t>(text.Length(), 62);
        name[0] = uint8_t(length);
        std::memcpy(name + 1, text.ConstTextPtr() + 1, length);
    }
    return hasVersion;
}

std::string ChunkedHeader::NameText() const
{
    std::size_t length = std::min<std::size_t>(name[0], 63);
    return std::string(reinterpret_cast<const char*>(name + 1), length);
}

void ChunkedHeader::SetName(const std::string& text)
{
    std::size_t length = std::min<std::size_t>(text.size(), 63);
    std::memset(name, 0, sizeof name);
    name[0] = uint8_t(length);
    std::memcpy(name + 1, text.data(), length);
}

uint32_t MakeUniqueStamp()
{
    double microseconds = std::trunc(NowMicroseconds());
    uint32_t high = uint32_t(uint64_t(int64_t(microseconds)) & 0xFFFFu);
    uint32_t low = uint32_t(GetTickCount() & 0xFFFFu);
    return (high << 16) | low;
}
