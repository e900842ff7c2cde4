// The observer's information rows and its lines of the on-screen information block: the planet
// location's rows by edition, their values, the place, date and sidereal lines by switch, and
// the fixed point's position line and control-zone box.

#include "astro/location/tests/LocationTestSupport.h"

#include "astro/DateTexts.h"
#include "astro/InfoTextTarget.h"
#include "astro/location/TInfoAtom.h"
#include "astro/location/TStationaryLocation.h"
#include "foundation/text/AngleFormat.h"
#include "foundation/text/DistanceFormat.h"
#include "math/TPolar.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace location_test;

namespace {

constexpr double kDegree = 0.017453292519943295;

std::string Text(const LString& text) { return std::string(text.Chars(), text.Length()); }

// An information block that records the lines written into it.
class RecordingTarget : public TInfoTextTarget
{
public:
    RecordingTarget()
    {
        for (int i = 1; i <= 6; ++i)
            mTexts[i] = LStr255(10036, int16_t(i));
    }
    const LString& GetDatePattern() const override { return mEmpty; }
    const LString& GetJulianDatePattern() const override { return mEmpty; }
    const LString& GetLineText(int number) const override
    {
        return number >= 1 && number <= 6 ? mTexts[number] : mEmpty;
    }
    bool ShowsInfoLine(InfoLine line) const override { return mOn[int(line)]; }
    void DrawInfoLine(const LString& line) override { mLines.push_back(Text(line)); }

    LStr255 mTexts[7];
    bool mOn[4] = {false, false, false, false};
    std::vector<std::string> mLines;
    LStr255 mEmpty;
};

using Line = TInfoTextTarget::InfoLine;

class LocationInfo : public LocationWorld
{
protected:
    void SetUp() override
    {
        LocationWorld::SetUp();
        mSituation.mTime.SetJulianDateAndNotify(2460705.375, false); // 2025-01-29 21:00 UT
    }
    TPlanetLocation* Located(int32_t body)
    {
        auto* location = new TPlanetLocation(body);
        mSituation.SetLocation(location);
        location->SetLatitude(-33.5 * kDegree, true, false);
        location->SetLongitude(-70.25 * kDegree, false, true, false);
        return location;
    }
    static std::string ValueOf(TPlanetLocation& location, int16_t code)
    {
        LStr255 text;
        location.GetInfoText(code, text);
        return Text(text);
    }
};

} // namespace

TEST_F(LocationInfo, RowsByEdition)
{
    const struct
    {
        bool advanced;
        std::vector<int32_t> built;
    } cases[] = {
        {false, {7000, 6705, 7001, 7002, 6500}},
        {true, {7000, 7100, 7110, 7120, 7200, 7210, 7220, 6705, 7001, 7002, 6500, 6765}},
    };
    TPlanetLocation* location = Located(kEarthID);
    for (const auto& c : cases) {
        mEdition.mAdvanced = c.advanced;
        TArray<TInfoAtom*> rows;
        location->BuildInfoAtoms(&mSituation, rows);
        std::vector<int32_t> codes;
        for (int32_t i = 1; i <= rows.GetCount(); ++i) {
            codes.push_back(rows[i]->GetCode());
            LStr255 label;
            rows[i]->GetLabel(label);
            EXPECT_GT(label.Length(), 0) << rows[i]->GetCode();
            const int32_t code = rows[i]->GetCode();
            const int32_t group = code == 6500 ? 7 : (code == 6705 || code == 6765) ? 8 : 9;
            EXPECT_EQ(rows[i]->GetGroup(), group) << code;
            EXPECT_EQ(rows[i]->IsLive(), code != 6500) << code;
        }
        EXPECT_EQ(codes, c.built);
        LStr255 conditions;
        rows[rows.GetCount() - (c.advanced ? 1 : 0)]->GetValueText(conditions);
        EXPECT_EQ(conditions, LStr255(10036, 41));
        for (int32_t i = 1; i <= rows.GetCount(); ++i)
            delete rows[i];
    }
    // Codes the location does not know add nothing and leave the text alone.
    TArray<TInfoAtom*> rows;
    location->NewInfoAtom(6999, &mSituation, rows);
    EXPECT_EQ(rows.GetCount(), 0);
    EXPECT_EQ(ValueOf(*location, 6999), "");
    LStr255 kept("kept");
    location->GetInfoText(6999, kept);
    EXPECT_EQ(Text(kept), "kept");
}

TEST_F(LocationInfo, RowValues)
{
    TPlanetLocation* earth = Located(kEarthID);
    LStr255 expected;
    FormatLatitude(-33.5 * kDegree, expected, true, 3);
    EXPECT_EQ(ValueOf(*earth, 7001), Text(expected));
    EXPECT_NE(ValueOf(*earth, 7001).find(Text(LStr255(10083, 18))), std::string::npos);
    FormatLongitude(-70.25 * kDegree, expected, true, 3);
    EXPECT_EQ(ValueOf(*earth, 7002), Text(expected));
    EXPECT_NE(ValueOf(*earth, 7002).find(Text(LStr255(10083, 15))), std::string::npos);

    // Local time: the user's clock on the Earth, the 24-hour clock on another body.
    SDateRec date{};
    earth->GetLocalDate(date);
    FormatDateAndTime(date, expected, true, kClockFormDisplay);
    EXPECT_EQ(ValueOf(*earth, 6705), Text(expected));
    TPlanetLocation* moon = Located(5);
    moon->GetLocalDate(date);
    FormatDateAndTime(date, expected, true, kClockForm24Hour);
    EXPECT_EQ(ValueOf(*moon, 6705), Text(expected));

    // Sidereal time: the body's turn at the light-time epoch plus the longitude.
    const double angle = NormalizeAngle(mMoonBody.RotationAngle(moon->GetLightTimeEpoch()) -
                                        70.25 * kDegree);
    FormatHoursMinutesSeconds(angle, expected, false);
    EXPECT_EQ(ValueOf(*moon, 6765), Text(expected));
    TPlanetLocation loose(kEarthID);
    EXPECT_EQ(ValueOf(loose, 6765), "");
}

