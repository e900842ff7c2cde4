// The planet location's words for itself: the nearest-place templates and their tokens, the
// nearest-place cache, the body-and-parent frame and offset, and the one-line description.

#include "astro/location/tests/LocationTestSupport.h"

#include "astro/location/NearestPlaceTexts.h"
#include "foundation/text/AngleFormat.h"
#include "foundation/text/DistanceFormat.h"
#include "math/TPolar.h"

#include <cmath>
#include <limits>
#include <string>

using namespace location_test;

namespace {

constexpr double kDegree = 0.017453292519943295;
constexpr double kEarthRadiusKm = 6378.14;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

std::string Text(const LString& text) { return std::string(text.Chars(), text.Length()); }
std::string Item(int16_t item) { return Text(LStr255(kPlaceTemplates, item)); }

class PlanetLocationNames : public LocationWorld
{
protected:
    void SetUp() override
    {
        LocationWorld::SetUp();
        TPlanetLocation::sNearestPlaceCallCount = 1;
    }
    // An Earth location held by the situation, at a latitude and longitude (degrees) and an
    // elevation.
    TPlanetLocation* EarthAt(double latitude, double longitude, double elevation)
    {
        TPlanetLocation* location = HeldEarthLocation();
        location->SetLatitude(latitude * kDegree, true, false);
        location->SetLongitude(longitude * kDegree, false, true, false);
        location->StoreElevation(elevation, false);
        return location;
    }
    // A single listed place on the equator at longitude 0.
    void OnePlace() { mEarth.mPlaces = {{"Here", "Land", 0.0, 0.0, 0.0}}; }
    static double LongitudeForKm(double km) { return km / kEarthRadiusKm / kDegree; }
    std::string NameOf(TPlanetLocation& location)
    {
        LStr255 name;
        location.GetName(name, true);
        return Text(name);
    }
};

} // namespace

TEST_F(PlanetLocationNames, DistanceBandsPickTheTemplate)
{
    const struct
    {
        double km;
        int16_t item;
    } cases[] = {{0.0, 1}, {10.0, 1}, {10.0001, 2}, {50.0, 2}, {50.0001, 3}, {kNaN, 1}, {1e6, 3}};
    for (const auto& c : cases) {
        LStr255 first, second;
        ChooseNearestPlaceTemplate(c.km, first, true);
        ChooseNearestPlaceTemplate(c.km, second, false);
        EXPECT_EQ(Text(first), Item(c.item)) << c.km;
        EXPECT_EQ(Text(second), Item(int16_t(c.item + 3))) << c.km;
    }
}

TEST_F(PlanetLocationNames, TemplateTokensAreReplacedOnceEachInOrder)
{
    const struct
    {
        const char* city;
        const char* placeTemplate;
        double km;
        double degrees;
        const char* expected;
    } cases[] = {
        {"Rome", "no tokens at all", 3.0, 0.0, "no tokens at all"},
        {"Rome", "", 3.0, 0.0, ""},
        {"Rome", "<city> and <city>", 3.0, 0.0, "Rome and <city>"},
        {"Rome", "<distance> km", 12.6, 0.0, "13 km"},
        {"Rome", "<distance> km", 0.4, 0.0, "0 km"},
        {"Rome", "<direction>/<directionShort>", 1.0, 0.0, "North/<directionShort>"},
        {"Rome", "<directionShort>", 1.0, 20.0, "N"},
        {"Rome", "<directionShort>", 1.0, 350.0, "N"},
        {"Rome", "<directionShort>", 1.0, -10.0, "N"},
        {"Rome", "<directionShort>", 1.0, 360.0, "N"},
        {"Rome", "<directionShort>", 1.0, 25.0, "NE"},
        {"Rome", "<directionShort>", 1.0, 60.0, "NE"},
        {"Rome", "<direction>", 1.0, 180.0, "South"},
        // A name holding a later token is searched by that token's step.
        {"<country>", "<city>!", 1.0, 0.0, "Italy!"},
        {"Rome", "<city>, <country>, <distance> km <direction>", 30.2, 90.0,
         "Rome, Italy, 30 km East"},
    };
    for (const auto& c : cases) {
        LStr255 text("left over");
        FillNearestPlaceTemplate(LStr255(c.city), LStr255("Italy"), c.km, c.degrees * kDegree,
                                 LStr255(c.placeTemplate), text);
        EXPECT_EQ(Text(text), c.expected) << c.placeTemplate;
    }
    // A replacement that would pass 255 characters is cut there.
    LStr255 text;
    const std::string longName(253, 'x');
    FillNearestPlaceTemplate(LStr255(longName.c_str()), LStr255("Italy"), 1.0, 0.0,
                             LStr255("ab<city>cd"), text);
    EXPECT_EQ(text.Length(), 255);
    EXPECT_EQ(Text(text).substr(253), "cd"); // the value is cut, the text after it stays
}

