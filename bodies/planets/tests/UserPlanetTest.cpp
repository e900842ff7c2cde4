// User-defined bodies: defaults derived from the parent, the orbit and rotation they start with,
// and identifiers that stay unique in the tree however the tick count falls.

#include "bodies/elements/TSimpleSingleStageElements.h"
#include "bodies/elements/TSingleStageElements.h"
#include "bodies/planets/TStaticUserPlanet.h"
#include "bodies/tests/BodiesTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

uint32_t sTicks = 0;
uint32_t FixedTicks()
{
    return sTicks;
}

class UserPlanets : public testing::Test {
protected:
    void SetUp() override
    {
        UseProgramResources();
        mPreviousTicks = TStaticUserPlanet::SetTickSource(FixedTicks);
        sTicks = 1000000;
        mSun = std::make_unique<TStaticPlanet>(1, 0);
        mSun->SetKind(kBodySun);
        mSun->SetMass(1.0);
        mSun->SetRadius(0.0046524);
        mSun->SetMass(1.0);
        mSun->AdoptElements(new TKeplerianElements(0.0, 4));
        TStaticPlanet::SetCatalogueRoot(mSun.get());
    }
    void TearDown() override
    {
        TStaticPlanet::SetCatalogueRoot(nullptr);
        TStaticUserPlanet::SetTickSource(mPreviousTicks);
    }

    std::unique_ptr<TStaticPlanet> mSun;

private:
    TStaticUserPlanet::TickSource mPreviousTicks = nullptr;
};

TEST_F(UserPlanets, ChildrenOfTheSunTakeFixedDefaults)
{
    TStaticUserPlanet first(nullptr);
    EXPECT_TRUE(first.IsUserBody());
    EXPECT_TRUE(first.IsDeleted());
    EXPECT_EQ(first.GetParent(), nullptr);
    EXPECT_EQ(mSun->CountChildren(), 0);
    EXPECT_EQ(first.GetParentIdentifier(), 1);
    EXPECT_EQ(first.GetSerial(), TStaticPlanet::GetBodyCounter());
    EXPECT_EQ(first.GetColour(), (RGBColor{56797, 56797, 65535}));
    EXPECT_EQ(first.GetDisplayColour(), (RGBColor{65535, 0, 0}));
    EXPECT_EQ(first.GetKind(), kBodyMoon);
    EXPECT_EQ(first.GetMass(), 3.707683344611238e-16);
    EXPECT_EQ(first.GetRadius(), 6.68458712405579e-08);
    EXPECT_EQ(first.GetAbsoluteMagnitude(), 600);
    EXPECT_EQ(first.GetOppositionMagnitude(), 0);
    EXPECT_EQ(first.GetPositionReuseInterval(), 100000.0);
    unsigned char name[256] = {0};
    first.GetName(name);
    EXPECT_EQ(LStr255(name).ToStdString(), LStr255(10263, 3).ToStdString());

    auto* elements = static_cast<TSimpleSingleStageElements*>(first.GetElements());
    ASSERT_NE(elements, nullptr);
    EXPECT_NEAR(elements->GetSemiMajorAxis(), 1.0, 1e-15);
    EXPECT_EQ(elements->GetEccentricity(0.0), 0.0);
    EXPECT_EQ(elements->GetInclination(0.0), 0.0);
    EXPECT_NEAR(elements->GetArgumentOfPerihelion(0.0), 90.0 * kDeg, 1e-15);
    // One turn per orbit, and the derived orbit values are in place.
    const double period = elements->GetPeriodYears(0.0);
    EXPECT_NEAR(first.GetStoredRotationRate(), 628.3185307179587 / period, 1e-9);
    EXPECT_NEAR(first.GetMinLightTime(), 1.581250732e-07, 1e-15);

    // The next body after one the user added orbits 10 % further out.
    mSun->SetUserChildCount(1);
    TStaticUserPlanet second(mSun.get());
    EXPECT_NEAR(second.GetElements()->GetSemiMajorAxis(), 1.1, 1e-15);
}

