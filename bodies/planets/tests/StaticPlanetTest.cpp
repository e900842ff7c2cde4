// Catalogue bodies: set-up, setters and their messages, derived quantities, type codes, rotation
// queries, names and searches, the tree's flags and the hooks to the code above.

#include "bodies/elements/TKeplerianElements.h"
#include "bodies/elements/TSimpleSingleStageElements.h"
#include "bodies/elements/TSingleStageElements.h"
#include "bodies/planets/TStaticPlanet.h"
#include "bodies/dynamic/TDynamicPlanet.h"
#include "bodies/tests/BodiesTestSupport.h"

#include "astro/TTime.h"
#include "astro/location/LocationServices.h"
#include "astro/location/TPlanetLocation.h"
#include "foundation/valuelist/TValueList.h"
#include "math/TCartesian.h"
#include "platform/powerplant/LListener.h"
#include "platform/quicktime/Files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <deque>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;
constexpr double kKmPerAU = 149597870.7;

class MessageRecorder : public LListener {
public:
    void ListenToMessage(TMessage& message) override
    {
        messages.push_back(message.GetMessage());
        if (watched != nullptr)
            deletedWhenTold.push_back(watched->IsDeleted());
    }
    std::vector<MessageT> messages;
    std::vector<bool> deletedWhenTold;
    const TStaticPlanet* watched = nullptr;
};

std::string Name(const TStaticPlanet& body)
{
    unsigned char name[256] = {0};
    body.GetName(name);
    return std::string(reinterpret_cast<char*>(name + 1), name[0]);
}

void Rename(TStaticPlanet& body, const char* name)
{
    body.SetName(LStr255(name).ConstTextPtr());
}

TSingleStageCoefficients Circle(double a, double l1)
{
    TSingleStageCoefficients c;
    c.a0 = a;
    c.L1 = l1;
    return c;
}

// The services restored after each test.
class StaticPlanets : public testing::Test {
protected:
    void SetUp() override
    {
        UseProgramResources();
        mSaved = GetBodyServices();
    }
    void TearDown() override { GetBodyServices() = mSaved; }

private:
    TBodyServices mSaved;
};

TEST_F(StaticPlanets, SetUpOfANewBody)
{
    struct Case {
        int32_t id, parent;
        bool expanded;
    } cases[] = {{1, 0, true}, {4, 1, true}, {5, 4, false}, {0, 0, false}};
    for (const Case& c : cases) {
        TStaticPlanet body(c.id, c.parent);
        EXPECT_EQ(body.IsExpandedInTree(), c.expanded) << c.id;
    }

    std::vector<std::string> loaded;
    GetBodyServices().loadSurfaceOutlines = [&](TSurfaceOutlineMap&, const std::string& name) {
        loaded.push_back(name);
    };
    GetBodyServices().hasImportedTexture = [](const std::string& name) { return name == "Mars"; };
    std::vector<std::string> folderImages;
    GetBodyServices().hasBodyTexture = [&](const std::string& name) {
        folderImages.push_back(name);
        return true;
    };
    const int32_t counter = TStaticPlanet::GetBodyCounter();
    TStaticPlanet nameless(6, 1);
    EXPECT_EQ(nameless.GetSerial(), counter);
    EXPECT_EQ(TStaticPlanet::GetBodyCounter(), counter + 1);
    EXPECT_EQ(Name(nameless), "");
    EXPECT_TRUE(loaded.empty()); // nothing to load for a nameless body
    EXPECT_EQ(nameless.GetTextureKind().ToStdString(), LStr255(10165, 5).ToStdString());

    Rename(nameless, "Mars");
    nameless.CompleteSetUp();
    EXPECT_EQ(loaded, std::vector<std::string>{"Mars"});
    EXPECT_EQ(nameless.GetTextureKind().ToStdString(), LStr255(10165, 6).ToStdString());
    EXPECT_EQ(folderImages.back(), "Mars/" + LStr255(10165, 5).ToStdString());
    EXPECT_TRUE(nameless.HasTextureFolderImage());
    EXPECT_EQ(nameless.GetCometMagnitudeSlope(), 7.5);
}

