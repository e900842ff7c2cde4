// Asterism points, lines, asterisms and groups read from their text forms: the record digits in
// either case and what is no record, the name look-up hook, trimming, the record keys and their
// reading order, centre and extent, the names shown and the group's records and keys.

#include "guides/asterisms/TAsterismGroup.h"

#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "guides/constellations/ConstellationLookup.h"
#include "platform/quicktime/MacResources.h"
#include "stars/selection/THTSelection.h"

#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

void UseResources()
{
    static const OSErr result = OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
    ASSERT_EQ(result, 0);
}

TCartesian FromDegrees(double raDegrees, double decDegrees)
{
    const double a = raDegrees * M_PI / 180.0, d = decDegrees * M_PI / 180.0;
    return TCartesian(std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d));
}

HTStarRecord Record(double raDegrees, double decDegrees, int16_t pmRA = 0, int16_t pmDec = 0)
{
    HTStarRecord record{};
    constellations::WriteFixedVector(FromDegrees(raDegrees, decDegrees), record.head);
    record.head[15] = 128;
    StoreBE16(record.tail + 4, uint16_t(pmDec));
    StoreBE16(record.tail + 6, uint16_t(pmRA));
    return record;
}

std::string Hex(const HTStarRecord& record, bool upper = false)
{
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&record);
    std::string out;
    for (int i = 0; i < 28; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

std::string Text(const LString& s)
{
    return std::string(s.Chars(), s.Length());
}

// The star look-up of the selections, faked: "Sirius" is a bright star; every asked name is kept.
class FakeStarNames
{
public:
    FakeStarNames()
    {
        SetStarNameLookup([this](const LString& name) -> TSelection* {
            asked.push_back(Text(name));
            if (Text(name) == "Sirius")
                return new THTSelection(Record(101.28716, -16.71612), LStr255("Sirius"));
            return nullptr;
        });
    }
    ~FakeStarNames() { SetStarNameLookup(nullptr); }
    std::vector<std::string> asked;
};

TAsterismPoint Parse(const std::string& text)
{
    LStr255 field(text.c_str());
    TAsterismPoint point;
    point.ParseText(field);
    return point;
}

TValueList List(const std::vector<std::pair<std::string, std::string>>& entries)
{
    TValueList list;
    for (const auto& [key, value] : entries)
        list.SetString(LStr255(key.c_str()), LStr255(value.c_str()), false);
    return list;
}

std::string Line(const HTStarRecord& a, const HTStarRecord& b)
{
    return "0, HTS:" + Hex(a) + " A, HTS:" + Hex(b) + " B";
}

} // namespace

TEST(AsterismPointTest, RecordDigitsInEitherCaseAndWhatIsNoRecord)
{
    UseResources();
    FakeStarNames names;
    const HTStarRecord vega = Record(279.23473, 38.78369);
    for (bool upper : {false, true}) {
        const TAsterismPoint point = Parse("HTS:" + Hex(vega, upper) + " Vega");
        ASSERT_TRUE(point.HasStar());
        EXPECT_EQ(std::memcmp(&point.GetRecord(), &vega, 28), 0);
        EXPECT_EQ(point.GetName(), "Vega");
    }
    EXPECT_TRUE(names.asked.empty());
    const std::string digits = Hex(vega);
    HTStarRecord zero{};
    const struct
    {
        const char* what;
        std::string text;
    } noRecords[] = {
        {"54 digits", "HTS:" + digits.substr(0, 54) + " Sirius"},
        {"58 digits", "HTS:" + digits + "00 Sirius"},
        {"a letter past f", "HTS:g" + digits.substr(1) + " Sirius"},
        {"a zero direction", "HTS:" + Hex(zero) + " Sirius"},
    };
    for (const auto& c : noRecords) {
        const TAsterismPoint point = Parse(c.text);
        EXPECT_TRUE(point.HasStar()) << c.what; // found by its name
        EXPECT_EQ(point.GetName(), "Sirius") << c.what;
        EXPECT_NE(std::memcmp(&point.GetRecord(), &vega, 28), 0) << c.what;
    }
    EXPECT_EQ(names.asked.size(), 4u);
}

