// A body's named places: surface-feature lines and their columns, the nearest-place and by-name
// searches, the Earth's time zones, outline switches, and marked places with their value-list
// groups.

#include "bodies/planets/TStaticPlanet.h"
#include "bodies/tests/BodiesTestSupport.h"

#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/streams/LDataStream.h"
#include "foundation/valuelist/TValueList.h"
#include "math/TCartesian.h"
#include "math/TPolar.h"
#include "platform/quicktime/Files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;
constexpr double kMoonRadiusAU = 1738.0 / 149597870.66;

class Places : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseProgramResources();
        saved = GetBodyServices();
    }
    void TearDown() override { GetBodyServices() = saved; }

    // A body whose places are the lines (already marked loaded, so no file is looked for).
    static std::unique_ptr<TStaticPlanet> BodyWithLines(int32_t identifier, const std::string& text)
    {
        auto body = std::make_unique<TStaticPlanet>(identifier, 1);
        body->SetRadius(kMoonRadiusAU);
        body->SetSurfaceFeaturesLoaded(true);
        std::vector<char> bytes(text.begin(), text.end());
        LDataStream stream(bytes.data(), int32_t(bytes.size()));
        body->ReadSurfaceFeatureLines(stream);
        return body;
    }
    static std::string Text(const unsigned char* p) { return p ? std::string(p + 1, p + 1 + p[0]) : ""; }

    TBodyServices saved;
};

TEST_F(Places, LinesBecomePlacesWithTheirColumns)
{
    auto moon = BodyWithLines(10, "abc\n\nA\tB\t10\t20\t3\r\nxy\tz\n");
    TArray<TCityItem>& list = moon->SurfaceFeatures();
    ASSERT_EQ(list.GetCount(), 2); // "abc" and the empty line give none; "x\t" gives one
    EXPECT_EQ(Text(list[1].name), "A");
    EXPECT_EQ(Text(list[1].secondName), "B");
    EXPECT_EQ(Text(list[1].text), "3"); // on the Moon the fifth column is the text
    EXPECT_EQ(list[1].value, 0.0f);
    EXPECT_NEAR(list[1].x, std::cos(10 * kDeg) * std::cos(20 * kDeg), 1e-15);
    EXPECT_NEAR(list[1].z, std::sin(10 * kDeg), 1e-15);
    EXPECT_EQ(Text(list[2].name), "xy");
}

// A line longer than 255 characters is read cut to its first 255, and the lines after it are
// read too (the reading stopped at such a line).
TEST_F(Places, TheLinesAfterAnOverlongLineAreRead)
{
    const std::string longLine = "Long\tL\t1\t2\t" + std::string(300, 'x');
    auto moon = BodyWithLines(10, "A\tB\t10\t20\n" + longLine + "\r\nC\tD\t5\t5\n");
    TArray<TCityItem>& list = moon->SurfaceFeatures();
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(Text(list[1].name), "A");
    EXPECT_EQ(Text(list[2].name), "Long");
    EXPECT_EQ(Text(list[3].name), "C");
}

// A line whose place is off the surface (or not a number) is left out, and the lines after it
// are read; its time zone estimate is never a conversion out of range.
TEST_F(Places, PlacesOffTheSurfaceAreLeftOut)
{
    const char* const bad[] = {"300e166\t10", "10\t300e166", "91\t0", "-90.5\t0", "0\t361",
                               "0\t-360.5", "nan\t0", "0\tinf", "north\t0"};
    for (const int32_t body : {int32_t(10), kEarthIdentifier}) {
        std::string text = "First\tF\t-90\t-360\n";
        for (const char* place : bad)
            text += std::string("Bad\tB\t") + place + "\n";
        text += "Last\tL\t90\t360\n";
        auto planet = BodyWithLines(body, text);
        TArray<TCityItem>& list = planet->SurfaceFeatures();
        ASSERT_EQ(list.GetCount(), 2) << body;
        EXPECT_EQ(Text(list[1].name), "First");
        EXPECT_EQ(Text(list[2].name), "Last");

        // Read from a file, the lines left out are told once, with the file's path.
        const std::filesystem::path path = std::filesystem::temp_directory_path() / "Places.txt";
        std::ofstream(path, std::ios::binary) << text;
        FSSpec file{};
        ASSERT_EQ(NativePathNameToFSSpec(path.c_str(), &file, false), noErr);
        auto fromFile = std::make_unique<TStaticPlanet>(body, 1);
        fromFile->SetRadius(kMoonRadiusAU);
        fromFile->SetSurfaceFeaturesLoaded(true);
        testing::internal::CaptureStderr();
        fromFile->ReadSurfaceFeatureFile(file);
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(fromFile->SurfaceFeatures().GetCount(), 2);
        EXPECT_EQ(told, "Nocturo: 9 lines of " + path.string() + " name a place off the surface and were left out\n");
    }
    for (const double longitude : {1e300, -1e300, 5.4e54, double(INFINITY), double(NAN)}) {
        const int32_t zone = EstimateTimeZoneOffset(TPolar(longitude, 0, 0));
        EXPECT_LE(std::abs(zone), 13 * 3600) << longitude;
    }
}

