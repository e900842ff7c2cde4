// The element-file converter: the JSON reader, the name rule, the order and the columns, read back
// through the body database's own comet and asteroid imports.

#include "tools/elementbuild/ElementBuild.h"

#include "bodies/catalogue/TPlanetDI.h"
#include "bodies/elements/ElementSetRegistry.h"
#include "bodies/elements/KeplerSolvers.h"
#include "bodies/elements/TSimpleSingleStageElements.h"
#include "bodies/planets/TStaticPlanet.h"
#include "bodies/tests/BodiesTestSupport.h"
#include "cmake/TestPaths.h"
#include "foundation/streams/LHandleStream.h"
#include "foundation/strings/LString.h"
#include "math/TCartesian.h"
#include "math/TMatrix.h"
#include "platform/quicktime/MacResources.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

const char kComets[] = R"json([
{"Orbit_type": "P", "Year_of_perihelion": 2023, "Month_of_perihelion": 10,
 "Day_of_perihelion": 21.9963, "Perihelion_dist": 0.337456, "e": 0.847971, "Peri": 187.0986,
 "Node": 334.2307, "i": 11.4366, "Epoch_year": 2022, "Epoch_month": 8, "Epoch_day": 24,
 "H": 11.5, "G": 6.0, "Designation_and_name": "2P/Encke", "Ref": "MPEC 2022-P25 and more"},
{"Year_of_perihelion": 1997, "Month_of_perihelion": 3, "Day_of_perihelion": 29.6466,
 "Perihelion_dist": 0.890662, "e": 0.994972, "Peri": 130.4139, "Node": 282.7613, "i": 89.2742,
 "Epoch_year": 2022, "Epoch_month": 8, "Epoch_day": 24, "H": -2.0, "G": 4.0,
 "Designation_and_name": "C/1995 O1 (Hale-Bopp)", "Ref": "MPC106342"},
{"Year_of_perihelion": 2022, "Month_of_perihelion": 8, "Day_of_perihelion": 25.0,
 "Perihelion_dist": 0.97, "e": 0.69, "Peri": 198.8, "Node": 69.6, "i": 11.4,
 "H": 11.5, "G": 4.0, "Designation_and_name": "73P-B/Schwassmann-Wachmann", "Ref": "MPC"},
{"Year_of_perihelion": 2022, "Month_of_perihelion": 8, "Day_of_perihelion": 25.0,
 "Perihelion_dist": 123456.0, "e": 0.5, "Peri": 1, "Node": 1, "i": 1,
 "H": 10.0, "G": 4.0, "Designation_and_name": "C/2099 A1 (Too Far)", "Ref": "MPC"},
{"Designation_and_name": "C/2099 A2 (No Orbit)", "H": 10.0, "G": 4.0, "e": null}
])json";

const char kAsteroids[] =
    R"json({"signature":{"source":"NASA/JPL SBDB (Small-Body DataBase) Query API"},
"fields":["full_name","neo","H","G","diameter","epoch_mjd","e","a","q","i","om","w","ma","class"],
"data":[["     1 Ceres (A801 AA)","N","3.33","0.12","939.4","59800",".07863575691875528",
"2.766619044655007","2.549063861972717","10.58679512153367","80.2664361119415",
"73.53162522557164","334.3271698971151","MBA"],
["134340 Pluto (1930 BM)","N","-0.4",null,"2374","59800",".25","39.5","29.7","17.1","110.3",
"113.7","38.6","TNO"],
["  5480 (1989 YK8)","N","11.9",null,null,"59800",".15","3.1","2.6","1.0","20.0","30.0","40.0","MBA"],
["       (1927 LA)","N","13.1",null,null,"59800",".55","2.5","1.1","3.0","20.0","30.0","40.0","MBA"],
["     9 Broken (A1)","N",null,null,null,"59800",".1","2.5","1.1","3.0","20.0","30.0","40.0","MBA"]]})json";

class ElementBuild : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(OpenResourceFile(TestProgramPath("/Win32Data.qtr")), 0);
        RegisterElementSetClasses();
        sun = std::make_unique<TStaticPlanet>(1, 0);
        sun->SetRadius(0.00465); // which sets a mass of its own
        sun->SetMass(1.0);
    }
    std::unique_ptr<LStream> Stream(const std::string& text)
    {
        auto stream = std::make_unique<LHandleStream>();
        stream->WriteBlock(text.data(), int32_t(text.size()));
        return stream;
    }
    TStaticPlanet* Find(const char* name, int32_t kind)
    {
        LStr255 text(name);
        return sun->FindByNameAndKind(text, kind);
    }
    std::unique_ptr<TStaticPlanet> sun;
    TPlanetDI database;
};