TEST_F(PlanetLocationNames, SurfaceDistanceAlongTheSphere)
{
    const double radius = kEarthRadiusMetres / kMetresPerAU;
    EXPECT_DOUBLE_EQ(SurfaceDistance(TCartesian(1, 0, 0), TCartesian(2, 0, 0), radius), 0.0);
    EXPECT_NEAR(SurfaceDistance(TCartesian(1, 0, 0), TCartesian(-1, 0, 0), radius), 20037.5, 0.1);
}

TEST_F(PlanetLocationNames, WithoutTheCacheEveryCallSearches)
{
    OnePlace();
    TPlanetLocation* location = EarthAt(0.0, LongitudeForKm(3.0), 3.0);
    LStr255 city, country;
    double km = 0.0, direction = 0.0, elevation = 0.0;
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(location->FindNearestPlace(city, country, km, direction, elevation, false));
    EXPECT_EQ(mEarth.mSearches, 5);
    EXPECT_EQ(Text(city), "Here");
    EXPECT_EQ(Text(country), "Land");
    EXPECT_NEAR(km, 3.0, 1e-6);
    EXPECT_NEAR(direction, 90.0 * kDegree, 1e-9); // east of the place
}

TEST_F(PlanetLocationNames, WithTheCacheEveryFortiethCallSearchesAgain)
{
    OnePlace();
    TPlanetLocation* location = EarthAt(0.0, LongitudeForKm(3.0), 3.0);
    LStr255 city, country;
    double km = 0.0, direction = 0.0, elevation = 0.0;
    // Calls 2 to 81: the first fills the cache, calls 40 and 80 search again.
    for (int i = 0; i < 80; ++i)
        location->FindNearestPlace(city, country, km, direction, elevation, true);
    EXPECT_EQ(mEarth.mSearches, 3);
    // The count wraps as an unsigned number and keeps counting multiples of 40.
    TPlanetLocation::sNearestPlaceCallCount = 0xFFFFFFFFu;
    location->FindNearestPlace(city, country, km, direction, elevation, true); // wraps to 0
    EXPECT_EQ(mEarth.mSearches, 4);
    EXPECT_EQ(TPlanetLocation::sNearestPlaceCallCount, 0u);
}

TEST_F(PlanetLocationNames, AChangedSituationRechecksTheDistanceBeforeSearching)
{
    const struct
    {
        double foundKm;
        double movedKm;
        bool searches;
    } cases[] = {{100.0, 105.0, false}, {300.0, 329.0, false}, {300.0, 331.0, true},
                 {100.0, 121.0, true}};
    for (const auto& c : cases) {
        OnePlace();
        mEarth.mSearches = 0;
        TPlanetLocation::sNearestPlaceCallCount = 1;
        TPlanetLocation* location = EarthAt(0.0, LongitudeForKm(c.foundKm), 3.0);
        LStr255 city, country;
        double km = 0.0, direction = 0.0, elevation = 0.0;
        ASSERT_TRUE(location->FindNearestPlace(city, country, km, direction, elevation, true));
        ASSERT_EQ(mEarth.mSearches, 1);
        location->SetLongitude(LongitudeForKm(c.movedKm) * kDegree, false, true, false);
        location->StoreElevation(700.0, false);
        ++mSituation.mChangeCounter;
        ASSERT_TRUE(location->FindNearestPlace(city, country, km, direction, elevation, true));
        EXPECT_EQ(mEarth.mSearches, c.searches ? 2 : 1) << c.foundKm << " to " << c.movedKm;
        EXPECT_NEAR(km, c.movedKm, 1e-6);
        // The elevation is the one of the last full search.
        EXPECT_DOUBLE_EQ(elevation, c.searches ? 700.0 : 3.0);
    }
}

