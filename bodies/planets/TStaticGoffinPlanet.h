#pragma once
// Pluto, computed from the 43 periodic terms of its series: the block holds the terms'
// multipliers of the arguments J, S and P (43 x 3 int16) and then their six coefficients
// (43 x 6 doubles, from byte 258); the record holds the terms each truncation level keeps.

#include "bodies/planets/TStaticDataPlanet.h"

#include <cstdint>

constexpr int32_t kPlutoTermCount = 43;
constexpr int32_t kPlutoBlockBytes = 2322;
constexpr int32_t kPlutoCoefficientsOffset = 258;

class TStaticGoffinPlanet : public TStaticDataPlanet {
public:
    TStaticGoffinPlanet() = default;
    // The data-planet part and the four level counts. A block shorter than the table or a count
    // outside 0 to 43 raises kDamagedSeriesBlockError.
    TStaticGoffinPlanet(LStream& stream, LFile* file);
    TDynamicPlanet* NewDynamicPlanet(TBodySituation* situation) override;

    // The data-planet part and the level counts 6, 14, 22 and 43.
    void WriteToStream(LStream& stream, int32_t dataPosition,
                       int32_t dataLength) const override;
    // The 43 terms' multipliers and coefficients; bytes behind the table stay as read.
    void ConvertSeriesData(Handle block) override;

    int32_t GetLevelCount(int32_t level) const { return mLevelCounts[level]; }

private:
    int32_t mLevelCounts[4] = {6, 14, 22, 43};
};
