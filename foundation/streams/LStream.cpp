// The byte stream base: positioning, blocks, length-prefixed strings and big-endian values.

#include "foundation/streams/LStream.h"

#include "math/Points.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/streams/StreamRecords.h"
#include "foundation/strings/LString.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

template <typename T>
T ReverseBytes(T value)
{
    if constexpr (std::endian::native == std::endian::big) {
        return value;
    } else {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        std::reverse(bytes, bytes + sizeof(T));
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }
}

} // namespace

LStream::LStream() = default;
LStream::~LStream() = default;

void LStream::SetMarker(int32_t offset, uint8_t fromWhere)
{
    int64_t marker;
    switch (fromWhere) {
    case streamFrom_Start: marker = offset; break;
    case streamFrom_End: marker = int64_t(GetLength()) - offset; break;
    case streamFrom_Marker: marker = int64_t(GetMarker()) + offset; break;
    default: return;
    }
    mMarker = int32_t(std::clamp<int64_t>(marker, 0, std::max<int32_t>(GetLength(), 0)));
}

int32_t LStream::GetMarker() const { return mMarker; }

void LStream::SetLength(int32_t length)
{
    mLength = std::max<int32_t>(length, 0);
    if (GetMarker() > mLength)
        SetMarker(mLength, streamFrom_Start);
}

int32_t LStream::GetLength() const { return mLength; }

ExceptionCode LStream::PutBytes(const void*, int32_t& ioByteCount)
{
    ioByteCount = 0;
    return err_WritePastEnd;
}

ExceptionCode LStream::GetBytes(void*, int32_t& ioByteCount)
{
    ioByteCount = 0;
    return err_ReadPastEnd;
}

int32_t LStream::ReadData(void* buffer, int32_t byteCount)
{
    int32_t count = std::max<int32_t>(byteCount, 0);
    GetBytes(buffer, count);
    return count;
}

void LStream::WriteBlock(const void* buffer, int32_t byteCount)
{
    int32_t count = byteCount;
    ThrowIfError(PutBytes(buffer, count));
}

void LStream::ReadBlock(void* buffer, int32_t byteCount)
{
    int32_t count = byteCount;
    ThrowIfError(GetBytes(buffer, count));
}

int32_t LStream::PeekData(void* buffer, int32_t byteCount)
{
    const int32_t marker = GetMarker();
    int32_t count = std::max<int32_t>(byteCount, 0);
    GetBytes(buffer, count);
    SetMarker(marker, streamFrom_Start);
    return count;
}

void* LStream::CopyToNewBlock(int32_t* outByteCount)
{
    // The bytes from the marker on: a block of the whole length would hold unread bytes past
    // what was copied when the marker is not at the start.
    const int32_t wanted = std::max<int32_t>(GetLength() - GetMarker(), 0);
    void* block = AllocBlock(uint32_t(wanted));
    if (block == nullptr) {
        *outByteCount = 0;
        return nullptr;
    }
    *outByteCount = PeekData(block, wanted);
    return block;
}

char* LStream::CopyToNewText(int32_t* outByteCount)
{
    const int32_t wanted = std::max<int32_t>(GetLength() - GetMarker(), 0);
    auto* block = static_cast<char*>(AllocBlock(uint32_t(wanted) + 1));
    if (block == nullptr) {
        *outByteCount = 0;
        return nullptr;
    }
    const int32_t count = PeekData(block, wanted);
    block[count] = 0;
    *outByteCount = count + 1;
    return block;
}

