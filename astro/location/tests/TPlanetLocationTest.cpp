// The planet location: construction and copies, binding to the situation's body, equality,
// coordinates and surface modes, the position and frame at the light-time epoch, messages, the
// factories and the elevation rules.

#include "astro/location/tests/LocationTestSupport.h"

#include "math/TPolar.h"

#include <cmath>
#include <limits>

using namespace location_test;

namespace {

using PlanetLocation = LocationWorld;

constexpr double kDegree = 0.017453292519943295;

TPlanetLocation* HomeWithDaylight(bool daylight)
{
    TPlanetLocation home(kEarthID);
    home.SetDaylightSaving(daylight);
    SetDefaultPlanetLocation(&home);
    return GetHomeLocationInPlace();
}

} // namespace

TEST_F(PlanetLocation, NewLocationsTakeTheHomeDaylightFlagOnTheEarthOnly)
{
    HomeWithDaylight(true);
    TPlanetLocation earth(kEarthID), moon(5);
    EXPECT_TRUE(earth.IsDaylightSaving());
    EXPECT_FALSE(moon.IsDaylightSaving());
    EXPECT_EQ(earth.GetKind(), kLocationKindPlanet);
    EXPECT_EQ(earth.GetClassID(), FourCC("PlLo"));
    EXPECT_DOUBLE_EQ(earth.GetElevation(), 3.0);
    EXPECT_EQ(earth.GetDynamicPlanet(), nullptr);
}

TEST_F(PlanetLocation, CopyIsUnboundAndKeepsThePlace)
{
    TPlanetLocation* held = HeldEarthLocation();
    held->SetLatitude(0.5, true, true);
    held->SetLongitude(1.0, false, true, true);
    held->SetElevation(250.0, false);
    held->SetDaylightSaving(true);
    ASSERT_EQ(held->GetDynamicPlanet(), &mEarthBody);

    TLocation* copy = held->Clone();
    auto* planet = dynamic_cast<TPlanetLocation*>(copy);
    ASSERT_NE(planet, nullptr);
    EXPECT_EQ(planet->GetSituation(), nullptr);
    EXPECT_EQ(planet->GetDynamicPlanet(), nullptr);
    EXPECT_EQ(planet->GetBodyID(), kEarthID);
    EXPECT_TRUE(planet->IsEqual(held));
    EXPECT_EQ(planet->GetRetainCount(), 1);
    copy->Release();
}

TEST_F(PlanetLocation, EqualityTests)
{
    struct Case
    {
        const char* what;
        void (*change)(TPlanetLocation&);
        bool equal;
        bool nearlyEqual;
    };
    const Case cases[] = {
        {"time zone only", [](TPlanetLocation& l) { l.SetTimeZoneSeconds(7200); }, true, true},
        {"daylight only", [](TPlanetLocation& l) { l.SetDaylightSaving(true); }, false, true},
        {"elevation 100.00005",
         [](TPlanetLocation& l) { l.StoreElevation(100.00005, false); }, false, true},
        {"elevation 101", [](TPlanetLocation& l) { l.StoreElevation(101.0, false); }, false,
         false},
        {"name only", [](TPlanetLocation& l) { l.SetName(LStr255("Elsewhere")); }, true, true},
        {"surface mode", [](TPlanetLocation& l) { l.SetSurfaceMode(1); }, false, false},
        {"body", [](TPlanetLocation& l) { l.SetBodyID(6); }, false, false},
    };
    for (const Case& c : cases) {
        TPlanetLocation a(kEarthID), b(kEarthID);
        a.StoreElevation(100.0, false);
        b.StoreElevation(100.0, false);
        c.change(b);
        EXPECT_EQ(a.IsEqual(&b), c.equal) << c.what;
        EXPECT_EQ(a.IsNearlyEqual(&b), c.nearlyEqual) << c.what;
    }
    // Longitudes -pi and +pi name the same place.
    TPlanetLocation west(kEarthID), east(kEarthID);
    west.SetLongitude(-nc::kPi, false, false, false);
    east.SetLongitude(nc::kPi - 1e-15, false, false, false);
    EXPECT_TRUE(west.IsEqual(&east));
}

