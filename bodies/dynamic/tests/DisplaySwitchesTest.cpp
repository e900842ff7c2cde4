// The orbit and trail switches of the bodies of a situation, their colours and their records in
// the settings and the state stream.

#include "bodies/dynamic/tests/DynamicBodiesSupport.h"

#include "bodies/dynamic/DisplaySwitchRecords.h"
#include "bodies/orbits/TPlanetPath.h"
#include "foundation/streams/LHandleStream.h"
#include "foundation/valuelist/TValueList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string Std(const LString& s)
{
    return std::string(s.Chars(), s.Length());
}

// Counts the messages of one number that reach it.
class MessageCounter : public LListener {
public:
    explicit MessageCounter(MessageT number) : mNumber(number) {}
    void ListenToMessage(TMessage& message) override
    {
        if (message.GetMessage() == mNumber)
            ++count;
    }
    int count = 0;

private:
    MessageT mNumber;
};

// A small tree made by hand: a planet with children of the kinds a test needs.
struct HandTree : ::testing::Test {
    void SetUp() override { UseProgramResources(); }

    TDynamicPlanet* Add(int32_t identifier, int32_t kind, const char* name, TDynamicPlanet* parent)
    {
        const int32_t parentIdentifier = parent != nullptr ? parent->GetIdentifier() : 0;
        auto description = std::make_unique<TStaticPlanet>(identifier, parentIdentifier);
        description->SetKind(kind);
        description->SetName(LStr255(name).ConstTextPtr());
        auto* body = new TDynamicPlanet(description.get(), identifier, parentIdentifier, &situation);
        descriptions.push_back(std::move(description));
        if (parent != nullptr)
            body->SetParent(parent);
        else
            situation.SetSolarSystemRoot(body);
        return body;
    }
    TDynamicPlanet* Child(TDynamicPlanet& parent, int32_t index)
    {
        return dynamic_cast<TDynamicPlanet*>(parent.GetChild(index));
    }
    int CountOrbitsOn(TDynamicPlanet& parent)
    {
        int on = 0;
        for (int32_t n = 1; n <= parent.CountChildren(); ++n)
            on += Child(parent, n)->GetOrbitSwitch().IsOn() ? 1 : 0;
        return on;
    }

    std::vector<std::unique_ptr<TStaticPlanet>> descriptions; // outlive the bodies
    TestSituation situation;
};

TEST_F(HandTree, SwitchingChildrenOnStopsAfterTwentyOne)
{
    TDynamicPlanet* planet = Add(100, kBodyPlanet, "Host", nullptr);
    for (int32_t n = 1; n <= 30; ++n)
        Add(100 + n, kBodyAsteroid, "Rock", planet);
    planet->SetOrbitShown(true, true, kBodyAsteroid);
    EXPECT_FALSE(planet->GetOrbitSwitch().IsOn()); // the filter rejects the planet itself
    EXPECT_EQ(CountOrbitsOn(*planet), 21);
    planet->SetOrbitShown(true, true, kBodyAsteroid);
    EXPECT_EQ(CountOrbitsOn(*planet), 22);
    planet->SetOrbitShown(false, true, kAnyBodyKindFilter);
    EXPECT_EQ(CountOrbitsOn(*planet), 0);
}

TEST_F(HandTree, SwitchingOffReachesGrandchildrenSwitchingOnDoesNot)
{
    TDynamicPlanet* planet = Add(100, kBodyPlanet, "Host", nullptr);
    TDynamicPlanet* moon = Add(101, kBodyMoon, "Moonlet", planet);
    TDynamicPlanet* probe = Add(102, kBodySpacecraft, "Probe", moon);
    MessageCounter onDescription(msg_BodyOrbitSwitched);
    descriptions[1]->AddListener(&onDescription);

    planet->SetOrbitShown(true, true, kAnyBodyKindFilter);
    EXPECT_TRUE(planet->GetOrbitSwitch().IsOn());
    EXPECT_TRUE(moon->GetOrbitSwitch().IsOn());
    EXPECT_FALSE(probe->GetOrbitSwitch().IsOn());
    EXPECT_EQ(onDescription.count, 1);
    EXPECT_TRUE(planet->IsAnyOrbitShown());

    probe->SetOrbitShown(true, false, kAnyBodyKindFilter);
    probe->SetPathShown(true, false, kAnyBodyKindFilter);
    planet->SetOrbitShown(false, true, kAnyBodyKindFilter);
    EXPECT_FALSE(probe->GetOrbitSwitch().IsOn());
    EXPECT_FALSE(planet->IsAnyOrbitShown());
    // A trail below shows through the ancestors' query.
    EXPECT_FALSE(planet->IsPathShown(false));
    EXPECT_TRUE(planet->IsPathShown(true));
    planet->SetPathShown(false, true, kAnyBodyKindFilter);
    EXPECT_FALSE(planet->IsPathShown(true));
    EXPECT_EQ(probe->GetSkyPath(), nullptr);
}