TEST_F(PlanetLocationNames, NoPlaceToFind)
{
    LStr255 city("old"), country("old");
    double km = 5.0, direction = 0.0, elevation = 0.0;
    // No features at all.
    TPlanetLocation* location = EarthAt(10.0, 10.0, 3.0);
    EXPECT_FALSE(location->FindNearestPlace(city, country, km, direction, elevation, false));
    EXPECT_EQ(city.Length(), 0);
    EXPECT_EQ(km, 0.0);
    // Every feature on the far side.
    mEarth.mPlaces = {{"Antipode", "Sea", -10.0, -170.0, 0.0}};
    EXPECT_FALSE(location->FindNearestPlace(city, country, km, direction, elevation, false));
    // A location without a situation still answers; it re-checks the distance at every call.
    TPlanetLocation loose(kEarthID);
    mEarth.mPlaces = {{"Origin", "Zero", 0.0, 0.0, 0.0}};
    EXPECT_TRUE(loose.FindNearestPlace(city, country, km, direction, elevation, true));
    loose.SetLongitude(LongitudeForKm(15.0) * kDegree, false, false, false);
    EXPECT_TRUE(loose.FindNearestPlace(city, country, km, direction, elevation, true));
    EXPECT_NEAR(km, 15.0, 1e-6);
    EXPECT_EQ(mEarth.mSearches, 3);
}

TEST_F(PlanetLocationNames, ASmallBodyIsNamedByThePlaceBeneathItOnItsParent)
{
    OnePlace();
    mTiny.mParent = &mEarth;
    FakeBody tinyBody(mTiny, &mEarthBody);
    tinyBody.mPointOnParent = TPolar(LongitudeForKm(20.0) * kDegree, 0.0, 1.0);
    tinyBody.mAltitudeOverParent = 400000.0;
    mSituation.mBodies.push_back(&tinyBody);
    auto* location = new TPlanetLocation(50);
    mSituation.SetLocation(location);
    LStr255 city, country;
    double km = 0.0, direction = 0.0, elevation = 0.0;
    ASSERT_TRUE(location->FindNearestPlace(city, country, km, direction, elevation, false));
    EXPECT_EQ(Text(city), "Here");
    EXPECT_NEAR(km, 20.0, 1e-6);
    EXPECT_DOUBLE_EQ(elevation, 400000.0);
    // A parent of kind 7 is not searched, and neither is a small body without its body.
    mTiny.mParent = &mSun;
    EXPECT_FALSE(location->FindNearestPlace(city, country, km, direction, elevation, false));
    mSituation.SetLocation(nullptr);
    mTiny.mParent = &mEarth;
    TPlanetLocation loose(50);
    EXPECT_FALSE(loose.FindNearestPlace(city, country, km, direction, elevation, false));
}

TEST_F(PlanetLocationNames, NearestPlaceTextOrTheBodysName)
{
    TPlanetLocation* location = EarthAt(0.0, LongitudeForKm(30.0), 3.0);
    LStr255 text("untouched");
    location->GetNearestPlaceText(text, true);
    EXPECT_EQ(Text(text), "Earth");
    OnePlace();
    ++mSituation.mChangeCounter;
    location->GetNearestPlaceText(text, true);
    LStr255 expected;
    FillNearestPlaceTemplate(LStr255("Here"), LStr255("Land"), 30.0, 90.0 * kDegree,
                             LStr255(kPlaceTemplates, 2), expected);
    EXPECT_EQ(Text(text), Text(expected));
    location->GetNearestPlaceText(text, false);
    FillNearestPlaceTemplate(LStr255("Here"), LStr255("Land"), 30.0, 90.0 * kDegree,
                             LStr255(kPlaceTemplates, 5), expected);
    EXPECT_EQ(Text(text), Text(expected));
}

