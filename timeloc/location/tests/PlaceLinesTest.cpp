// The place lists' lines: written and read back, the city list's filter and orders, lines
// removed from a file whole or not at all, and places added to the user's list below the user
// folder.

#include "timeloc/location/PlaceLines.h"
#include "timeloc/location/UserPlaces.h"

#include "astro/location/TPlanetLocation.h"
#include "astro/location/TimeZones.h"
#include "bodies/planets/TStaticPlanet.h"
#include "cmake/TestPaths.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/streams/LHandleStream.h"
#include "foundation/strings/LString.h"
#include "math/TCartesian.h"
#include "math/TPolar.h"
#include "platform/powerplant/FourCharCode.h"
#include "platform/quicktime/Files.h"

#include "framework/windows/tests/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;
namespace fs = std::filesystem;

// The program's resources (its string lists) for every test of the program.
class ProgramResources : public ::testing::Environment {
public:
    void SetUp() override { windowtest::EnsureFramework(); }
};
const ::testing::Environment* const kResources = ::testing::AddGlobalTestEnvironment(new ProgramResources);

// Whether this user writes where the permissions forbid it (the superuser does): a probe file
// in a folder without write permission.
bool WritesThroughPermissions(const fs::path& scratch)
{
    const fs::path folder = scratch / "locked-probe";
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    const bool wrote = static_cast<bool>(std::ofstream(folder / "probe"));
    fs::permissions(folder, fs::perms::owner_all);
    fs::remove_all(folder);
    return wrote;
}

std::string Written(const LString& second, const LString& province, const LString& city,
                    const LString& type, double longitude, double latitude, double zone,
                    bool longOrder = true, std::string* returned = nullptr)
{
    LHandleStream stream;
    const LStr255 line = WritePlaceLine(stream, second, province, city, type, longitude, latitude, zone, longOrder);
    if (returned != nullptr)
        *returned = line.ToStdString();
    return std::string(*stream.GetDataHandle(), size_t(stream.GetLength()));
}

TEST(PlaceLines, AWrittenLineHasItsFormatFieldsAndLineEnd)
{
    std::string returned;
    EXPECT_EQ(Written(LStr255("Germany"), LStr255(), LStr255("Here"), LStr255("Town"), -73.5 * kDegree,
                      40.5 * kDegree, -18000.0, true, &returned),
              "Here\tGermany\t4.050000000000000e+01\t-7.350000000000000e+01\t-5.0\t\tTown\t\r\n");
    EXPECT_EQ(returned, "Here\tGermany\t4.050000000000000e+01\t-7.350000000000000e+01\t-5.0\t\tTown\t");
    EXPECT_EQ(Written(LStr255("Nepal"), LStr255("Bagmati"), LStr255("K"), LStr255("T"), 0, 0, 20700.0),
              "K\tNepal\t0.000000000000000e+00\t0.000000000000000e+00\t5.8\tBagmati\tT\t\r\n");
    // Other bodies: the short order, so no zone is read back as a panorama.
    EXPECT_EQ(Written(LStr255("Crater"), LStr255("x"), LStr255("Tycho"), LStr255("Crater"), -11 * kDegree,
                      -43 * kDegree, 3600.0, false),
              "Tycho\tCrater\t-4.300000000000000e+01\t-1.100000000000000e+01\t\r\n");
    // A TAB, CR or LF in a text cannot add a field or a line.
    EXPECT_EQ(Written(LStr255("A\tB"), LStr255("P\rQ"), LStr255("C\nD"), LStr255("T"), 0, 0, 0),
              "C D\tA B\t0.000000000000000e+00\t0.000000000000000e+00\t0.0\tP Q\tT\t\r\n");
}

