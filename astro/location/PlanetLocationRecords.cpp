// The planet location's records: value-list entries (documents, preferences, undo steps, dome
// messages) and the binary stream record, written in version 33 and read in versions 2 to 33.

#include "astro/location/TPlanetLocation.h"

#include "astro/location/LocationRecords.h"
#include "astro/location/LocationServices.h"
#include "astro/location/PlanetDescription.h"
#include "astro/location/StreamVersion.h"
#include "astro/location/TLocationMessage.h"
#include "foundation/streams/LStream.h"
#include "foundation/valuelist/RefusedValues.h"
#include "foundation/valuelist/TValueList.h"
#include "math/AngleMath.h"

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kMetresPerAU = 149597870660.0;
// The elevation that asks for the body's centre (the location's menus and commands send it).
constexpr double kCentreElevation = -1e25;

enum : int16_t
{
    kKeyKind = 1,
    kKeyBody = 9,
    kKeyElevation = 10,
    kKeyLatitude = 11,
    kKeyLongitude = 12,
    kKeyTimeZone = 13,
    kKeyDaylight = 14,
    kKeyAboveSurface = 15,
    kKeyScenery = 17,
    kKeySurfaceMode = 18,
    kKeyCountry = 20,
    kKeyPlace = 21,
    kKeyDefaultCountry = 23,
    kKeyNearestFeature = 29,
};

void SetNumber(TValueList& list, int16_t item, double value)
{
    list.SetDoubleRes(kLocationKeyList, item, value, 1, 18, false);
}

