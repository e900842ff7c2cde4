// The planet location's records: value lists and streams in every version, and records from
// outside that fail their checks.

#include "astro/location/tests/LocationTestSupport.h"

#include "astro/location/LocationRecords.h"
#include "foundation/streams/LHandleStream.h"
#include "foundation/valuelist/RefusedValues.h"

#include <cmath>
#include <string>
#include <vector>

using namespace location_test;

namespace {

constexpr double kDegree = 0.017453292519943295;

class PlanetRecords : public LocationWorld
{
protected:
    void SetUp() override
    {
        LocationWorld::SetUp();
        mScenery.mFiles = {FakeScenery("Earth"), FakeScenery("Default"),
                           FakeScenery("Mountains"), FakeScenery("Moon")};
        location_services::SetSceneryList(&mScenery);
    }
    TLocationScenery* Scenery(const char* name)
    {
        return mScenery.FindFileByName(LStr255(name));
    }

    FakeSceneryList mScenery;
};

void SetKey(TValueList& list, int16_t item, const char* value)
{
    list.SetStringRes(kLocationKeyList, item, LStr255(value), false);
}

std::vector<uint8_t> Bytes(LHandleStream& stream)
{
    std::vector<uint8_t> bytes(size_t(stream.GetLength()));
    stream.SetMarker(0, streamFrom_Start);
    stream.ReadBlock(bytes.data(), int32_t(bytes.size()));
    return bytes;
}

} // namespace

TEST_F(PlanetRecords, ValueListRoundTrip)
{
    TPlanetLocation* source = HeldEarthLocation();
    source->SetLatitude(47.5 * kDegree, true, true);
    source->SetLongitude(-122.25 * kDegree, false, true, true);
    source->SetElevation(250.0, false);
    source->SetTimeZoneSeconds(-28800);
    source->SetDaylightSaving(true);
    source->SetSceneryByName(LStr255("Mountains"));
    TValueList list;
    source->WriteToValueList(list);

    LStr255 kind, body;
    EXPECT_TRUE(list.GetStringRes(kLocationKeyList, 1, kind));
    EXPECT_EQ(kind, LStr255(kLocationKeyList, 4));
    EXPECT_TRUE(list.GetStringRes(kLocationKeyList, 9, body));
    EXPECT_EQ(body, LStr255("Earth"));

    TPlanetLocation read(5);
    read.SetName(LStr255("Named"));
    read.ReadFromValueList(list);
    EXPECT_TRUE(read.IsEqual(source));
    EXPECT_EQ(read.GetBodyID(), kEarthID);
    EXPECT_NEAR(read.GetLatitude(), 47.5 * kDegree, 1e-15);
    EXPECT_NEAR(read.GetLongitude(), -122.25 * kDegree, 1e-15);
    EXPECT_EQ(read.GetTimeZoneSeconds(), -28800);
    EXPECT_TRUE(read.IsDaylightSaving());
    EXPECT_EQ(read.GetScenery(), Scenery("Mountains"));
    EXPECT_EQ(read.GetCustomName().Length(), 0); // the surface mode key empties it
    EXPECT_TRUE(read.AcceptsValueList(list));

    // Latitude 90 degrees comes back as exactly pi/2.
    SetKey(list, 11, "90.000000000000000000");
    read.ReadFromValueList(list);
    EXPECT_EQ(read.GetLatitude(), 1.5707963267948966);
}

