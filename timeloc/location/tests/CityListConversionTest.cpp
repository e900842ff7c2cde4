// The gazetteer conversion over a hand-made gazetteer and code tables of ours: '@' codes, the
// tables' keys, the selection rule, the zone of the nearest known place, the output byte for
// byte, and an output file replaced only when the conversion is whole.

#include "timeloc/location/CityListConversion.h"

#include "foundation/streams/LHandleStream.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/windows/tests/WindowTestSupport.h"
#include "math/TCartesian.h"
#include "math/TPolar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;
constexpr double kDegree = 3.14159265358979323846 / 180.0;

std::unique_ptr<LHandleStream> StreamOf(const std::string& text)
{
    auto stream = std::make_unique<LHandleStream>();
    stream->WriteBlock(text.data(), int32_t(text.size()));
    stream->SetMarker(0, streamFrom_Start);
    return stream;
}

std::string Value(const TValueList& table, const char* key)
{
    LStr255 value("<none>");
    if (!table.GetString(LStr255(key), value))
        return "<none>";
    return value.ToStdString();
}

// Known places and their zones: the one at the smallest angle lends its zone.
struct KnownPlace {
    double latitude, longitude, hours;
};
NearestZoneFinder FinderOf(std::vector<KnownPlace> places)
{
    return [places](const TPolar& where, double& outZone) {
        const TCartesian given(TPolar(where.longitude, where.latitude, 1.0));
        double best = 0.0;
        bool found = false;
        for (const KnownPlace& place : places) {
            const TCartesian there(TPolar(place.longitude * kDegree, place.latitude * kDegree, 1.0));
            const double d = given.x * there.x + given.y * there.y + given.z * there.z;
            if (d > best) {
                best = d;
                outZone = place.hours * 3600.0;
                found = true;
            }
        }
        return found;
    };
}

TEST(CityListConversion, AtCodesGoWithTheCharacterAfterThem)
{
    const struct {
        const char* text;
        const char* cleaned;
    } cases[] = {{"Zo@1rro", "Zorro"}, {"@@x", "x"}, {"end@", "end"}, {"plain", "plain"}, {"@a@b@c", ""}, {"", ""}};
    for (const auto& c : cases) {
        LStr255 text(c.text);
        StripAtCodes(text);
        EXPECT_EQ(text.ToStdString(), c.cleaned) << c.text;
    }
}

TEST(CityListConversion, TheTablesKeyTheirCleanedCodes)
{
    TValueList countries;
    ReadCountryTable(*StreamOf(" \"US\" , \"United States\"\r\nXX,Ex@Kland\r\n\r\nNP,Nepal\nus\tx,tab\nNP,Nepal again\nLONE"),
                     countries);
    EXPECT_EQ(Value(countries, "US"), "United States");
    EXPECT_EQ(Value(countries, "XX"), "Exland");
    EXPECT_EQ(Value(countries, "NP"), "Nepal again"); // the later line wins
    EXPECT_EQ(Value(countries, ""), "<none>");       // the empty line names nothing
    EXPECT_EQ(Value(countries, "us"), "<none>");     // keys keep their case and their tabs
    EXPECT_EQ(Value(countries, "us\tx"), "tab");
    EXPECT_EQ(Value(countries, "LONE"), "<none>");   // no comma: no name, which the list keeps not

    TValueList provinces;
    ReadProvinceTable(*StreamOf("a,\"Illinois\",17,US\r\nc,Old,06,XX\rb,Six,06,XX\nd,Cut,08\ne,Cut too,08,\nf,Empty,09,,\n\n"),
                      provinces);
    EXPECT_EQ(Value(provinces, "US17"), "Illinois");
    EXPECT_EQ(Value(provinces, "XX06"), "Six");
    EXPECT_EQ(Value(provinces, "08"), "<none>");
    EXPECT_EQ(Value(provinces, "09"), "Empty");
    EXPECT_EQ(Value(provinces, ""), "<none>");
}

TEST(CityListConversion, TheSelectionRuleByCountryAndType)
{
    const TValueList none;
    const struct {
        const char* country;
        int type, n3, n8, n9;
        bool selected;
    } cases[] = {
        {"US", 0, 0, 0, 0, true},  {"CA", 7, 0, 0, 0, true},   {"US", -1, 9, 9, 1, false}, {"\"US\"", 0, 0, 0, 0, true},
        {"us", 0, 0, 0, 0, false}, {"us", 0, 3, 0, 0, true},   {"XX", 20, 0, 0, 0, true},  {"XX", 19, 2, 0, 0, false},
        {"XX", 0, 0, 0, 3, true},  {"XX", 0, 0, 0, -1, true},  {"XX", 0, 0, 0, 4, false},  {"XX", 0, 0, 0, 0, false},
        {"XX", 0, 0, 3, 0, true},  {"XX", 5, 3, 0, 0, true},   {"XX", -1, 3, 0, 0, true},  {"XX", 5, 2, 9, 1, false},
    };
    for (const auto& c : cases) {
        const std::string line = "1,Name," + std::to_string(c.n3) + "," + c.country + ",,x," + std::to_string(c.type) +
                                 "," + std::to_string(c.n8) + "," + std::to_string(c.n9) + ",x,0,0";
        std::string out;
        EXPECT_EQ(ConvertGazetteerLine(LStr255(line.c_str()), none, none, nullptr, out), c.selected) << line;
    }
    // An empty line has no country and every number 0.
    std::string out;
    EXPECT_FALSE(ConvertGazetteerLine(LStr255(""), none, none, nullptr, out));
    EXPECT_FALSE(ConvertGazetteerLine(LStr255("    "), none, none, nullptr, out));
}

class GazetteerFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        windowtest::EnsureFramework();
        root = fs::path(::testing::TempDir()) /
               (std::string("nocturo-gazetteer-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        ReadCountryTable(*StreamOf("\"US\",\"United States\"\r\nXX,Ex@Kland\r\nNP,Nepal\r\n"), countries);
        ReadProvinceTable(*StreamOf("a,\"Illinois\",17,US\r\nb,Six,06,XX\r\n"), provinces);
    }
    void TearDown() override { fs::remove_all(root); }
    FSSpec SpecOf(const fs::path& path)
    {
        FSSpec spec{};
        EXPECT_EQ(NativePathNameToFSSpec(path.c_str(), &spec, true), noErr);
        return spec;
    }
    static std::string Read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path root;
    TValueList countries;
    TValueList provinces;
};

TEST_F(GazetteerFiles, AGazetteerBecomesACityListByteForByte)
{
    // Every kind of line end; the last line has none.
    std::ofstream(root / "gazetteer.csv", std::ios::binary)
        << "1,\"Springfield\",0,US,17,x,0,0,0,x, -89.65 , 39.80 \r\n"
           "2,Nowhere,0,US,,x,-1,9,9,x,1,1\n"
           "3,\"Zo@1rro\",0,XX,6,x,0,0,3,x,10.5,45.25\r"
           "4,Tiny,2,XX,,x,19,0,0,x,0,0\n\r"
           "5,Big,0,XX,,x,20,0,0,x,0,0,more,fields\r\n"
           "\r\n"
           "6,\"Comma, Town\",0,US,,x,0,0,0,x,0,0\r\n"
           "8,Kathmandu,3,NP,,x,5,0,0,x,85.3,27.7";
    const NearestZoneFinder zones = FinderOf({{41.88, -87.63, -6.0}, {48.85, 2.35, 1.0}, {27.7, 85.3, 5.75}});
    int32_t written = 0, tooLong = 0;
    ASSERT_EQ(ConvertGazetteer(SpecOf(root / "gazetteer.csv"), countries, provinces, zones, SpecOf(root / "out.txt"),
                               written, tooLong),
              noErr);
    EXPECT_EQ(written, 4);
    EXPECT_EQ(tooLong, 0);
    // "Comma, Town" is cut at its comma: its later fields shift by one, and it is then a place of
    // the country "0" with every number 0, which is left out.
    EXPECT_EQ(Read(root / "out.txt"), "Springfield\tUnited States\t39.80\t-89.65\t-6.0\tIllinois\t0\t\r\n"
                                      "Zorro\tExland\t45.25\t10.5\t1.0\tSix\t0\t\r\n"
                                      "Big\tExland\t0\t0\t1.0\t\t20\t\r\n"
                                      "Kathmandu\tNepal\t27.7\t85.3\t5.8\t\t5\t\r\n");

    // Without known places every zone reads 0.0.
    std::ofstream(root / "one.csv", std::ios::binary) << "1,Big,0,XX,,x,20,0,0,x,-74.0059,40.7128\n";
    ASSERT_EQ(ConvertGazetteer(SpecOf(root / "one.csv"), countries, provinces, FinderOf({}), SpecOf(root / "out.txt"),
                               written, tooLong),
              noErr);
    EXPECT_EQ(Read(root / "out.txt"), "Big\tExland\t40.7128\t-74.0059\t0.0\t\t20\t\r\n");
}

TEST_F(GazetteerFiles, ALineTooLongIsLeftOutAndAFailureKeepsTheOldFile)
{
    // A name of 230 characters fits the gazetteer's line but not the list's: that place is left
    // out.
    const std::string name(230, 'n');
    std::ofstream(root / "long.csv", std::ios::binary) << "1," << name << ",0,US,,x,0,0,0,x,1,2\r\n"
                                                       << "2,Short,0,US,,x,0,0,0,x,1,2\r\n";
    std::ofstream(root / "out.txt", std::ios::binary) << "old list\r\n";
    int32_t written = 0, tooLong = 0;
    ASSERT_EQ(ConvertGazetteer(SpecOf(root / "long.csv"), countries, provinces, FinderOf({}), SpecOf(root / "out.txt"),
                               written, tooLong),
              noErr);
    EXPECT_EQ(written, 1);
    EXPECT_EQ(tooLong, 1);
    EXPECT_EQ(Read(root / "out.txt"), "Short\tUnited States\t2\t1\t0.0\t\t0\t\r\n");

    // A gazetteer that cannot be read leaves the chosen file as it was.
    std::ofstream(root / "out.txt", std::ios::binary) << "old list\r\n";
    EXPECT_NE(ConvertGazetteer(SpecOf(root / "missing.csv"), countries, provinces, FinderOf({}),
                               SpecOf(root / "out.txt"), written, tooLong),
              noErr);
    EXPECT_EQ(Read(root / "out.txt"), "old list\r\n");
}

} // namespace