TEST_F(Places, EarthTimeZonesAreReadClampedOrEstimated)
{
    struct Case {
        const char* zone;
        float seconds;
    };
    // Longitude 100 degrees: the estimate is (100 + 7) / 15 = 7 hours. A written 0 is a zone
    // (the GMT cities of the built list); only a missing, empty or unreadable field estimates.
    const Case cases[] = {{nullptr, 25200}, {"", 25200},    {"east", 25200}, {"0", 0},
                          {"0.0", 0},       {"0.0005", 1.8f}, {"5.5", 19800},  {"30", 86400},
                          {"-30", -86400}};
    for (const Case& c : cases) {
        std::string line = "City\tRegion\t10\t100";
        if (c.zone != nullptr)
            line += std::string("\t") + c.zone + "\ta\tb\tc\tThe text";
        auto earth = BodyWithLines(kEarthIdentifier, line + "\n");
        ASSERT_EQ(earth->SurfaceFeatures().GetCount(), 1);
        EXPECT_EQ(earth->SurfaceFeatures()[1].value, c.seconds) << (c.zone ? c.zone : "none");
        if (c.zone != nullptr) {
            EXPECT_EQ(Text(earth->SurfaceFeatures()[1].text), "The text");
        }
    }
}

TEST_F(Places, TheEstimateTakesANearbyCitysZone)
{
    struct Case {
        double longitudeDeg;
        int32_t seconds;
    };
    for (const Case& c : {Case{0, 0}, Case{-8, -3600}, Case{7.9, 0}, Case{8, 3600},
                          Case{-180, -43200}, Case{190, -39600}})
        EXPECT_EQ(EstimateTimeZoneOffset(TPolar(c.longitudeDeg * kDeg, 0, 0)), c.seconds)
            << c.longitudeDeg;

    // A city without a zone 500 km from one with +5.5 hours takes that zone; a far one does not.
    auto earth = std::make_unique<TStaticPlanet>(kEarthIdentifier, 1);
    earth->SetRadius(6378.0 / 149597870.66);
    earth->SetSurfaceFeaturesLoaded(true);
    GetBodyServices().defaultLocationBody = [&earth] { return earth.get(); };
    const std::string text = "Zoned\tR\t20\t80\t5.5\n"
                             "Near\tR\t24\t80\n"   // 445 km north
                             "Far\tR\t40\t80\n";
    std::vector<char> bytes(text.begin(), text.end());
    LDataStream stream(bytes.data(), int32_t(bytes.size()));
    earth->ReadSurfaceFeatureLines(stream);
    ASSERT_EQ(earth->SurfaceFeatures().GetCount(), 3);
    EXPECT_EQ(earth->SurfaceFeatures()[2].value, 19800.0f);
    EXPECT_EQ(earth->SurfaceFeatures()[3].value, 18000.0f); // (80 + 7) / 15 = 5 hours
}

