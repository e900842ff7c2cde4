// The planet selection over the built body database: its identity, its stream and value-list
// records (old versions included), the two lookups with their cache, and the answers of its
// queries with and without the body.

#include "solarsystem/layer/tests/PlanetFrameTestSupport.h"
#include "solarsystem/layer/tests/SolarSystemTestSupport.h"

#include "astro/location/LocationServices.h"
#include "astro/location/StreamVersion.h"
#include "astro/TFlowingTime.h"
#include "bodies/dynamic/TDynamicPlanet.h"
#include "bodies/planets/TStaticPlanet.h"
#include "foundation/streams/LHandleStream.h"
#include "foundation/text/ObjectNameHash.h"
#include "foundation/valuelist/TValueList.h"
#include "layers/selection/SelectionRecords.h"
#include "platform/powerplant/LException.h"
#include "solarsystem/selection/PlanetSelectionServices.h"
#include "solarsystem/selection/TPlanetSelection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

using namespace solarsystem_test;

namespace {

constexpr int32_t kSun = 1;
constexpr int32_t kEarth = 4;
constexpr int32_t kMoon = 5;
constexpr int32_t kJupiter = 9;
constexpr double kJupiterMorning = 2460251.7083333335; // 2023-11-03 05:00 UT

// The stream version for one test.
class StStreamVersion {
public:
    explicit StStreamVersion(int32_t version) : mSaved(gStreamVersion) { gStreamVersion = version; }
    ~StStreamVersion() { gStreamVersion = mSaved; }
    StStreamVersion(const StStreamVersion&) = delete;
    StStreamVersion& operator=(const StStreamVersion&) = delete;

private:
    int32_t mSaved;
};

// A scene that shows the situation to its selections.
class SelectionScene : public FrameScene {
public:
    SelectionSituation* GetSelectionSituation() const override { return situation; }
    TSituation* situation = nullptr;
};

class PlanetSelection : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.loaded) << "build the planet data file first";
        RegisterSolarSystemClasses();
        situation = std::make_unique<TSituation>(nullptr, true);
        situation->GetCurrentTime().SetJulianDate(kJupiterMorning);
        scene.situation = situation.get();
    }
    void TearDown() override
    {
        situation.reset();
        if (extra != nullptr)
            TStaticPlanet::GetCatalogueRoot()->RemoveChild(extra.get());
    }

    TStaticPlanet& Catalogue(int32_t identifier)
    {
        return *dynamic_cast<TStaticPlanet*>(TStaticPlanet::GetCatalogueRoot()->FindByID(identifier));
    }
    // A body of the database past the self-keyed identifiers (the built file holds none: one is
    // added under the Sun for the test and taken away again).
    TStaticPlanet& FirstNumberedBody()
    {
        if (extra == nullptr) {
            extra = std::make_unique<TStaticPlanet>(1000001, kSun);
            extra->SetName(LStr255("Testbody").ConstTextPtr());
            TStaticPlanet::GetCatalogueRoot()->AddChild(extra.get());
        }
        return *extra;
    }
    // The selection read back from the stream (its class code already taken).
    static std::unique_ptr<TSelection> ReadBack(LHandleStream& stream)
    {
        stream.SetMarker(0, streamFrom_Start);
        const auto classID = OSType(stream.ReadSInt32());
        return std::unique_ptr<TSelection>(CreateSelectionFromStream(classID, stream));
    }

    StSolarSystemWorld world;
    std::unique_ptr<TStaticPlanet> extra;
    std::unique_ptr<TSituation> situation;
    SelectionScene scene;
};

