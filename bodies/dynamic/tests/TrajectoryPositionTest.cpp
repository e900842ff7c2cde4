// Trajectory bodies in a situation: interpolation in the table with its remembered bracket, the
// ends of the table, the anchors on other bodies and the position in the equator of date.

#include "bodies/dynamic/TDynamicXYZPlanet.h"
#include "bodies/dynamic/tests/DynamicBodiesSupport.h"
#include "bodies/planets/TStaticXYZPlanet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::unique_ptr<TStaticXYZPlanet> Table(std::vector<TTrajectoryPoint> points)
{
    auto table = std::make_unique<TStaticXYZPlanet>(nullptr, LStr255("Probe"));
    table->SetPoints(std::move(points));
    return table;
}

TEST(TrajectoryPosition, InterpolatesInTheTableAndReusesItsBracket)
{
    UseProgramResources();
    const std::unique_ptr<TStaticXYZPlanet> table =
        Table({{3.0, 30.0, 0.0, 0.0}, {0.0, 0.0, 0.0, 0.0}, {1.0, 10.0, 0.0, 0.0}}); // descending
    TDynamicXYZPlanet body(table.get(), table->GetIdentifier(), 1, nullptr);
    TCartesian out;
    struct Case
    {
        double t;
        double x;
        int32_t low;
        int32_t high;
    };
    for (const Case& c : {Case{0.5, 5.0, 0, 1}, Case{2.0, 20.0, 1, 2}, Case{2.5, 25.0, 1, 2},
                          Case{3.0, 30.0, 1, 2}, Case{0.0, 0.0, 0, 1}, Case{1.0, 10.0, 0, 1}}) {
        body.InterpolatePosition(out, c.t);
        EXPECT_DOUBLE_EQ(out.x, c.x) << c.t;
        EXPECT_EQ(out.y, 0.0);
        EXPECT_EQ(body.GetBracketLow(), c.low) << c.t;
        EXPECT_EQ(body.GetBracketHigh(), c.high) << c.t;
    }
    // A NaN time: nowhere (the centre).
    body.InterpolatePosition(out, kNaN);
    EXPECT_EQ(out.Length(), 0.0);
    // Before and after the table without an anchor body: the centre too.
    body.InterpolatePosition(out, -1.0);
    EXPECT_EQ(out.Length(), 0.0);
    body.InterpolatePosition(out, 4.0);
    EXPECT_EQ(out.Length(), 0.0);
    EXPECT_FALSE(body.IsPositionUnavailable());

    // One point: that point wherever the lifetime holds the time.
    const std::unique_ptr<TStaticXYZPlanet> single = Table({{0.25, 1.0, 2.0, 3.0}});
    TDynamicXYZPlanet lone(single.get(), single->GetIdentifier(), 1, nullptr);
    lone.InterpolatePosition(out, 0.25);
    EXPECT_EQ(out.z, 3.0);
    // Repeated times are dropped, so no interval is empty.
    const std::unique_ptr<TStaticXYZPlanet> repeated = Table({{0.0, 0.0, 0.0, 0.0},
                                                              {1.0, 10.0, 0.0, 0.0},
                                                              {1.0, 99.0, 0.0, 0.0},
                                                              {2.0, 20.0, 0.0, 0.0}});
    TDynamicXYZPlanet twice(repeated.get(), repeated->GetIdentifier(), 1, nullptr);
    twice.InterpolatePosition(out, 1.0);
    EXPECT_DOUBLE_EQ(out.x, 10.0);
    twice.InterpolatePosition(out, 1.5);
    EXPECT_DOUBLE_EQ(out.x, 15.0);
}

// The built catalogue with a craft under the Sun for one test.
class TrajectoryInSituation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = BuiltCatalogue::Get().Root();
        if (root == nullptr)
            GTEST_SKIP() << "no built planet data file";
        TStaticPlanet::SetCatalogueRoot(root);
        craft = new TStaticXYZPlanet(nullptr, LStr255("Lander"));
        craft->SetParent(root);
    }
    void TearDown() override { delete craft; }
    TStaticPlanet* root = nullptr;
    TStaticXYZPlanet* craft = nullptr; // in the tree while the test runs
};

TEST_F(TrajectoryInSituation, ThePositionTurnsIntoTheEquatorOfDateAndAnchorsSitOnTheirBody)
{
    // A table of two points 1 AU out along the ecliptic's x axis and then its y axis.
    craft->SetPoints({{0.0, 1.0, 0.0, 0.0}, {0.01, 0.0, 1.0, 0.0}});
    TestSituation situation;
    situation.SetDate(2451545.0 + 0.005 * 36525.0);
    ASSERT_NE(situation.BuildTree(), nullptr);
    auto* body = dynamic_cast<TDynamicXYZPlanet*>(situation.Body(craft->GetIdentifier()));
    ASSERT_NE(body, nullptr);
    TCartesian position;
    const double now = situation.GetTime().GetCenturiesTT();
    body->GetPositionAt(position, 0.0, &now);
    // Half-way: (0.5, 0.5, 0) in the ecliptic of J2000, turned to the equator of date.
    TMatrix precession;
    situation.GetTime().GetPrecessionMatrix(precession, false);
    TCartesian equatorial;
    equatorial.SetRotated(EclipticToEquatorJ2000Matrix(), TCartesian(0.5, 0.5, 0.0));
    TCartesian expected;
    expected.SetRotated(precession, equatorial);
    const TCartesian& relative = body->GetRelativePositionField();
    EXPECT_NEAR(relative.x, expected.x, 1e-9);
    EXPECT_NEAR(relative.y, expected.y, 1e-9);
    EXPECT_NEAR(relative.z, expected.z, 1e-9);
    EXPECT_NEAR(body->GetSemiMajorAxis(), std::sqrt(0.5), 1e-12);

    // Before the table on the Earth's surface at the site: one Earth radius from its centre.
    TStaticPlanet* earth = BuiltCatalogue::Get().Body(kEarthIdentifier);
    LStr255 earthName;
    earth->GetName(earthName);
    TCartesian anchored;
    body->GetAnchorPosition(anchored, earthName.ToStdString(), TPolar(0.3, 0.5, 1.0));
    TDynamicPlanet* dynamicEarth = situation.Body(kEarthIdentifier);
    TCartesian centre;
    dynamicEarth->GetPositionAt(centre, 0.0, &now);
    TMatrix toJ2000;
    situation.GetTime().GetPrecessionMatrix(toJ2000, true);
    TCartesian centreJ2000;
    centreJ2000.SetRotated(toJ2000, centre);
    TCartesian centreEcliptic;
    centreEcliptic.SetInverseRotated(EclipticToEquatorJ2000Matrix(), centreJ2000);
    const TCartesian offset(anchored.x - centreEcliptic.x, anchored.y - centreEcliptic.y,
                            anchored.z - centreEcliptic.z);
    EXPECT_NEAR(offset.Length(), earth->GetRadius(), earth->GetRadius() * 0.004);
    EXPECT_FALSE(body->IsPositionUnavailable());
    // A name no body bears: the centre.
    body->GetAnchorPosition(anchored, "Nowhere", TPolar(0.0, 0.0, 1.0));
    EXPECT_EQ(anchored.Length(), 0.0);
}

} // namespace
