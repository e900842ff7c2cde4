// The fixed point in space: its defaults, elevation above its centre, the turn towards a target,
// the revolution about a far centre, its positions in other frames, comparisons and both stored
// forms.

#include "astro/location/tests/LocationTestSupport.h"

#include "astro/location/ElevationSteps.h"
#include "astro/location/LocationRecords.h"
#include "astro/location/TStationaryLocation.h"
#include "foundation/streams/LHandleStream.h"
#include "foundation/text/DistanceFormat.h"
#include "math/TTimer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

using namespace location_test;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double sNow = 0.0;
double StandInClock() { return sNow; }

// A location created here holds one reference; the holder gives it back.
struct StationaryRef
{
    StationaryRef() : location(new TStationaryLocation) {}
    explicit StationaryRef(TStationaryLocation* made) : location(made) {}
    ~StationaryRef()
    {
        if (location != nullptr)
            location->Release();
    }
    TStationaryLocation* operator->() const { return location; }
    TStationaryLocation* location;
};

std::vector<uint8_t> Bytes(LHandleStream& stream)
{
    std::vector<uint8_t> bytes(size_t(stream.GetLength()));
    const int32_t marker = stream.GetMarker();
    stream.SetMarker(0, streamFrom_Start);
    stream.ReadBlock(bytes.data(), int32_t(bytes.size()));
    stream.SetMarker(marker, streamFrom_Start);
    return bytes;
}

double Distance(const TCartesian& a, const TCartesian& b)
{
    TCartesian d;
    SubtractVectors(d, a, b);
    return d.Length();
}

double TurnAngle(const TMatrix& a, const TMatrix& b)
{
    // The angle of the rotation a^T b from its trace.
    TMatrix at;
    at.SetTranspose(a);
    const TMatrix r(at, b);
    const double cosine = std::clamp((r.m[0] + r.m[4] + r.m[8] - 1.0) / 2.0, -1.0, 1.0);
    return std::acos(cosine);
}

class StationaryLocation : public LocationWorld
{
protected:
    void SetUp() override
    {
        LocationWorld::SetUp();
        sNow = 1e9;
        SetMicrosecondClock(&StandInClock);
    }
    void TearDown() override
    {
        SetMicrosecondClock(nullptr);
        LocationWorld::TearDown();
    }
    // A stationary location the fake situation holds, at a position (frame 4).
    TStationaryLocation* Held(const TCartesian& position)
    {
        auto* location = new TStationaryLocation;
        location->SetPosition(kFrameJ2000, position);
        mSituation.SetLocation(location);
        return location;
    }
};

} // namespace