TEST_F(Places, TheNearestPlaceInTheHemisphere)
{
    auto moon = BodyWithLines(10, "First\tF\t0\t10\tone\n"
                                  "Second\tS\t0\t-10\ttwo\n"
                                  "Pole\tP\t90\t0\tthree\n");
    LStr255 name;
    LStr255 second;
    LStr255 text;
    double distance = -1;
    double angle = -1;
    double value = -1;
    TCartesian vector;

    // Equal distance to the first two: the first in the list.
    ASSERT_TRUE(moon->FindNearestSurfaceFeature(TPolar(0, 0, 5), name, second, distance, angle,
                                                value, vector, text));
    EXPECT_EQ(name.ToStdString(), "First");
    EXPECT_EQ(text.ToStdString(), "one");
    EXPECT_NEAR(distance, 1738.0 * 10 * kDeg, 1e-9);
    EXPECT_NEAR(angle, 270 * kDeg, 1e-12); // seen from the place, the point lies to the west

    // One degree from a place: 30.33 km on a body of 1738 km.
    ASSERT_TRUE(moon->FindNearestSurfaceFeature(TPolar(11 * kDeg, 0, 1), name, second, distance,
                                                angle, value, vector, text));
    EXPECT_NEAR(distance, 30.33, 0.005);

    // Exactly on a place: distance 0.
    ASSERT_TRUE(moon->FindNearestSurfaceFeature(TPolar(0, 90 * kDeg, 1), name, second, distance,
                                                angle, value, vector, text));
    EXPECT_EQ(name.ToStdString(), "Pole");
    EXPECT_NEAR(distance, 0.0, 1e-9);

    // Opposite to every place: nothing, names empty, distance and value 0.
    auto far = BodyWithLines(10, "Only\tO\t0\t0\n");
    EXPECT_FALSE(far->FindNearestSurfaceFeature(TPolar(180 * kDeg, 0, 1), name, second, distance,
                                                angle, value, vector, text));
    EXPECT_EQ(name.Length(), 0);
    EXPECT_EQ(distance, 0.0);
    EXPECT_EQ(value, 0.0);

    // A place with a latitude that is no number is never found.
    auto broken = BodyWithLines(10, "Bad\tB\tnorth\t0\n");
    EXPECT_FALSE(broken->FindNearestSurfaceFeature(TPolar(0, 0, 1), name, second, distance,
                                                   angle, value, vector, text));
}

TEST_F(Places, ByNameBothNamesFirstElseTheLastOfTheName)
{
    auto moon = BodyWithLines(10, "A\tX\t10\t0\nA\tY\t20\t0\nA\tZ\t30\t0\nB\tX\t40\t0\n");
    struct Case {
        const char* name;
        const char* second;
        bool found;
        double latitudeDeg;
    };
    for (const Case& c : {Case{"A", "Y", true, 20}, Case{"A", "W", true, 30},
                          Case{"a", "X", false, 0}, Case{"B", "", true, 40}}) {
        double latitude = -7;
        double longitude = -7;
        EXPECT_EQ(moon->FindSurfaceFeatureByName(LStr255(c.name), LStr255(c.second), latitude,
                                                 longitude),
                  c.found)
            << c.name << c.second;
        if (c.found)
            EXPECT_NEAR(latitude, c.latitudeDeg * kDeg, 1e-12);
        else
            EXPECT_EQ(latitude, -7);
    }
}

TEST_F(Places, OutlineSwitchesBroadcastOnlyChanges)
{
    std::vector<int32_t> broadcasts;
    GetBodyServices().broadcastToCurrentSituation = [&broadcasts](int32_t m) {
        broadcasts.push_back(m);
    };
    TStaticPlanet mars(5, 1);
    mars.SurfaceOutlines()["Regions"] = {{"Tharsis", false}};
    EXPECT_FALSE(mars.IsSurfaceOutlineShown(LStr255("Regions"), LStr255("Tharsis")));
    mars.SetSurfaceOutlineShown(LStr255("Regions"), LStr255("Tharsis"), false);
    EXPECT_TRUE(broadcasts.empty());
    mars.SetSurfaceOutlineShown(LStr255("Regions"), LStr255("Tharsis"), true);
    mars.SetSurfaceOutlineShown(LStr255("Regions"), LStr255("Nowhere"), true);
    EXPECT_EQ(broadcasts, (std::vector<int32_t>{10675}));
    TSurfaceOutline outline;
    EXPECT_TRUE(mars.IsSurfaceOutlineShown(LStr255("Regions"), LStr255("Tharsis"), &outline));
    EXPECT_EQ(outline.name, "Tharsis");
}

