#pragma once
// The Moon: its block holds 60 longitude and distance terms (four int16 multipliers of D, M, M'
// and F, two doubles) and, from byte 1440, 60 latitude terms (four int16, one double); the
// record holds the terms each truncation level keeps. Its rotation carries a slow secular term.

#include "bodies/planets/TStaticDataPlanet.h"

#include <cstdint>

constexpr int32_t kMoonTermCount = 60;
constexpr int32_t kMoonBlockBytes = 2400;
constexpr int32_t kMoonLatitudeOffset = 1440;

class TStaticChaprontPlanet : public TStaticDataPlanet {
public:
    TStaticChaprontPlanet() = default;
    // The data-planet part and the four level counts. A block shorter than the tables or a
    // count outside 0 to 60 raises kDamagedSeriesBlockError.
    TStaticChaprontPlanet(LStream& stream, LFile* file);
    TDynamicPlanet* NewDynamicPlanet(TBodySituation* situation) override;

    // The data-planet part and the level counts 10, 21, 35 and 60.
    void WriteToStream(LStream& stream, int32_t dataPosition,
                       int32_t dataLength) const override;
    // The first 2400 bytes: both tables; the bytes behind them stay as read.
    void ConvertSeriesData(Handle block) override;

    // The rate (radians per Julian century) at t (Julian centuries): the stored rate less
    // |t| x 75 arcseconds within 80 centuries, and beyond them the rate whose angle t x rate
    // continues the one at +-80 centuries.
    double GetRotationRate(double t) const override;

    int32_t GetLevelCount(int32_t level) const { return mLevelCounts[level]; }

private:
    int32_t mLevelCounts[4] = {10, 21, 35, 60};
};