// A partial list (the elevation control's undo step) changes only what it carries; the
// scenery the user chose stays while the body stays.
TEST_F(PlanetRecords, PartialListKeepsTheRest)
{
    TPlanetLocation* location = HeldEarthLocation();
    location->SetLongitude(0.5, false, true, true);
    location->SetLatitude(0.25, true, true);
    location->SetTimeZoneSeconds(3600);
    location->SetSceneryByName(LStr255("Mountains"));
    location->SetName(LStr255("Cabin"));
    MessageLog log;
    location->AddListener(&log);

    TValueList list;
    SetKey(list, 10, "250.000000000000000000");
    location->ReadFromValueList(list);
    EXPECT_DOUBLE_EQ(location->GetElevation(), 250.0);
    EXPECT_DOUBLE_EQ(location->GetLongitude(), 0.5);
    EXPECT_DOUBLE_EQ(location->GetLatitude(), 0.25);
    EXPECT_EQ(location->GetTimeZoneSeconds(), 3600);
    EXPECT_EQ(location->GetCustomName(), LStr255("Cabin"));
    EXPECT_EQ(location->GetScenery(), Scenery("Mountains"));
    EXPECT_TRUE(log.mCodes.empty());

    // Another body: the scenery is chosen for it; the daylight flag goes off there.
    TValueList moon;
    SetKey(moon, 9, "moon"); // any letter case
    SetKey(moon, 14, "Yes");
    location->ReadFromValueList(moon);
    EXPECT_EQ(location->GetBodyID(), 5);
    EXPECT_EQ(location->GetScenery(), Scenery("Moon"));
    EXPECT_FALSE(location->IsDaylightSaving());
    EXPECT_EQ(log.Count(msg_BoundToOtherBody), 1);
}

TEST_F(PlanetRecords, SurfaceModeKeys)
{
    struct Case
    {
        const char* mode; // key 18, or null
        const char* above; // key 15, or null
        uint8_t expected;
        bool nameKept;
    };
    const Case cases[] = {{"258", nullptr, 2, false},
                          {"7", nullptr, 0, true},
                          {nullptr, "No", 0, true},
                          {nullptr, "Yes", 1, false}};
    for (const Case& c : cases) {
        auto* location = HeldEarthLocation();
        location->SetElevation(20000.0, false);
        location->SetName(LStr255("Named"));
        TValueList list;
        if (c.mode)
            SetKey(list, 18, c.mode);
        if (c.above)
            SetKey(list, 15, c.above);
        location->ReadFromValueList(list);
        EXPECT_EQ(location->GetSurfaceMode(), c.expected) << (c.mode ? c.mode : c.above);
        EXPECT_EQ(location->GetCustomName().Length() > 0, c.nameKept)
            << (c.mode ? c.mode : c.above);
    }
}

TEST_F(PlanetRecords, TimeZoneKeyAndLongitude)
{
    TPlanetLocation* location = HeldEarthLocation();
    TValueList withZone;
    SetKey(withZone, 12, "30.000000000000000000");
    SetKey(withZone, 13, "-3600");
    location->ReadFromValueList(withZone);
    EXPECT_EQ(location->GetTimeZoneSeconds(), -3600);

    TValueList withoutZone;
    SetKey(withoutZone, 12, "45.000000000000000000");
    location->ReadFromValueList(withoutZone);
    EXPECT_EQ(location->GetTimeZoneSeconds(), 10800);
}

TEST_F(PlanetRecords, PlaceKeyTakesThePlaceListsCoordinates)
{
    mEarth.mPlaces = {{"Springfield", "Elsewhere", 10.0, 20.0, 0.0},
                      {"Springfield", "United States", 39.8, -89.6, 0.0},
                      {"Lonely", "Nowhere", -5.0, 100.0, 0.0},
                      {"Twice", "A", 1.0, 1.0, 0.0},
                      {"Twice", "B", 2.0, 2.0, 0.0}};
    struct Case
    {
        const char* place;
        const char* country;
        double latitude;
    };
    const Case cases[] = {{"Springfield", nullptr, 39.8}, // the default second name wins
                          {"Twice", nullptr, 2.0},        // else the later place
                          {"Lonely", "Nowhere", -5.0},
                          {"Nowhere at all", nullptr, 12.0}}; // no place: keys 11, 12 hold
    for (const Case& c : cases) {
        TPlanetLocation* location = HeldEarthLocation();
        TValueList list;
        SetKey(list, 11, "12.000000000000000000");
        SetKey(list, 12, "13.000000000000000000");
        SetKey(list, 21, c.place);
        if (c.country)
            SetKey(list, 20, c.country);
        location->ReadFromValueList(list);
        EXPECT_NEAR(location->GetLatitude(), c.latitude * kDegree, 1e-12) << c.place;
    }
}