TEST_F(UserPlanets, ChildrenOfAPlanetDeriveFromIt)
{
    auto* planet = new TStaticPlanet(6, 1);
    planet->SetParent(mSun.get());
    planet->SetBodyColour(RGBColor{1, 2, 3});
    planet->SetRadius(2.27e-5);
    planet->SetMass(3.2e-7);
    planet->SetAbsoluteMagnitude(-152);
    planet->SetOppositionMagnitude(-200);
    planet->SetPole(0.9, 5.5);
    // The planet's orbit is inclined by 1.85 degrees (its set reports radians).
    planet->AdoptElements(new TSimpleSingleStageElements(0.09, 1.38, 286.5, 49.6, 1.85,
                                                         2451545.0, 1.0));
    TStaticUserPlanet moon(planet);
    EXPECT_EQ(moon.GetParentIdentifier(), 6);
    EXPECT_EQ(moon.GetColour(), (RGBColor{1, 2, 3}));
    EXPECT_EQ(moon.GetMass(), 3.2e-7 * 1.0000000000000002e-06);
    EXPECT_NEAR(moon.GetRadius(), 2.27e-7, 1e-20); // 1 % of the planet's
    EXPECT_EQ(moon.GetAbsoluteMagnitude(), -152 + 1200);
    EXPECT_EQ(moon.GetOppositionMagnitude(), -200 + 1200);
    EXPECT_EQ(moon.GetPoleDeclination(), 0.9);
    EXPECT_EQ(moon.GetPoleRightAscension(), 5.5);
    // In the parent's orbital plane, clear of the parent and of 100 km.
    EXPECT_NEAR(moon.GetElements()->GetInclination(0.0), 1.85 * kDeg, 1e-12);
    const double a = moon.GetElements()->GetSemiMajorAxis();
    EXPECT_NEAR(a, std::sqrt(3.2e-7), 1e-15);
    EXPECT_GE(a, 1.2 * planet->GetRadius());

    // A very light, large parent: the orbit keeps 1.2 radii, the mass its minimum.
    auto* light = new TStaticPlanet(600, 1);
    light->SetParent(mSun.get());
    light->SetRadius(0.001);
    light->SetMass(1e-30);
    light->AdoptElements(new TSingleStageElements(0.0, 0, TSingleStageCoefficients{}));
    TStaticUserPlanet tiny(light);
    EXPECT_EQ(tiny.GetMass(), 3.707683344611238e-16);
    EXPECT_NEAR(tiny.GetElements()->GetSemiMajorAxis(), 0.0012, 1e-15);
    EXPECT_NEAR(tiny.GetRadius(), 1e-5, 1e-18);

    // The scratch body of the editor: identifiers only.
    TStaticUserPlanet scratch(0, 0);
    EXPECT_TRUE(scratch.IsUserBody());
    EXPECT_EQ(scratch.GetElements(), nullptr);
    EXPECT_FALSE(scratch.IsDeleted());
}

TEST_F(UserPlanets, IdentifiersStayUniqueWhenTheTicksCollide)
{
    // The first two candidates are taken: the tick count plus the counter, then that plus the
    // tick count again.
    auto* planet = new TStaticPlanet(4, 1);
    planet->SetParent(mSun.get());
    planet->AdoptElements(new TSingleStageElements(0.0, 0, TSingleStageCoefficients{}));
    auto* taken1 = new TStaticPlanet(0, 1);
    auto* taken2 = new TStaticPlanet(0, 4);
    taken1->SetParent(mSun.get());
    taken2->SetParent(planet);
    sTicks = 5000;
    const int32_t first = int32_t(sTicks) + TStaticPlanet::GetBodyCounter() + 1;
    const int32_t second = first + int32_t(sTicks) + 1;
    taken1->SetIdentifiers(first, 1);
    taken2->SetIdentifiers(second, 4);
    TStaticUserPlanet collided(planet);
    EXPECT_EQ(collided.GetIdentifier(), second + int32_t(sTicks) + 1);
    EXPECT_EQ(mSun->FindByID(collided.GetIdentifier()), nullptr);

    // Selection types from the identifier.
    sTicks = uint32_t(123456 - (TStaticPlanet::GetBodyCounter() + 1));
    TStaticUserPlanet numbered(mSun.get());
    EXPECT_EQ(numbered.GetIdentifier(), 123456);
    EXPECT_EQ(numbered.GetSelectionType(), 14456);
    EXPECT_EQ(numbered.GetReportedSelectionType(), 14456);

    // Never a catalogue identifier, 0 or a negative one.
    sTicks = 0;
    TStaticUserPlanet low(mSun.get());
    EXPECT_GT(low.GetIdentifier(), 38);
}

} // namespace