TEST_F(HandTree, OrbitEntriesRoundTripThroughTheSettings)
{
    TDynamicPlanet* planet = Add(100, kBodyPlanet, "Mars", nullptr);
    TDynamicPlanet* moon = Add(101, kBodyMoon, "Phobos", planet);
    Add(102, kBodyMoon, "Deimos", planet);
    planet->SetOrbitShown(true, false, kAnyBodyKindFilter);
    moon->SetPathShown(true, false, kAnyBodyKindFilter);
    moon->SetLocalPathShown(true, false, kAnyBodyKindFilter);

    TValueList list;
    planet->WriteOrbitSettingsTree(list, true);
    EXPECT_EQ(list.GetCount(), 2); // Deimos shows nothing and writes nothing
    LStr255 value;
    ASSERT_TRUE(list.GetString(LStr255("Orbit Mars"), value));
    EXPECT_EQ(Std(value), "Yes, No, No, sPxx");
    ASSERT_TRUE(list.GetString(LStr255("Orbit Phobos"), value));
    EXPECT_EQ(Std(value), "No, Yes, Yes, sMxx");

    planet->SetOrbitShown(false, true, kAnyBodyKindFilter);
    planet->SetPathShown(false, true, kAnyBodyKindFilter);
    planet->SetLocalPathShown(false, true, kAnyBodyKindFilter);
    planet->ReadOrbitSettingsTree(list);
    EXPECT_TRUE(planet->GetOrbitSwitch().IsOn());
    EXPECT_FALSE(planet->GetSkyPathSwitch().IsOn());
    EXPECT_TRUE(moon->GetSkyPathSwitch().IsOn());
    EXPECT_TRUE(moon->GetHorizonPathSwitch().IsOn());
    EXPECT_FALSE(moon->GetOrbitSwitch().IsOn());
}

TEST_F(HandTree, ShortForeignAndThreeFieldEntries)
{
    TDynamicPlanet* planet = Add(100, kBodyPlanet, "Mars", nullptr);
    planet->SetOrbitShown(true, false, kAnyBodyKindFilter);
    const struct {
        const char* value;
        bool orbit, sky, horizon;
    } cases[] = {
        {"No, Yes", true, false, false},               // two fields: nothing changes
        {"No, No, No, sCxx", true, false, false},      // another kind's code: ignored
        {"No, Yes, No", false, true, false},           // three fields apply, fading
        {"Yes, No, Yes, sPxx", true, false, true},
    };
    for (const auto& c : cases) {
        TValueList list;
        list.SetString(LStr255("Orbit Mars"), LStr255(c.value), false);
        planet->ReadOrbitSettingsTree(list);
        EXPECT_EQ(planet->GetOrbitSwitch().IsOn(), c.orbit) << c.value;
        EXPECT_EQ(planet->GetSkyPathSwitch().IsOn(), c.sky) << c.value;
        EXPECT_EQ(planet->GetHorizonPathSwitch().IsOn(), c.horizon) << c.value;
    }
}