TEST(AsterismPointTest, NamesLegacyLayoutTrimmingAndTheLookUp)
{
    UseResources();
    FakeStarNames names;
    LStr255 field("   Sirius  ");
    TAsterismPoint sirius;
    sirius.ParseText(field);
    EXPECT_EQ(Text(field), "Sirius"); // trimmed in the caller's text too
    EXPECT_TRUE(sirius.HasStar());
    EXPECT_FALSE(Parse("Barnard's Star").HasStar());
    const TAsterismPoint legacy = Parse("RA=6.75 Dec=-16.7 Mag=-1.4 Sirius");
    EXPECT_EQ(legacy.GetName(), "Sirius");
    EXPECT_TRUE(legacy.HasStar());
    const TAsterismPoint noBlank = Parse("HTS:" + Hex(Record(10, 10)));
    EXPECT_TRUE(noBlank.HasStar());
    EXPECT_EQ(noBlank.GetName(), "HTS:" + Hex(Record(10, 10)));
    EXPECT_FALSE(Parse("").HasStar());
    EXPECT_EQ(names.asked, (std::vector<std::string>{"Sirius", "Barnard's Star", "Sirius", ""}));
    // Without the hook a name finds nothing.
    SetStarNameLookup(nullptr);
    EXPECT_FALSE(Parse("Sirius").HasStar());
}

TEST(AsterismPointTest, DirectionWithProperMotionAndFromAfar)
{
    UseResources();
    const TAsterismPoint point = Parse("HTS:" + Hex(Record(90.0, 0.0, 10000, 0)) + " Fast");
    AsterismFrame frame;
    TCartesian still, moved, afar;
    ASSERT_TRUE(point.GetDirection(frame, still));
    EXPECT_NEAR(still.y, 1.0, 1e-9);
    frame.properMotion = true;
    frame.centuries = 10.0;
    ASSERT_TRUE(point.GetDirection(frame, moved));
    EXPECT_GT(std::acos(std::min(1.0, still.Dot(moved))), 1e-3); // 4"/yr over a thousand years
    frame.observer = TCartesian(0.0, 0.0, 5.0);
    frame.observerDistance = 5.0;
    ASSERT_TRUE(point.GetDirection(frame, afar));
    EXPECT_TRUE(std::isfinite(afar.x) && std::isfinite(afar.y) && std::isfinite(afar.z));
    TCartesian untouched(7, 7, 7);
    EXPECT_FALSE(TAsterismPoint().GetDirection(frame, untouched));
    EXPECT_EQ(untouched.x, 7);
}