ExceptionCode LStream::CopyFrom(LStream* source, int32_t byteCount)
{
    if (source == nullptr)
        return err_MissingStream;
    int32_t remaining = std::min<int32_t>(byteCount, source->GetLength() - source->GetMarker());
    char chunk[4096];
    while (remaining > 0) {
        int32_t read = std::min<int32_t>(remaining, int32_t(sizeof chunk));
        const int32_t asked = read;
        const ExceptionCode readError = source->GetBytes(chunk, read);
        if (read <= 0)
            return readError != 0 ? readError : err_ReadPastEnd;
        int32_t written = read;
        const ExceptionCode writeError = PutBytes(chunk, written);
        if (written < read)
            return writeError != 0 ? writeError : err_WritePastEnd;
        if (read < asked)
            return readError != 0 ? readError : err_ReadPastEnd;
        remaining -= read;
    }
    return 0;
}

// ---- Length-prefixed strings ----------------------------------------------------------------

int32_t LStream::WritePString(const unsigned char* text)
{
    static const unsigned char kEmpty = 0;
    if (text == nullptr)
        text = &kEmpty;
    WriteBlock(text, text[0] + 1);
    return text[0] + 1;
}

int32_t LStream::WritePString(const LString& text)
{
    return WritePString(text.ConstTextPtr());
}

int32_t LStream::ReadPString(unsigned char* buffer)
{
    const uint8_t length = ReadUInt8();
    buffer[0] = length;
    int32_t count = length;
    const ExceptionCode error = GetBytes(buffer + 1, count);
    if (count < length) {
        // Keep what arrived, and nothing undefined past it.
        buffer[0] = uint8_t(std::max<int32_t>(count, 0));
        std::memset(buffer + 1 + buffer[0], 0, size_t(length - buffer[0]));
        ThrowError(error != 0 ? error : err_ReadPastEnd);
    }
    return length + 1;
}

int32_t LStream::ReadPString(LString& text)
{
    unsigned char buffer[256];
    buffer[0] = 0;
    try {
        const int32_t count = ReadPString(buffer);
        text.AssignBytes(buffer + 1, buffer[0]);
        return count;
    } catch (const LException&) {
        text.AssignBytes(buffer + 1, buffer[0]); // what arrived
        throw;
    }
}

unsigned char* LStream::ReadNewPString(ExceptionCode* outError)
{
    const uint8_t length = ReadUInt8();
    auto* text = new unsigned char[length + 1];
    int32_t count = length;
    const ExceptionCode error = GetBytes(text + 1, count);
    count = std::clamp<int32_t>(count, 0, length);
    text[0] = uint8_t(count);
    std::memset(text + 1 + count, 0, size_t(length - count));
    if (outError)
        *outError = count < length ? (error != 0 ? error : err_ReadPastEnd) : 0;
    return text;
}

// ---- Typed values ---------------------------------------------------------------------------

ExceptionCode LStream::WriteBigEndian(uint64_t value, int byteCount)
{
    unsigned char bytes[8];
    for (int i = byteCount - 1; i >= 0; --i, value >>= 8)
        bytes[i] = uint8_t(value);
    int32_t count = byteCount;
    return PutBytes(bytes, count);
}