TEST_F(StaticPlanets, SettersBroadcastInOrder)
{
    TStaticPlanet parent(4, 1);
    auto* body = new TStaticPlanet(500, 4);
    body->SetParent(&parent);
    MessageRecorder bodyListener;
    MessageRecorder parentListener;
    body->AddListener(&bodyListener);
    parent.AddListener(&parentListener);

    Rename(*body, "Probe");
    body->SetTranslatedName(nullptr);
    body->SetRadius(1e-6);
    body->SetAbsoluteMagnitude(550);
    body->SetPole(0.5, 1.5);
    body->SetRotationRate(100.0);
    body->SetPrimeMeridian(0.25);
    body->SetColour(RGBColor{1, 2, 3});
    body->SetKind(kBodySatellite);
    body->ElementsChanged(); // no element set: no message
    body->AdoptElements(new TSingleStageElements(0.0, 0, Circle(0.001, 100.0)));
    body->ElementsChanged();
    bodyListener.watched = body;
    body->MarkDeleted();
    EXPECT_EQ(bodyListener.messages,
              (std::vector<MessageT>{10304, 10304, 10306, 10307, 10308, 10309, 10310, 10311, 10315,
                                     10303, 10314}));
    EXPECT_EQ(bodyListener.deletedWhenTold, std::vector<bool>{false});
    EXPECT_TRUE(body->IsDeleted());
    EXPECT_TRUE(body->IsDeletionUnsaved());
    EXPECT_EQ(parentListener.messages, std::vector<MessageT>{10316});
    EXPECT_EQ(body->GetDisplayColour(), (RGBColor{1, 2, 3}));
    EXPECT_EQ(body->GetPoleDeclination(), 0.5);
    EXPECT_EQ(body->GetPoleRightAscension(), 1.5);

    bodyListener.messages.clear();
    bodyListener.watched = nullptr;
    delete body;
    // 10305 while the body is whole, then the broadcaster's own farewell.
    EXPECT_EQ(bodyListener.messages, (std::vector<MessageT>{10305, msg_BroadcasterDied}));
    EXPECT_EQ(parent.CountChildren(), 0);
}

