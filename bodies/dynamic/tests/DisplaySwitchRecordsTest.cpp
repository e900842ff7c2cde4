// The settings and stream forms of a body's display switches, round trips and bad records.

#include "bodies/dynamic/DisplaySwitchRecords.h"

#include "foundation/streams/LHandleStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr OSType kPlanetCode = FourCC("sPxx");

LStr255 Text(const char* text)
{
    LStr255 s;
    s.AssignCString(text);
    return s;
}

std::string Std(const LString& s)
{
    return std::string(s.Chars(), s.Length());
}

TEST(DisplaySwitchRecordsTest, OrbitEntriesRoundTripAndNameTheirCode)
{
    LStr255 value;
    FormatOrbitEntry(true, false, false, kPlanetCode, value);
    EXPECT_EQ(Std(value), "Yes, No, No, sPxx");
    const SOrbitEntry entry = ParseOrbitEntry(value, kPlanetCode);
    EXPECT_TRUE(entry.apply);
    EXPECT_TRUE(entry.orbit);
    EXPECT_FALSE(entry.skyPath);
    EXPECT_FALSE(entry.horizonPath);
    EXPECT_EQ(entry.children, EChildOrbits::none);
}

TEST(DisplaySwitchRecordsTest, OrbitEntriesAreCountedAndCompared)
{
    const struct {
        const char* value;
        bool apply;
        bool orbit, sky, horizon;
        EChildOrbits children;
    } cases[] = {
        {"Yes, Yes", false, false, false, false, EChildOrbits::none},
        {"", false, false, false, false, EChildOrbits::none},
        {"No, Yes, No", true, false, true, false, EChildOrbits::none},
        {"yes, YES, Yes", true, false, false, true, EChildOrbits::none}, // exact "Yes" only
        {"Yes, Yes, Yes, sCxx", false, false, false, false, EChildOrbits::none},
        {"Yes, No, No, sPxx, allComets", true, true, false, false, EChildOrbits::comets},
        {"No, No, No, sPxx, allSatellites", true, false, false, false, EChildOrbits::satellites},
        {"No, No, No, sPxx, allAsteroids", true, false, false, false, EChildOrbits::asteroids},
        {"No, No, No, sPxx, everything", true, false, false, false, EChildOrbits::none},
        {"Yes, No, No, sCxx, allComets", false, false, false, false, EChildOrbits::none},
        {",,,,,,,,,,,,,,,,,,,,,,,,,,,,", false, false, false, false, EChildOrbits::none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const SOrbitEntry entry = ParseOrbitEntry(Text(c.value), kPlanetCode);
        EXPECT_EQ(entry.apply, c.apply);
        EXPECT_EQ(entry.orbit, c.orbit);
        EXPECT_EQ(entry.skyPath, c.sky);
        EXPECT_EQ(entry.horizonPath, c.horizon);
        EXPECT_EQ(entry.children, c.children);
    }
}

TEST(DisplaySwitchRecordsTest, DiameterEntriesAreFiniteAndClamped)
{
    LStr255 value;
    FormatDiameterEntry(Text("Mars"), 20.0, value);
    LStr255 name;
    double diameter = 0.0;
    ASSERT_TRUE(ParseDiameterEntry(value, name, diameter));
    EXPECT_EQ(Std(name), "Mars");
    EXPECT_DOUBLE_EQ(diameter, 20.0);

    const struct {
        const char* value;
        bool ok;
        const char* name;
        double diameter;
    } cases[] = {
        {"C/2020 F3, (NEOWISE), 12.5", true, "C/2020 F3, (NEOWISE)", 12.5},
        {"Jupiter, 1e6", true, "Jupiter", 200.0},
        {"Jupiter, -1e6", true, "Jupiter", -100.0},
        {"Jupiter, nan", false, "", 0.0},
        {"Jupiter, inf", false, "", 0.0},
        {"Jupiter, 1e999", false, "", 0.0},
        {"Jupiter, ", false, "", 0.0},
        {", 12", false, "", 0.0},
        {"Jupiter 12", false, "", 0.0},
        {"Jupiter, twelve", false, "", 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        LStr255 parsedName = Text("untouched");
        double parsed = -5.0;
        EXPECT_EQ(ParseDiameterEntry(Text(c.value), parsedName, parsed), c.ok);
        if (c.ok) {
            EXPECT_EQ(Std(parsedName), c.name);
            EXPECT_DOUBLE_EQ(parsed, c.diameter);
        } else {
            EXPECT_EQ(Std(parsedName), "untouched");
            EXPECT_DOUBLE_EQ(parsed, -5.0);
        }
    }
}

TEST(DisplaySwitchRecordsTest, StreamRecordsRoundTripAndStopAtTheEnd)
{
    LHandleStream stream;
    WriteOrbitFlagsRecord(stream, {17, true, false, true});
    WriteOrbitFlagsRecord(stream, {5, false, true, false});
    WriteListEnd(stream);
    WriteDiameterRecord(stream, 6, 20.0);
    WriteDiameterRecord(stream, 9, 1e9);
    WriteDiameterRecord(stream, 28, std::numeric_limits<double>::quiet_NaN());
    WriteListEnd(stream);
    stream.WriteSInt32(12345); // whatever the situation writes next
    EXPECT_EQ(stream.GetLength(), 2 * 7 + 4 + 3 * 12 + 4 + 4);

    stream.SetMarker(0, streamFrom_Start);
    SStreamedOrbitFlags flags;
    ASSERT_TRUE(ReadOrbitFlagsRecord(stream, flags));
    EXPECT_EQ(flags.identifier, 17);
    EXPECT_TRUE(flags.orbit && !flags.skyPath && flags.horizonPath);
    ASSERT_TRUE(ReadOrbitFlagsRecord(stream, flags));
    EXPECT_EQ(flags.identifier, 5);
    EXPECT_TRUE(!flags.orbit && flags.skyPath && !flags.horizonPath);
    EXPECT_FALSE(ReadOrbitFlagsRecord(stream, flags));

    const struct {
        int32_t identifier;
        bool usable;
        double diameter;
    } expected[] = {{6, true, 20.0}, {9, true, 200.0}, {28, false, 0.0}};
    for (const auto& e : expected) {
        int32_t identifier = 0;
        double diameter = 0.0;
        bool usable = false;
        ASSERT_TRUE(ReadDiameterRecord(stream, identifier, diameter, usable));
        EXPECT_EQ(identifier, e.identifier);
        EXPECT_EQ(usable, e.usable);
        if (e.usable) {
            EXPECT_DOUBLE_EQ(diameter, e.diameter);
        }
    }
    int32_t identifier = 0;
    double diameter = 0.0;
    bool usable = false;
    EXPECT_FALSE(ReadDiameterRecord(stream, identifier, diameter, usable));
    EXPECT_EQ(stream.ReadSInt32(), 12345);
}

TEST(DisplaySwitchRecordsTest, ACutStreamEndsTheListWithoutReadingPastIt)
{
    for (int32_t keep = 0; keep < 7; ++keep) {
        LHandleStream stream;
        WriteOrbitFlagsRecord(stream, {17, true, true, true});
        stream.SetLength(keep);
        stream.SetMarker(0, streamFrom_Start);
        SStreamedOrbitFlags flags;
        EXPECT_FALSE(ReadOrbitFlagsRecord(stream, flags)) << keep;
        EXPECT_TRUE(stream.AtEnd());
    }
    LHandleStream stream;
    WriteDiameterRecord(stream, 6, 20.0);
    stream.SetLength(9);
    stream.SetMarker(0, streamFrom_Start);
    int32_t identifier = 0;
    double diameter = 0.0;
    bool usable = false;
    EXPECT_FALSE(ReadDiameterRecord(stream, identifier, diameter, usable));
    EXPECT_TRUE(stream.AtEnd());
}

} // namespace