// A height above the farthest the location allows, or a depth past the body's centre (by more
// than the rounding of a written centre position), is no place on or above the body: the location
// moves it into range as it does any elevation, and a document being read says so. Besides the
// snap of deep values to the centre, only the largest elevation lowers a value.
void NoteElevationBeyondReach(double asked, double kept, double radiusAU)
{
    const double centre = 1.0 - radiusAU * kMetresPerAU;
    const bool tooHigh = asked > kept && kept > 0.0;
    const bool pastCentre = asked != kCentreElevation && centre < 0.0 && asked < 1.001 * centre;
    if (tooHigh || pastCentre)
        NoteRefusedValue("elevation");
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Value lists

void TPlanetLocation::WriteToValueList(TValueList& list)
{
    TLocation::WriteToValueList(list);
    list.SetStringRes(kLocationKeyList, kKeyKind, LStr255(kLocationKeyList, 4), false);
    // A body without a catalogue description has no name to travel by: the key is left out.
    if (TPlanetDescription* planet = GetStaticPlanet()) {
        LStr255 name;
        planet->GetName(name);
        list.SetStringRes(kLocationKeyList, kKeyBody, name, false);
    }
    SetNumber(list, kKeyElevation, mElevation);
    list.SetBoolRes(kLocationKeyList, kKeyAboveSurface, mSurfaceMode != 0, false);
    list.SetLongRes(kLocationKeyList, kKeySurfaceMode, mSurfaceMode, false);
    SetNumber(list, kKeyLatitude, mSurfacePoint.latitude * kDegreesPerRadian);
    SetNumber(list, kKeyLongitude, mSurfacePoint.longitude * kDegreesPerRadian);
    list.SetLongRes(kLocationKeyList, kKeyTimeZone, mTimeZoneSeconds, false);
    list.SetBoolRes(kLocationKeyList, kKeyDaylight, mDaylightSaving, false);
    LStr255 scenery;
    if (mScenery != nullptr)
        mScenery->GetDisplayName(scenery, true);
    list.SetStringRes(kLocationKeyList, kKeyScenery, scenery, false);
    list.SetStringRes(kLocationKeyList, kKeyNearestFeature, mNearestFeatureText, false);
}

// Keys that fail their checks count as absent. An absent scenery key keeps the scenery the user
// chose as long as the body stays the same; partial lists (one control's undo step, a changed
// preference) then change only what they carry.
bool TPlanetLocation::ReadFromValueList(TValueList& list)
{
    using namespace location_records;
    // The name the list carries is the name of the place it describes: moving to that place
    // below must not empty it. A list without one (a single control's change) clears the
    // custom name as any other move does.
    const bool hasName = TLocation::ReadFromValueList(list);
    const LStr255 name = mName;
    const TSituationPlanet* planetBefore = mDynamicPlanet;
    const int32_t bodyBefore = mBodyID;

    int32_t bodyID = mBodyID;
    LStr255 bodyName;
    if (list.GetStringRes(kLocationKeyList, kKeyBody, bodyName)) {
        if (TPlanetDescription* root = location_services::GetPlanetCatalogue())
            if (TPlanetDescription* found = root->FindByName(bodyName, true))
                bodyID = found->GetIdentifier();
    }
    SetBodyID(bodyID);
    const bool bodyChanged = mBodyID != bodyBefore || mDynamicPlanet != planetBefore;

    // The surface mode comes before the elevation: the lowest elevation allowed depends on it.
    uint8_t mode = 0;
    bool aboveSurface = false;
    bool hasMode = ReadSurfaceMode(list, kKeySurfaceMode, mode);
    if (!hasMode && list.GetBoolRes(kLocationKeyList, kKeyAboveSurface, aboveSurface) &&
        aboveSurface) {
        mode = 1;
        hasMode = true;
    }
    if (hasMode)
        SetSurfaceMode(mode);

    double elevation = 0.0;
    if (ReadElevation(list, kKeyElevation, elevation)) {
        StoreElevation(elevation, false);
        NoteElevationBeyondReach(elevation, mElevation, GetBodyRadius());
    }

    double latitudeDegrees = 0.0, longitudeDegrees = 0.0;
    bool hasLatitude = ReadLatitudeDegrees(list, kKeyLatitude, latitudeDegrees);
    bool hasLongitude = ReadLongitudeDegrees(list, kKeyLongitude, longitudeDegrees);
    double latitude = latitudeDegrees * kRadiansPerDegree;
    double longitude = longitudeDegrees * kRadiansPerDegree;

    LStr255 place;
    TPlanetDescription* boundPlanet = mDynamicPlanet != nullptr ? GetStaticPlanet() : nullptr;
    if (boundPlanet != nullptr && list.GetStringRes(kLocationKeyList, kKeyPlace, place)) {
        LStr255 country;
        if (!list.GetStringRes(kLocationKeyList, kKeyCountry, country))
            country = LStr255(kLocationKeyList, kKeyDefaultCountry);
        double placeLatitude = 0.0, placeLongitude = 0.0;
        if (boundPlanet->FindSurfaceFeaturePosition(place, country, placeLatitude,
                                                    placeLongitude)) {
            latitude = placeLatitude;
            longitude = placeLongitude;
            hasLatitude = hasLongitude = true;
        }
    }

    int32_t zone = 0;
    const bool hasZone = ReadTimeZoneSeconds(list, kKeyTimeZone, zone);
    if (hasZone)
        mTimeZoneSeconds = zone;

    if (hasLatitude)
        SetLatitude(latitude, true, true);
    if (hasLongitude)
        SetLongitude(longitude, !hasZone, true, true);

    bool daylight = false;
    if (list.GetBoolRes(kLocationKeyList, kKeyDaylight, daylight))
        mDaylightSaving = daylight;
    if (mBodyID != kEarthID)
        mDaylightSaving = false;

    if (hasMode)
        UpdateSurfacePosition(mode, nullptr);

    LStr255 scenery;
    if (ReadSceneryName(list, kKeyScenery, scenery))
        SetSceneryByName(scenery);
    else if (bodyChanged || mScenery == nullptr)
        ChooseDefaultScenery();

    LStr255 feature;
    if (list.GetStringRes(kLocationKeyList, kKeyNearestFeature, feature))
        mNearestFeatureText = feature;

    if (hasName)
        SetName(name);
    MarkForUpdate();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Streams

void TPlanetLocation::WriteToStream(LStream& stream, int32_t version)
{
    TLocation::WriteToStream(stream, version);
    if (version < 3)
        stream.WriteSInt8(int8_t(mBodyID));
    else
        stream.WriteSInt32(mBodyID);
    stream.WriteDouble(mElevation);
    stream.WriteDouble(mSurfacePoint.latitude);
    stream.WriteDouble(mSurfacePoint.longitude);
    stream.WriteSInt32(mTimeZoneSeconds);
    if (version >= 3)
        stream.WriteSInt32(0);
    stream.WriteBool(mDaylightSaving);
    stream.WriteUInt8(mSurfaceMode);
    if (version >= 21) {
        LStr255 scenery;
        if (mScenery != nullptr)
            mScenery->GetDisplayName(scenery, true);
        stream.WritePString(scenery);
    }
}

// Fields 3 to 11 by gStreamVersion, checked; nothing is applied here.
void TPlanetLocation::ReadStreamRecord(LStream& stream, SStreamRecord& out)
{
    using namespace location_records;
    const int32_t version = gStreamVersion;
    if (version < kOldestStreamVersion || version > kCurrentStreamVersion)
        ThrowError(err_BadLocationRecord, "unknown stream version");
    out.bodyID = version < 3 ? int32_t(stream.ReadSInt8()) : stream.ReadSInt32();
    out.elevation = stream.ReadDouble();
    out.latitude = stream.ReadDouble();
    out.longitude = stream.ReadDouble();
    out.timeZoneSeconds = stream.ReadSInt32();
    if (version >= 3)
        (void)stream.ReadSInt32();
    out.daylightSaving = stream.ReadBool();
    out.surfaceMode = stream.ReadUInt8();
    out.hasScenery = version >= 21;
    if (out.hasScenery)
        stream.ReadPString(out.sceneryName);
    if (!IsValidElevation(out.elevation) || !IsValidLatitude(out.latitude) ||
        !IsValidLongitude(out.longitude) || out.timeZoneSeconds > 86400 ||
        out.timeZoneSeconds < -86400 || (out.hasScenery && !IsPlainName(out.sceneryName)))
        ThrowError(err_BadLocationRecord, "location record out of range");
}

void TPlanetLocation::ReadFromStream(LStream& stream)
{
    LStr255 name;
    ReadStreamName(stream, name);
    SStreamRecord record;
    ReadStreamRecord(stream, record);

    TLocation::SetName(name);
    TLocation::MarkForUpdate();
    mBodyID = record.bodyID;
    mElevation = record.elevation;
    mSurfacePoint.latitude = record.latitude;
    mSurfacePoint.longitude = NormalizeAngleSigned(record.longitude);
    mTimeZoneSeconds = record.timeZoneSeconds;
    mDaylightSaving = record.daylightSaving && record.bodyID == kEarthID;
    SetSurfaceMode(record.surfaceMode);
    SetBodyID(record.bodyID);
    StoreElevation(record.elevation, false);
    if (record.hasScenery)
        SetSceneryByName(record.sceneryName);
    else
        ChooseDefaultScenery();
    MarkForUpdate();
    UpdateSurfacePosition(mSurfaceMode, nullptr);
    TLocation::SetName(name); // the record's own name, which the surface mode emptied
    BroadcastLocationMessage(msg_SurfaceCoordinatesChanged);
    BroadcastLocationMessage(msg_ElevationChanged);
}