TEST_F(PlanetLocationNames, TheBodyAndParentFrame)
{
    const auto rows = [](const TMatrix& m) {
        TCartesian a, b, c;
        a.SetRotated(m, TCartesian(1, 0, 0));
        b.SetRotated(m, TCartesian(0, 1, 0));
        c.SetRotated(m, TCartesian(0, 0, 1));
        return std::vector<TCartesian>{a, b, c};
    };
    const std::vector<TCartesian> byDefault{{0, 0, 1}, {0, 1, 0}, {1, 0, 0}};
    TMatrix frame;
    TPlanetLocation loose(kEarthID);
    loose.GetBodyParentFrame(frame);
    EXPECT_EQ(rows(frame), byDefault);
    auto* onTheSun = new TPlanetLocation(kSunID);
    mSituation.SetLocation(onTheSun);
    onTheSun->GetBodyParentFrame(frame);
    EXPECT_EQ(rows(frame), byDefault);

    // The fake Earth's pole is z and it lies along x from its parent.
    TPlanetLocation* location = HeldEarthLocation();
    location->GetBodyParentFrame(frame);
    const std::vector<TCartesian> earth{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}};
    const std::vector<TCartesian> got = rows(frame);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(got[i].x, earth[i].x, 1e-12);
        EXPECT_NEAR(got[i].y, earth[i].y, 1e-12);
        EXPECT_NEAR(got[i].z, earth[i].z, 1e-12);
    }
    // A pole along the parent direction, a zero or a non-finite parent vector: the default.
    for (const TCartesian bad : {TCartesian(0, 0, 2), TCartesian(0, 0, 0), TCartesian(kNaN, 0, 0)}) {
        mEarthBody.mFromParent = bad;
        location->GetBodyParentFrame(frame);
        EXPECT_EQ(rows(frame), byDefault);
    }
}

TEST_F(PlanetLocationNames, TheBodyAndParentOffset)
{
    TCartesian offset;
    TPlanetLocation loose(kEarthID);
    loose.GetBodyParentOffset(offset);
    EXPECT_EQ(offset, TCartesian(0, -1, 0));
    loose.SetSurfaceMode(2);
    loose.GetBodyParentOffset(offset);
    EXPECT_EQ(offset, TCartesian(0, 0, 0.001)); // the anchor, even without a situation

    // On the equator at longitude 90 (epoch 0: the body is not turned), the offset points along
    // frame 5's y, which is the frame's third axis.
    TPlanetLocation* location = EarthAt(0.0, 90.0, 0.0);
    location->GetBodyParentOffset(offset);
    // The body has turned by the light time from its centre only.
    const double radius = kEarthRadiusMetres / kMetresPerAU;
    EXPECT_NEAR(offset.x, 0.0, radius * 1e-5);
    EXPECT_NEAR(offset.y, 0.0, radius * 1e-5);
    EXPECT_NEAR(offset.z, radius, radius * 1e-6);

    // Mode 2 keeps the observer in that frame: a parent direction that turns carries it along.
    location->UpdateSurfacePosition(2, nullptr);
    mEarthBody.mFromParent = TCartesian(0, 1, 0);
    location->MarkForUpdate();
    TCartesian surface;
    location->GetSurfaceOffset(surface);
    EXPECT_NEAR(surface.x / surface.Length(), -1.0, 1e-9);
}

