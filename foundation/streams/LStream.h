#pragma once
// A sequence of bytes with a length and a marker (the position of the next byte). Subclasses
// say where the bytes live; this class gives positioning, block and length-prefixed string
// transfer, and typed values, always stored big-endian. File streams derive from it too.

#include "platform/powerplant/LException.h"

#include <cstdint>

struct RGBColor;
struct TPoint16;
struct SPaneInfo;
struct SViewInfo;
struct SControlInfo;
struct SScrollerViewInfo;
class LString;

// Positioning modes of SetMarker.
enum : uint8_t {
    streamFrom_Start = 1,
    streamFrom_End = 2,
    streamFrom_Marker = 3,
};

// Stream result codes.
constexpr ExceptionCode err_ReadPastEnd = -19;
constexpr ExceptionCode err_WritePastEnd = -20;
constexpr ExceptionCode err_MissingStream = -50;
constexpr ExceptionCode err_MemoryShort = -108;

class LStream {
public:
    LStream();
    virtual ~LStream();

    LStream(const LStream&) = delete;
    LStream& operator=(const LStream&) = delete;

    // New marker = offset (from the start), length - offset (from the end) or marker + offset
    // (from the marker), clamped to 0 .. length; another mode changes nothing.
    virtual void SetMarker(int32_t offset, uint8_t fromWhere);
    virtual int32_t GetMarker() const;
    // Records the length (negative counts 0) and pulls the marker back to it when it was past.
    virtual void SetLength(int32_t length);
    virtual int32_t GetLength() const;
    // Move up to ioByteCount bytes at the marker, advancing it; ioByteCount becomes what moved.
    // Give 0 when all moved, else the error (the base class moves nothing: -20 and -19).
    virtual ExceptionCode PutBytes(const void* buffer, int32_t& ioByteCount);
    virtual ExceptionCode GetBytes(void* buffer, int32_t& ioByteCount);
    // Reads through GetBytes and gives the count read; never throws.
    virtual int32_t ReadData(void* buffer, int32_t byteCount);

    bool AtEnd() const { return GetMarker() >= GetLength(); }

    // Blocks: throw the transfer's error after moving what could be moved.
    void WriteBlock(const void* buffer, int32_t byteCount);
    void ReadBlock(void* buffer, int32_t byteCount);
    // Reads without moving the marker; gives the count read.
    int32_t PeekData(void* buffer, int32_t byteCount);
    // A new block (AllocBlock, freed with std::free) holding the bytes from the marker to the
    // end, the marker unmoved; *outByteCount is their number. Null and 0 when memory is short.
    void* CopyToNewBlock(int32_t* outByteCount);
    // As CopyToNewBlock with a zero byte after the bytes (counted in *outByteCount).
    char* CopyToNewText(int32_t* outByteCount);
    // Copies up to byteCount bytes from source's marker to this stream's marker, in chunks.
    // Gives -50 for a null source, the destination's error when it took fewer bytes than were
    // read, the source's error when it gave fewer than it holds, else 0.
    ExceptionCode CopyFrom(LStream* source, int32_t byteCount);

    // Length-prefixed strings: a length byte L, then L bytes.
    // Writes L + 1 bytes (throws on a failed write) and gives L + 1.
    int32_t WritePString(const unsigned char* text);
    int32_t WritePString(const LString& text);
    // Reads into a 256-byte buffer and gives L + 1; at the very end, the empty string and 1.
    // When fewer than L bytes remain it keeps what arrived (the length byte says how many) and
    // throws -19.
    int32_t ReadPString(unsigned char* buffer);
    int32_t ReadPString(LString& text);
    // A new array (delete[]) holding the string; when fewer bytes arrive than the length byte
    // promised the length byte says how many did, and *outError (when given) receives -19.
    unsigned char* ReadNewPString(ExceptionCode* outError = nullptr);

    // Typed values, big-endian. Writers give PutBytes' result; readers give what arrived,
    // zero-filled from the low-order end, and never throw.
    ExceptionCode WriteSInt8(int8_t value);
    ExceptionCode WriteUInt8(uint8_t value);
    ExceptionCode WriteBool(bool value);
    ExceptionCode WriteSInt16(int16_t value);
    ExceptionCode WriteUInt16(uint16_t value);
    ExceptionCode WriteSInt32(int32_t value);
    ExceptionCode WriteUInt32(uint32_t value);
    ExceptionCode WriteFloat(float value);
    ExceptionCode WriteDouble(double value);
    ExceptionCode WriteRGBColor(const RGBColor& colour);

    int8_t ReadSInt8();
    uint8_t ReadUInt8();
    bool ReadBool();
    int16_t ReadSInt16();
    uint16_t ReadUInt16();
    int32_t ReadSInt32();
    uint32_t ReadUInt32();
    float ReadFloat();
    double ReadDouble();
    void ReadRGBColor(RGBColor& outColour);
    void ReadPoint(TPoint16& outPoint);
    void ReadControlInfo(SControlInfo& outInfo);
    void ReadScrollerViewInfo(SScrollerViewInfo& outInfo);
    void ReadPaneInfo(SPaneInfo& outInfo);
    void ReadViewInfo(SViewInfo& outInfo);

protected:
    int32_t mMarker = 0;
    int32_t mLength = 0;

private:
    uint64_t ReadBigEndian(int byteCount);
    ExceptionCode WriteBigEndian(uint64_t value, int byteCount);
};

// Byte order of floating-point bits held in memory: reverse the bytes on this (little-endian)
// processor.
float SwapFloatToBigEndian(float value);
float SwapFloatFromBigEndian(float value);
double SwapDoubleToBigEndian(double value);
double SwapDoubleFromBigEndian(double value);