TEST_F(StaticPlanets, RadiusMassAndSystemRadius)
{
    TStaticPlanet body(500, 1);
    MessageRecorder listener;
    body.AddListener(&listener);
    body.SetRadius(0.0);
    EXPECT_EQ(body.GetRadius(), 6.684587124055793e-12);
    EXPECT_NEAR(body.GetMass(), 2.97e-27, 0.01e-27);
    EXPECT_EQ(listener.messages, std::vector<MessageT>{10306});
    body.SetRadius(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(body.GetRadius(), 6.684587124055793e-12);

    // The system radius follows the radius while it is the radius ...
    body.SetRadius(1e-4);
    body.SetRadius(5e-5);
    EXPECT_EQ(body.GetSystemRadius(), 5e-5);
    // ... a child without a set leaves it, a child with one widens it, and then it stays.
    body.AddChild(new TStaticPlanet(501, 500));
    EXPECT_EQ(body.GetSystemRadius(), 5e-5);
    auto* moon = new TStaticPlanet(502, 500);
    TSingleStageCoefficients c = Circle(0.002, 1.0);
    c.e0 = 0.5;
    moon->AdoptElements(new TSingleStageElements(0.0, 0, c));
    moon->SetParent(&body);
    EXPECT_NEAR(body.GetSystemRadius(), 0.003, 1e-15);
    body.SetRadius(1e-5);
    EXPECT_NEAR(body.GetSystemRadius(), 0.003, 1e-15);
    body.SetRadius(0.01);
    EXPECT_EQ(body.GetSystemRadius(), 0.01);
}

TEST_F(StaticPlanets, LightTimeAndShadowsUseThePerihelionDistance)
{
    TStaticPlanet sun(1, 0);
    sun.SetRadius(0.0046524);
    sun.AdoptElements(new TKeplerianElements(0.0, 4));
    sun.ElementsChanged();
    EXPECT_EQ(sun.GetShadowLength(), 0.0);

    // A comet on an open orbit: q = 0.5 AU.
    auto* comet = new TStaticPlanet(600, 1);
    comet->SetParent(&sun);
    comet->AdoptElements(new TSimpleSingleStageElements(1.01, 0.5, 0, 0, 0, 2451545.0, 1.0));
    comet->SetRadius(1e-8);
    comet->ElementsChanged();
    EXPECT_NEAR(comet->GetMinLightTime(), 0.5 * 1.581250732e-07, 1e-20);
    EXPECT_NEAR(comet->GetShadowLength(), 1.1 * 1e-8 * 0.5 / (0.0046524 - 1e-8 + 1e-06), 1e-18);

    // A moon takes the larger of its own and its planet's perihelion distances.
    auto* planet = new TStaticPlanet(4, 1);
    planet->SetParent(&sun);
    TSingleStageCoefficients orbit = Circle(1.0, 628.0);
    orbit.e0 = 0.0167;
    planet->AdoptElements(new TSingleStageElements(0.0, 0, orbit));
    auto* moon = new TStaticPlanet(5, 4);
    moon->SetParent(planet);
    moon->AdoptElements(new TSingleStageElements(0.0, 4, Circle(0.00257, 8400.0)));
    moon->SetRadius(1.16e-5);
    EXPECT_NEAR(moon->GetShadowLength(),
                1.1 * 1.16e-5 * 0.9833 / (0.0046524 - 1.16e-5 + 1e-06), 1e-12);

    // A body as large as the Sun casts a cone that never closes.
    auto* giant = new TStaticPlanet(700, 1);
    giant->SetParent(&sun);
    giant->AdoptElements(new TSingleStageElements(0.0, 0, Circle(5.0, 50.0)));
    giant->SetRadius(0.005);
    EXPECT_TRUE(std::isinf(giant->GetShadowLength()));
}

TEST_F(StaticPlanets, TypeCodesChildKindsAndMajorMoons)
{
    TStaticPlanet sun(1, 0);
    sun.SetKind(kBodySun);
    auto* earth = new TStaticPlanet(4, 1);
    earth->SetKind(kBodyPlanet);
    earth->SetParent(&sun);
    auto* mars = new TStaticPlanet(6, 1);
    mars->SetKind(kBodyPlanet);
    mars->SetParent(&sun);
    auto* moon = new TStaticPlanet(5, 4);
    moon->SetKind(kBodyMoon);
    moon->SetParent(earth);
    EXPECT_EQ(earth->GetDefaultChildKind(), 4);
    EXPECT_EQ(mars->GetDefaultChildKind(), 3);
    EXPECT_EQ(sun.GetDefaultChildKind(), 2);
    EXPECT_EQ(moon->GetDefaultChildKind(), 0);

    auto satellite = [](int32_t parentId, double km) {
        auto* body = new TStaticPlanet(1000, parentId);
        body->SetKind(kBodySatellite);
        body->AdoptElements(new TSingleStageElements(0.0, 5, Circle(km / kKmPerAU, 1.0)));
        return std::unique_ptr<TStaticPlanet>(body);
    };
    EXPECT_EQ(satellite(4, 42164.0)->GetTypeCode(), FourCC("MSGx"));
    EXPECT_EQ(satellite(4, 42175.0)->GetTypeCode(), FourCC("MSxx"));
    EXPECT_EQ(satellite(6, 42164.0)->GetTypeCode(), FourCC("MSxx"));
    struct Case {
        int32_t kind;
        OSType code;
    } cases[] = {{1, FourCC("sPxx")}, {2, FourCC("sCxx")}, {3, FourCC("sMxx")},
                 {4, FourCC("MSxx")}, {5, FourCC("sAxx")}, {6, FourCC("sOxx")},
                 {7, FourCC("sSxx")}, {8, FourCC("MPxx")}, {0, FourCC("sxxx")},
                 {9, FourCC("sxxx")}};
    for (const Case& c : cases) {
        TStaticPlanet body(2000, 1);
        body.SetKind(c.kind);
        EXPECT_EQ(body.GetTypeCode(), c.code) << c.kind;
    }

    std::vector<OSType> enabled;
    GetBodyServices().enableObjectTypeMenuItem = [&](OSType code) { enabled.push_back(code); };
    sun.EnableObjectTypeMenuItems();
    EXPECT_EQ(enabled, (std::vector<OSType>{FourCC("sSxx"), FourCC("sPxx"), FourCC("sMxx"),
                                            FourCC("sPxx")}));

    // Five children: every moon is major; with six only those the planet is not 300 times.
    mars->SetRadius(2.3e-5);
    std::vector<TStaticPlanet*> moons;
    for (int k = 0; k < 6; ++k) {
        auto* m = new TStaticPlanet(7 + k, 6);
        m->SetKind(kBodyMoon);
        m->SetRadius(k == 0 ? 2.3e-5 / 400.0 : 2.3e-5 / 100.0);
        m->SetParent(mars);
        moons.push_back(m);
        if (k == 4) {
            EXPECT_TRUE(moons[0]->IsMajorMoon());
        }
    }
    EXPECT_FALSE(moons[0]->IsMajorMoon());
    EXPECT_TRUE(moons[1]->IsMajorMoon());
    EXPECT_FALSE(earth->IsMajorMoon());
    TStaticPlanet lost(3000, 99);
    lost.SetKind(kBodyMoon);
    EXPECT_FALSE(lost.IsMajorMoon());
}

TEST_F(StaticPlanets, RotationPeriodsAndSolarDays)
{
    TStaticPlanet sun(1, 0);
    auto* planet = new TStaticPlanet(600, 1);
    planet->SetParent(&sun);
    // One orbit per 2 years: L1 = pi x 100.
    planet->AdoptElements(new TSingleStageElements(0.0, 0, Circle(1.6, 100.0 * std::numbers::pi)));
    const double hoursPerTurn = 20.0;
    const double rate = 2.0 * std::numbers::pi * 36525.0 * 24.0 / hoursPerTurn;
    const double yearHours = 2.0 * 8766.0;

    struct Case {
        double rate, rotationHours, solarDayHours;
    } cases[] = {
        {-9999.0, -9999.0, -9999.0},
        {rate, hoursPerTurn, yearHours / (yearHours / hoursPerTurn - 1.0)},
        {-rate, hoursPerTurn, yearHours / (yearHours / hoursPerTurn + 1.0)},
        // Turning once per orbit: no solar day.
        {2.0 * std::numbers::pi * 50.0, yearHours, -999.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        planet->SetRotationRate(c.rate);
        EXPECT_NEAR(planet->GetRotationPeriodHours(0.0), c.rotationHours, 1e-6);
        EXPECT_NEAR(planet->GetSynodicDayHours(0.0), c.solarDayHours, 1e-6);
    }
    planet->SetRotationRate(0.0);
    EXPECT_TRUE(std::isinf(planet->GetRotationPeriodHours(0.0)));

    // A moon's day follows its planet's year; a body with no parent has none.
    auto* moon = new TStaticPlanet(601, 600);
    moon->SetParent(planet);
    moon->SetRotationRate(rate);
    EXPECT_NEAR(moon->GetSynodicDayHours(0.0), yearHours / (yearHours / hoursPerTurn - 1.0),
                1e-6);
    TStaticPlanet alone(602, 0);
    alone.SetRotationRate(rate);
    EXPECT_EQ(alone.GetSynodicDayHours(0.0), 0.0);
    // The pole moves with its rates and is not reduced.
    planet->SetPole(1.0, 6.0);
    planet->SetPoleRates(0.5, -0.25);
    const TPolar pole = planet->GetPoleDirection(2.0);
    EXPECT_EQ(pole.longitude, 7.0);
    EXPECT_EQ(pole.latitude, 0.5);
    EXPECT_EQ(pole.radius, 1.0);
}

TEST_F(StaticPlanets, SynchronousRotation)
{
    TTime time;
    time.SetJulianDate(2451545.0);
    TStaticPlanet sun(1, 0);
    auto* body = new TStaticPlanet(700, 1);
    body->SetParent(&sun);
    body->SetRotationRate(5.0);
    body->SetPole(0.1, 0.2);
    body->SetSynchronousRotation(nullptr);
    EXPECT_EQ(body->GetStoredRotationRate(), 5.0);

    // One orbit a year in the J2000.0 ecliptic: one turn a year, the ecliptic's pole.
    body->AdoptElements(
        new TSingleStageElements(0.0, kElementsEclipticJ2000, Circle(1.0, 628.3185307179587)));
    MessageRecorder listener;
    body->AddListener(&listener);
    body->SetSynchronousRotation(&time);
    EXPECT_NEAR(body->GetStoredRotationRate(), 628.3185307179587, 1e-6);
    EXPECT_NEAR(body->GetPoleRightAscension() / kDeg, 270.0, 1e-6);
    EXPECT_NEAR(body->GetPoleDeclination(), std::numbers::pi / 2 - 0.4090926292045318, 1e-6);
    EXPECT_TRUE(listener.messages.empty());

    // An orbit in the J2000.0 equator: the celestial pole itself.
    body->AdoptElements(
        new TSingleStageElements(0.0, kElementsEquatorJ2000, Circle(1.0, 628.3185307179587)));
    body->SetSynchronousRotation(&time);
    EXPECT_NEAR(body->GetPoleDeclination(), std::numbers::pi / 2, 1e-9);
    EXPECT_GE(body->GetPoleRightAscension(), 0.0);
    EXPECT_LT(body->GetPoleRightAscension(), 2.0 * std::numbers::pi);

    // No period: no rotation, but the pole still comes from the orbit.
    TSingleStageCoefficients open = Circle(1.0, 628.0);
    open.e0 = 0.999999995;
    body->AdoptElements(new TSingleStageElements(0.0, kElementsEclipticJ2000, open));
    body->SetPole(0.0, 0.0);
    body->SetSynchronousRotation(&time);
    EXPECT_EQ(body->GetStoredRotationRate(), 0.0);
    EXPECT_NEAR(body->GetPoleRightAscension() / kDeg, 270.0, 1e-6);
}

TEST_F(StaticPlanets, CopyToWithAndWithoutAnElementSet)
{
    TStaticPlanet source(800, 1);
    Rename(source, "Source");
    source.SetKind(kBodyComet);
    source.SetRadius(1e-7);
    source.SetRotationRate(12.0);
    source.SetListTexts(LStr255("one").ConstTextPtr(), nullptr);
    source.SetEditedUnsaved(true);

    TStaticPlanet target(0, 0);
    target.AdoptElements(new TSingleStageElements(0.0, 0, Circle(3.0, 1.0)));
    TKeplerianElements* kept = target.GetElements();
    MessageRecorder listener;
    target.AddListener(&listener);
    source.CopyTo(target);
    EXPECT_EQ(target.GetElements(), kept);
    EXPECT_EQ(target.GetIdentifier(), 800);
    EXPECT_EQ(target.GetSerial(), source.GetSerial());
    EXPECT_EQ(Name(target), "Source");
    EXPECT_EQ(target.GetKind(), kBodyComet);
    EXPECT_EQ(target.GetRadius(), 1e-7);
    EXPECT_EQ(target.GetStoredRotationRate(), 12.0);
    EXPECT_TRUE(target.IsEditedUnsaved());
    ASSERT_NE(target.GetListText2(), nullptr);
    EXPECT_EQ(target.GetListText2()[0], 0);
    EXPECT_EQ(target.GetListText1()[0], 3);
    EXPECT_EQ(listener.messages, (std::vector<MessageT>{10304, 10304}));

    source.AdoptElements(new TSimpleSingleStageElements(0.3, 1.0, 0, 0, 0, 2451545.0, 1.0));
    source.CopyTo(target);
    ASSERT_NE(target.GetElements(), nullptr);
    EXPECT_NE(target.GetElements(), source.GetElements());
    EXPECT_EQ(target.GetElements()->GetClassID(), TSimpleSingleStageElements::kClassID);
    EXPECT_EQ(ElementBytes(*target.GetElements()), ElementBytes(*source.GetElements()));
}

TEST_F(StaticPlanets, NamesAndSearches)
{
    TStaticPlanet sun(1, 0);
    Rename(sun, "Sun");
    sun.SetKind(kBodySun);
    auto add = [](TStaticPlanet* parent, int32_t id, const char* name, int32_t kind) {
        auto* body = new TStaticPlanet(id, parent->GetIdentifier());
        Rename(*body, name);
        body->SetKind(kind);
        body->SetParent(parent);
        return body;
    };
    TStaticPlanet* earth = add(&sun, 4, "Earth", kBodyPlanet);
    add(earth, 5, "Moon", kBodyMoon);
    TStaticPlanet* magellan = add(&sun, 50, "Magellan", kBodySpacecraft);
    TStaticPlanet* mars = add(&sun, 6, "Mars", kBodyPlanet);
    TStaticPlanet* accented = add(&sun, 51, "\xC9os", kBodyAsteroid); // É

    EXPECT_EQ(sun.FindByName(LStr255("mars"), true), mars);
    EXPECT_EQ(sun.FindByName(LStr255("ma"), false), magellan);
    EXPECT_EQ(sun.FindByName(LStr255(""), false), &sun);
    EXPECT_EQ(sun.FindByName(LStr255("mar"), true), nullptr);
    EXPECT_EQ(sun.FindByName(LStr255("\xE9os"), true), accented); // é matches É
    LStr255 lower("mars");
    EXPECT_EQ(sun.FindByNameAndKind(lower, AnyBodyKind), nullptr);
    LStr255 exact("Mars");
    EXPECT_EQ(sun.FindByNameAndKind(exact, kBodyMoon), nullptr);
    EXPECT_EQ(sun.FindByNameAndKind(exact, AnyBodyKind), mars);
    EXPECT_EQ(sun.FindByNameAndKind(exact, kBodyPlanet), mars);

    // Display names; a body without a name leaves the caller's buffer alone.
    unsigned char buffer[256] = {3, 'x', 'y', 'z'};
    mars->SetTranslatedName(LStr255("Marte").ConstTextPtr());
    mars->GetDisplayName(buffer);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer + 1), buffer[0]), "Marte");
    mars->SetTranslatedName(nullptr);
    mars->GetDisplayName(buffer);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer + 1), buffer[0]), "Mars");
    mars->SetName(nullptr);
    unsigned char untouched[256] = {3, 'x', 'y', 'z'};
    mars->GetName(untouched);
    EXPECT_EQ(untouched[0], 3);
    EXPECT_EQ(sun.FindByName(LStr255("Mars"), true), nullptr);
}

