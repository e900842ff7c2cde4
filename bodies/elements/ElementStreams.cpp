// Element-set numbers in their stream form (big-endian, raising at a premature end).

#include "bodies/elements/ElementStreams.h"

#include "foundation/streams/LStream.h"
#include "platform/powerplant/LException.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace {

uint64_t ReadBigEndian(LStream& stream, int byteCount)
{
    uint8_t bytes[8] = {};
    stream.ReadBlock(bytes, byteCount);
    uint64_t value = 0;
    for (int i = 0; i < byteCount; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

double CheckedMagnitude(double value, double limit)
{
    if (std::isfinite(value) && std::fabs(value) > limit)
        ThrowError(kDamagedElementSetError, "an angle of the body record is out of range");
    return value;
}

} // namespace

double ReadElementDouble(LStream& stream)
{
    return std::bit_cast<double>(ReadBigEndian(stream, 8));
}

int32_t ReadElementSInt32(LStream& stream)
{
    return int32_t(uint32_t(ReadBigEndian(stream, 4)));
}

int16_t ReadElementSInt16(LStream& stream)
{
    return int16_t(uint16_t(ReadBigEndian(stream, 2)));
}

int8_t ReadElementSInt8(LStream& stream)
{
    return int8_t(uint8_t(ReadBigEndian(stream, 1)));
}

void WriteElementDouble(LStream& stream, double value)
{
    stream.WriteDouble(value);
}

double ReadElementAngle(LStream& stream)
{
    return CheckedMagnitude(FiniteOr(ReadElementDouble(stream), 0.0), kLargestElementAngle);
}

double ReadElementAngleRate(LStream& stream)
{
    return CheckedMagnitude(FiniteOr(ReadElementDouble(stream), 0.0), kLargestElementAngleRate);
}

double CheckedElementAngle(double angle)
{
    return CheckedMagnitude(angle, kLargestElementAngle);
}

double FiniteOr(double value, double replacement)
{
    return std::isfinite(value) ? value : replacement;
}