// Values that fail their checks count as absent keys.
TEST_F(PlanetRecords, BadValuesAreIgnored)
{
    struct Case
    {
        int16_t item;
        const char* value;
    };
    const Case cases[] = {
        {10, "high"},    {10, "nan"},     {10, "inf"},   {11, "90.5"},   {11, "north"},
        {11, "nan"},     {12, "361"},     {12, "-inf"},  {13, "3600.5"}, {13, "90000"},
        {13, "east"},    {18, "1.5"},     {18, "two"},   {17, "../x"},   {17, "a/b"},
        {17, "c:\\d"},   {17, ".."},      {17, "."},
    };
    for (const Case& c : cases) {
        TPlanetLocation* location = HeldEarthLocation();
        location->SetLongitude(0.5, false, true, true);
        location->SetLatitude(0.25, true, true);
        location->SetElevation(100.0, false);
        location->SetTimeZoneSeconds(3600);
        location->SetSceneryByName(LStr255("Mountains"));
        TValueList list;
        SetKey(list, c.item, c.value);
        location->ReadFromValueList(list);
        EXPECT_DOUBLE_EQ(location->GetElevation(), 100.0) << c.item << " " << c.value;
        EXPECT_DOUBLE_EQ(location->GetLatitude(), 0.25) << c.item << " " << c.value;
        EXPECT_DOUBLE_EQ(location->GetLongitude(), 0.5) << c.item << " " << c.value;
        EXPECT_EQ(location->GetTimeZoneSeconds(), 3600) << c.item << " " << c.value;
        EXPECT_EQ(location->GetSurfaceMode(), 0) << c.item << " " << c.value;
        EXPECT_EQ(location->GetScenery(), Scenery("Mountains")) << c.item << " " << c.value;
    }
    // Within 1e-9 degrees of a pole the latitude is taken as the pole.
    TPlanetLocation* location = HeldEarthLocation();
    TValueList list;
    SetKey(list, 11, "-90.0000000005");
    location->ReadFromValueList(list);
    EXPECT_EQ(location->GetLatitude(), -1.5707963267948966);
}

TEST_F(PlanetRecords, StreamRecordInEveryVersion)
{
    struct Case
    {
        int32_t version;
        size_t emptySize;
    };
    const Case cases[] = {{2, 67}, {20, 74}, {21, 44}, {33, 44}};
    for (const Case& c : cases) {
        TPlanetLocation empty(kEarthID);
        location_services::SetSceneryList(nullptr);
        empty.ChooseDefaultScenery(); // no scenery file
        LHandleStream emptyStream;
        empty.WriteToStream(emptyStream, c.version);
        EXPECT_EQ(size_t(emptyStream.GetLength()), c.emptySize) << c.version;
        location_services::SetSceneryList(&mScenery);

        TPlanetLocation source(kEarthID);
        source.SetLatitude(-33.9 * kDegree, false, false);
        source.SetLongitude(18.4 * kDegree, false, false, false);
        source.StoreElevation(42.0, false);
        source.SetTimeZoneSeconds(7200);
        source.SetDaylightSaving(true);
        source.SetSceneryByName(LStr255("Mountains"));
        LHandleStream stream;
        source.WriteToStream(stream, c.version);
        stream.SetMarker(0, streamFrom_Start);
        gStreamVersion = c.version;
        TLocation* read = ReadLocationRecord(stream);
        ASSERT_NE(read, nullptr);
        auto* planet = dynamic_cast<TPlanetLocation*>(read);
        ASSERT_NE(planet, nullptr);
        EXPECT_TRUE(planet->IsEqual(&source)) << c.version;
        EXPECT_EQ(planet->GetTimeZoneSeconds(), 7200);
        EXPECT_EQ(planet->GetScenery(), c.version >= 21 ? Scenery("Mountains") : Scenery("Earth"))
            << c.version;
        EXPECT_TRUE(stream.AtEnd());
        read->Release();
        gStreamVersion = kCurrentStreamVersion;
    }
}