TEST_F(PlanetLocation, LongitudeAndLatitudeSetters)
{
    struct Case
    {
        double longitude;
        double stored;
    };
    const Case cases[] = {{3 * nc::kPi / 2, -nc::kPi / 2}, {nc::kPi, -nc::kPi}, {0.25, 0.25}};
    for (const Case& c : cases) {
        TPlanetLocation location(kEarthID);
        location.SetLongitude(c.longitude, false, true, false);
        EXPECT_NEAR(location.GetLongitude(), c.stored, 1e-15) << c.longitude;
    }

    TPlanetLocation location(kEarthID);
    location.SetName(LStr255("Named"));
    location.SetLongitude(0.25, false, false, false);
    MessageLog log;
    location.AddListener(&log);
    location.SetLongitude(0.25 + nc::kTwoPi, true, true, true); // the same after reduction
    EXPECT_TRUE(log.mCodes.empty());
    EXPECT_EQ(location.GetCustomName(), LStr255("Named"));

    location.SetLatitude(2.0, false, false); // beyond pi/2: kept as given
    EXPECT_DOUBLE_EQ(location.GetLatitude(), 2.0);
    EXPECT_EQ(log.Count(msg_SurfaceCoordinatesChanged), 1);

    // Values that are not numbers are ignored.
    for (double bad : {std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity()}) {
        location.SetLongitude(bad, true, true, true);
        location.SetLatitude(bad, true, true);
    }
    EXPECT_DOUBLE_EQ(location.GetLongitude(), 0.25);
    EXPECT_DOUBLE_EQ(location.GetLatitude(), 2.0);
    EXPECT_EQ(log.Count(msg_SurfaceCoordinatesChanged), 1);

    // Refreshing the surface empties the name even when clearName is off.
    location.SetLongitude(0.5, false, false, true);
    EXPECT_EQ(location.GetCustomName().Length(), 0);
}

TEST_F(PlanetLocation, SurfaceModes)
{
    TPlanetLocation location(kEarthID);
    location.SetName(LStr255("Named"));
    location.SetSurfaceMode(3);
    EXPECT_EQ(location.GetSurfaceMode(), 0);
    EXPECT_EQ(location.GetCustomName(), LStr255("Named"));
    location.SetSurfaceMode(0);
    EXPECT_EQ(location.GetCustomName().Length(), 0);
}

// A location bound to a body with no body of its identifier in the situation ends on the Earth.
TEST_F(PlanetLocation, BindingToTheSituationsBody)
{
    auto* location = new TPlanetLocation(6); // Mars: not in the situation
    MessageLog log;
    location->AddListener(&log);
    mSituation.SetLocation(location);
    EXPECT_EQ(location->GetDynamicPlanet(), &mEarthBody);
    EXPECT_EQ(location->GetBodyID(), kEarthID);
    EXPECT_EQ(log.Count(msg_BoundToOtherBody), 1);

    // An identifier the situation lacks, with no name to find a body by: the location stays
    // on its body and so does the identifier.
    location->SetBodyID(6);
    EXPECT_EQ(location->GetDynamicPlanet(), &mEarthBody);
    EXPECT_EQ(location->GetBodyID(), kEarthID);

    location->SetBodyID(5);
    EXPECT_EQ(location->GetDynamicPlanet(), &mMoonBody);
    EXPECT_EQ(location->GetBodyID(), 5);
    EXPECT_EQ(log.Count(msg_BoundToOtherBody), 2);
}

// The body object goes away: the location keeps its situation, identifier, last position and
// orientation; nothing is computed until a body of its identifier is bound again.
TEST_F(PlanetLocation, BodyDestroyedWhileBound)
{
    FakeDescription rockDescription{70, "Rock", 200000.0};
    auto* rock = new FakeBody(rockDescription, &mSunBody);
    mSituation.mBodies.push_back(rock);
    auto* location = new TPlanetLocation(70);
    mSituation.SetLocation(location);
    ASSERT_EQ(location->GetDynamicPlanet(), rock);
    TCartesian before;
    location->GetPosition(kFrameJ2000, before);

    mSituation.mBodies.pop_back();
    delete rock;
    EXPECT_EQ(location->GetDynamicPlanet(), nullptr);
    EXPECT_EQ(location->GetSituation(), &mSituation);
    EXPECT_EQ(location->GetBodyID(), 70);

    mSituation.mTime.SetJulianDate(2451600.0);
    TCartesian after;
    location->GetPosition(kFrameJ2000, after);
    EXPECT_EQ(after, before);
    TMatrix orientation;
    location->GetOrientationMatrix(orientation);
    location->SetElevation(1000.0, true); // rules on the catalogue radius, no crash
    EXPECT_DOUBLE_EQ(location->GetElevation(), 1000.0);
    EXPECT_DOUBLE_EQ(location->GetLightTimeEpoch(), mSituation.mTime.GetCenturiesTT());

    FakeBody again(rockDescription, &mSunBody);
    mSituation.mBodies.push_back(&again);
    location->SetBodyID(70);
    EXPECT_EQ(location->GetDynamicPlanet(), &again);
    mSituation.SetLocation(nullptr);
    mSituation.mBodies.pop_back();
}