TEST_F(ElementBuild, CometLinesReadBackAsTheirComets)
{
    ElementBuildCounts counts;
    const std::string file = BuildCometFile(ParseJson(kComets), counts);
    EXPECT_EQ(counts.read, 5);
    EXPECT_EQ(counts.written, 3);
    EXPECT_EQ(counts.refused, 2);
    EXPECT_EQ(counts.cut, 0);
    ASSERT_EQ(file.size(), 3u * 166u);
    EXPECT_EQ(file.substr(164, 2), "\r\n");
    // Brightest first; equal magnitudes by full name.
    EXPECT_EQ(file.substr(5, 9), "Hale-Bopp");
    EXPECT_EQ(file.substr(166 + 5, 5), "Encke");
    EXPECT_EQ(file.substr(2 * 166 + 5, 20), "Schwassmann-Wachmann");

    std::unique_ptr<LStream> stream = Stream(file);
    database.ImportCometElements(sun.get(), stream);
    TStaticPlanet* encke = Find("Encke (2P)", kBodyComet);
    ASSERT_NE(encke, nullptr);
    EXPECT_EQ(encke->GetAbsoluteMagnitude(), 1150);
    EXPECT_EQ(encke->GetCometMagnitudeSlope(), 15.0);
    const unsigned char* extra = encke->GetListText2();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(extra + 1), extra[0]), "MPEC 2022-P25");
    ExpectPlaceNear(OrbitPositionAt(*encke->GetElements(), 2460239.5),
                    TCartesian(-0.31938349, 0.10863650, -0.00829810), 1e-7);
    ExpectPlaceNear(OrbitPositionAt(*encke->GetElements(), 2460300.5),
                    TCartesian(0.42619073, -1.20520080, -0.18208233), 1e-7);
    EXPECT_NE(Find("Hale-Bopp (C/1995 O1)", kBodyComet), nullptr);
    EXPECT_NE(Find("Schwassmann-Wachmann (73P-B)", kBodyComet), nullptr);
}

TEST_F(ElementBuild, AsteroidRecordsReadBackAsTheirAsteroids)
{
    ElementBuildCounts counts;
    const std::string file = BuildAsteroidFile(
        ParseJson(kAsteroids), ReadQuotedNames("# names\n\"Sun\"\n\"Pluto\" # 9\n"), counts);
    EXPECT_EQ(counts.read, 5);
    EXPECT_EQ(counts.written, 3);
    EXPECT_EQ(counts.leftOut, 1);
    EXPECT_EQ(counts.refused, 1);
    ASSERT_EQ(file.size(), 3u * 267u);
    EXPECT_EQ(file.substr(0, 12), "     1 Ceres");
    EXPECT_EQ(file.substr(267, 16), "  5480 1989 YK8 ");
    EXPECT_EQ(file.substr(2 * 267, 14), "     0 1927 LA");

    std::unique_ptr<LStream> stream = Stream(file);
    database.ImportAsteroidElements(sun.get(), stream);
    TStaticPlanet* ceres = Find("Ceres", kBodyAsteroid);
    ASSERT_NE(ceres, nullptr);
    EXPECT_EQ(ceres->GetAbsoluteMagnitude(), 333);
    EXPECT_DOUBLE_EQ(ceres->GetElements()->GetEpochJD(), 2459800.5);
    ExpectPlaceNear(OrbitPositionAt(*ceres->GetElements(), 2459800.5),
                    TCartesian(-1.40397848, 2.13276041, 0.32602951), 1e-7);
    ExpectPlaceNear(OrbitPositionAt(*ceres->GetElements(), 2459900.5),
                    TCartesian(-2.14122773, 1.31392654, 0.43596759), 1e-7);
    EXPECT_NE(Find("1989 YK8", kBodyAsteroid), nullptr);
    EXPECT_NE(Find("1927 LA", kBodyAsteroid), nullptr);
    EXPECT_EQ(Find("Pluto", kBodyAsteroid), nullptr);
}

TEST(ElementBuildJson, ReadsStrictlyAndNamesTheFault)
{
    const JsonValue value =
        ParseJson(R"json( {"a": [1, -2.5e3, "x\u00e9\"", true, false, null], "b": {}} )json");
    ASSERT_EQ(value.kind, JsonValue::Kind::Object);
    const JsonValue* a = value.Find("a");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->items.size(), 6u);
    double number = 0.0;
    EXPECT_TRUE(GetJsonNumber(a->items[1], number));
    EXPECT_EQ(number, -2500.0);
    EXPECT_EQ(a->items[2].text, "x\xc3\xa9\"");
    EXPECT_FALSE(GetJsonNumber(a->items[5], number));
    // The small-body lists give numbers as strings.
    const JsonValue strings = ParseJson(R"json(["+3.5", " 2", "x"])json");
    EXPECT_TRUE(GetJsonNumber(strings.items[0], number));
    EXPECT_EQ(number, 3.5);
    EXPECT_FALSE(GetJsonNumber(strings.items[1], number));
    EXPECT_FALSE(GetJsonNumber(strings.items[2], number));
    for (const char* bad : {"[1, 2", "{\"a\" 1}", "[1] x", "[tru]", "[\"a\nb\"]", "[1.2.3]"})
        EXPECT_THROW(ParseJson(bad), std::runtime_error) << bad;
    EXPECT_NEAR(CalendarJulianDate(2000, 1, 1.5), 2451545.0, 1e-9);
    EXPECT_NEAR(CalendarJulianDate(1582, 10, 4.0), 2299159.5, 1e-9);
}

} // namespace
