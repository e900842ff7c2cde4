// Pluto's record extension and block conversion.

#include "bodies/planets/TStaticGoffinPlanet.h"

#include "bodies/elements/ElementStreams.h"
#include "foundation/streams/LStream.h"
#include "platform/powerplant/LException.h"
#include "platform/quicktime/MacMemory.h"

#include <cmath>
#include <cstring>

TStaticGoffinPlanet::TStaticGoffinPlanet(LStream& stream, LFile* file)
    : TStaticDataPlanet(stream, file)
{
    for (int32_t& count : mLevelCounts)
        count = ReadElementSInt32(stream);
    if (GetDataLength() < kPlutoBlockBytes)
        ThrowDamaged("its series block is shorter than its table");
    for (int32_t count : mLevelCounts)
        if (count < 0 || count > kPlutoTermCount)
            ThrowDamaged("a truncation count lies outside its table");
}

void TStaticGoffinPlanet::WriteToStream(LStream& stream, int32_t dataPosition,
                                        int32_t dataLength) const
{
    TStaticDataPlanet::WriteToStream(stream, dataPosition, dataLength);
    for (int32_t count : {6, 14, 22, 43})
        ThrowIfError(stream.WriteSInt32(count));
}

void TStaticGoffinPlanet::ConvertSeriesData(Handle block)
{
    if (GetHandleSize(block) < kPlutoBlockBytes)
        ThrowDamaged("its series block is shorter than its table");
    auto* bytes = reinterpret_cast<unsigned char*>(*block);
    for (int32_t i = 0; i < kPlutoTermCount * 3; ++i)
        ConvertBigEndianSInt16(bytes + 2 * i);
    for (int32_t i = 0; i < kPlutoTermCount * 6; ++i) {
        unsigned char* number = bytes + kPlutoCoefficientsOffset + 8 * i;
        ConvertBigEndianDouble(number);
        double value = 0.0;
        std::memcpy(&value, number, sizeof value);
        if (!std::isfinite(value))
            ThrowDamaged("its series block holds a number that is not finite");
    }
}