TEST_F(HandTree, AllSatellitesShowsEverySecondSatelliteAndAllCometsOnlyComets)
{
    TDynamicPlanet* earth = Add(4, kBodyPlanet, "Earth", nullptr);
    for (int32_t n = 1; n <= 5; ++n)
        Add(200 + n, kBodySatellite, ("Sat" + std::to_string(n)).c_str(), earth);
    TDynamicPlanet* comet = Add(300, kBodyComet, "Comet", earth);
    TDynamicPlanet* rock = Add(301, kBodyAsteroid, "Rock", earth);
    TValueList list;
    list.SetString(LStr255("Orbit Earth"), LStr255("No, No, No, sPxx, allSatellites"), false);
    earth->ReadOrbitSettingsTree(list);
    const bool expected[] = {true, false, true, false, true};
    for (int32_t n = 1; n <= 5; ++n)
        EXPECT_EQ(Child(*earth, n)->GetOrbitSwitch().IsOn(), expected[n - 1]) << n;
    EXPECT_FALSE(comet->GetOrbitSwitch().IsOn());

    list.SetString(LStr255("Orbit Earth"), LStr255("No, No, No, sPxx, allComets"), false);
    earth->ReadOrbitSettingsTree(list);
    EXPECT_TRUE(comet->GetOrbitSwitch().IsOn());
    EXPECT_FALSE(rock->GetOrbitSwitch().IsOn());
}

TEST_F(HandTree, MarkerResetsClearTheBodyOrItsWholeSubtree)
{
    TDynamicPlanet* sun = Add(1, kBodySun, "Sun", nullptr);
    TDynamicPlanet* earth = Add(4, kBodyPlanet, "Earth", sun);
    TDynamicPlanet* moon = Add(5, kBodyMoon, "Moon", earth);
    auto mark = [](TDynamicPlanet* body) {
        body->GetStaticPlanet()->AddMarkedLocation(LStr255("Here"), LStr255(""),
                                                   TCartesian(1, 0, 0), 0.0, false);
    };
    auto marks = [](TDynamicPlanet* body) {
        return body->GetStaticPlanet()->MarkedLocations().GetCount();
    };
    mark(earth);
    mark(moon);

    TValueList list;
    earth->WriteMarkerReset(list, false);
    LStr255 value;
    ASSERT_TRUE(list.GetString(LStr255("Clear Marked Places Earth"), value));
    EXPECT_EQ(Std(value), "No");
    sun->ReadMarkerReset(list);
    EXPECT_EQ(marks(earth), 0);
    EXPECT_EQ(marks(moon), 1); // "No": the body alone

    mark(earth);
    TValueList all;
    earth->WriteMarkerReset(all, true);
    sun->ReadMarkerReset(all);
    EXPECT_EQ(marks(earth), 0);
    EXPECT_EQ(marks(moon), 0);

    mark(moon);
    int32_t counter = 1;
    TValueList places;
    sun->WriteLocationMarkers(places, counter);
    EXPECT_EQ(counter, 2);
    EXPECT_GT(places.GetCount(), 0);
}

TEST_F(HandTree, OrbitColoursAndDisplayDiameters)
{
    TDynamicPlanet* planet = Add(100, kBodyPlanet, "Mars", nullptr);
    TDynamicPlanet* moon = Add(101, kBodyMoon, "Phobos", planet);
    descriptions[0]->SetBodyColour(RGBColor{0xFFFF, 0x0000, 0x1234});
    RGBColor colour{};
    planet->GetOrbitColour(colour, 0);
    EXPECT_EQ(colour.red, 0xFFFF);
    EXPECT_EQ(colour.blue, 0x1234);
    planet->GetOrbitColour(colour, 1);
    EXPECT_EQ(colour.red, 0x0000);
    EXPECT_EQ(colour.green, 0xFFFF);
    planet->SetMuted(true);
    planet->GetOrbitColour(colour, 0);
    EXPECT_EQ(colour.red, 0xCCCC);
    EXPECT_EQ(colour.green, 0x9999);
    EXPECT_EQ(colour.blue, 0x6666);

    MessageCounter diameterSet(msg_BodyDisplayDiameterSet);
    moon->AddListener(&diameterSet);
    planet->SetDisplayDiameter(12.0, true);
    EXPECT_DOUBLE_EQ(moon->GetDisplayDiameter(), 12.0);
    EXPECT_EQ(diameterSet.count, 1);
}

struct CatalogueSwitches : ::testing::Test {
    void SetUp() override
    {
        ASSERT_NE(BuiltCatalogue::Get().Root(), nullptr) << "the planet data file is missing";
        ASSERT_NE(situation.BuildTree(), nullptr);
        situation.SetDateTT(2451545.0);
    }
    TestSituation situation;
};