TEST_F(StationaryLocation, ANewOneIsAFixedPointOneAstronomicalUnitAboveTheSun)
{
    StationaryRef point;
    EXPECT_EQ(TStationaryLocation::kClassID, point->GetClassID());
    EXPECT_EQ(kLocationKindStationary, point->GetKind());
    EXPECT_EQ(2030, point->GetPanelID());
    TCartesian centre(9, 9, 9);
    int32_t frame = 0;
    point->GetReferencePoint(centre, frame);
    EXPECT_EQ(kZeroCartesian, centre);
    EXPECT_EQ(kFrameJ2000, frame);
    TCartesian position;
    point->GetPosition(kFrameJ2000, position);
    EXPECT_EQ(TCartesian(0.0, 0.0, 1.0), position);
    TMatrix orientation(0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
    point->GetOrientationMatrix(orientation);
    EXPECT_TRUE(orientation.IsClose(kIdentityMatrix));
    EXPECT_TRUE(point->GetTargetOrientation().IsClose(kIdentityMatrix));
    EXPECT_TRUE(point->IsAutoRevolving());
    EXPECT_FALSE(point->GetControlZoneFlag());
    const uint16_t* colour = point->GetDisplayColour();
    EXPECT_EQ((std::vector<uint16_t>{colour, colour + 3}), (std::vector<uint16_t>{0x6400, 0x6400, 0x6400}));
    EXPECT_EQ(12, point->GetDisplayFont().GetSize());
    EXPECT_EQ(1, point->GetDisplayFont().GetNameState()); // the default face
    EXPECT_EQ(0, point->GetDisplayFont().GetStyle());
    EXPECT_DOUBLE_EQ(kMetresPerAU, point->GetElevation());
    EXPECT_EQ(1.0, point->GetMinimumElevation());

    point->SetReferencePoint(kFrameJ2000, TCartesian(1000.0, 0.0, 0.0));
    EXPECT_NEAR(29919.574132, point->GetMinimumElevation(), 1e-6);
}

TEST_F(StationaryLocation, ElevationsAreClampedBetweenTheCentreAndTheEdgeOfTheUniverse)
{
    StationaryRef point;
    struct Case
    {
        double in;
        double out;
    };
    const Case cases[] = {{2e26, 1.3244741554361888e26}, {0.5, 1.0}, {1.0e20, 1.0e20}, {-5.0, 1.0}};
    for (const Case& c : cases) {
        double metres = c.in;
        point->ClampElevation(metres);
        EXPECT_EQ(c.out, metres) << c.in;
    }
    double nan = kNaN;
    point->ClampElevation(nan);
    EXPECT_TRUE(std::isnan(nan));
}

TEST_F(StationaryLocation, SettingTheElevationMovesAlongTheUpDirectionAndAlwaysAnnounces)
{
    StationaryRef point;
    point->SetPosition(kFrameJ2000, TCartesian(3.0, 4.0, 0.0)); // 5 AU out along (3, 4, 0)
    MessageLog log;
    point->AddListener(&log);
    point->SetElevation(0.0, false);
    TCartesian position;
    point->GetPosition(kFrameJ2000, position);
    const double metre = 1.0 / kMetresPerAU;
    EXPECT_NEAR(0.6 * metre, position.x, 1e-9 * metre);
    EXPECT_NEAR(0.8 * metre, position.y, 1e-9 * metre);
    EXPECT_EQ(1, log.Count(msg_ElevationChanged));
    EXPECT_NEAR(1.0, point->GetElevation(), 1e-9);


    // A value that is no distance leaves the observer where it is.
    point->SetElevation(kNaN, false);
    TCartesian after;
    point->GetPosition(kFrameJ2000, after);
    EXPECT_EQ(position, after);
    point->RemoveListener(&log);

    // Around a centre away from the origin the lowest elevation grows with its distance (to
    // the rounding of positions in astronomical units, some 1e-5 m).
    point->SetReferencePoint(kFrameJ2000, TCartesian(1.0, 0.0, 0.0));
    point->SetElevation(0.0, false);
    EXPECT_NEAR(2e-10 * kMetresPerAU, point->GetMinimumElevation(), 1e-9);
    EXPECT_NEAR(2e-10 * kMetresPerAU, point->GetElevation(), 1e-4);
}

TEST_F(StationaryLocation, PositionsAndCentresAreConvertedOnlyWithASituation)
{
    const TCartesian v(0.0, 1.0, 0.0);
    StationaryRef loose;
    MessageLog log;
    loose->AddListener(&log);
    for (int32_t frame : {kFrameJ2000, kFrameOfDate, kFrameEcliptic}) {
        loose->SetPosition(frame, v);
        TCartesian stored;
        loose->GetPosition(kFrameJ2000, stored);
        EXPECT_EQ(v, stored) << frame;
    }
    EXPECT_EQ(3, log.Count(msg_LocationChanged));
    loose->SetReferencePoint(kFrameEcliptic, v);
    TCartesian centre;
    int32_t frame = 0;
    loose->GetReferencePoint(centre, frame);
    EXPECT_EQ(v, centre);
    EXPECT_EQ(3u, log.mCodes.size()); // the centre is set quietly
    loose->RemoveListener(&log);

    TStationaryLocation* held = Held(TCartesian(0.0, 0.0, 1.0));
    TCartesian expected;
    mSituation.GetLocalizer().ConvertVector(kFrameEcliptic, kFrameJ2000, v, expected);
    ASSERT_GT(Distance(v, expected), 0.1); // the ecliptic is tilted against the equator
    held->SetPosition(kFrameEcliptic, v);
    TCartesian position;
    held->GetPosition(kFrameJ2000, position);
    EXPECT_LT(Distance(expected, position), 1e-12);
    held->SetReferencePoint(kFrameEcliptic, v);
    held->GetReferencePoint(centre, frame);
    EXPECT_LT(Distance(expected, centre), 1e-12);
    held->SetPosition(kFrameJ2000, v); // frame 4 is never converted
    held->GetPosition(kFrameJ2000, position);
    EXPECT_EQ(v, position);
}

TEST_F(StationaryLocation, AFarObserverRevolvesAboutItsCentreWithTheSituationTime)
{
    struct Case
    {
        double distance;  // AU from the centre
        double step;      // days
        double turn;      // degrees of the up direction's longitude
        bool records;     // whether the new date is recorded
    };
    const Case cases[] = {
        {2000.0, 0.25, -15.0, true},   // limited from -90
        {2000.0, -0.01, 3.6, true},    // backwards in time, unlimited
        {2000.0, 1e-08, 0.0, true},    // too small to turn, yet recorded
        {999.0, 0.25, 0.0, false},     // too near: neither turns nor records
    };
    for (const Case& c : cases) {
        TStationaryLocation* point = Held(TCartesian(c.distance, 0.0, 0.0));
        mSituation.mTime.SetJulianDate(2451545.0);
        TCartesian position;
        point->MarkForUpdate();
        point->GetPosition(kFrameJ2000, position); // the first update only records the date
        EXPECT_NEAR(c.distance, position.x, 1e-9);
        EXPECT_NEAR(0.0, position.y, 1e-9);

        mSituation.mTime.SetJulianDate(2451545.0 + c.step);
        point->MarkForUpdate();
        point->GetPosition(kFrameJ2000, position);
        // Julian dates near 2451545 hold steps to about 1e-9 days.
        EXPECT_NEAR(c.turn, std::atan2(position.y, position.x) * 180.0 / kPi, 1e-6) << c.distance;
        EXPECT_NEAR(c.distance, position.Length(), 1e-9);

        // Back to the first date: a recorded step turns back, an unrecorded one does not.
        mSituation.mTime.SetJulianDate(2451545.0 + c.step + 0.01);
        point->MarkForUpdate();
        point->GetPosition(kFrameJ2000, position);
        const double extra = std::atan2(position.y, position.x) * 180.0 / kPi - c.turn;
        EXPECT_NEAR(c.records ? -3.6 : 0.0, extra, 1e-6) << c.distance;
    }
    // Without the revolution the observer stays.
    TStationaryLocation* still = Held(TCartesian(2000.0, 0.0, 0.0));
    still->SetAutoRevolving(false);
    for (double step : {0.0, 0.25}) {
        mSituation.mTime.SetJulianDate(2451545.0 + step);
        still->MarkForUpdate();
        TCartesian position;
        still->GetPosition(kFrameJ2000, position);
        EXPECT_EQ(TCartesian(2000.0, 0.0, 0.0), position);
    }
}

TEST_F(StationaryLocation, TheOrientationTurnsTowardsItsTargetAtMostAFrameAtATime)
{
    TStationaryLocation* point = Held(TCartesian(0.0, 0.0, 1.0));
    const TMatrix target(kPi / 2.0, uint8_t(0)); // 90 degrees about z
    point->SetTargetOrientation(target);
    point->RestartTurning();
    TMatrix before;
    point->GetOrientationMatrix(before); // no time has passed: no turn yet
    double turned = 0.0;
    for (double pause : {0.01, 10.0, 0.05, 100.0}) { // seconds of real time between updates
        sNow += pause * 1e6;
        point->MarkForUpdate();
        TMatrix after;
        point->GetOrientationMatrix(after);
        const double step = TurnAngle(before, after);
        EXPECT_NEAR(std::min(pause, 0.05) * 0.5, step, 1e-9) << pause;
        turned += step;
        before = after;
    }
    EXPECT_NEAR(0.01 * 0.5 + 3 * 0.025, turned, 1e-9);
    // The last steps reach the target, which then holds the orientation reached.
    TMatrix reached;
    for (int i = 0; i < 100; ++i) {
        sNow += 1e6;
        point->MarkForUpdate();
        point->GetOrientationMatrix(reached);
        if (reached.IsClose(target))
            break;
    }
    EXPECT_TRUE(reached.IsClose(target));
    EXPECT_TRUE(point->GetTargetOrientation().IsClose(reached));

    // SetOrientationMatrix sets both.
    point->SetOrientationMatrix(kIdentityMatrix);
    EXPECT_TRUE(point->GetTargetOrientation().IsClose(kIdentityMatrix));
}

TEST_F(StationaryLocation, TurnsByTheMouseStayWhileTheObserverTurnsTowardsItsTarget)
{
    const struct
    {
        const char* name;
        void (TStationaryLocation::*turn)(double);
        TCartesian axis;
    } turns[] = {{"about the local vertical", &TStationaryLocation::TurnAboutLocalVertical,
                  TCartesian(0.0, 0.0, -1.0)},
                 {"roll", &TStationaryLocation::Roll, TCartesian(1.0, 0.0, 0.0)}};
    for (const auto& t : turns) {
        TStationaryLocation* point = Held(TCartesian(0.0, 0.0, 1.0));
        MessageLog log;
        point->AddListener(&log);

        // At rest: the turn is kept through later updates.
        point->SetOrientationMatrix(kIdentityMatrix);
        (point->*t.turn)(0.25);
        EXPECT_EQ(1, log.Count(msg_LocationChanged)) << t.name;
        const TMatrix turned(t.axis, 0.25);
        for (int i = 0; i < 4; ++i) {
            sNow += 1e6;
            point->MarkForUpdate();
            TMatrix now;
            point->GetOrientationMatrix(now);
            EXPECT_TRUE(now.IsClose(turned)) << t.name << " update " << i;
        }

        // While turning towards a target: the target turns with the orientation, so the
        // observer ends at the target turned by the same angle.
        const TMatrix target(kPi / 4.0, uint8_t(0));
        point->SetOrientationMatrix(kIdentityMatrix);
        point->SetTargetOrientation(target);
        (point->*t.turn)(0.25);
        const TMatrix turnedTarget(turned, target);
        EXPECT_TRUE(point->GetTargetOrientation().IsClose(turnedTarget)) << t.name;
        TMatrix reached;
        for (int i = 0; i < 100; ++i) {
            sNow += 1e6;
            point->MarkForUpdate();
            point->GetOrientationMatrix(reached);
        }
        EXPECT_TRUE(reached.IsClose(turnedTarget)) << t.name;
        point->RemoveListener(&log);
    }
}

TEST_F(StationaryLocation, ComparisonsAskForTheSameCentreAndPosition)
{
    StationaryRef a;
    a->SetPosition(kFrameJ2000, TCartesian(1.0, 2.0, 3.0));
    StationaryRef b(static_cast<TStationaryLocation*>(a->Clone()));
    EXPECT_TRUE(a->IsEqual(b.location));
    EXPECT_TRUE(a->IsNearlyEqual(b.location));

    b->SetTargetOrientation(TMatrix(0.5, uint8_t(0)));
    EXPECT_FALSE(a->IsEqual(b.location));     // another turn target
    EXPECT_TRUE(a->IsNearlyEqual(b.location)); // the same place
    b->SetReferencePoint(kFrameJ2000, TCartesian(0.0, 0.0, 1.0));
    EXPECT_FALSE(a->IsNearlyEqual(b.location));

    TPlanetLocation* ground = HeldEarthLocation();
    EXPECT_FALSE(a->IsEqual(ground));
    EXPECT_FALSE(a->IsNearlyEqual(ground));
}

TEST_F(StationaryLocation, StreamRecordsFollowTheirVersion)
{
    StationaryRef point;
    point->SetPosition(kFrameJ2000, TCartesian(1.0, 2.0, 3.0));
    LHandleStream stream;
    gStreamVersion = 33;
    point->WriteToStream(stream, 33);
    const int32_t nameBytes = 4 + 1; // class ID, empty length-prefixed name
    ASSERT_EQ(nameBytes + 3 * 8 + 1 + 9 * 8 + 3 * 8, stream.GetLength());
    const std::vector<uint8_t> written = Bytes(stream);
    const uint8_t* bytes = written.data();
    const unsigned char one[8] = {0x3F, 0xF0, 0, 0, 0, 0, 0, 0};
    const unsigned char two[8] = {0x40, 0x00, 0, 0, 0, 0, 0, 0};
    const unsigned char three[8] = {0x40, 0x08, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(bytes + nameBytes, one, 8));
    EXPECT_EQ(0, std::memcmp(bytes + nameBytes + 8, two, 8));
    EXPECT_EQ(0, std::memcmp(bytes + nameBytes + 16, three, 8));
    EXPECT_EQ(0, bytes[nameBytes + 24]);

    LHandleStream old;
    point->WriteToStream(old, 20);
    EXPECT_EQ(4 + 32 + 3 * 8, old.GetLength()); // only the position after the 32-byte name

    // Read back by class ID, for each version.
    struct Case
    {
        int32_t version;
        bool converted; // the record holds ecliptic coordinates
    };
    for (const Case& c : {Case{33, false}, Case{31, false}, Case{25, true}, Case{20, false}}) {
        LHandleStream record;
        gStreamVersion = c.version;
        point->WriteToStream(record, c.version);
        record.SetMarker(0, streamFrom_Start);
        std::unique_ptr<TLocation, void (*)(TLocation*)> read(ReadLocationRecord(record),
                                                              [](TLocation* l) { l->Release(); });
        ASSERT_NE(nullptr, read.get());
        ASSERT_EQ(TStationaryLocation::kClassID, read->GetClassID());
        TCartesian position;
        read->GetPosition(kFrameJ2000, position);
        EXPECT_LT(Distance(TCartesian(1.0, 2.0, 3.0), position), 1e-12) << c.version;
    }

    // Version 25 holds ecliptic coordinates: read as they stand they would be others.
    LHandleStream ecliptic;
    gStreamVersion = 25;
    point->WriteToStream(ecliptic, 25);
    ecliptic.SetMarker(nameBytes, streamFrom_Start);
    TCartesian raw;
    raw.x = ecliptic.ReadDouble();
    raw.y = ecliptic.ReadDouble();
    raw.z = ecliptic.ReadDouble();
    EXPECT_GT(Distance(raw, TCartesian(1.0, 2.0, 3.0)), 0.1);

    // A version-30 record read into a location with a centre sets the centre to the origin.
    StationaryRef centred;
    centred->SetReferencePoint(kFrameJ2000, TCartesian(5.0, 5.0, 5.0));
    LHandleStream thirty;
    gStreamVersion = 30;
    point->WriteToStream(thirty, 30);
    thirty.SetMarker(4, streamFrom_Start);
    centred->ReadFromStream(thirty);
    TCartesian centre;
    int32_t frame = 0;
    centred->GetReferencePoint(centre, frame);
    EXPECT_EQ(kZeroCartesian, centre);
    gStreamVersion = kCurrentStreamVersion;
}

TEST_F(StationaryLocation, DamagedStreamRecordsAreRefusedAndChangeNothing)
{
    StationaryRef point;
    point->SetPosition(kFrameJ2000, TCartesian(1.0, 2.0, 3.0));
    LHandleStream good;
    point->WriteToStream(good, 33);
    const int32_t length = good.GetLength();
    const std::vector<uint8_t> written = Bytes(good);
    const uint8_t* bytes = written.data();

    struct Case
    {
        const char* what;
        int32_t keep;      // bytes of the good record kept
        int32_t nanAt;     // offset of a double made NaN, or -1
    };
    const Case cases[] = {{"short", length - 5, -1},
                          {"position NaN", length, 5},
                          {"orientation NaN", length, 5 + 24 + 1 + 32},
                          {"centre NaN", length, length - 8}};
    for (const Case& c : cases) {
        LHandleStream bad;
        bad.WriteBlock(bytes, c.keep);
        if (c.nanAt >= 0) {
            bad.SetMarker(c.nanAt, streamFrom_Start);
            bad.WriteDouble(kNaN);
        }
        bad.SetMarker(0, streamFrom_Start);
        EXPECT_ANY_THROW(ReadLocationRecord(bad)) << c.what;

        StationaryRef target;
        target->SetPosition(kFrameJ2000, TCartesian(7.0, 8.0, 9.0));
        bad.SetMarker(4, streamFrom_Start);
        EXPECT_ANY_THROW(target->ReadFromStream(bad)) << c.what;
        TCartesian kept;
        target->GetPosition(kFrameJ2000, kept);
        EXPECT_EQ(TCartesian(7.0, 8.0, 9.0), kept) << c.what;
    }
}

TEST_F(StationaryLocation, ValueListsPreferTheEquatorialPositionAndNameTheKind)
{
    StationaryRef point;
    point->SetPosition(kFrameJ2000, TCartesian(1.0, 2.0, 3.0));
    point->SetReferencePoint(kFrameJ2000, TCartesian(0.5, 0.0, 0.0));
    point->SetOrientationMatrix(TMatrix(0.3, uint8_t(1)));
    TValueList written(true, 2);
    point->WriteToValueList(written);
    LStr255 kind;
    ASSERT_TRUE(LocationKindOf(written, kind));
    EXPECT_EQ(LStr255(kLocationKeyList, 2).ToStdString(), kind.ToStdString());

    StationaryRef copy;
    EXPECT_TRUE(copy->ReadFromValueList(written)); // the centre key was there
    EXPECT_TRUE(copy->IsNearlyEqual(point.location));
    TMatrix orientation;
    copy->GetOrientationMatrix(orientation);
    EXPECT_TRUE(orientation.IsClose(TMatrix(0.3, uint8_t(1))));

    // Only the older ecliptic key: converted; written back, both keys agree with the first.
    TValueList legacy(true, 2);
    TCartesian ecliptic;
    ASSERT_TRUE(ecliptic.ReadValueRes(written, kLocationKeyList, 6));
    ecliptic.WriteValueRes(legacy, kLocationKeyList, 6);
    StationaryRef old;
    EXPECT_FALSE(old->ReadFromValueList(legacy)); // no centre key
    TCartesian position;
    old->GetPosition(kFrameJ2000, position);
    EXPECT_LT(Distance(TCartesian(1.0, 2.0, 3.0), position), 1e-12);
    TValueList again(true, 2);
    old->WriteToValueList(again);
    TCartesian back;
    ASSERT_TRUE(back.ReadValueRes(again, kLocationKeyList, 6));
    EXPECT_LT(Distance(ecliptic, back), 1e-12);

    // Both keys: the equatorial one, unconverted. Damaged values are ignored.
    TValueList both(true, 2);
    TCartesian(4.0, 5.0, 6.0).WriteValueRes(both, kLocationKeyList, 25);
    TCartesian(7.0, 8.0, 9.0).WriteValueRes(both, kLocationKeyList, 6);
    both.SetStringRes(kLocationKeyList, 24, LStr255("nan, 0, 0"), false);
    StationaryRef fromBoth;
    EXPECT_FALSE(fromBoth->ReadFromValueList(both));
    fromBoth->GetPosition(kFrameJ2000, position);
    EXPECT_EQ(TCartesian(4.0, 5.0, 6.0), position);
    TCartesian centre;
    int32_t frame = 0;
    fromBoth->GetReferencePoint(centre, frame);
    EXPECT_EQ(kZeroCartesian, centre);
}

TEST_F(StationaryLocation, OnlyTheStationaryKindWordIsAccepted)
{
    StationaryRef point;
    struct Case
    {
        const char* kind; // null: no kind key
        bool accepted;
    };
    const std::string stationary = LStr255(kLocationKeyList, 2).ToStdString();
    std::string otherCase = stationary;
    for (char& c : otherCase)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    const std::string spaceship = LStr255(kLocationKeyList, 3).ToStdString();
    const Case cases[] = {{nullptr, true}, {"", true}, {stationary.c_str(), true},
                          {otherCase.c_str(), false}, {spaceship.c_str(), false}};
    for (const Case& c : cases) {
        TValueList list(true, 2);
        if (c.kind != nullptr)
            list.SetStringRes(kLocationKeyList, 1, LStr255(c.kind), false);
        EXPECT_EQ(c.accepted, point->AcceptsValueList(list)) << (c.kind ? c.kind : "(none)");
    }
}

TEST_F(StationaryLocation, TheNameTellsTheDistanceFromTheSunAndTheDirection)
{
    TStationaryLocation* point = Held(TCartesian(0.0, 0.0, 1.0));
    TCartesian ecliptic(2.0, 0.0, 0.0);
    TCartesian equatorial;
    mSituation.GetLocalizer().ConvertVector(kFrameEcliptic, kFrameJ2000, ecliptic, equatorial);
    point->SetPosition(kFrameJ2000, equatorial);
    LStr255 name;
    point->GetName(name, false);
    LStr255 distance;
    FormatDistance(2.0 * kMetresPerAU, 3, distance, 1);
    const std::string text = name.ToStdString();
    EXPECT_NE(std::string::npos, text.find(distance.ToStdString())) << text;
    EXPECT_EQ(std::string::npos, text.find('<')) << text;
    LStr255 title;
    point->GetTitle(title);
    EXPECT_EQ(text, title.ToStdString());
}

TEST_F(StationaryLocation, TheSpeedLawOfElevationSteps)
{
    struct SpeedCase
    {
        double altitude;
        bool climbing;
        double speed;
    };
    const SpeedCase speeds[] = {{1000.0, true, 2000.0}, {0.5, false, -8.0}, {2.0, true, 8.0},
                                {1e30, true, 1.3244741554361888e25}, {1000.0, false, -2000.0}};
    for (const SpeedCase& c : speeds)
        EXPECT_EQ(c.speed, ComputeElevationSpeed(c.altitude, c.climbing)) << c.altitude;

    StationaryRef point;
    point->SetElevation(1000.0, false);
    EXPECT_NEAR(100.0, point->ComputeElevationStep(0.05, true), 1e-6);
    EXPECT_NEAR(-100.0, point->ComputeElevationStep(0.05, false), 1e-6);
    EXPECT_EQ(0.01, point->ComputeElevationStep(1e-6, true));   // at least a centimetre
    EXPECT_EQ(-0.01, point->ComputeElevationStep(1e-6, false));
    EXPECT_EQ(0.0, point->ComputeElevationStep(kNaN, true));     // no frame, no step

    // Below the surface: climbing steps straight to 1 m, descending does not move.
    TPlanetLocation* ground = HeldEarthLocation();
    ground->SetElevation(-1e25, false); // one metre from the centre
    ASSERT_TRUE(ground->IsBelowSurface());
    EXPECT_NEAR(1.0 - ground->GetElevation(), ground->ComputeElevationStep(0.05, true), 1e-9);
    EXPECT_EQ(0.0, ground->ComputeElevationStep(0.05, false));

    struct ReachedCase
    {
        double altitude;
        bool climbing;
        double target;
        bool reached;
    };
    const ReachedCase reached[] = {{10.0, true, 10.0, true},  {9.0, true, 10.0, false},
                                   {9.0, false, 10.0, true},  {11.0, false, 10.0, false},
                                   {kNaN, true, 10.0, false}, {10.0, false, kNaN, false}};
    for (const ReachedCase& c : reached)
        EXPECT_EQ(c.reached, IsElevationReached(c.altitude, c.climbing, c.target)) << c.altitude;
}