TEST(PlaceLines, ALineTooLongShortensTheCityThenTheProvinceThenTheType)
{
    const std::string big(200, 'c');
    const std::string prov(100, 'p');
    const std::string type(100, 't');
    std::string line;
    const std::string bytes = Written(LStr255("Country"), LStr255(prov.c_str()), LStr255(big.c_str()),
                                      LStr255(type.c_str()), 1.0, 0.5, 3600.0, true, &line);
    EXPECT_EQ(bytes.size(), 255u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    EXPECT_EQ(bytes.find('\r'), bytes.size() - 2); // one line
    EXPECT_EQ(line + "\r\n", bytes);
    TPlaceLine place;
    ASSERT_TRUE(ReadPlaceLine(LStr255(line.c_str()), true, place));
    EXPECT_EQ(place.country.ToStdString(), "Country");
    EXPECT_EQ(place.city.Length(), 0); // the city gave all it had
    EXPECT_LT(place.province.Length(), 100);
    EXPECT_EQ(place.type.ToStdString(), type); // the type was not needed
    EXPECT_NEAR(place.latitude, 0.5, 1e-12);
    EXPECT_EQ(place.zoneSeconds, 3600);
}

TEST(PlaceLines, APlaceWrittenReadsBackTheSame)
{
    const struct {
        double latitudeDeg, longitudeDeg, zone;
        int32_t readZone;
    } cases[] = {{52.52437, 13.41053, 3600, 3600}, {-33.9, 151.2, 36000, 36000}, {27.7, 85.3, 20700, 20880},
                 {38.72, -9.13, 0, 0}, {-89.9, -179.99, -43200, -43200}};
    for (const auto& c : cases) {
        std::string line;
        Written(LStr255("Country"), LStr255("Province"), LStr255("City"), LStr255("Type"), c.longitudeDeg * kDegree,
                c.latitudeDeg * kDegree, c.zone, true, &line);
        TPlaceLine place;
        ASSERT_TRUE(ReadPlaceLine(LStr255(line.c_str()), true, place)) << line;
        EXPECT_EQ(place.city.ToStdString(), "City");
        EXPECT_EQ(place.country.ToStdString(), "Country");
        EXPECT_EQ(place.province.ToStdString(), "Province");
        EXPECT_EQ(place.type.ToStdString(), "Type");
        EXPECT_NEAR(place.latitude, c.latitudeDeg * kDegree, 1e-12);
        EXPECT_NEAR(place.longitude, c.longitudeDeg * kDegree, 1e-12);
        EXPECT_EQ(place.zoneSeconds, c.readZone) << line; // a written 0 is a zone
    }
}

TEST(PlaceLines, LinesReadWithTheirDefaultsOrNotAtAll)
{
    TPlaceLine place;
    ASSERT_TRUE(ReadPlaceLine(LStr255("Paris\tFrance\t48.85\t2.35\t1.0\tIle-de-France\tCapital"), true, place));
    EXPECT_EQ(place.city.ToStdString(), "Paris");
    EXPECT_EQ(place.country.ToStdString(), "France");
    EXPECT_TRUE(place.hasProvince);
    EXPECT_EQ(place.province.ToStdString(), "Ile-de-France");
    EXPECT_EQ(place.type.ToStdString(), "Capital");
    EXPECT_NEAR(place.latitude, 48.85 * kDegree, 1e-15);
    EXPECT_NEAR(place.longitude, 2.35 * kDegree, 1e-15);
    EXPECT_EQ(place.zoneSeconds, 3600);

    const int32_t derived = TimeZoneForPosition(TPolar(2.35 * kDegree, 48.85 * kDegree, 0));
    const struct {
        const char* line;
        int32_t zone;
    } zones[] = {{"Paris\tFrance\t48.85\t2.35", derived},     {"Paris\tFrance\t48.85\t2.35\t", derived},
                 {"Paris\tFrance\t48.85\t2.35\tabc", derived}, {"Paris\tFrance\t48.85\t2.35\t0.0", 0},
                 {"Paris\tFrance\t48.85\t2.35\t30", 86400},    {"Paris\tFrance\t48.85\t2.35\t-30", -86400}};
    for (const auto& z : zones) {
        ASSERT_TRUE(ReadPlaceLine(LStr255(z.line), true, place)) << z.line;
        EXPECT_EQ(place.zoneSeconds, z.zone) << z.line;
        EXPECT_EQ(place.type.ToStdString(), "No Type");
        EXPECT_FALSE(place.hasProvince);
    }

    // The eighth field is never shown, the ninth is the panorama.
    ASSERT_TRUE(ReadPlaceLine(LStr255("P\tF\t1\t2\t1\t\tT\t12345\tMy hills"), true, place));
    EXPECT_FALSE(place.hasProvince);
    EXPECT_EQ(place.panorama.ToStdString(), "My hills");

    // Short order: the second field is the type, shown as the country too.
    ASSERT_TRUE(ReadPlaceLine(LStr255("Tycho\t-43\t-11"), false, place));
    EXPECT_EQ(place.type.ToStdString(), "-43");
    EXPECT_EQ(place.country.ToStdString(), "-43");
    EXPECT_NEAR(place.latitude, -11 * kDegree, 1e-15);
    EXPECT_EQ(place.longitude, 0.0);
    EXPECT_EQ(place.zoneSeconds, 0);
    ASSERT_TRUE(ReadPlaceLine(LStr255("Olympus Mons\tMons\t18.4\t-133.1\tOlympus"), false, place));
    EXPECT_EQ(place.panorama.ToStdString(), "Olympus");

    // No place: an empty line, angles that do not read or lie off the surface.
    for (const char* line : {"", "Paris\tFrance\tnorth\t2.35", "Paris\tFrance\t48.85\tnan", "X\tY\t90.5\t0",
                             "X\tY\t0\t-360.5"})
        EXPECT_FALSE(ReadPlaceLine(LStr255(line), true, place)) << line;
    EXPECT_TRUE(ReadPlaceLine(LStr255("X\tY\t-90\t360"), true, place));
}

TEST(PlaceLines, TheFilterComparesUpperCasedTexts)
{
    TPlaceLine paris;
    ASSERT_TRUE(ReadPlaceLine(LStr255("Paris\tFrance\t48.85\t2.35\t1.0\tIle-de-France\tCapital"), true, paris));
    TPlaceLine lyon;
    ASSERT_TRUE(ReadPlaceLine(LStr255("Lyon\tFrance\t45.75\t4.85\t1.0\t\tCity"), true, lyon));
    const LStr255 capital("CAPITAL");
    const struct {
        const TPlaceLine* place;
        int16_t by, mode;
        const char* criterion;
        bool passes;
    } cases[] = {
        {&paris, kFilterByCity, kMatchBeginsWith, "par", true},
        {&paris, kFilterByCity, kMatchEquals, "par", false},
        {&paris, kFilterByCity, kMatchEquals, "paris", true},
        {&paris, kFilterByCity, kMatchContains, "ARI", true},
        {&paris, kFilterByCity, kMatchEndsWith, "is", true},
        {&paris, kFilterByCity, kMatchEndsWith, "xparis", false},
        {&paris, kFilterByCountry, kMatchBeginsWith, "fr", true},
        {&paris, kFilterByProvince, kMatchContains, "de", true},
        {&lyon, kFilterByProvince, kMatchContains, "de", false},
        {&lyon, kFilterByProvince, kMatchContains, "", true}, // an empty criterion passes
        {&lyon, kFilterByProvince, kMatchEquals, "", true},   // the empty province equals it
        {&paris, kFilterByCity, kMatchEquals, "", false},
        {&paris, kFilterByType, kMatchContains, "ignored", true}, // the type popup's item, equal
        {&lyon, kFilterByType, kMatchBeginsWith, "", false},
        {&paris, kFilterByCity, 0, "", false}, // an unknown mode lets nothing pass
        {&paris, kFilterByCity, 5, "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlacePassesFilter(*c.place, c.by, c.mode, LStr255(c.criterion), capital), c.passes)
            << c.place->city.ToStdString() << " " << c.by << " " << c.mode << " " << c.criterion;
}

TEST(PlaceLines, TheOrdersBreakTiesAndNeverCallTwoRowsEqual)
{
    auto place = [](const char* line) {
        TPlaceLine p;
        EXPECT_TRUE(ReadPlaceLine(LStr255(line), true, p)) << line;
        return p;
    };
    TPlaceLine rows[] = {place("paris\tFrance\t48.9\t2.3\t1"), place("PARIS\tFrance\t48.9\t2.3\t1\tIdF"),
                         place("Paris\tAlgeria\t51.5\t0\t1"), place("lyon\tFrance\t-33.9\t0\t1"),
                         place("LYON\tFrance\t-33.9\t0\t1")};
    const FourCharCode city = FourCC("City");
    // By city, the country decides, then a row without a province comes first.
    EXPECT_LT(ComparePlaces(rows[2], &rows[2], rows[0], &rows[0], city, false), 0);
    EXPECT_LT(ComparePlaces(rows[0], &rows[0], rows[1], &rows[1], city, false), 0);
    EXPECT_GT(ComparePlaces(rows[0], &rows[0], rows[1], &rows[1], city, true), 0);
    // Equal on every key: identity, the higher address first, and reversed when descending.
    EXPECT_GT(ComparePlaces(rows[3], &rows[3], rows[4], &rows[4], city, false), 0);
    EXPECT_LT(ComparePlaces(rows[3], &rows[3], rows[4], &rows[4], city, true), 0);
    EXPECT_GT(ComparePlaces(rows[3], &rows[3], rows[4], &rows[4], FourCC("Pano"), false), 0);
    // Latitudes: north first; equal values each come after the other.
    EXPECT_LT(ComparePlaces(rows[2], &rows[2], rows[0], &rows[0], FourCC("Lati"), false), 0);
    EXPECT_LT(ComparePlaces(rows[0], &rows[0], rows[3], &rows[3], FourCC("Lati"), false), 0);
    EXPECT_GT(ComparePlaces(rows[3], &rows[3], rows[4], &rows[4], FourCC("Lati"), false), 0);
    EXPECT_GT(ComparePlaces(rows[4], &rows[4], rows[3], &rows[3], FourCC("Lati"), false), 0);
    // By country, Z to A when descending.
    EXPECT_LT(ComparePlaces(rows[0], &rows[0], rows[2], &rows[2], FourCC("Coun"), true), 0);
    // Type-ahead: "lon" is a prefix of LONDON, so the row comes after it.
    const TPlaceLine london = place("London\tUnited Kingdom\t51.5\t0\t0");
    EXPECT_GT(ComparePlaceToKey(london, LStr255("lon"), city, false), 0);
    EXPECT_EQ(ComparePlaceToKey(london, LStr255("LONDON"), city, false), 0);
    EXPECT_EQ(ComparePlaceToKey(london, LStr255("45"), FourCC("Lati"), false), 1);
}

class PlaceFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = fs::path(::testing::TempDir()) / (std::string("nocturo-place-files-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(root, ignored);
    }
    static std::string Read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static FSSpec SpecOf(const fs::path& path)
    {
        FSSpec spec{};
        EXPECT_EQ(NativePathNameToFSSpec(path.c_str(), &spec, true), noErr);
        return spec;
    }
    fs::path root;
};

TEST_F(PlaceFiles, RemovingDropsEveryEqualLineAndEndsTheRestWithCRLF)
{
    const fs::path file = root / "Earth.txt";
    const std::string longLine(300, 'x');
    std::ofstream(file, std::ios::binary) << "A\tB\r\nKeep\rA\tB\nA\tb\r\nA\tB \r\n\r\n" << longLine << "\r\nLast";
    const LStr255 key("A\tB");
    EXPECT_EQ(RemovePlaceLine(SpecOf(file), &key), noErr);
    // A line over 255 characters stays whole.
    EXPECT_EQ(Read(file), "Keep\r\nA\tb\r\nA\tB \r\n\r\n" + longLine + "\r\nLast\r\n");
    // No row: the empty lines go.
    EXPECT_EQ(RemovePlaceLine(SpecOf(file), nullptr), noErr);
    EXPECT_EQ(Read(file), "Keep\r\nA\tb\r\nA\tB \r\n" + longLine + "\r\nLast\r\n");
    // The row of an over-long line holds its first 255 characters: that removes the whole line;
    // lines of exactly 255 and 510 characters keep their ends.
    std::ofstream(file, std::ios::binary) << std::string(255, 'y') << "\r\n" << longLine << "\n" << std::string(510, 'z') << "\r\nEnd";
    const LStr255 cut(std::string(255, 'x').c_str());
    EXPECT_EQ(RemovePlaceLine(SpecOf(file), &cut), noErr);
    EXPECT_EQ(Read(file), std::string(255, 'y') + "\r\n" + std::string(510, 'z') + "\r\nEnd\r\n");
}

TEST_F(PlaceFiles, AFileThatCannotBeReadIsLeftAsItIs)
{
    const fs::path missing = root / "Mars.txt";
    const LStr255 key("A");
    EXPECT_NE(RemovePlaceLine(SpecOf(missing), &key), noErr);
    EXPECT_FALSE(fs::exists(missing));
    if (WritesThroughPermissions(root))
        GTEST_SKIP() << "the superuser reads every file";
    const fs::path locked = root / "Moon.txt";
    std::ofstream(locked, std::ios::binary) << "A\r\nB\r\n";
    fs::permissions(locked, fs::perms::none);
    EXPECT_NE(RemovePlaceLine(SpecOf(locked), &key), noErr);
    fs::permissions(locked, fs::perms::owner_read);
    EXPECT_EQ(Read(locked), "A\r\nB\r\n");
}

// A location on a body of the test's own, at a zone of its own.
class FixedPlace : public TPlanetLocation {
public:
    FixedPlace(TStaticPlanet& body, double zone) : TPlanetLocation(body.GetIdentifier()), mBody(body), mZone(zone) {}
    TPlanetDescription* GetStaticPlanet() override { return &mBody; }
    double GetTimeZoneOffset() override { return mZone; }

private:
    TStaticPlanet& mBody;
    double mZone;
};

TEST_F(PlaceFiles, AddedPlacesGoToTheUserListBelowTheUserFolderAndTheBodyReadsThem)
{
    fs::create_directories(root / "program/Data/Planets");
    std::ofstream(root / "program/Data/Planets/Moon.txt", std::ios::binary) << "Tycho\tCrater\t-43\t-11\r\n";
    setenv("HOME", root.c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "share").c_str(), 1);
    RecordProgramFolderPath((root / "program/nocturo").c_str());
    ResetProgramFoldersForTesting();
    ASSERT_TRUE(LocateDataFolder());
    fs::permissions(root / "program", fs::perms::owner_read | fs::perms::owner_exec); // installed

    TStaticPlanet moon(10, 3);
    moon.SetName(LStr255("Moon").ConstTextPtr());
    FixedPlace here(moon, 7200.0);
    here.SetLatitude(9.6 * kDegree, false, true);
    here.SetLongitude(-20.1 * kDegree, false, false, true);
    AddUserPlace(LStr255("Ignored"), LStr255("Ignored too"), LStr255("Copernicus"), LStr255("Crater"), here);
    here.SetLatitude(26.1 * kDegree, false, true);
    AddUserPlace(LStr255(), LStr255(), LStr255("Hadley"), LStr255("Landing site"), here);

    FSSpec user{};
    ASSERT_EQ(FindPlaceFile(LStr255("Moon"), user, true, true), noErr);
    char path[1024] = {};
    ASSERT_EQ(FSSpecToNativePathName(&user, path, sizeof path, kFSSpecFullPath), noErr);
    if (!WritesThroughPermissions(root)) { // the superuser writes into the read-only program folder
        EXPECT_EQ(std::string(path).rfind((root / "share").string(), 0), 0u) << path;
    }
    EXPECT_EQ(Read(path), "Copernicus\tCrater\t9.600000000000000e+00\t-2.010000000000000e+01\t\r\n"
                          "Hadley\tLanding site\t2.610000000000000e+01\t-2.010000000000000e+01\t\r\n");
    FSSpec shipped{};
    ASSERT_EQ(FindPlaceFile(LStr255("Moon"), shipped, false), noErr);
    ASSERT_EQ(FSSpecToNativePathName(&shipped, path, sizeof path, kFSSpecFullPath), noErr);
    EXPECT_EQ(Read(path), "Tycho\tCrater\t-43\t-11\r\n");
    // The body read both lists again.
    ASSERT_EQ(moon.SurfaceFeatures().GetCount(), 3);
    double latitude = 0, longitude = 0;
    EXPECT_TRUE(moon.FindSurfaceFeatureByName(LStr255("Hadley"), LStr255("Landing site"), latitude, longitude));
    EXPECT_NEAR(latitude, 26.1 * kDegree, 1e-12);
    ResetProgramFoldersForTesting();
}

} // namespace

namespace {

// The Earth's list the build makes: its rows read with their types, and its GMT cities keep the
// zone 0 written for them, in the list's reader and through the body alike.
TEST(BuiltPlaceLists, TheEarthsListReadsWithTypesAndWrittenZones)
{
    std::ifstream in(TestProgramPath("/Data/Planets/Earth.txt"), std::ios::binary);
    ASSERT_TRUE(in) << "build the data folder first";
    std::string text;
    size_t rows = 0;
    bool berlin = false;
    while (std::getline(in, text)) {
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        TPlaceLine place;
        if (!ReadPlaceLine(LStr255(text.c_str()), true, place))
            continue;
        ++rows;
        const std::string city = place.city.ToStdString();
        if (city == "Berlin" && place.country.ToStdString() == "Germany") {
            berlin = true;
            EXPECT_EQ(place.type.ToStdString(), "City over 1 million");
            EXPECT_NEAR(place.latitude / kDegree, 52.52437, 1e-9);
            EXPECT_EQ(place.zoneSeconds, 3600);
        }
        if (city == "Lisbon" || city == "Dakar" || city == "Reykjavik" || city == "Accra") {
            EXPECT_EQ(place.zoneSeconds, 0) << city;
        }
    }
    EXPECT_GT(rows, 20000u);
    EXPECT_TRUE(berlin);

    RecordProgramFolderPath(TestProgramPath("/nocturo"));
    ResetProgramFoldersForTesting();
    ASSERT_TRUE(LocateDataFolder());
    TStaticPlanet earth(kEarthIdentifier, 1);
    earth.SetName(LStr255("Earth").ConstTextPtr());
    const struct {
        const char* city;
        double latitude, longitude;
        double zone;
    } cases[] = {{"Lisbon", 38.72, -9.13, 0}, {"Dakar", 14.69, -17.44, 0}, {"Reykjavik", 64.14, -21.9, 0},
                 {"Berlin", 52.52, 13.41, 3600}};
    for (const auto& c : cases) {
        LStr255 name, second, third;
        double distance = 0, angle = 0, value = -1;
        TCartesian vector;
        ASSERT_TRUE(earth.FindNearestSurfaceFeature(TPolar(c.longitude * kDegree, c.latitude * kDegree, 1), name,
                                                    second, distance, angle, value, vector, third));
        EXPECT_EQ(name.ToStdString(), c.city);
        EXPECT_EQ(value, c.zone) << c.city;
    }
    ResetProgramFoldersForTesting();
}

} // namespace
