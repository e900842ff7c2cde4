// The user data file's records and text entries in their byte forms.

#include "layers/catalogue/CustomRecord.h"

#include "foundation/streams/LStream.h"
#include "layers/catalogue/ChunkedFormat.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

using namespace chunked;

int32_t CustomRecord::FixedComponent(double component)
{
    if (!(component >= -1.0))
        component = component != component ? 0.0 : -1.0;
    if (component > 1.0)
        component = 1.0;
    return int32_t(std::llround(component * 2147483647.0));
}

void CustomRecord::SetDirection(double x, double y, double z)
{
    position[0] = FixedComponent(x);
    position[1] = FixedComponent(y);
    position[2] = FixedComponent(z);
}

void CustomRecord::ReadFromBytes(const uint8_t* bytes)
{
    for (int i = 0; i < 3; ++i)
        position[i] = LoadS32(bytes + 4 * i);
    textOffset = LoadS32(bytes + 12);
    catalogueNumber = LoadS32(bytes + 16);
    size1 = std::bit_cast<float>(LoadU32(bytes + 20));
    size2 = std::bit_cast<float>(LoadU32(bytes + 24));
    angle = std::bit_cast<float>(LoadU32(bytes + 28));
    objectType = bytes[32];
    style = bytes[33];
    magnitude = LoadS16(bytes + 34);
}

void CustomRecord::WriteToBytes(uint8_t* outBytes) const
{
    for (int i = 0; i < 3; ++i)
        StoreS32(outBytes + 4 * i, position[i]);
    StoreS32(outBytes + 12, textOffset);
    StoreS32(outBytes + 16, catalogueNumber);
    StoreU32(outBytes + 20, std::bit_cast<uint32_t>(size1));
    StoreU32(outBytes + 24, std::bit_cast<uint32_t>(size2));
    StoreU32(outBytes + 28, std::bit_cast<uint32_t>(angle));
    outBytes[32] = objectType;
    outBytes[33] = style;
    StoreS16(outBytes + 34, magnitude);
}

int32_t CustomTextEntry::ByteSize() const
{
    return kFixedSize + int32_t(std::min<std::size_t>(text.size(), 255));
}

void CustomTextEntry::WriteToStream(LStream& stream) const
{
    uint8_t fixed[kFixedSize];
    int16_t length = int16_t(std::min<std::size_t>(text.size(), 255));
    StoreS32(fixed, recordOffset);
    StoreS16(fixed + 4, column);
    StoreS16(fixed + 6, row);
    StoreS16(fixed + 8, length);
    stream.WriteBlock(fixed, kFixedSize);
    if (length > 0)
        stream.WriteBlock(text.data(), length);
}

bool CustomTextEntry::ReadFromBlock(const uint8_t* block, int64_t blockLength, int64_t offset)
{
    if (offset < 0 || offset + kFixedSize > blockLength)
        return false;
    const uint8_t* bytes = block + offset;
    int16_t length = LoadS16(bytes + 8);
    if (length < 0 || length > 255 || offset + kFixedSize + length > blockLength)
        return false;
    recordOffset = LoadS32(bytes);
    column = LoadS16(bytes + 4);
    row = LoadS16(bytes + 6);
    text.assign(reinterpret_cast<const char*>(bytes + kFixedSize), std::size_t(length));
    return true;
}