TEST_F(CatalogueSwitches, ATrailTurnedOffAndOnAgainIsOneTrailSeededWithTheDirection)
{
    TDynamicPlanet* mars = situation.Body(6);
    ASSERT_NE(mars, nullptr);
    mars->UpdateApparentPosition(0.0);
    mars->TogglePath(true);
    mars->TogglePath(false);
    EXPECT_NE(mars->GetSkyPath(), nullptr); // kept for the fade-out
    mars->TogglePath(true);
    ASSERT_NE(mars->GetSkyPath(), nullptr);
    ASSERT_EQ(mars->GetSkyPath()->GetCount(), 1);
    EXPECT_EQ(mars->GetSkyPath()->GetPoint(0).direction, mars->GetDirection());
    EXPECT_DOUBLE_EQ(mars->GetSkyPath()->GetPoint(0).time, situation.GetTime().GetJulianDate());

    mars->SetLocalPathShown(true, false, kAnyBodyKindFilter);
    ASSERT_NE(mars->GetHorizonPath(), nullptr);
    TCartesian local;
    situation.GetLocalizer()->ToFrame(kFrameLocal, mars->GetBaseDirection(), local);
    EXPECT_EQ(mars->GetHorizonPath()->GetPoint(0).direction, local);

    // A stale body starts its trail empty.
    situation.SetDateTT(2451546.0);
    mars->SetPathShown(false, false, kAnyBodyKindFilter);
    mars->SetPathShown(true, false, kAnyBodyKindFilter);
    EXPECT_EQ(mars->GetSkyPath()->GetCount(), 0);
    mars->ClearPaths();
    EXPECT_EQ(mars->GetHorizonPath()->GetCount(), 0);
}

TEST_F(CatalogueSwitches, AtMostTwentyDisplayDiametersAreWritten)
{
    TDynamicPlanet* root = situation.GetSolarSystemRoot();
    root->SetDisplayDiameter(10.0, true); // every body of the catalogue
    TValueList list;
    int32_t counter = 1;
    root->WriteDisplayDiameters(counter, list, false);
    EXPECT_EQ(counter, 21);
    EXPECT_EQ(list.GetCount(), 20);
    LStr255 value;
    ASSERT_TRUE(list.GetString(LStr255("Display Diameter 20"), value));
    EXPECT_FALSE(list.GetString(LStr255("Display Diameter 21"), value));
    ASSERT_TRUE(list.GetString(LStr255("Display Diameter 1"), value));
    LStr255 name;
    double diameter = 0.0;
    ASSERT_TRUE(ParseDiameterEntry(value, name, diameter));
    EXPECT_EQ(Std(name), "Sun");
    EXPECT_DOUBLE_EQ(diameter, 10.0);
}