TEST_F(PlanetLocationNames, OneLineDescriptionByElevationModeAndPlace)
{
    OnePlace();
    const double near = LongitudeForKm(12.0), far = LongitudeForKm(51.0);
    LStr255 nearText, farText;
    FillNearestPlaceTemplate(LStr255("Here"), LStr255("Land"), 12.0, 90 * kDegree,
                             LStr255(kPlaceTemplates, 5), nearText);
    FillNearestPlaceTemplate(LStr255("Here"), LStr255("Land"), 51.0, 90 * kDegree,
                             LStr255(kPlaceTemplates, 6), farText);
    // A template with its tokens replaced as the description does.
    const auto filled = [](int16_t item, const std::string& location, double elevation) {
        LStr255 text(kPlaceTemplates, item), part;
        ReplaceFirstToken(text, "<location>", LStr255(location.c_str()));
        FormatDistance(elevation, 3, part, 1);
        ReplaceFirstToken(text, "<elevation>", part);
        ReplaceFirstToken(text, "<planet>", LStr255("Earth"));
        return Text(text);
    };
    const std::string nearPlace = "Here, Land";

    TPlanetLocation* location = EarthAt(0.0, near, 3.0);
    const struct
    {
        double longitude;
        double elevation;
        uint8_t mode;
        std::string expected;
    } cases[] = {
        {near, 3.0, 0, Text(nearText)},
        {near, 4.99, 0, Text(nearText)},
        {near, -1e9, 0, filled(9, "", 0.0)}, // the centre of the body
        {near, -1e9, 2, filled(9, "", 0.0)},
        {near, 5.0, 0, filled(12, nearPlace, 5.0)},
        {far, 100.0, 0, filled(11, Text(farText), 100.0)},
        {near, 1000049.0, 0, filled(12, nearPlace, 1000049.0)},
        {near, 1000051.0, 0, filled(14, "", 1000051.0)},
        {far, 20000.0, 1, filled(13, Text(farText), 20000.0)},
        {near, 20000.0, 1, filled(13, nearPlace, 20000.0)},
    };
    for (const auto& c : cases) {
        location->SetSurfaceMode(0);
        location->SetLongitude(c.longitude * kDegree, false, false, false);
        location->StoreElevation(c.elevation, false);
        location->SetSurfaceMode(c.mode);
        ++mSituation.mChangeCounter;
        EXPECT_EQ(NameOf(*location), c.expected) << c.elevation << " m, mode " << int(c.mode);
    }

    // A custom name stands whatever the rest.
    location->SetName(LStr255("My garden"));
    EXPECT_EQ(NameOf(*location), "My garden");
    // Without a place, the body and the coordinates, each token taking the other coordinate.
    location->SetSurfaceMode(0);
    location->SetLatitude(-20.0 * kDegree, false, false);
    location->SetLongitude(30.0 * kDegree, false, false, false);
    mEarth.mPlaces.clear();
    location->StoreElevation(3.0, false);
    ++mSituation.mChangeCounter;
    LStr255 expected(kPlaceTemplates, 10), part;
    ReplaceFirstToken(expected, "<planet>", LStr255("Earth"));
    FormatLongitude(30.0 * kDegree, part, true, 0);
    ReplaceFirstToken(expected, "<latitude>", part);
    FormatLatitude(-20.0 * kDegree, part, true, 0);
    ReplaceFirstToken(expected, "<longitude>", part);
    EXPECT_EQ(NameOf(*location), Text(expected));
    EXPECT_NE(NameOf(*location).find(" S"), std::string::npos);
    EXPECT_NE(NameOf(*location).find(" E"), std::string::npos);
}

TEST_F(PlanetLocationNames, TheHighLimitScalesWithTheRadius)
{
    FakeBody marsBody(mMars, &mSunBody);
    mMars.mRadius = 3189070.0 / kMetresPerAU;
    mSituation.mBodies.push_back(&marsBody);
    auto* location = new TPlanetLocation(6);
    mSituation.SetLocation(location);
    const std::string high = Item(14).substr(Item(14).find(' '), 11);
    location->StoreElevation(500049.0, false);
    EXPECT_EQ(NameOf(*location).find(high), std::string::npos) << NameOf(*location);
    location->StoreElevation(500051.0, false);
    EXPECT_NE(NameOf(*location).find(high), std::string::npos) << NameOf(*location);
}

TEST_F(PlanetLocationNames, HeldInTheBodyAndParentFrameByDirection)
{
    TPlanetLocation* location = HeldEarthLocation();
    const struct
    {
        TCartesian anchor;
        int16_t item;
    } cases[] = {{{0, 0, 0.001}, 18}, {{0, 0, -1}, 19}, {{1, 0, 0}, 16}, {{-1, 0, 0}, 17},
                 {{0, 1, 0}, 20},     {{0, -1, 0}, 21}, {{1, 1, 1}, 15}};
    for (const auto& c : cases) {
        location->SetSurfaceMode(2);
        location->UpdateSurfacePosition(2, &c.anchor);
        location->StoreElevation(20000.0, false);
        LStr255 expected(kPlaceTemplates, c.item), part;
        ReplaceFirstToken(expected, "<planet>", LStr255("Earth"));
        FormatDistance(20000.0, 3, part, 1);
        ReplaceFirstToken(expected, "<elevation>", part);
        FormatLongitude(location->GetLongitude(), part, true, 0);
        ReplaceFirstToken(expected, "<latitude>", part);
        FormatLatitude(location->GetLatitude(), part, true, 0);
        ReplaceFirstToken(expected, "<longitude>", part);
        EXPECT_EQ(NameOf(*location), Text(expected)) << c.item;
    }
}

TEST_F(PlanetLocationNames, BerlinFromTheBuiltEarthList)
{
    mEarth.mPlaces = LoadEarthPlaces();
    ASSERT_GT(mEarth.mPlaces.size(), 20000u);
    TPlanetLocation* location = EarthAt(52.52, 13.40, 3.0);
    EXPECT_EQ(NameOf(*location), "Near Berlin, Germany");
}