TEST_F(PlanetRecords, VersionTwoBodyByteAndDaylightOffTheEarth)
{
    TPlanetLocation source(kEarthID);
    source.SetBodyID(-1);
    LHandleStream stream;
    source.WriteToStream(stream, 2);
    EXPECT_EQ(Bytes(stream)[4 + 32], 0xFF);
    stream.SetMarker(4, streamFrom_Start);
    gStreamVersion = 2;
    TPlanetLocation read(stream);
    EXPECT_EQ(read.GetBodyID(), -1);

    TPlanetLocation mars(6);
    mars.SetDaylightSaving(true);
    LHandleStream marsStream;
    mars.WriteToStream(marsStream, 33);
    marsStream.SetMarker(4, streamFrom_Start);
    gStreamVersion = 33;
    TPlanetLocation readMars(marsStream);
    EXPECT_FALSE(readMars.IsDaylightSaving());
}

// Reading into an existing location broadcasts 9601 and 9602 even when nothing changed; a
// short or bad record raises the stream error and changes nothing.
TEST_F(PlanetRecords, ReadingIntoALocationAllOrNothing)
{
    TPlanetLocation* location = HeldEarthLocation();
    location->SetLatitude(0.25, true, true);
    location->SetElevation(100.0, false);
    LHandleStream full;
    location->WriteToStream(full, 33);

    MessageLog log;
    location->AddListener(&log);
    full.SetMarker(4, streamFrom_Start);
    location->ReadFromStream(full);
    EXPECT_EQ(log.Count(msg_SurfaceCoordinatesChanged), 1);
    EXPECT_EQ(log.Count(msg_ElevationChanged), 1);

    TPlanetLocation other(5);
    other.SetLatitude(-0.5, false, false);
    other.StoreElevation(7.0, false);
    LHandleStream otherStream;
    other.WriteToStream(otherStream, 33);
    std::vector<uint8_t> good = Bytes(otherStream);

    struct Case
    {
        const char* what;
        std::vector<uint8_t> record; // after the class ID
        int32_t version;
    };
    std::vector<uint8_t> nanLatitude = good;
    for (int i = 0; i < 8; ++i)
        nanLatitude[4 + 1 + 4 + 8 + i] = i == 0 ? 0x7F : 0xF8 * (i == 1);
    std::vector<uint8_t> badZone = good;
    badZone[4 + 1 + 4 + 24] = 0x10; // 268 million seconds
    // The scenery name "Moon" (length byte and four letters) replaced by "..".
    std::vector<uint8_t> badName(good.begin(), good.end() - 5);
    badName.insert(badName.end(), {2, '.', '.'});
    const Case cases[] = {
        {"short", std::vector<uint8_t>(good.begin() + 4, good.end() - 3), 33},
        {"latitude not a number", std::vector<uint8_t>(nanLatitude.begin() + 4, nanLatitude.end()),
         33},
        {"zone out of range", std::vector<uint8_t>(badZone.begin() + 4, badZone.end()), 33},
        {"scenery name not a plain name",
         std::vector<uint8_t>(badName.begin() + 4, badName.end()), 33},
        {"version 34", std::vector<uint8_t>(good.begin() + 4, good.end()), 34},
        {"version 1", std::vector<uint8_t>(good.begin() + 4, good.end()), 1},
    };
    for (const Case& c : cases) {
        LHandleStream stream;
        stream.WriteBlock(c.record.data(), int32_t(c.record.size()));
        stream.SetMarker(0, streamFrom_Start);
        gStreamVersion = c.version;
        log.mCodes.clear();
        EXPECT_THROW(location->ReadFromStream(stream), LException) << c.what;
        gStreamVersion = kCurrentStreamVersion;
        EXPECT_EQ(location->GetBodyID(), kEarthID) << c.what;
        EXPECT_DOUBLE_EQ(location->GetLatitude(), 0.25) << c.what;
        EXPECT_DOUBLE_EQ(location->GetElevation(), 100.0) << c.what;
        EXPECT_TRUE(log.mCodes.empty()) << c.what;
    }
}