TEST_F(StaticPlanets, ExpandedFlagsAndEditedBodies)
{
    TStaticPlanet sun(1, 0);
    Rename(sun, "Sun");
    auto* earth = new TStaticPlanet(4, 1);
    Rename(*earth, "Earth");
    earth->SetParent(&sun);
    auto* moon = new TStaticPlanet(5, 4);
    Rename(*moon, "Moon");
    moon->SetParent(earth);
    auto* mars = new TStaticPlanet(6, 1);
    Rename(*mars, "Mars");
    mars->SetParent(&sun);

    TValueList prefs;
    earth->SetExpandedInTree(false);
    sun.WriteExpandedFlags(prefs);
    bool value = true;
    const std::string prefix = LStr255(10107, 27).ToStdString();
    EXPECT_TRUE(prefs.GetBool(LStr255((prefix + "Earth").c_str()), value));
    EXPECT_FALSE(value);
    EXPECT_FALSE(prefs.GetBool(LStr255((prefix + "Moon").c_str()), value)); // no children
    earth->SetExpandedInTree(true);
    sun.SetExpandedInTree(false);
    sun.ReadExpandedFlags(prefs);
    EXPECT_FALSE(earth->IsExpandedInTree());
    EXPECT_TRUE(sun.IsExpandedInTree());
    TValueList empty;
    sun.ReadExpandedFlags(empty);
    EXPECT_TRUE(sun.IsExpandedInTree());

    EXPECT_FALSE(sun.HasEditedBodies());
    moon->SetDeletionUnsaved(true);
    EXPECT_TRUE(sun.HasEditedBodies());
    mars->SetEditedUnsaved(true);
    mars->SetDeletionUnsaved(true);
    TArray<TStaticPlanet*> deletions;
    TArray<TStaticPlanet*> edited;
    sun.CollectEditedBodies(&deletions, &edited);
    ASSERT_EQ(deletions.GetCount(), 2);
    EXPECT_EQ(deletions[1], moon);
    EXPECT_EQ(deletions[2], mars);
    ASSERT_EQ(edited.GetCount(), 1);
    EXPECT_EQ(edited[1], mars);
    EXPECT_FALSE(sun.IsUserBody());
}

