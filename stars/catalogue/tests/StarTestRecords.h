#pragma once
// Building bright-star records field by field for the tests.

#include "stars/catalogue/HTStarRecord.h"
#include "platform/quicktime/MacResources.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

inline void UseStarResources()
{
    static const OSErr result = OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
    ASSERT_EQ(result, 0) << "build the resource file (target nc_resources) first";
}

struct RecordFields {
    double x = 1, y = 0, z = 0;
    uint32_t magnitudeCode = 128;
    int variability = 0;
    bool multiple = false;
    uint32_t numberInRegion = 0;
    uint16_t parallaxWord = 0;
    int16_t colourIndex = HTStarRecord::kNoColourIndex;
    int16_t pmDec = 0, pmRA = 0;
    uint32_t identifierWord = 0;
};

inline HTStarRecord MakeRecord(const RecordFields& f)
{
    HTStarRecord r{};
    double length = std::sqrt(f.x * f.x + f.y * f.y + f.z * f.z);
    double scale = length > 0 ? 2147483647.0 / length : 0.0;
    StoreBE32(r.head, uint32_t(int32_t(std::lround(f.x * scale))));
    StoreBE32(r.head + 4, uint32_t(int32_t(std::lround(f.y * scale))));
    StoreBE32(r.head + 8, uint32_t(int32_t(std::lround(f.z * scale))));
    StoreBE32(r.head + 12, (f.magnitudeCode & 0x3FF) | (uint32_t(f.variability & 3) << 11) |
            (f.multiple ? 1u << 13 : 0u) | ((f.numberInRegion & 0x3FFF) << 14));
    StoreBE16(r.tail, f.parallaxWord);
    StoreBE16(r.tail + 2, uint16_t(f.colourIndex));
    StoreBE16(r.tail + 4, uint16_t(f.pmDec));
    StoreBE16(r.tail + 6, uint16_t(f.pmRA));
    StoreBE32(r.tail + 8, f.identifierWord);
    return r;
}
