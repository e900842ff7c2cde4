// The user data file header's stream and byte forms.

#include "layers/catalogue/CustomHeader.h"

#include "foundation/streams/LStream.h"
#include "layers/catalogue/ChunkedFormat.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

using namespace chunked;

namespace {

double LoadDouble(const uint8_t* bytes)
{
    uint64_t bits = (uint64_t(LoadU32(bytes)) << 32) | LoadU32(bytes + 4);
    return std::bit_cast<double>(bits);
}

void StoreDouble(uint8_t* bytes, double value)
{
    uint64_t bits = std::bit_cast<uint64_t>(value);
    StoreU32(bytes, uint32_t(bits >> 32));
    StoreU32(bytes + 4, uint32_t(bits));
}

} // namespace

CustomHeader::CustomHeader() = default;

CustomHeader::CustomHeader(LStream& stream)
{
    std::vector<uint8_t> bytes(kSize);
    stream.ReadBlock(bytes.data(), kSize);
    ReadFromBytes(bytes.data());
}

void CustomHeader::WriteToStream(LStream& stream) const
{
    std::vector<uint8_t> bytes(kSize);
    WriteToBytes(bytes.data());
    stream.WriteBlock(bytes.data(), kSize);
}

void CustomHeader::ReadFromBytes(const uint8_t* bytes)
{
    MetaChunkedHeader::ReadFromBytes(bytes);
    extensionFlag = bytes[104] != 0;
    handlerId = LoadS32(bytes + 106);
    drawOrder = LoadS32(bytes + 110);
    defaultMagnitude = LoadS16(bytes + 114);
    std::memcpy(description, bytes + 116, sizeof description);
    std::memcpy(typeNames, bytes + 372, sizeof typeNames);
    std::memcpy(columnNames, bytes + 628, sizeof columnNames);
    for (int32_t i = 0; i < kStyleCount; ++i) {
        const uint8_t* colour = bytes + 884 + i * 6;
        colours[i] = {LoadU16(colour), LoadU16(colour + 2), LoadU16(colour + 4)};
    }
    std::memcpy(styleObjectTypes, bytes + 1190, sizeof styleObjectTypes);
    optionsBase = LoadU32(bytes + 2790);
    if (optionsBase == 0)
        optionsBase = kDefaultOptionsBase;
    reserved1 = LoadU32(bytes + 2794);
    reserved2 = LoadU32(bytes + 2798);
    textBlockLength = LoadS32(bytes + 2802);
    textBlockOffset = LoadS32(bytes + 2806);
    defaultSize = LoadDouble(bytes + 2810);
    largestSize = LoadDouble(bytes + 2818);
    std::memcpy(styleTexts, bytes + 2826, sizeof styleTexts);
}

void CustomHeader::WriteToBytes(uint8_t* outBytes) const
{
    std::memset(outBytes, 0, kSize);
    MetaChunkedHeader::WriteToBytes(outBytes);
    outBytes[104] = extensionFlag ? 1 : 0;
    StoreS32(outBytes + 106, handlerId);
    StoreS32(outBytes + 110, drawOrder);
    StoreS16(outBytes + 114, defaultMagnitude);
    std::memcpy(outBytes + 116, description, sizeof description);
    std::memcpy(outBytes + 372, typeNames, sizeof typeNames);
    std::memcpy(outBytes + 628, columnNames, sizeof columnNames);
    for (int32_t i = 0; i < kStyleCount; ++i) {
        uint8_t* colour = outBytes + 884 + i * 6;
        StoreU16(colour, colours[i].red);
        StoreU16(colour + 2, colours[i].green);
        StoreU16(colour + 4, colours[i].blue);
    }
    std::memcpy(outBytes + 1190, styleObjectTypes, sizeof styleObjectTypes);
    StoreU32(outBytes + 2790, optionsBase);
    StoreDouble(outBytes + 2810, defaultSize);
    StoreDouble(outBytes + 2818, largestSize);
    StoreS32(outBytes + 2802, textBlockLength);
    StoreS32(outBytes + 2806, textBlockOffset);
    std::memcpy(outBytes + 2826, styleTexts, sizeof styleTexts);
}

std::string CustomHeader::DescriptionText() const
{
    return std::string(reinterpret_cast<const char*>(description + 1), description[0]);
}

void CustomHeader::SetDescription(const std::string& text)
{
    std::size_t length = std::min<std::size_t>(text.size(), 255);
    std::memset(description, 0, sizeof description);
    description[0] = uint8_t(length);
    std::memcpy(description + 1, text.data(), length);
}

std::string CustomHeader::SlotText(const uint8_t* slot)
{
    std::size_t length = std::min<std::size_t>(slot[0], kSlotTextLimit);
    return std::string(reinterpret_cast<const char*>(slot + 1), length);
}

void CustomHeader::SetSlot(uint8_t* slot, const std::string& text)
{
    std::size_t length = std::min<std::size_t>(text.size(), kSlotTextLimit);
    std::memset(slot, 0, kSlotSize);
    slot[0] = uint8_t(length);
    std::memcpy(slot + 1, text.data(), length);
}