// A size-settings message always names the body itself, then the children that are enlarged,
// and holds at most twenty entries.
TEST_F(CatalogueSwitches, SizeSettingsNameTheBodyThenItsEnlargedChildren)
{
    TDynamicPlanet* root = situation.GetSolarSystemRoot();
    auto entries = [](const TValueList& list) {
        std::vector<std::pair<std::string, double>> found;
        for (int32_t n = 1; n <= 21; ++n) {
            LStr255 value, name;
            double factor = 0.0;
            if (list.GetString(LStr255(("Display Diameter " + std::to_string(n)).c_str()), value) &&
                ParseDiameterEntry(value, name, factor))
                found.emplace_back(Std(name), factor);
        }
        return found;
    };
    TDynamicPlanet* jupiter = situation.Body(9);
    ASSERT_NE(jupiter, nullptr);
    LStr255 ownName;
    jupiter->GetStaticPlanet()->GetName(ownName);
    const std::string planet = Std(ownName);
    {
        // At the default size only the forced body is written.
        TValueList list;
        int32_t counter = 1;
        jupiter->WriteSizeSettings(counter, list, true);
        EXPECT_EQ(counter, 2);
        EXPECT_EQ(entries(list), (std::vector<std::pair<std::string, double>>{{planet, 1.0}}));
        LStr255 text;
        ASSERT_TRUE(list.GetString(LStr255("Display Diameter 1"), text));
        EXPECT_EQ(Std(text), planet + ", 1.000000000000000");
    }
    {
        TValueList list;
        int32_t counter = 1;
        jupiter->WriteSizeSettings(counter, list, false);
        EXPECT_EQ(counter, 1) << "unforced, a body at the default size writes nothing";
    }
    TDynamicPlanet* moon = nullptr;
    for (int32_t i = 1; i <= jupiter->CountChildren() && moon == nullptr; ++i)
        moon = dynamic_cast<TDynamicPlanet*>(jupiter->GetChild(i));
    ASSERT_NE(moon, nullptr);
    moon->SetSizeFactor(45.5);
    {
        TValueList list;
        int32_t counter = 1;
        jupiter->WriteSizeSettings(counter, list, true);
        LStr255 moonName;
        moon->GetStaticPlanet()->GetName(moonName);
        EXPECT_EQ(entries(list), (std::vector<std::pair<std::string, double>>{{planet, 1.0}, {Std(moonName), 45.5}}));
    }
    // Every body enlarged: the message stops at twenty entries.
    std::function<void(TDynamicPlanet&)> enlarge = [&](TDynamicPlanet& body) {
        body.SetSizeFactor(2.0);
        for (int32_t i = 1; i <= body.CountChildren(); ++i)
            if (auto* child = dynamic_cast<TDynamicPlanet*>(body.GetChild(i)))
                enlarge(*child);
    };
    enlarge(*root);
    TValueList list;
    int32_t counter = 1;
    root->WriteSizeSettings(counter, list, true);
    EXPECT_EQ(counter, 21);
    EXPECT_EQ(list.GetCount(), 20);
}

TEST_F(CatalogueSwitches, TheStateStreamRestoresSwitchesAndDiameters)
{
    TDynamicPlanet* root = situation.GetSolarSystemRoot();
    situation.Body(6)->SetOrbitShown(true, false, kAnyBodyKindFilter);
    situation.Body(5)->SetPathShown(true, false, kAnyBodyKindFilter);
    situation.Body(5)->SetLocalPathShown(true, false, kAnyBodyKindFilter);
    situation.Body(9)->SetDisplayDiameter(30.0, false);
    LHandleStream stream;
    root->WriteOrbitFlagsStream(stream);
    root->WriteDisplayDiametersStream(stream);
    EXPECT_EQ(stream.GetLength(), 2 * 7 + 4 + 12 + 4);

    TestSituation other;
    other.BuildTree();
    stream.SetMarker(0, streamFrom_Start);
    other.GetSolarSystemRoot()->ReadOrbitFlagsStream(stream);
    other.GetSolarSystemRoot()->ReadDisplayDiametersStream(stream);
    EXPECT_TRUE(stream.AtEnd());
    EXPECT_TRUE(other.Body(6)->GetOrbitSwitch().IsOn());
    EXPECT_TRUE(other.Body(5)->GetSkyPathSwitch().IsOn());
    EXPECT_TRUE(other.Body(5)->GetHorizonPathSwitch().IsOn());
    EXPECT_FALSE(other.Body(5)->GetOrbitSwitch().IsOn());
    EXPECT_DOUBLE_EQ(other.Body(9)->GetDisplayDiameter(), 30.0);

    // Outside records: an unknown body is read past, diameters are finite and clamped.
    LHandleStream outside;
    WriteOrbitFlagsRecord(outside, {999999, true, true, true});
    WriteListEnd(outside);
    WriteDiameterRecord(outside, 9, 1e9);
    WriteDiameterRecord(outside, 6, std::numeric_limits<double>::quiet_NaN());
    WriteDiameterRecord(outside, 17, -1e9);
    WriteListEnd(outside);
    outside.SetMarker(0, streamFrom_Start);
    other.GetSolarSystemRoot()->ReadOrbitFlagsStream(outside);
    other.GetSolarSystemRoot()->ReadDisplayDiametersStream(outside);
    EXPECT_DOUBLE_EQ(other.Body(9)->GetDisplayDiameter(), 200.0);
    EXPECT_DOUBLE_EQ(other.Body(6)->GetDisplayDiameter(), 0.0);
    EXPECT_DOUBLE_EQ(other.Body(17)->GetDisplayDiameter(), -100.0);
}

} // namespace