TEST_F(Places, MarkedPlacesAreKeptOnceAndFoundByNamesAndVector)
{
    std::vector<int32_t> broadcasts;
    GetBodyServices().broadcastToCurrentSituation = [&broadcasts](int32_t m) {
        broadcasts.push_back(m);
    };
    TStaticPlanet earth(kEarthIdentifier, 1);
    const TCartesian v(0.6, 0.8, 0.0);
    earth.AddMarkedLocation(LStr255("Paris"), LStr255(""), v, 3600, false);
    earth.AddMarkedLocation(LStr255("Paris"), LStr255(""), v, 3600, false);
    EXPECT_EQ(earth.MarkedLocations().GetCount(), 1);
    EXPECT_EQ(broadcasts.size(), 1u);

    EXPECT_TRUE(earth.FindMarkedLocation(LStr255("Paris"), LStr255(""), v));
    EXPECT_FALSE(earth.FindMarkedLocation(LStr255("Paris"), LStr255("France"), v));
    earth.AddMarkedLocation(LStr255("Lyon"), LStr255("France"), v, 0, false);
    EXPECT_TRUE(earth.FindMarkedLocation(LStr255("Lyon"), LStr255("France"), v));
    EXPECT_TRUE(earth.FindMarkedLocation(LStr255("Lyon"), LStr255(""), v));
    // The 15th significant digit is the same place, the 10th another.
    EXPECT_TRUE(earth.FindMarkedLocation(LStr255("Paris"), LStr255(""),
                                         TCartesian(0.600000000000001, 0.8, 0)));
    EXPECT_FALSE(earth.FindMarkedLocation(LStr255("Paris"), LStr255(""),
                                          TCartesian(0.6000000001, 0.8, 0)));

    EXPECT_TRUE(earth.RemoveMarkedLocation(LStr255("Paris"), LStr255(""), v, false));
    EXPECT_FALSE(earth.RemoveMarkedLocation(LStr255("Paris"), LStr255(""), v, false));
    EXPECT_EQ(earth.MarkedLocations().GetCount(), 1);
}

TEST_F(Places, RemovingTheLastPlaceWithApplyHandsAnEmptyGroupAndTheReset)
{
    GetBodyServices().broadcastToCurrentSituation = [](int32_t) {};
    bool removal = false;
    int32_t entries = -1;
    GetBodyServices().applyMarkedPlaces = [&](TStaticPlanet&, TValueList* list, bool isRemoval) {
        removal = isRemoval;
        entries = list->GetCount();
        delete list;
    };
    TStaticPlanet earth(kEarthIdentifier, 1);
    earth.AddMarkedLocation(LStr255("Paris"), LStr255(""), TCartesian(1, 0, 0), 0, false);
    EXPECT_TRUE(earth.RemoveMarkedLocation(LStr255("Paris"), LStr255(""), TCartesian(1, 0, 0),
                                           true));
    EXPECT_TRUE(removal);
    EXPECT_EQ(entries, 0);
}