// A record of a class without a creator is refused; the caller keeps its location.
TEST_F(PlanetRecords, UnknownClassRefused)
{
    LHandleStream stream;
    stream.WriteSInt32(int32_t(FourCC("XyLo")));
    stream.WriteSInt32(0);
    stream.SetMarker(0, streamFrom_Start);
    EXPECT_THROW(ReadLocationRecord(stream), LException);
}

// A saved place keeps its name through every reader: the value list of a document, the
// stream record of an old binary document (in the versions with a short and a long name),
// and a reading into the location that already exists. Only a list without a name that
// moves the place empties it.
TEST_F(PlanetRecords, ASavedPlaceKeepsItsName)
{
    TPlanetLocation* source = HeldEarthLocation();
    source->SetLatitude(47.5 * kDegree, true, true);
    source->SetLongitude(-122.25 * kDegree, false, true, true);
    source->SetElevation(250.0, false);
    source->SetName(LStr255("Home"));
    TValueList list;
    source->WriteToValueList(list);

    TPlanetLocation read(5);
    read.ReadFromValueList(list);
    EXPECT_EQ(read.GetCustomName(), LStr255("Home"));
    TValueList again;
    read.WriteToValueList(again);
    LStr255 name, description;
    EXPECT_TRUE(again.GetStringRes(kLocationKeyList, 5, name));
    EXPECT_TRUE(again.GetStringRes(kLocationKeyList, 26, description));
    EXPECT_EQ(name, LStr255("Home"));
    EXPECT_EQ(description, LStr255("Home"));

    for (const int32_t version : {2, 20, 33}) {
        LHandleStream stream;
        source->WriteToStream(stream, version);
        stream.SetMarker(0, streamFrom_Start);
        gStreamVersion = version;
        TLocation* made = ReadLocationRecord(stream);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetCustomName(), LStr255("Home")) << version;
        made->Release();
        stream.SetMarker(4, streamFrom_Start);
        TPlanetLocation into(kEarthID);
        into.ReadFromStream(stream);
        EXPECT_EQ(into.GetCustomName(), LStr255("Home")) << version;
        gStreamVersion = kCurrentStreamVersion;
    }

    TValueList move;
    SetKey(move, 11, "10");
    read.ReadFromValueList(move);
    EXPECT_EQ(read.GetCustomName().Length(), 0);
}

// Every finite elevation is moved into range; one past the body's centre or above the farthest
// height is noted, so that the document reports it, while the centre itself (asked for or as
// written) and the ordinary limits are not.
TEST_F(PlanetRecords, ElevationsBeyondReachAreMovedIntoRangeAndNoted)
{
    const double centre = 1.0 - kEarthRadiusMetres;
    const double farthest = 1.3244741554361888e26;
    struct Case {
        const char* value;
        double kept;
        bool noted;
    };
    const Case cases[] = {
        {"250", 250.0, false},
        {"0", 1.0, false},
        {"-6371000", 1.0, false},
        {"-6371761", centre, false},
        {"-6378139", centre, false},
        {"-1e25", centre, false},
        {"-6500000", centre, true},
        {"-1e300", centre, true},
        {"2e26", farthest, true},
        {"1e300", farthest, true},
    };
    for (const Case& c : cases) {
        TPlanetLocation* location = HeldEarthLocation();
        location->SetElevation(100.0, false);
        TValueList list;
        SetKey(list, 10, c.value);
        StRefusedValues refused;
        location->ReadFromValueList(list);
        EXPECT_DOUBLE_EQ(location->GetElevation(), c.kept) << c.value;
        EXPECT_EQ(refused.JoinedNotes().empty(), !c.noted) << c.value << ": " << refused.JoinedNotes();
    }
}