struct FakeDynamicPlanet {
    TStaticPlanet* body;
    TBodySituation* situation;
};

class FakeFactory : public TDynamicPlanetFactory {
public:
    TDynamicPlanet* NewDynamicPlanet(TStaticPlanet& body, TBodySituation* situation) override
    {
        made.push_back({&body, situation});
        if (failFor == body.GetIdentifier())
            return nullptr;
        return reinterpret_cast<TDynamicPlanet*>(&made.back());
    }
    std::deque<FakeDynamicPlanet> made;
    int32_t failFor = -1;
};

class FakeSituations : public TSituationList {
public:
    std::vector<TBodySituation*> GetSituations() override { return situations; }
    void AttachBody(TBodySituation* situation, TDynamicPlanet*, int32_t parentIdentifier) override
    {
        log.push_back("attach " + std::to_string(reinterpret_cast<intptr_t>(situation)) +
                      " under " + std::to_string(parentIdentifier));
    }
    void RefreshBodyList(TBodySituation* situation) override
    {
        log.push_back("list " + std::to_string(reinterpret_cast<intptr_t>(situation)));
    }
    std::vector<TBodySituation*> situations;
    std::vector<std::string> log;
};

TEST_F(StaticPlanets, PerSituationBodiesThroughTheFactory)
{
    TStaticPlanet sun(1, 0);
    auto* earth = new TStaticPlanet(4, 1);
    earth->SetParent(&sun);
    (new TStaticPlanet(5, 4))->SetParent(earth);
    (new TStaticPlanet(6, 1))->SetParent(&sun);

    {
        // Without a factory every body makes its own kind of per-situation body.
        TArray<TDynamicPlanet*> builtIn;
        sun.MakeDynamicPlanets(builtIn, nullptr);
        ASSERT_EQ(builtIn.GetCount(), 4);
        EXPECT_EQ(builtIn[3]->GetIdentifier(), 5);
        for (int32_t k = 1; k <= 4; ++k)
            delete builtIn[k];
    }
    TArray<TDynamicPlanet*> list;

    FakeFactory factory;
    GetBodyServices().dynamicFactory = &factory;
    auto* situation = reinterpret_cast<TBodySituation*>(intptr_t(7));
    sun.MakeDynamicPlanets(list, situation);
    ASSERT_EQ(list.GetCount(), 4);
    std::vector<int32_t> ids;
    for (int32_t k = 1; k <= 4; ++k)
        ids.push_back(reinterpret_cast<FakeDynamicPlanet*>(list[k])->body->GetIdentifier());
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 4, 5, 6}));
    // A body that cannot be made is left out with its subtree.
    TArray<TDynamicPlanet*> partial;
    factory.failFor = 4;
    sun.MakeDynamicPlanets(partial, situation);
    EXPECT_EQ(partial.GetCount(), 2);

    FakeSituations situations;
    situations.situations = {reinterpret_cast<TBodySituation*>(intptr_t(1)),
                             reinterpret_cast<TBodySituation*>(intptr_t(2))};
    GetBodyServices().situations = &situations;
    factory.failFor = -1;
    earth->AddToAllSituations(1);
    EXPECT_EQ(situations.log,
              (std::vector<std::string>{"attach 1 under 1", "list 1", "attach 2 under 1", "list 2"}));
}