TEST(AsterismTest, RecordKeysLinesCentreAndExtent)
{
    UseResources();
    const HTStarRecord a = Record(0, 0), b = Record(0, 80), c = Record(10, 0);
    TValueList list = List({{"1Name", "One"},
                            {"1Line1", Line(a, b)},
                            {"1Line2", Line(a, c)},
                            {"1Line4", Line(b, c)},
                            {"1Constellation", "356"},
                            {"1Extent", "2"},
                            {"2Name", "Two"},
                            {"2SecondName", "Second"},
                            {"2Line1", Line(Record(0, -5), Record(10, -5))},
                            {"2Line2", ""},
                            {"2Line3", Line(a, b)},
                            {"2Constellation", "-1"},
                            {"2CentreLongitude", "0"},
                            {"2CentreLatitude", "90"},
                            {"2Extent", "-3"},
                            {"3Name", "Three"},
                            {"3CentreLongitude", "5"},
                            {"3Line1", Line(a, b)}});
    TAsterism one, two, three, empty;
    one.ReadFromValueList(&list, 1);
    two.ReadFromValueList(&list, 2);
    three.ReadFromValueList(&list, 3);
    empty.ReadFromValueList(nullptr, 1);
    LStr255 text;
    EXPECT_EQ(one.GetLines().size(), 2u); // line 4 is behind the gap
    EXPECT_EQ(one.GetConstellationNumber(), 100);
    EXPECT_DOUBLE_EQ(one.GetExtent(), 2.0 * M_PI / 180.0);
    one.GetSecondName(text);
    EXPECT_EQ(Text(text), "One");
    EXPECT_EQ(one.GetFirstColour(), (RGBColor{0x0444, 0x4444, 0x8888}));
    EXPECT_EQ(two.GetLines().size(), 1u); // an empty line 2 ends the lines
    EXPECT_EQ(two.GetConstellationNumber(), 255);
    EXPECT_NEAR(two.GetCentre().z, 1.0, 1e-12);
    // A negative stored extent is computed; stars 90 degrees from the centre do not count.
    EXPECT_EQ(two.GetExtent(), 0.0);
    two.GetDisplaySecondName(text);
    EXPECT_EQ(Text(text), "Second");
    // Only the longitude: the centre comes from the stars, and the extent is not capped.
    EXPECT_NEAR(three.GetCentre().z, std::sin(40 * M_PI / 180), 1e-6);
    EXPECT_NEAR(three.GetExtent() * 180 / M_PI, 40.0, 1e-4);
    EXPECT_TRUE(empty.GetLines().empty());
    EXPECT_EQ(empty.GetCentre().z, 1.0);
    EXPECT_EQ(empty.GetExtent(), 0.0);
    // Stars 80 degrees apart: the extent passes 51.76 degrees.
    TAsterism wide;
    TValueList wideList =
        List({{"1Name", "Wide"}, {"1Line1", Line(Record(0, -40), Record(0, 40))}});
    wide.ReadFromValueList(&wideList, 1);
    EXPECT_NEAR(wide.GetExtent() * 180 / M_PI, 40.0, 1e-4);
    wide.GetDisplayName(text);
    EXPECT_EQ(Text(text), "Wide"); // no data item: the stored name
}

TEST(AsterismGroupTest, RecordsUpToTheFirstGapAndTheGroupKeys)
{
    UseResources();
    const HTStarRecord a = Record(0, 0), b = Record(0, 10);
    TValueList list = List({{"SetName", "Mine"},
                            {"Searchable", "yes"},
                            {"1Name", "One"},
                            {"1Line1", Line(a, b)},
                            {"2Name", "Two"},
                            {"2Line1", "0, nobody, nothing"},
                            {"3Name", "One"},
                            {"3Line1", Line(b, a)},
                            {"3Constellation", "59"},
                            {"5Name", "Five"},
                            {"5Line1", Line(a, b)}});
    TAsterismGroup group;
    group.ReadFromValueList(&list);
    EXPECT_EQ(group.GetName(), "Mine");
    EXPECT_EQ(group.GetDisplayName(), "Mine");
    EXPECT_FALSE(group.IsSearchable());         // only "Yes" switches it on
    ASSERT_EQ(group.GetAsterisms().size(), 2u); // record 2 has no star, record 5 is behind the gap
    EXPECT_EQ(group.FindAsterismByName(LStr255("One")), group.GetAsterisms()[0].get());
    EXPECT_EQ(group.FindAsterismByName(LStr255("one")), nullptr);
    EXPECT_EQ(group.FindAsterismByName(LStr255("")), nullptr);
    EXPECT_EQ(group.FindAsterismByConstellation(59), group.GetAsterisms()[1].get());
    EXPECT_EQ(group.FindAsterismByConstellation(100), group.GetAsterisms()[0].get());

    TValueList plain = List({{"1Name", ""}, {"2Name", "Two"}, {"2Line1", Line(a, b)}});
    TAsterismGroup unnamed;
    unnamed.ReadFromValueList(&plain);
    EXPECT_TRUE(unnamed.IsSearchable());
    EXPECT_TRUE(unnamed.GetName().empty());
    EXPECT_TRUE(unnamed.GetAsterisms().empty()); // an empty name ends the records at once
    unnamed.ReadFromValueList(nullptr);
}