TEST_F(Places, MarkedGroupsRoundTripReversedAndBounded)
{
    TStaticPlanet earth(kEarthIdentifier, 1);
    earth.SetName(LStr255("Earth").ConstTextPtr());
    earth.SetKind(kBodyPlanet);
    TValueList list;
    EXPECT_FALSE(earth.WriteMarkedLocations(list, 1));
    const char* names[] = {"One", "Two", "Three"};
    for (int i = 0; i < 3; ++i)
        earth.AddMarkedLocation(LStr255(names[i]), LStr255("R"), TCartesian(0.1 * (i + 1), 0.3, 0.7),
                                1800.0 * i, false);
    ASSERT_TRUE(earth.WriteMarkedLocations(list, 2));
    LStr255 header;
    ASSERT_TRUE(list.GetString(LStr255("MarkedPlaces2Header"), header));
    EXPECT_EQ(header.ToStdString(), "Earth, 1, 3");

    TStaticPlanet copy(kEarthIdentifier, 1);
    copy.ReadMarkedLocations(list, 2, 2000000000); // a count beyond the entries is bounded
    ASSERT_EQ(copy.MarkedLocations().GetCount(), 3);
    EXPECT_EQ(Text(copy.MarkedLocations()[1].name), "Three");
    EXPECT_EQ(Text(copy.MarkedLocations()[3].name), "One");
    EXPECT_NEAR(copy.MarkedLocations()[1].x, 0.1 * 3, 1e-15); // 16 significant digits
    EXPECT_EQ(copy.MarkedLocations()[1].value, 3600.0f);

    // Values clamped, missing value 0, non-finite coordinates refused.
    TValueList odd;
    odd.SetString(LStr255("MarkedPlaces1Place_1"), LStr255("A, B, 1, 0, 0, 100000"), false);
    odd.SetString(LStr255("MarkedPlaces1Place_2"), LStr255("C, D, 0, 1, 0"), false);
    odd.SetString(LStr255("MarkedPlaces1Place_3"), LStr255("E, F, nan, 1, 0"), false);
    TStaticPlanet third(kEarthIdentifier, 1);
    third.ReadMarkedLocations(odd, 1, 3);
    ASSERT_EQ(third.MarkedLocations().GetCount(), 2);
    EXPECT_EQ(Text(third.MarkedLocations()[1].name), "C");
    EXPECT_EQ(third.MarkedLocations()[1].value, 0.0f);
    EXPECT_EQ(third.MarkedLocations()[2].value, 86400.0f);
}

// The data folder's file first, then the program folder's; loaded once.
TEST_F(Places, TheDataFoldersFileComesFirst)
{
    namespace fs = std::filesystem;
    const fs::path root = fs::path(::testing::TempDir()) / "nocturo-places-files";
    fs::remove_all(root);
    fs::create_directories(root / "program/Data/Planets/English");
    fs::create_directories(root / "program/Planets/English");
    setenv("HOME", root.c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "share").c_str(), 1);
    std::ofstream(root / "program/Data/Planets/English/Moon.txt") << "Tycho\tC\t-43\t-11\n";
    std::ofstream(root / "program/Planets/English/Moon.txt") << "Copernicus\tC\t9\t-20\n";
    RecordProgramFolderPath((root / "program/nocturo").c_str());
    ResetProgramFoldersForTesting();
    ASSERT_TRUE(LocateDataFolder());

    TStaticPlanet moon(10, 3);
    moon.SetName(LStr255("Moon").ConstTextPtr());
    double latitude = 0;
    double longitude = 0;
    EXPECT_TRUE(moon.FindSurfaceFeatureByName(LStr255("Copernicus"), LStr255("C"), latitude,
                                              longitude));
    EXPECT_TRUE(moon.AreSurfaceFeaturesLoaded());
    ASSERT_EQ(moon.SurfaceFeatures().GetCount(), 2);
    EXPECT_EQ(Text(moon.SurfaceFeatures()[1].name), "Tycho");
    EXPECT_EQ(Text(moon.SurfaceFeatures()[2].name), "Copernicus");
    ResetProgramFoldersForTesting();
    fs::remove_all(root);
}

// The built Earth list lies in the places folder itself, beside no language folder.
TEST_F(Places, TheListInThePlacesFolderItselfIsRead)
{
    namespace fs = std::filesystem;
    const fs::path root = fs::path(::testing::TempDir()) / "nocturo-places-plain";
    fs::remove_all(root);
    fs::create_directories(root / "program/Data/Planets");
    setenv("HOME", root.c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "share").c_str(), 1);
    std::ofstream(root / "program/Data/Planets/Moon.txt") << "Tycho\tC\t-43\t-11\n";
    RecordProgramFolderPath((root / "program/nocturo").c_str());
    ResetProgramFoldersForTesting();
    ASSERT_TRUE(LocateDataFolder());

    TStaticPlanet moon(10, 3);
    moon.SetName(LStr255("Moon").ConstTextPtr());
    double latitude = 0;
    double longitude = 0;
    EXPECT_TRUE(moon.FindSurfaceFeatureByName(LStr255("Tycho"), LStr255("C"), latitude, longitude));
    ASSERT_EQ(moon.SurfaceFeatures().GetCount(), 1);
    EXPECT_EQ(Text(moon.SurfaceFeatures()[1].name), "Tycho");
    ResetProgramFoldersForTesting();
    fs::remove_all(root);
}

} // namespace