TEST_F(StaticPlanets, TextureImageSizes)
{
    int beeps = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool readable = true;
    GetBodyServices().beep = [&] { ++beeps; };
    GetBodyServices().readImageSize = [&](const std::string&, int32_t& w, int32_t& h) {
        w = width;
        h = height;
        return readable;
    };
    FSSpec file{};
    file.name[0] = 5;
    std::memcpy(file.name + 1, "a.png", 5);
    struct Case {
        int32_t width, height;
        bool readable, usable;
        int beeps;
    } cases[] = {
        {25, 4000, true, true, 0},  {24, 100, true, false, 2}, {100, 4001, true, false, 2},
        {100, 100, false, false, 0},
    };
    for (const Case& c : cases) {
        width = c.width;
        height = c.height;
        readable = c.readable;
        beeps = 0;
        EXPECT_EQ(IsUsableTextureImage(file), c.usable) << c.width << " x " << c.height;
        EXPECT_EQ(beeps, c.beeps);
    }
    FSSpec unnamed{};
    EXPECT_FALSE(IsUsableTextureImage(unnamed));
    GetBodyServices().readImageSize = [](const std::string&, int32_t&, int32_t&) -> bool {
        throw 1;
    };
    EXPECT_FALSE(IsUsableTextureImage(file));
}

