// The Moon's record extension, block conversion and rotation.

#include "bodies/planets/TStaticChaprontPlanet.h"

#include "bodies/elements/ElementStreams.h"
#include "foundation/streams/LStream.h"
#include "platform/powerplant/LException.h"
#include "platform/quicktime/MacMemory.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

void ConvertFiniteDouble(unsigned char* bytes, bool& ioFinite)
{
    ConvertBigEndianDouble(bytes);
    double value = 0.0;
    std::memcpy(&value, bytes, sizeof value);
    ioFinite = ioFinite && std::isfinite(value);
}

} // namespace

TStaticChaprontPlanet::TStaticChaprontPlanet(LStream& stream, LFile* file)
    : TStaticDataPlanet(stream, file)
{
    for (int32_t& count : mLevelCounts)
        count = ReadElementSInt32(stream);
    if (GetDataLength() < kMoonBlockBytes)
        ThrowDamaged("its series block is shorter than its tables");
    for (int32_t count : mLevelCounts)
        if (count < 0 || count > kMoonTermCount)
            ThrowDamaged("a truncation count lies outside its tables");
}

void TStaticChaprontPlanet::WriteToStream(LStream& stream, int32_t dataPosition,
                                          int32_t dataLength) const
{
    TStaticDataPlanet::WriteToStream(stream, dataPosition, dataLength);
    for (int32_t count : {10, 21, 35, 60})
        ThrowIfError(stream.WriteSInt32(count));
}

void TStaticChaprontPlanet::ConvertSeriesData(Handle block)
{
    if (GetHandleSize(block) < kMoonBlockBytes)
        ThrowDamaged("its series block is shorter than its tables");
    auto* bytes = reinterpret_cast<unsigned char*>(*block);
    bool finite = true;
    for (int32_t i = 0; i < kMoonTermCount; ++i) {
        unsigned char* term = bytes + 24 * i;
        for (int32_t k = 0; k < 4; ++k)
            ConvertBigEndianSInt16(term + 2 * k);
        ConvertFiniteDouble(term + 8, finite);
        ConvertFiniteDouble(term + 16, finite);
        unsigned char* latitude = bytes + kMoonLatitudeOffset + 16 * i;
        for (int32_t k = 0; k < 4; ++k)
            ConvertBigEndianSInt16(latitude + 2 * k);
        ConvertFiniteDouble(latitude + 8, finite);
    }
    if (!finite)
        ThrowDamaged("its series block holds a number that is not finite");
}

double TStaticChaprontPlanet::GetRotationRate(double t) const
{
    constexpr double kSecularRadiansPerCentury = 75.0 / 3600.0 * 3.141592653589793 / 180.0;
    constexpr double kLimit = 80.0;
    const double rate = GetStoredRotationRate();
    const double y = std::clamp(t, -kLimit, kLimit);
    const double w = -std::fabs(y) * kSecularRadiansPerCentury;
    if (std::fabs(t) < kLimit)
        return rate + w;
    const double c = t >= 0.0 ? -4.631405703092153e-05 : 4.631405703092153e-05;
    double a = (rate + c * t) * (t - y);
    if (t > 0.0)
        a = t < 650.0 ? a + (t - 110.0) / 540.0 : a - (t - 650.0) / 750.0;
    return (y * (rate + w) + a) / t;
}