// The position is the body centre plus the surface offset, taken to J2000; the frame turns
// J2000 vectors into the local horizon, where the zenith is (0, 0, 1).
TEST_F(PlanetLocation, PositionAndFrameAtTheLightTimeEpoch)
{
    mEdition.mLightTime = false; // epochs then equal the situation's, easy to follow
    TPlanetLocation* location = HeldEarthLocation();
    location->SetLatitude(0.0, true, true);
    location->SetLongitude(0.0, false, true, true);
    location->SetElevation(1000.0, false);

    TCartesian position;
    location->GetPosition(kFrameJ2000, position);
    TMatrix toJ2000;
    mSituation.mTime.GetPrecessionMatrix(toJ2000, true);
    const double epoch = mSituation.mTime.GetCenturiesTT();
    const double r = (kEarthRadiusMetres + 1000.0) / kMetresPerAU;
    const double angle = mEarthBody.RotationAngle(epoch);
    TCartesian expected;
    expected.SetRotated(toJ2000, TCartesian(1.0 + r * std::cos(angle), r * std::sin(angle), 0.0));
    EXPECT_NEAR(position.x, expected.x, 1e-15);
    EXPECT_NEAR(position.y, expected.y, 1e-15);
    EXPECT_NEAR(position.z, expected.z, 1e-15);
    EXPECT_DOUBLE_EQ(location->GetDistance(), position.Length());

    // The up direction in J2000 comes out as the zenith of the local frame.
    TCartesian up, upOfDate(std::cos(angle), std::sin(angle), 0.0), local;
    up.SetRotated(toJ2000, upOfDate);
    TMatrix orientation;
    location->GetOrientationMatrix(orientation);
    local.SetRotated(orientation, up);
    EXPECT_NEAR(local.z, 1.0, 1e-12);

    // With light time on the body is seen earlier by the light time of its distance.
    mEdition.mLightTime = true;
    location->MarkForUpdate();
    const double distance = (6378140.0 * (1.0 - 0.0) + 1000.0) / kMetresPerAU;
    EXPECT_NEAR(location->GetLightTimeEpoch(), epoch - distance * 1.581250732e-7, 1e-18);
}

TEST_F(PlanetLocation, SmallBodiesAnnounceEachTimeStep)
{
    struct Case
    {
        FakeDescription* body;
        int messages;
    };
    const Case cases[] = {{&mTiny, 1}, {&mSmall, 0}};
    for (const Case& c : cases) {
        FakeBody body(*c.body, &mSunBody);
        mSituation.mBodies.push_back(&body);
        auto* location = new TPlanetLocation(c.body->mID);
        mSituation.SetLocation(location);
        MessageLog log;
        location->AddListener(&log);
        mSituation.mTime.SetJulianDate(mSituation.mTime.GetJulianDate() + 1.0);
        EXPECT_EQ(log.Count(msg_TimeChangedOnSmallBody), c.messages) << c.body->mName;
        mSituation.SetLocation(nullptr);
        mSituation.mBodies.pop_back();
    }
}

// A listener that reads the position while a held observer follows its anchor does not
// restart the update.
TEST_F(PlanetLocation, ReadingThePositionFromInsideTheUpdate)
{
    class Reader : public LListener
    {
    public:
        explicit Reader(TPlanetLocation& l) : mLocation(l) {}
        void ListenToMessage(TMessage& message) override
        {
            if (message.GetMessage() == msg_SurfaceCoordinatesChanged) {
                TCartesian position;
                mLocation.GetPosition(kFrameJ2000, position);
                ++mReads;
            }
        }
        TPlanetLocation& mLocation;
        int mReads = 0;
    };
    TPlanetLocation* location = HeldEarthLocation();
    location->UpdateSurfacePosition(1, nullptr);
    Reader reader(*location);
    location->AddListener(&reader);
    mSituation.mTime.SetJulianDate(mSituation.mTime.GetJulianDate() + 0.25);
    const int before = mEarthBody.mPositionCalls;
    TCartesian position;
    location->GetPosition(kFrameJ2000, position);
    EXPECT_GT(reader.mReads, 0);
    EXPECT_EQ(mEarthBody.mPositionCalls, before + 1);
}