uint64_t LStream::ReadBigEndian(int byteCount)
{
    unsigned char bytes[8] = {};
    ReadData(bytes, byteCount);
    uint64_t value = 0;
    for (int i = 0; i < byteCount; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

ExceptionCode LStream::WriteSInt8(int8_t value) { return WriteBigEndian(uint8_t(value), 1); }
ExceptionCode LStream::WriteUInt8(uint8_t value) { return WriteBigEndian(value, 1); }
ExceptionCode LStream::WriteBool(bool value) { return WriteBigEndian(value ? 1 : 0, 1); }
ExceptionCode LStream::WriteSInt16(int16_t value) { return WriteBigEndian(uint16_t(value), 2); }
ExceptionCode LStream::WriteUInt16(uint16_t value) { return WriteBigEndian(value, 2); }
ExceptionCode LStream::WriteSInt32(int32_t value) { return WriteBigEndian(uint32_t(value), 4); }
ExceptionCode LStream::WriteUInt32(uint32_t value) { return WriteBigEndian(value, 4); }
ExceptionCode LStream::WriteFloat(float value) { return WriteBigEndian(std::bit_cast<uint32_t>(value), 4); }
ExceptionCode LStream::WriteDouble(double value) { return WriteBigEndian(std::bit_cast<uint64_t>(value), 8); }

ExceptionCode LStream::WriteRGBColor(const RGBColor& colour)
{
    const uint64_t value = (uint64_t(colour.red) << 32) | (uint64_t(colour.green) << 16) | colour.blue;
    return WriteBigEndian(value, 6);
}

int8_t LStream::ReadSInt8() { return int8_t(ReadBigEndian(1)); }
uint8_t LStream::ReadUInt8() { return uint8_t(ReadBigEndian(1)); }
bool LStream::ReadBool() { return ReadBigEndian(1) != 0; }
int16_t LStream::ReadSInt16() { return int16_t(ReadBigEndian(2)); }
uint16_t LStream::ReadUInt16() { return uint16_t(ReadBigEndian(2)); }
int32_t LStream::ReadSInt32() { return int32_t(ReadBigEndian(4)); }
uint32_t LStream::ReadUInt32() { return uint32_t(ReadBigEndian(4)); }
float LStream::ReadFloat() { return std::bit_cast<float>(uint32_t(ReadBigEndian(4))); }
double LStream::ReadDouble() { return std::bit_cast<double>(ReadBigEndian(8)); }

void LStream::ReadRGBColor(RGBColor& outColour)
{
    const uint64_t value = ReadBigEndian(6);
    outColour.red = uint16_t(value >> 32);
    outColour.green = uint16_t(value >> 16);
    outColour.blue = uint16_t(value);
}

void LStream::ReadPoint(TPoint16& outPoint)
{
    const uint32_t value = uint32_t(ReadBigEndian(4));
    outPoint.v = int16_t(value >> 16);
    outPoint.h = int16_t(value);
}

void LStream::ReadControlInfo(SControlInfo& outInfo)
{
    outInfo.valueMessage = ReadSInt32();
    outInfo.value = ReadSInt32();
    outInfo.minValue = ReadSInt32();
    outInfo.maxValue = ReadSInt32();
}

void LStream::ReadScrollerViewInfo(SScrollerViewInfo& outInfo)
{
    outInfo.leftIndent = ReadSInt16();
    outInfo.rightIndent = ReadSInt16();
    outInfo.topIndent = ReadSInt16();
    outInfo.bottomIndent = ReadSInt16();
    outInfo.scrollingViewID = ReadSInt32();
}

void LStream::ReadPaneInfo(SPaneInfo& outInfo)
{
    outInfo.paneID = ReadSInt32();
    outInfo.width = ReadSInt16();
    outInfo.height = ReadSInt16();
    outInfo.visible = ReadBool();
    outInfo.enabled = ReadBool();
    outInfo.bindings.left = ReadBool();
    outInfo.bindings.top = ReadBool();
    outInfo.bindings.right = ReadBool();
    outInfo.bindings.bottom = ReadBool();
    outInfo.left = ReadSInt32();
    outInfo.top = ReadSInt32();
    outInfo.userCon = ReadSInt32();
    outInfo.superView = ReadSInt32();
}

void LStream::ReadViewInfo(SViewInfo& outInfo)
{
    outInfo.imageWidth = ReadSInt32();
    outInfo.imageHeight = ReadSInt32();
    outInfo.scrollPosH = ReadSInt32();
    outInfo.scrollPosV = ReadSInt32();
    outInfo.scrollUnitH = ReadSInt32();
    outInfo.scrollUnitV = ReadSInt32();
    outInfo.reconcileOverhang = ReadSInt16();
}

float SwapFloatToBigEndian(float value) { return ReverseBytes(value); }
float SwapFloatFromBigEndian(float value) { return ReverseBytes(value); }
double SwapDoubleToBigEndian(double value) { return ReverseBytes(value); }
double SwapDoubleFromBigEndian(double value) { return ReverseBytes(value); }
