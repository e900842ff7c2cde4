// The bodies against the DE405 reference table (bodies/tests/data, made once by
// tools/oracles/de405_reference.py) over 1960-2059: geocentric directions in the true equator
// and equinox of date at equal TT, observer at the Earth's centre.

#include "bodies/dynamic/tests/DynamicBodiesSupport.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ReferenceRow {
    double jd = 0.0;
    TCartesian bodies[10];
    TCartesian plutoHeliocentric;
};

std::vector<ReferenceRow> ReadReference()
{
    std::ifstream in(TestDataPath("/de405_reference.txt"));
    std::vector<ReferenceRow> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        ReferenceRow row;
        fields >> row.jd;
        for (TCartesian& v : row.bodies)
            fields >> v.x >> v.y >> v.z;
        fields >> row.plutoHeliocentric.x >> row.plutoHeliocentric.y >> row.plutoHeliocentric.z;
        if (fields)
            rows.push_back(row);
    }
    return rows;
}

double WrappedDifference(double a, double b)
{
    double d = std::fmod(a - b, 2.0 * M_PI);
    if (d > M_PI)
        d -= 2.0 * M_PI;
    if (d < -M_PI)
        d += 2.0 * M_PI;
    return std::fabs(d);
}

} // namespace

TEST(ReferenceEphemeris, FullSeriesAgainstDE405From1960To2059)
{
    const std::vector<ReferenceRow> rows = ReadReference();
    ASSERT_GE(rows.size(), 300u) << "bodies/tests/data/de405_reference.txt is missing";
    struct Body {
        int32_t id;
        double limitArcsec;
        double worst = 0.0;
    };
    // Table order: Sun, Mercury, Venus, Mars, Jupiter, Saturn, Uranus, Neptune (Pluto, Moon
    // below).
    Body bodies[8] = {{1, 0.3}, {2, 0.3}, {3, 0.6}, {6, 0.5},
                      {9, 0.6}, {17, 0.8}, {28, 2.5}, {34, 4.0}};
    double moonLongitude = 0.0, moonLatitude = 0.0, moonDistanceKm = 0.0;
    double plutoLongitude = 0.0, plutoLatitude = 0.0;

    TestSituation situation;
    ASSERT_NE(situation.BuildTree(), nullptr);
    for (const ReferenceRow& row : rows) {
        situation.SetDateTT(row.jd);
        for (int k = 0; k < 8; ++k) {
            TDynamicPlanet* body = situation.Body(bodies[k].id);
            body->UpdateApparentPosition(0.0);
            const double angle = AngleBetween(body->GetObserverVector(), row.bodies[k], false);
            bodies[k].worst = std::max(bodies[k].worst, angle / kArcsec);
        }
        TDynamicPlanet* moon = situation.Body(5);
        moon->UpdateApparentPosition(0.0);
        const TPolar ours = EclipticOfDate(situation, moon->GetObserverVector());
        const TPolar theirs = EclipticOfDate(situation, row.bodies[9]);
        moonLongitude =
            std::max(moonLongitude, WrappedDifference(ours.longitude, theirs.longitude) / kArcsec);
        moonLatitude = std::max(moonLatitude, std::fabs(ours.latitude - theirs.latitude) / kArcsec);
        moonDistanceKm =
            std::max(moonDistanceKm, std::fabs(ours.radius - theirs.radius) * 149597870.691);

        TPolar pluto;
        situation.Body(37)->GetOrbitPlanePosition(pluto, situation.GetTime().GetCenturiesTT());
        const TPolar plutoRef(row.plutoHeliocentric);
        plutoLongitude = std::max(
            plutoLongitude, WrappedDifference(pluto.longitude, plutoRef.longitude) / kArcsec);
        plutoLatitude =
            std::max(plutoLatitude, std::fabs(pluto.latitude - plutoRef.latitude) / kArcsec);
    }
    for (const Body& body : bodies) {
        SCOPED_TRACE(body.id);
        EXPECT_LT(body.worst, body.limitArcsec);
    }
    EXPECT_LT(moonLongitude, 20.0);
    EXPECT_LT(moonLatitude, 6.0);
    EXPECT_LT(moonDistanceKm, 15.0);
    EXPECT_LT(plutoLongitude, 15.0);
    EXPECT_LT(plutoLatitude, 3.0);
    RecordProperty("worst", testing::PrintToString(std::vector<double>{
                                bodies[0].worst, bodies[1].worst, bodies[2].worst,
                                bodies[3].worst, bodies[4].worst, bodies[5].worst,
                                bodies[6].worst, bodies[7].worst, moonLongitude, moonLatitude,
                                moonDistanceKm, plutoLongitude, plutoLatitude}));
    std::printf("worst: Sun %.2f Mercury %.2f Venus %.2f Mars %.2f Jupiter %.2f Saturn %.2f "
                "Uranus %.2f Neptune %.2f; Moon %.1f\" %.1f\" %.1f km; Pluto %.1f\" %.1f\"\n",
                bodies[0].worst, bodies[1].worst, bodies[2].worst, bodies[3].worst,
                bodies[4].worst, bodies[5].worst, bodies[6].worst, bodies[7].worst,
                moonLongitude, moonLatitude, moonDistanceKm, plutoLongitude, plutoLatitude);
}