TEST_F(PlanetLocation, Factories)
{
    struct Case
    {
        const char* what;
        TPlanetLocation* (*make)(TSituationPlanet&);
        FakeDescription* body;
        FakeBody* parent;
        int32_t bodyID;
        double elevation;
    };
    FakeBody probeBody(mProbe, &mSunBody);
    FakeBody moonBody(mMoon, &mEarthBody);
    FakeBody sunBody(mSun, nullptr);
    const Case cases[] = {
        {"probe above itself", NewLocationAboveBody, &mProbe, &mSunBody, 60, 15.0},
        {"moon above itself", NewLocationAboveBody, &mMoon, &mEarthBody, 5, 8687000.0},
        {"moon's orbit from the Earth", NewLocationAboveParentBody, &mMoon, &mEarthBody, 4,
         2.0 * 0.00257 * kMetresPerAU},
        {"the Sun, which has no parent", NewLocationAboveParentBody, &mSun, nullptr, 1, 2.5},
    };
    for (const Case& c : cases) {
        FakeBody body(*c.body, c.parent);
        TPlanetLocation* location = c.make(body);
        EXPECT_EQ(location->GetBodyID(), c.bodyID) << c.what;
        EXPECT_NEAR(location->GetElevation(), c.elevation, c.elevation * 1e-12) << c.what;
        EXPECT_NEAR(location->GetLatitude(), 16.0 * kDegree, 1e-15) << c.what;
        EXPECT_EQ(location->GetRetainCount(), 1);
        EXPECT_EQ(location->GetSituation(), nullptr);
        location->Release();
    }
}

// ---------------------------------------------------------------------------------------------
// Elevation rules, on a body of radius 6378140 m

TEST_F(PlanetLocation, ElevationClampTable)
{
    struct Case
    {
        uint8_t mode;
        double wanted;
        double stored;
    };
    const Case cases[] = {
        {0, -6371761.0, -6378139.0}, {0, -1e25, -6378139.0},
        {0, -6371000.0, 1.0},        {1, -6371000.0, 8000.0},
        {0, 2e26, 1.3244741554361888e26}, {0, 100.0, 100.0},
    };
    for (const Case& c : cases) {
        TPlanetLocation location(kEarthID);
        location.SetSurfaceMode(c.mode);
        double metres = c.wanted;
        location.ClampElevation(metres);
        EXPECT_DOUBLE_EQ(metres, c.stored) << c.wanted << " in mode " << int(c.mode);
    }
    TPlanetLocation location(kEarthID);
    EXPECT_DOUBLE_EQ(location.GetMinimumOrbitElevation(), 8000.0);

    // Not a number, or infinite: the old elevation stays.
    location.StoreElevation(250.0, false);
    for (double bad : {std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()}) {
        location.SetElevation(bad, true);
        EXPECT_DOUBLE_EQ(location.GetElevation(), 250.0);
    }
}

TEST_F(PlanetLocation, HeldObserverComesBackToTheSurface)
{
    TPlanetLocation* location = HeldEarthLocation();
    location->SetElevation(5000.0, false);
    MessageLog log;
    location->AddListener(&log);
    location->UpdateSurfacePosition(1, nullptr); // below the orbit minimum: raised to twice it
    EXPECT_EQ(location->GetSurfaceMode(), 1);
    EXPECT_DOUBLE_EQ(location->GetElevation(), 16000.0);
    EXPECT_EQ(log.Count(msg_ElevationChanged), 1);
    EXPECT_EQ(log.Count(msg_SurfaceCoordinatesChanged), 0);
    EXPECT_EQ(location->GetPanelID(), 2022);

    location->SetElevation(8001.0, false);
    EXPECT_EQ(location->GetSurfaceMode(), 1);
    location->SetName(LStr255("Named"));
    const double orbitMinimum = location->GetMinimumOrbitElevation(); // 8000 m within rounding
    location->SetElevation(orbitMinimum, false);
    EXPECT_EQ(location->GetSurfaceMode(), 0);
    EXPECT_DOUBLE_EQ(location->GetElevation(), 8000.0);
    EXPECT_EQ(location->GetCustomName().Length(), 0);
    EXPECT_EQ(location->GetPanelID(), 2020);
    location->SetElevation(-1e25, false);
    EXPECT_EQ(location->GetPanelID(), 2021);
    EXPECT_TRUE(location->IsBelowSurface());
}