// A location finds its body in the installed catalogue by identifier and reads the catalogue
// body's own figures; the catalogue goes away with its root.
TEST(StaticPlanetAsLocationBody, LocationReadsRadiusAndFlattening)
{
    UseProgramResources();
    auto* sun = new TStaticPlanet(kSunIdentifier, 0);
    auto* earth = new TStaticPlanet(kEarthIdentifier, kSunIdentifier);
    earth->SetParent(sun);
    earth->SetRadius(6378.137 / kKmPerAU);
    earth->SetFlattening(1.0 / 298.257);
    TStaticPlanet::SetCatalogueRoot(sun);

    TPlanetLocation location(kEarthIdentifier);
    TPlanetDescription* body = location.GetStaticPlanet();
    ASSERT_EQ(body, static_cast<TPlanetDescription*>(earth));
    // The overview stands five body radii above the surface.
    EXPECT_NEAR(location.GetOverviewElevation(), 5.0 * 6378137.0, 1.0);
    EXPECT_DOUBLE_EQ(body->GetRadius(), 6378.137 / kKmPerAU);
    EXPECT_DOUBLE_EQ(body->GetFlattening(), 1.0 / 298.257);
    EXPECT_EQ(TPlanetLocation(99).GetStaticPlanet(), nullptr);

    delete sun;
    EXPECT_EQ(location_services::GetPlanetCatalogue(), nullptr);
    EXPECT_EQ(location.GetStaticPlanet(), nullptr);
}

} // namespace
