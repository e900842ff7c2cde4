#include "stars/catalogue/THTHeader.h"

#include "foundation/streams/LStream.h"

#include <cmath>
#include <cstring>

namespace {

// The stream's typed reads raise nothing and give what arrived; a short file reads zeros.
int32_t ReadInt(LStream& s)
{
    uint8_t b[4] = {};
    s.ReadData(b, 4);
    return int32_t((uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | b[3]);
}

double ReadReal(LStream& s)
{
    uint8_t b[8] = {};
    s.ReadData(b, 8);
    uint64_t bits = 0;
    for (uint8_t byte : b)
        bits = (bits << 8) | byte;
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace

THTHeader::THTHeader() { version = kFileKind; }

THTHeader::THTHeader(LStream& stream) : MetaChunkedHeader(stream)
{
    auxiliaryBlockSize = ReadInt(stream);
    auxiliaryBlockOffset = ReadInt(stream);
    nearbyTableSize = ReadInt(stream);
    nearbyTableOffset = ReadInt(stream);
    nearbyMagnitudeBound = ReadReal(stream);
    nearbyParallaxBound = ReadReal(stream);
    fastTableSize = ReadInt(stream);
    fastTableOffset = ReadInt(stream);
    fastMotionThreshold = ReadReal(stream);
    largestMotion = ReadReal(stream);
    mReserved1 = ReadInt(stream);
    mReserved2 = uint32_t(ReadInt(stream));
    mReserved3 = ReadReal(stream);
    stream.ReadData(mReserved4, sizeof mReserved4);
}

THTHeader::~THTHeader() = default;

void THTHeader::Write(LStream& stream)
{
    mReserved1 = 0;
    mReserved2 = 0;
    mReserved3 = 0.0;
    std::memset(mReserved4, 0, sizeof mReserved4);
    WriteToStream(stream);
}

void THTHeader::WriteToStream(LStream& stream) const
{
    MetaChunkedHeader::WriteToStream(stream);
    stream.WriteSInt32(auxiliaryBlockSize);
    stream.WriteSInt32(auxiliaryBlockOffset);
    stream.WriteSInt32(nearbyTableSize);
    stream.WriteSInt32(nearbyTableOffset);
    stream.WriteDouble(nearbyMagnitudeBound);
    stream.WriteDouble(nearbyParallaxBound);
    stream.WriteSInt32(fastTableSize);
    stream.WriteSInt32(fastTableOffset);
    stream.WriteDouble(fastMotionThreshold);
    stream.WriteDouble(largestMotion);
    const uint8_t zeros[256] = {};
    stream.WriteSInt32(0);
    stream.WriteUInt32(0);
    stream.WriteDouble(0.0);
    int32_t count = int32_t(sizeof zeros);
    stream.PutBytes(zeros, count);
}

int32_t MotionUnitsFromHeader(double milliarcsecondsPerYear)
{
    double units = milliarcsecondsPerYear * 2.5;
    if (std::isnan(units) || units <= 0.0)
        return 0;
    if (units >= 2147483647.0)
        return 2147483647;
    return int32_t(units);
}