// Raising the observer moves the clock by the extra light time, up to 100 AU from the centre.
TEST_F(PlanetLocation, LightTimeClock)
{
    TPlanetLocation* location = HeldEarthLocation();
    location->SetElevation(1000.0, false);
    TTime& time = mSituation.mTime;
    const double start = time.GetJulianDate();
    location->StoreElevation(1000.0 + kMetresPerAU, true);
    EXPECT_NEAR(time.GetJulianDate() - start, 0.00577551829863, 1e-9);

    location->StoreElevation(150.0 * kMetresPerAU, true);
    const double beyond = time.GetJulianDate();
    location->StoreElevation(300.0 * kMetresPerAU, true);
    EXPECT_DOUBLE_EQ(time.GetJulianDate(), beyond);

    location->StoreElevation(1000.0 + kMetresPerAU, false); // the clock stays
    EXPECT_DOUBLE_EQ(time.GetJulianDate(), beyond);
}

TEST_F(PlanetLocation, HorizonDipAndOverview)
{
    struct Case
    {
        double elevation;
        bool sixfold;
        bool horizonShown;
        double altitude;
    };
    const double oneMetre = std::asin(6378140.0 / 6378141.0) - nc::kHalfPi;
    const double sixMetres = std::asin(6378140.0 / 6378146.0) - nc::kHalfPi;
    const Case cases[] = {
        {1.0, false, true, oneMetre},
        {6378140.0, false, true, -nc::kPi / 3},
        {1.0, true, true, sixMetres},
        {1.0, false, false, -nc::kHalfPi},
    };
    EXPECT_NEAR(oneMetre, -0.0005599741, 1e-9);
    TPlanetLocation* location = HeldEarthLocation();
    for (const Case& c : cases) {
        mSituation.mHorizonShown = c.horizonShown;
        location->StoreElevation(c.elevation, false);
        EXPECT_NEAR(location->GetHorizonAltitude(c.sixfold), c.altitude, 1e-12) << c.elevation;
    }

    struct Overview
    {
        int32_t bodyID;
        double elevation;
    };
    FakeDescription fifty{80, "Fifty", 50000.0};
    mSun.mChildren.push_back(&fifty);
    for (const Overview& o : {Overview{5, 8687000.0}, Overview{80, 500000.0}}) {
        TPlanetLocation other(o.bodyID);
        EXPECT_NEAR(other.GetOverviewElevation(), o.elevation, 1e-6) << o.bodyID;
    }

    // The overview position is read at the overview elevation, which is then given back.
    location->StoreElevation(100.0, false);
    TCartesian overview, present;
    location->GetOverviewPosition(overview);
    location->GetPosition(kFrameJ2000, present);
    EXPECT_DOUBLE_EQ(location->GetElevation(), 100.0);
    EXPECT_GT(std::fabs(overview.Length() - present.Length()), 1e-5);
}

// A sky view's elevation change keeps the gaze's angle to the horizon on a large body; a small
// body or a tracked object leaves the gaze alone.
TEST_F(PlanetLocation, ElevationFromTheSkyView)
{
    class View : public TLocationView
    {
    public:
        bool IsTrackingObject() const override { return mTracking; }
        bool IsHorizonGaze() const override { return true; }
        double GetGazeLatitude() const override { return mLatitude; }
        void SetGazeLatitude(int32_t frame, double latitude, bool) override
        {
            mFrame = frame;
            mLatitude = latitude;
            ++mCalls;
        }
        void GetFrameMatrix(int32_t, TMatrix& out) override { out = TMatrix(0.0, uint8_t(0)); }
        bool mTracking = false;
        double mLatitude = 0.1;
        int32_t mFrame = 0;
        int mCalls = 0;
    };
    struct Case
    {
        FakeDescription* body;
        bool tracking;
        int gazeCalls;
    };
    FakeDescription fifty{80, "Fifty", 50000.0};
    const Case cases[] = {{&mEarth, false, 1}, {&mEarth, true, 0}, {&fifty, false, 0}};
    for (const Case& c : cases) {
        FakeBody body(*c.body, &mSunBody);
        mSituation.mBodies.push_back(&body);
        auto* location = new TPlanetLocation(c.body->mID);
        mSituation.SetLocation(location);
        location->SetElevation(1000.0, false);
        View view;
        view.mTracking = c.tracking;
        location->SetElevationFromScene(100000.0, &view);
        EXPECT_DOUBLE_EQ(location->GetElevation(), 100000.0) << c.body->mName;
        EXPECT_EQ(view.mCalls, c.gazeCalls) << c.body->mName;
        if (c.gazeCalls == 1) {
            const double r = c.body->mRadius * kMetresPerAU;
            const double expected =
                0.1 + std::asin(r / (r + 100000.0)) - std::asin(r / (r + 1000.0));
            EXPECT_NEAR(view.mLatitude, expected, 1e-9);
            EXPECT_EQ(view.mFrame, kFrameLocal);
        }
        mSituation.SetLocation(nullptr);
        mSituation.mBodies.pop_back();
    }
}
