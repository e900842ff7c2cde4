// The two body orders: their rules, their edge cases and that both are strict weak orders.

#include "bodies/catalogue/TPlanetComparator.h"
#include "bodies/catalogue/TPlanetSemiMajorComparator.h"
#include "bodies/elements/TSingleStageElements.h"
#include "bodies/planets/TStaticPlanet.h"
#include "bodies/tests/BodiesTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

TSingleStageCoefficients Axis(double a)
{
    TSingleStageCoefficients c;
    c.a0 = a;
    c.L1 = 1.0;
    return c;
}

std::unique_ptr<TStaticPlanet> MakeBody(int32_t id, int32_t kind, const char* name, double axis)
{
    UseProgramResources();
    auto body = std::make_unique<TStaticPlanet>(id, 1);
    body->SetKind(kind);
    LStr255 text(name);
    body->SetName(text.ConstTextPtr());
    if (axis >= 0.0)
        body->AdoptElements(new TSingleStageElements(0.0, 0, Axis(axis)));
    return body;
}

int Sign(int32_t value)
{
    return (value > 0) - (value < 0);
}

TEST(BodyOrders, PlanetComparatorRules)
{
    auto planet = MakeBody(2, kBodyPlanet, "Mercury", 0.39);
    auto planet2 = MakeBody(3, kBodyPlanet, "Venus", 0.72);
    auto twin = MakeBody(90, kBodyPlanet, "Twin", 0.39);
    auto comet = MakeBody(100, kBodyComet, "Halley", 17.8);
    auto shorter = MakeBody(101, kBodyComet, "Enck", 2.2);
    auto longer = MakeBody(102, kBodyComet, "Encke", 2.2);
    auto lower = MakeBody(103, kBodyAsteroid, "ceres", 2.8);
    auto moonless = MakeBody(104, kBodyMoon, "Bare", -1.0);
    auto odd = MakeBody(105, 0, "Zero", 1.0);
    auto compare = TPlanetComparator::CompareBodies;

    EXPECT_EQ(compare(planet.get(), comet.get()), -1);
    EXPECT_EQ(compare(comet.get(), planet.get()), 1);
    EXPECT_EQ(compare(planet.get(), planet2.get()), -1);
    EXPECT_LT(compare(shorter.get(), longer.get()), 0);
    EXPECT_LT(compare(longer.get(), lower.get()), 0); // 'E' before 'c' by byte value
    EXPECT_LT(compare(planet.get(), odd.get()), 0);
    EXPECT_LT(compare(comet.get(), odd.get()), 0);
    for (const auto* body : {planet.get(), comet.get(), odd.get()})
        EXPECT_EQ(compare(body, body), 0);
    // Ties and bodies without a set are ordered the same way in both directions.
    for (auto [a, b] : {std::pair{planet.get(), twin.get()}, std::pair{moonless.get(), planet.get()},
                        std::pair{odd.get(), odd.get()}}) {
        EXPECT_EQ(Sign(compare(a, b)), -Sign(compare(b, a)));
    }
    // Through the framework's item interface (pointers to the items).
    const TStaticPlanet* items[2] = {comet.get(), planet.get()};
    EXPECT_EQ(TPlanetComparator::GetComparator()->Compare(&items[0], &items[1], 8, 8), 1);
}

TEST(BodyOrders, SemiMajorOrderFollowsTheTree)
{
    auto sun = MakeBody(1, kBodySun, "Sun", 0.0);
    sun->SetIdentifiers(1, 0);
    TStaticPlanet* earth = MakeBody(4, kBodyPlanet, "Earth", 1.0).release();
    TStaticPlanet* moon = MakeBody(5, kBodyMoon, "Moon", 0.00257).release();
    TStaticPlanet* mars = MakeBody(6, kBodyPlanet, "Mars", 1.52).release();
    TStaticPlanet* bare = MakeBody(7, kBodyMoon, "Bare", -1.0).release();
    earth->SetParent(sun.get());
    moon->SetParent(earth);
    mars->SetParent(sun.get());
    bare->SetParent(mars);
    std::vector<TStaticPlanet*> bodies = {mars, moon, sun.get(), earth, bare};
    std::sort(bodies.begin(), bodies.end(), TPlanetSemiMajorComparator());
    std::vector<std::string> names;
    for (TStaticPlanet* body : bodies) {
        unsigned char name[256] = {0};
        body->GetName(name);
        names.emplace_back(reinterpret_cast<char*>(name + 1), name[0]);
    }
    // A body without a set counts 0 on the way: Bare sits with Mars.
    EXPECT_EQ(names[0], "Sun");
    EXPECT_EQ(names[1], "Earth");
    EXPECT_EQ(names[2], "Moon");
    EXPECT_NEAR(TPlanetSemiMajorComparator::DistanceKey(moon), 1.00257, 1e-12);
    EXPECT_EQ(TPlanetSemiMajorComparator::DistanceKey(bare), 1.52);
    EXPECT_EQ(TPlanetSemiMajorComparator::CompareBodies(moon, nullptr), 0);
    EXPECT_EQ(TPlanetSemiMajorComparator::CompareBodies(moon, moon), 0);
}

TEST(BodyOrders, SortingAShuffledListOfEveryKindIsConsistent)
{
    std::vector<std::unique_ptr<TStaticPlanet>> owned;
    const double axes[] = {-1.0, 0.0, 0.5, 0.5, 1.0, 2.0};
    const char* names[] = {"A", "B", "a", "AB", "B", "", "Zed"};
    int id = 100;
    for (int32_t kind = -1; kind <= 9; ++kind) {
        for (double axis : axes) {
            for (const char* name : names)
                owned.push_back(MakeBody(id++, kind, name, axis));
        }
    }
    std::vector<const TStaticPlanet*> bodies;
    for (const auto& body : owned)
        bodies.push_back(body.get());
    std::mt19937 random(21);
    for (int round = 0; round < 5; ++round) {
        std::shuffle(bodies.begin(), bodies.end(), random);
        std::sort(bodies.begin(), bodies.end(), TPlanetComparator());
        // Sorted means no later body goes before an earlier one.
        for (size_t k = 1; k < bodies.size(); ++k)
            ASSERT_LT(TPlanetComparator::CompareBodies(bodies[k - 1], bodies[k]), 0) << k;
    }
    // Transitivity on a sample of triples.
    for (size_t i = 0; i < bodies.size(); i += 7) {
        for (size_t j = 0; j < bodies.size(); j += 11) {
            for (size_t k = 0; k < bodies.size(); k += 13) {
                const auto* a = bodies[i];
                const auto* b = bodies[j];
                const auto* c = bodies[k];
                if (TPlanetComparator::CompareBodies(a, b) < 0 &&
                    TPlanetComparator::CompareBodies(b, c) < 0) {
                    ASSERT_LT(TPlanetComparator::CompareBodies(a, c), 0);
                }
            }
        }
    }
}

} // namespace
