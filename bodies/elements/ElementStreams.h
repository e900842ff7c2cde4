#pragma once
// Reading and writing the numbers of an element set inside a body record of the planet data file.
// The readers raise the stream's error when the stream ends inside a set, so a cut record is never
// taken for a whole one.

#include <cstdint>

class LStream;

// One big-endian IEEE double, 16-bit or 32-bit integer; a stream that ends first raises -19.
double ReadElementDouble(LStream& stream);
int32_t ReadElementSInt32(LStream& stream);
int16_t ReadElementSInt16(LStream& stream);
int8_t ReadElementSInt8(LStream& stream);
void WriteElementDouble(LStream& stream, double value);

// An angle of an element set (at its epoch) beyond kLargestElementAngle radians, or a rate of
// one (radians per century, or per century squared) beyond kLargestElementAngleRate, is no
// orbit: its record is damaged. The fastest moons move by about 7e5 radians a century and a
// satellite of the Earth by a few million, far inside the rate's limit.
constexpr double kLargestElementAngle = 1e6;
constexpr double kLargestElementAngleRate = 1e9;
constexpr int32_t kDamagedElementSetError = -4212;
// One angle, or one rate of an angle, of an element set: NaN and infinities read as 0, as every
// element does; a finite value beyond its limit raises kDamagedElementSetError.
double ReadElementAngle(LStream& stream);
double ReadElementAngleRate(LStream& stream);
// The angle as it is (NaN too); a finite angle beyond kLargestElementAngle raises
// kDamagedElementSetError.
double CheckedElementAngle(double angle);

// The value itself when finite, else replacement.
double FiniteOr(double value, double replacement);