std::string NameOf(const TSelection& selection, SelectionSituation* situation = nullptr)
{
    LStr255 name;
    selection.GetName(name, situation);
    return name.ToStdString();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Identity

TEST_F(PlanetSelection, TheFourConstructorsAndTheCopyKeepTheBodyAndLayer)
{
    EXPECT_EQ(1347642732u, uint32_t(TPlanetSelection::kClassID));
    TPlanetSelection jupiter(Catalogue(kJupiter));
    EXPECT_EQ(kJupiter, jupiter.GetBodyIdentifier());
    EXPECT_EQ(10000, jupiter.GetLayerID());
    EXPECT_EQ(10000, jupiter.GetDrawOrder());
    EXPECT_FALSE(jupiter.CanAttachImage());
    EXPECT_EQ(Catalogue(kJupiter).GetSelectionType(), jupiter.GetKindCode());
    EXPECT_TRUE(jupiter.IsSolarSystemBody());
    EXPECT_FALSE(jupiter.IsFixedObject());
    EXPECT_EQ(kJupiter, GetSelectedBodyIdentifier(&jupiter));

    TPlanetSelection byNumber(kMoon);
    EXPECT_EQ(kMoon, byNumber.GetBodyIdentifier());
    EXPECT_EQ("Moon", NameOf(byNumber));
    try {
        TPlanetSelection none(987654321);
        ADD_FAILURE() << "a selection of no body";
    } catch (const LException& error) {
        EXPECT_EQ(err_NilPointer, error.GetErrorCode());
    }

    jupiter.SetClickedPoint(TPolar(1.0, 0.5, 1.0), 3.0);
    jupiter.SetLocationMode(2);
    std::unique_ptr<TSelection> copy(jupiter.Clone());
    auto& planet = dynamic_cast<TPlanetSelection&>(*copy);
    EXPECT_TRUE(planet.HasSurfacePoint());
    EXPECT_FALSE(planet.HasLandingPoint()); // a copy never lands
    EXPECT_EQ(TPolar(1.0, 0.5, 3.0), planet.GetSurfacePoint());
    EXPECT_EQ(2, planet.GetLocationMode());
    EXPECT_TRUE(planet.IsEqual(jupiter));
}

TEST_F(PlanetSelection, TheMakersAreInstalledAndRemoved)
{
    InstallPlanetSelectionMakers();
    TDynamicPlanet* moon = situation->GetRootBody()->FindDynamicByID(kMoon);
    ASSERT_NE(nullptr, moon);
    std::unique_ptr<TPlanetSelection> own(moon->NewSelection());
    ASSERT_NE(nullptr, own);
    EXPECT_EQ(kMoon, own->GetBodyIdentifier());
    TSelection* root = situation->GetRootBodySelection();
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(kSun, GetSelectedBodyIdentifier(root));
    std::unique_ptr<TSelection> sun(GetSituationServices().makeSunSelection());
    EXPECT_EQ(kSun, GetSelectedBodyIdentifier(sun.get()));
    // The location's selection: its body with the observer's place.
    TLocationSelectionFactory* factory = location_services::GetSelectionFactory();
    ASSERT_NE(nullptr, factory);
    std::unique_ptr<TSelection> place(factory->NewPlanetSelection(Catalogue(kEarth), TPolar(0.1, 0.2, 1.0), 250.0, 1));
    auto& planet = dynamic_cast<TPlanetSelection&>(*place);
    EXPECT_EQ(TPolar(0.1, 0.2, 250.0), planet.GetSurfacePoint());
    EXPECT_TRUE(planet.HasSurfacePoint());
    EXPECT_EQ(1, planet.GetLocationMode());
    RemovePlanetSelectionMakers();
    EXPECT_EQ(nullptr, moon->NewSelection());
    EXPECT_EQ(nullptr, location_services::GetSelectionFactory());
    EXPECT_FALSE(ArePlanetSelectionMakersInstalled());
}

// ---------------------------------------------------------------------------------------------
// Stream records

TEST_F(PlanetSelection, AStreamRoundTripKeepsBodyPointAndModeButNotTheLandingFlag)
{
    StStreamVersion version(kCurrentStreamVersion);
    TPlanetSelection moon(Catalogue(kMoon));
    moon.SetClickedPoint(TPolar(4.712388980384690, -0.123456789, 1.0), 3.25);
    moon.SetLocationMode(2);
    LHandleStream stream;
    moon.WriteStream(stream);
    EXPECT_EQ(4 + 4 + 4 + 1 + 24 + 4, stream.GetLength());
    std::unique_ptr<TSelection> read = ReadBack(stream);
    ASSERT_NE(nullptr, read);
    auto& planet = dynamic_cast<TPlanetSelection&>(*read);
    EXPECT_EQ(kMoon, planet.GetBodyIdentifier());
    EXPECT_TRUE(planet.HasSurfacePoint());
    EXPECT_FALSE(planet.HasLandingPoint());
    EXPECT_EQ(moon.GetSurfacePoint(), planet.GetSurfacePoint());
    EXPECT_EQ(2, planet.GetLocationMode());
    EXPECT_EQ(10000, planet.GetDrawOrder());
    EXPECT_EQ(stream.GetLength(), stream.GetMarker());
}

TEST_F(PlanetSelection, OldAndDamagedStreamsAreReadInStepOrRefused)
{
    struct Case {
        const char* what;
        int32_t version;
        int32_t identifier;
        int32_t mode;
        double latitude;
        bool cutShort;
        ExceptionCode error; // 0: read
        int32_t readIdentifier;
        int32_t readMode;
    };
    const Case cases[] = {
        {"a current record", 33, kJupiter, 0, 0.5, false, 0, kJupiter, 0},
        {"the mode is its low byte", 33, kJupiter, 258, 0.5, false, 0, kJupiter, 2},
        {"no body has the identifier", 33, 987654321, 0, 0.5, false, err_NilPointer, 0, 0},
        {"an old comet number without such a comet", 20, 2454994, 0, 0.5, false, err_NilPointer, 0, 0},
        {"a point that is no number", 33, kJupiter, 0, std::nan(""), false, err_AssertFailed, 0, 0},
        {"a record cut short", 33, kJupiter, 0, 0.5, true, err_ReadPastEnd, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StStreamVersion version(c.version);
        LHandleStream stream;
        stream.WriteSInt32(int32_t(TPlanetSelection::kClassID));
        if (c.version <= 20)
            stream.WriteSInt16(0); // the old base part's skipped number
        stream.WriteSInt32(10000);
        stream.WriteSInt32(c.identifier);
        stream.WriteBool(true);
        stream.WriteDouble(3.0);
        stream.WriteDouble(c.latitude);
        if (!c.cutShort) {
            stream.WriteDouble(1.0);
            stream.WriteSInt32(c.mode);
        }
        try {
            std::unique_ptr<TSelection> read = ReadBack(stream);
            EXPECT_EQ(0, c.error);
            auto* planet = dynamic_cast<TPlanetSelection*>(read.get());
            ASSERT_NE(nullptr, planet);
            EXPECT_EQ(c.readIdentifier, planet->GetBodyIdentifier());
            EXPECT_EQ(c.readMode, planet->GetLocationMode());
            EXPECT_EQ(stream.GetLength(), stream.GetMarker());
        } catch (const LException& error) {
            EXPECT_EQ(c.error, error.GetErrorCode());
            if (c.error != err_ReadPastEnd) {
                EXPECT_EQ(stream.GetLength(), stream.GetMarker()) << "the next record starts in step";
            }
        }
    }
}

TEST_F(PlanetSelection, VersionTwoHoldsTheIdentifierInOneByteAndVersionTwentyTheOldNames)
{
    {
        StStreamVersion version(2);
        LHandleStream stream;
        stream.WriteSInt32(int32_t(TPlanetSelection::kClassID));
        stream.WriteSInt16(0);
        stream.WriteSInt16(0);
        stream.WriteSInt32(10000);
        stream.WriteSInt8(int8_t(kJupiter));
        std::unique_ptr<TSelection> read = ReadBack(stream);
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(kJupiter, GetSelectedBodyIdentifier(read.get()));
        EXPECT_FALSE(dynamic_cast<TPlanetSelection&>(*read).HasSurfacePoint());
        // 0xFF is identifier -1, which no body has.
        LHandleStream minusOne;
        minusOne.WriteSInt32(int32_t(TPlanetSelection::kClassID));
        minusOne.WriteSInt16(0);
        minusOne.WriteSInt16(0);
        minusOne.WriteSInt32(10000);
        minusOne.WriteUInt8(0xFF);
        EXPECT_THROW(ReadBack(minusOne), LException);
        EXPECT_EQ(minusOne.GetLength(), minusOne.GetMarker());
    }
    // An old record of the station finds the body of that name, whatever its identifier now.
    TStaticPlanet& station = FirstNumberedBody();
    LStr255 savedName;
    station.GetName(savedName);
    station.SetName(LStr255("MIR").ConstTextPtr());
    for (const int32_t version : {20, 21}) {
        SCOPED_TRACE(version);
        StStreamVersion streamVersion(version);
        LHandleStream stream;
        stream.WriteSInt32(int32_t(TPlanetSelection::kClassID));
        if (version <= 20)
            stream.WriteSInt16(0);
        stream.WriteSInt32(10000);
        stream.WriteSInt32(2434710);
        stream.WriteBool(false);
        for (int k = 0; k < 3; ++k)
            stream.WriteDouble(0.0);
        stream.WriteSInt32(0);
        if (version == 20) {
            std::unique_ptr<TSelection> read = ReadBack(stream);
            EXPECT_EQ(station.GetIdentifier(), GetSelectedBodyIdentifier(read.get()));
        } else {
            EXPECT_THROW(ReadBack(stream), LException); // the identifier stays and names nothing
        }
    }
    station.SetName(savedName.ConstTextPtr());
}

// ---------------------------------------------------------------------------------------------
// Value-list records

TEST_F(PlanetSelection, AValueListRecordNamesTheBodyByNameAndKind)
{
    TPlanetSelection moon(Catalogue(kMoon));
    moon.SetSurfacePoint(TPolar(-1.5707963267948966, 0.25, 1.0), 12.5);
    moon.SetLocationMode(1);
    TValueList list;
    moon.WriteValueList(list, 3);
    std::unique_ptr<TSelection> read(CreateSelectionFromValueList(list, 3));
    ASSERT_NE(nullptr, read);
    auto& planet = dynamic_cast<TPlanetSelection&>(*read);
    EXPECT_EQ(kMoon, planet.GetBodyIdentifier());
    EXPECT_TRUE(planet.HasSurfacePoint());
    EXPECT_NEAR(-1.5707963267948966, planet.GetSurfacePoint().longitude, 1e-15);
    EXPECT_NEAR(0.25, planet.GetSurfacePoint().latitude, 1e-15);
    EXPECT_EQ(12.5, planet.GetSurfacePoint().radius);
    EXPECT_EQ(1, planet.GetLocationMode());
    LStr255 degrees;
    ASSERT_TRUE(list.GetString(MakeIndexedKey(kSelectionRecordKeys, 46, 3), degrees));
    EXPECT_NEAR(14.32394487827058, std::stod(degrees.ToStdString()), 1e-12);
}

TEST_F(PlanetSelection, ValueListRecordsThatNameNoBodyGiveNoSelection)
{
    auto key = [](int16_t item) { return MakeIndexedKey(kSelectionRecordKeys, item, 1); };
    const int32_t moonKind = Catalogue(kMoon).GetKind();
    const int32_t jupiterKind = Catalogue(kJupiter).GetKind();
    struct Case {
        const char* what;
        const char* name;   // null: no item 15
        int32_t kind;       // -1: no item 52
        const char* object; // null: no item 31
        const char* latitude;
        int32_t expected;   // 0: no selection
    };
    const Case cases[] = {
        {"no name", nullptr, -1, nullptr, nullptr, 0},
        {"an empty name", "", -1, nullptr, nullptr, 0},
        {"a name without a kind matches in any case", "jUPITER", -1, nullptr, nullptr, kJupiter},
        {"with its kind the name must match exactly", "jupiter", jupiterKind, nullptr, nullptr, 0},
        {"the name and its kind", "Jupiter", jupiterKind, nullptr, nullptr, kJupiter},
        {"a kind that body has not", "Jupiter", moonKind + 100, nullptr, nullptr, 0},
        {"a name no body has", "Vulcan", -1, nullptr, nullptr, 0},
        {"the object name of another body wins", "Jupiter", jupiterKind, "Moon", nullptr, kMoon},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TValueList list;
        list.SetLong(key(2), int32_t(TPlanetSelection::kClassID), false);
        list.SetLong(key(13), 777, false); // any layer reads as the solar system's
        if (c.name != nullptr)
            list.SetString(key(15), LStr255(c.name), false);
        if (c.kind >= 0)
            list.SetLong(key(52), c.kind, false);
        if (c.object != nullptr)
            list.SetString(key(31), LStr255(c.object), false);
        if (c.latitude != nullptr)
            list.SetString(key(46), LStr255(c.latitude), false);
        std::unique_ptr<TSelection> read(CreateSelectionFromValueList(list, 1));
        if (c.expected == 0) {
            EXPECT_EQ(nullptr, read);
            continue;
        }
        ASSERT_NE(nullptr, read);
        auto& planet = dynamic_cast<TPlanetSelection&>(*read);
        EXPECT_EQ(c.expected, planet.GetBodyIdentifier());
        EXPECT_EQ(10000, planet.GetLayerID());
        EXPECT_EQ(TPolar(0.0, 0.0, 0.0), planet.GetSurfacePoint()); // no items 45 to 47
    }
}

TEST_F(PlanetSelection, ASelectionWhoseBodyLeftTheDatabaseWritesNoNameAndReadsBackAsNone)
{
    TStaticPlanet loose(987654, kSun);
    loose.SetName(LStr255("Loose").ConstTextPtr());
    TPlanetSelection gone(loose);
    TValueList list;
    gone.WriteValueList(list, 1);
    LStr255 name("x");
    if (list.GetString(MakeIndexedKey(kSelectionRecordKeys, 15, 1), name)) { // empty may read as none
        EXPECT_EQ(0, name.Length());
    }
    int32_t kind = 0;
    EXPECT_FALSE(list.GetLong(MakeIndexedKey(kSelectionRecordKeys, 52, 1), kind));
    EXPECT_EQ(nullptr, CreateSelectionFromValueList(list, 1));
    EXPECT_EQ(987654u, gone.GetCatalogueIndex(nullptr)); // its identifier while it lives
    EXPECT_EQ(-1, gone.GetBodyNumber());
    EXPECT_EQ(FourCC("xxxx"), gone.GetObjectType());
    EXPECT_EQ("", NameOf(gone));
}

// ---------------------------------------------------------------------------------------------
// The lookups

TEST_F(PlanetSelection, TheCacheSearchesEachSituationOnceAndNeverAnswersAGoneBody)
{
    TSituation other(nullptr, true);
    TPlanetSelection jupiter(Catalogue(kJupiter));
    TDynamicPlanet* first = jupiter.GetDynamicPlanet(situation.get());
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, jupiter.GetDynamicPlanet(situation.get()));
    EXPECT_EQ(1, jupiter.GetTreeSearchCount());
    TDynamicPlanet* second = jupiter.GetDynamicPlanet(&other);
    EXPECT_NE(first, second);
    EXPECT_EQ(first, jupiter.GetDynamicPlanet(situation.get()));
    EXPECT_EQ(3, jupiter.GetTreeSearchCount());
    EXPECT_EQ(nullptr, jupiter.GetDynamicPlanet(nullptr));

    // The tree goes: the situation lacks the body, the database still answers.
    delete other.ReleaseRootBody();
    EXPECT_EQ(nullptr, jupiter.GetDynamicPlanet(&other));
    EXPECT_EQ(&Catalogue(kJupiter), jupiter.GetStaticPlanet(&other));
    EXPECT_EQ("Jupiter", NameOf(jupiter, &other));
    EXPECT_EQ(-1.0, jupiter.GetDistance(&other));
    EXPECT_EQ(kNoMagnitude, jupiter.GetMagnitude(&other));
    EXPECT_EQ(kNoApparentDiameter, jupiter.GetApparentDiameter(&other));
    EXPECT_EQ(0.0, jupiter.GetIlluminatedPercent(&other));
    TCartesian untouched(1.0, 2.0, 3.0);
    EXPECT_FALSE(jupiter.Get3DPosition(untouched, &other));
    jupiter.GetNativePosition(&other, untouched);
    EXPECT_EQ(TCartesian(1.0, 2.0, 3.0), untouched);
    EXPECT_FALSE(jupiter.IsBehindParent(&other));
    EXPECT_FALSE(jupiter.IsInFrontOfParent(&other));
    EXPECT_FALSE(jupiter.IsEclipsed(&other));
    EXPECT_FALSE(jupiter.IsInParentShadow(&other));
    // The first situation's body is found again (not a remembered pointer of the old tree).
    EXPECT_NE(nullptr, jupiter.GetDynamicPlanet(situation.get()));
}

// ---------------------------------------------------------------------------------------------
// Queries

TEST_F(PlanetSelection, PositionsDistancesAndMagnitudesComeFromTheBody)
{
    TPlanetSelection jupiter(Catalogue(kJupiter));
    TDynamicPlanet* body = jupiter.GetDynamicPlanet(situation.get());
    body->UpdateApparentPosition(0.0);
    EXPECT_DOUBLE_EQ(body->GetObserverDistance() * 149597870660.0, jupiter.GetDistance(situation.get()));
    EXPECT_GT(jupiter.GetDistance(situation.get()), 3.9 * 149597870660.0); // near opposition
    EXPECT_LT(jupiter.GetMagnitude(situation.get()), -2.4);
    EXPECT_GT(jupiter.GetMagnitude(situation.get()), -3.2);
    TCartesian direction;
    jupiter.GetNativePosition(situation.get(), direction);
    EXPECT_NEAR(1.0, direction.Length(), 1e-12);
    const float diameter = jupiter.GetApparentDiameter(situation.get());
    EXPECT_NEAR(49.0 / 206264.8, diameter, 2.0 / 206264.8); // about 49 arcseconds
    EXPECT_GT(jupiter.GetIlluminatedPercent(situation.get()), 99.0);
    EXPECT_GT(jupiter.GetOrbitValue(situation.get()), 5.1);

    // A surface point at the equator lies one drawn radius from the centre.
    TCartesian centre, onSurface;
    ASSERT_TRUE(jupiter.Get3DPosition(centre, situation.get()));
    jupiter.SetSurfacePoint(TPolar(0.3, 0.0, 1.0), 0.0);
    ASSERT_TRUE(jupiter.Get3DPosition(onSurface, situation.get()));
    const TCartesian offset(onSurface.x - centre.x, onSurface.y - centre.y, onSurface.z - centre.z);
    EXPECT_NEAR(body->GetRadius(), offset.Length(), body->GetRadius() * 1e-9);
    // At the pole of the flattened body it lies R (1 - f) from the centre.
    jupiter.SetSurfacePoint(TPolar(0.3, 1.5707963267948966, 1.0), 0.0);
    ASSERT_TRUE(jupiter.Get3DPosition(onSurface, situation.get()));
    const TCartesian polar(onSurface.x - centre.x, onSurface.y - centre.y, onSurface.z - centre.z);
    const double flattening = Catalogue(kJupiter).GetFlattening();
    EXPECT_GT(flattening, 0.05);
    EXPECT_NEAR(body->GetRadius() * (1.0 - flattening), polar.Length(), body->GetRadius() * 1e-9);
}

TEST_F(PlanetSelection, FramingIsSixRadiiOverTheDistanceButNotFromWithinTwoRadii)
{
    TPlanetSelection jupiter(Catalogue(kJupiter));
    TDynamicPlanet* body = jupiter.GetDynamicPlanet(situation.get());
    body->UpdateApparentPosition(0.0);
    double width = 7.0, height = 8.0;
    jupiter.GetAngularSize(&scene, width, height);
    const double expected = 6.0 * body->GetRadius() / body->GetObserverDistance();
    EXPECT_DOUBLE_EQ(expected, width);
    EXPECT_DOUBLE_EQ(expected, height);
    // The Earth underfoot: within two radii of its centre, nothing changes.
    TPlanetSelection earth(Catalogue(kEarth));
    width = 7.0, height = 8.0;
    earth.GetAngularSize(&scene, width, height);
    EXPECT_EQ(7.0, width);
    EXPECT_EQ(8.0, height);
}

TEST_F(PlanetSelection, CodesKeysAndEquality)
{
    TPlanetSelection moon(Catalogue(kMoon));
    EXPECT_EQ(uint32_t(kMoon), moon.GetCatalogueIndex(situation.get()));
    TStaticPlanet& numbered = FirstNumberedBody();
    TPlanetSelection far(numbered);
    LStr255 name;
    numbered.GetName(name);
    EXPECT_EQ(HashObjectName(name.ToStdString().c_str()) + uint32_t(numbered.GetKind()),
              far.GetCatalogueIndex(situation.get()));
    TStaticPlanet thirtyEight(38, kSun);
    EXPECT_EQ(38u, TPlanetSelection(thirtyEight).GetCatalogueIndex(nullptr));
    EXPECT_EQ(Catalogue(kMoon).GetReportedSelectionType(), moon.GetBodyNumber());
    EXPECT_EQ(Catalogue(kMoon).GetTypeCode(), moon.GetObjectType());
    const int16_t code = moon.GetKindCode();
    EXPECT_EQ(code == 0 ? 0 : code + 1, moon.GetBodyCode());

    TPlanetSelection other(Catalogue(kMoon));
    EXPECT_TRUE(moon.IsEqual(other));
    other.SetSurfacePoint(TPolar(0.0, 0.0, 0.0), 0.0); // the same numbers, only the flag differs
    EXPECT_FALSE(moon.IsEqual(other));
    TPlanetSelection shifted(Catalogue(kMoon));
    shifted.SetLocationMode(0);
    TPlanetSelection stored(Catalogue(kMoon));
    stored.SetSurfacePoint(TPolar(0.0, 0.1, 0.0), 0.0);
    stored.SetHasSurfacePoint(false); // no flag on either, but other coordinates
    EXPECT_FALSE(shifted.IsEqual(stored));
    EXPECT_FALSE(moon.IsEqual(TPlanetSelection(Catalogue(kEarth))));
    TestSelection star("Sirius", -1.46);
    EXPECT_FALSE(moon.IsEqual(star));
}

TEST_F(PlanetSelection, SetSurfacePointStoresTheHeightAndSetsTheFlag)
{
    TPlanetSelection moon(Catalogue(kMoon));
    moon.SetLocationMode(2);
    moon.SetSurfacePoint(TPolar(0.5, -0.25, 1.0), 250.0);
    EXPECT_EQ(TPolar(0.5, -0.25, 250.0), moon.GetSurfacePoint());
    EXPECT_TRUE(moon.HasSurfacePoint());
    EXPECT_FALSE(moon.HasLandingPoint());
    EXPECT_EQ(2, moon.GetLocationMode());
}

TEST(ObjectNameHash, TheFormulaIsFixedForEveryName)
{
    struct Case {
        const char* name;
        uint32_t hash;
    };
    const Case cases[] = {
        {"", 0x811C9DC5u},
        {"Io", 0x811C9DC5u},            // fewer than three letters or digits
        {"I-o!", 0x811C9DC5u},
        {"abc", 0x1A47E90Bu},
        {"ABC", 0x1A47E90Bu},           // letter case plays no part
        {"a b-c", 0x1A47E90Bu},         // nor do other characters
        {"Hale-Bopp", 0xD928E216u},
        {"halebopp", 0xD928E216u},
        {"1P/Halley", 0x69996B15u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.hash, HashObjectName(c.name)) << c.name;
    EXPECT_EQ(0x811C9DC5u, HashObjectName(nullptr));
}