TEST_F(LocationInfo, PlaceLinesByTheirSwitches)
{
    TPlanetLocation* location = Located(kEarthID);
    location->SetName(LStr255("Camp"));
    LStr255 longitude, latitude;
    FormatDegreesMinutesSeconds(-70.25 * kDegree, longitude, false);
    FormatDegreesMinutesSeconds(-33.5 * kDegree, latitude, false);
    const std::string coordinates =
        "Latitude " + Text(longitude) + ", longitude " + Text(latitude);
    LStr255 hundred;
    FormatDistance(100.0, 3, hundred, 1);
    const struct
    {
        double elevation;
        bool elevationOption;
        const char* placeTemplate; // template 2
        std::vector<std::string> lines;
    } cases[] = {
        {100.0, true, nullptr, {"Camp, " + Text(hundred) + " above sea level" + coordinates}},
        {99.9, true, nullptr, {"Camp" + coordinates}},
        {5000.0, false, nullptr, {"Camp" + coordinates}},
        {100.0, false, "@1 at @2, @1", {"Camp at " + Text(hundred) + ", @1" + coordinates}},
    };
    for (const auto& c : cases) {
        RecordingTarget target;
        target.mTexts[3] = LStr255("Latitude @1, longitude @2");
        if (c.placeTemplate != nullptr)
            target.mTexts[2] = LStr255(c.placeTemplate);
        target.mOn[int(Line::Location)] = true;
        target.mOn[int(Line::Elevation)] = c.elevationOption;
        location->StoreElevation(c.elevation, false);
        location->WriteInfoLines(target);
        EXPECT_EQ(target.mLines, c.lines) << c.elevation;
    }
}

TEST_F(LocationInfo, DateAndSiderealLines)
{
    TPlanetLocation* location = Located(5);
    RecordingTarget target;
    location->WriteInfoLines(target);
    EXPECT_TRUE(target.mLines.empty());

    target.mOn[int(Line::LocalTime)] = true;
    target.mTexts[4] = LStr255("YYYY-MM-DD hh:mm pp");
    location->WriteInfoLines(target);
    SDateRec date{};
    location->GetLocalDate(date);
    LStr255 expected;
    FormatDateWithPattern(date, target.mTexts[4], expected, kClockForm24Hour);
    ASSERT_EQ(target.mLines.size(), 1u);
    EXPECT_EQ(target.mLines[0], Text(expected));
    EXPECT_NE(target.mLines[0].find(Text(LStr255(10021, 3))), std::string::npos);

    // The sidereal line reads the situation's time without the light-time correction.
    target.mLines.clear();
    target.mOn[int(Line::LocalTime)] = false;
    target.mOn[int(Line::SiderealTime)] = true;
    target.mTexts[5] = LStr255("LST @1");
    location->WriteInfoLines(target);
    const double angle =
        NormalizeAngle(mMoonBody.RotationAngle(mSituation.mTime.GetCenturiesTT()) -
                       70.25 * kDegree);
    FormatHoursMinutesSeconds(angle, expected, false);
    ASSERT_EQ(target.mLines.size(), 1u);
    EXPECT_EQ(target.mLines[0], "LST " + Text(expected));
    // Without a body the line is drawn with its marker.
    TPlanetLocation loose(5);
    target.mLines.clear();
    loose.WriteInfoLines(target);
    EXPECT_EQ(target.mLines, std::vector<std::string>{"LST @1"});
}

TEST_F(LocationInfo, FixedPointPositionLine)
{
    TStationaryLocation point;
    point.SetPosition(kFrameEcliptic, TCartesian(1.0, 0.0, 0.0));
    RecordingTarget target;
    target.mTexts[6] = LStr255("@x|@y|@r|@t|@p|@x");
    point.WriteInfoLines(target);
    EXPECT_TRUE(target.mLines.empty()); // the place lines are off
    target.mOn[int(Line::Location)] = true;
    point.WriteInfoLines(target);
    LStr255 au, zero;
    FormatDistance(149597870660.0, 5, au, 1);
    FormatDistance(0.0, 5, zero, 1);
    ASSERT_EQ(target.mLines.size(), 1u);
    const std::string line = target.mLines[0];
    EXPECT_EQ(line.substr(0, au.Length() + 1), Text(au) + "|");
    EXPECT_NE(line.find("|" + Text(zero) + "|" + Text(au) + "|"), std::string::npos) << line;
    EXPECT_EQ(line.substr(line.size() - 3), "|@x"); // only the first of each marker
    target.mLines.clear();
    target.mTexts[6] = LStr255("no markers");
    point.WriteInfoLines(target);
    EXPECT_EQ(target.mLines, std::vector<std::string>{"no markers"});
}

TEST(ControlZone, TheBoxAtTheCentreOfTheFrame)
{
    Rect box{};
    const Point centre = TStationaryLocation::GetControlZoneBox(Rect{0, 0, 481, 641}, box);
    EXPECT_EQ(centre.v, 240);
    EXPECT_EQ(centre.h, 320);
    EXPECT_EQ(box.top, 140);
    EXPECT_EQ(box.left, 200);
    EXPECT_EQ(box.bottom, 340);
    EXPECT_EQ(box.right, 440);
}