// The surface mode a list carries decides the limits of the elevation it carries, whatever
// mode the location was in before.
TEST_F(PlanetRecords, TheListsSurfaceModeBoundsItsElevation)
{
    TPlanetLocation* location = HeldEarthLocation();
    location->SetElevation(3.0e7, false);
    location->UpdateSurfacePosition(1, nullptr);
    ASSERT_EQ(location->GetSurfaceMode(), 1);
    const double orbitMinimum = location->GetMinimumElevation();
    ASSERT_GT(orbitMinimum, 100.0);

    TValueList ground;
    SetKey(ground, 18, "0");
    SetKey(ground, 10, "100");
    location->ReadFromValueList(ground);
    EXPECT_EQ(location->GetSurfaceMode(), 0);
    EXPECT_DOUBLE_EQ(location->GetElevation(), 100.0);

    TValueList orbit;
    SetKey(orbit, 18, "1");
    SetKey(orbit, 10, "3e7");
    location->ReadFromValueList(orbit);
    EXPECT_EQ(location->GetSurfaceMode(), 1);
    EXPECT_DOUBLE_EQ(location->GetElevation(), 3.0e7);
}

// A stream record keeps the elevation the text form would keep for its surface mode, whichever
// stream reader takes it (a new location, or the one a document already holds), so that what an
// old binary document opens with saves to a list that reopens the same.
TEST_F(PlanetRecords, AStreamRecordsElevationSavesToAListThatReopensTheSame)
{
    for (const int32_t version : {2, 33}) {
        for (const uint8_t mode : {uint8_t(0), uint8_t(1)}) {
            for (const double elevation : {0.0, 250.0, 3.0e7}) {
                LHandleStream stream;
                stream.WriteSInt32(int32_t(TPlanetLocation::kClassID));
                if (version >= 21) {
                    stream.WritePString(LStr255("Home"));
                } else {
                    const char name[32] = "Home";
                    stream.WriteBlock(name, 32);
                }
                if (version < 3)
                    stream.WriteSInt8(int8_t(kEarthID));
                else
                    stream.WriteSInt32(kEarthID);
                stream.WriteDouble(elevation);
                stream.WriteDouble(0.8);
                stream.WriteDouble(-0.5);
                stream.WriteSInt32(3600);
                if (version >= 3)
                    stream.WriteSInt32(0);
                stream.WriteBool(false);
                stream.WriteUInt8(mode);
                if (version >= 21)
                    stream.WritePString(LStr255("Mountains"));
                gStreamVersion = version;
                stream.SetMarker(0, streamFrom_Start);
                TLocation* made = ReadLocationRecord(stream);
                stream.SetMarker(4, streamFrom_Start);
                TPlanetLocation into(kEarthID);
                into.ReadFromStream(stream);
                gStreamVersion = kCurrentStreamVersion;
                ASSERT_NE(made, nullptr);
                for (TPlanetLocation* read : {static_cast<TPlanetLocation*>(made), &into}) {
                    SCOPED_TRACE(testing::Message() << "version " << version << " mode "
                                                    << int(mode) << " elevation " << elevation);
                    TValueList list;
                    read->WriteToValueList(list);
                    TPlanetLocation reopened(kEarthID);
                    reopened.ReadFromValueList(list);
                    EXPECT_EQ(reopened.GetSurfaceMode(), read->GetSurfaceMode());
                    EXPECT_EQ(reopened.GetElevation(), read->GetElevation());
                    EXPECT_EQ(reopened.GetCustomName(), LStr255("Home"));
                }
                made->Release();
            }
        }
    }
}
