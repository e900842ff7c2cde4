// The observer location base: reference counting, the lazy update, the situation and the
// association bookkeeping, local time, the persisted name and the base information rows.

#include "astro/location/TLocation.h"

#include "astro/TLocalizer.h"
#include "astro/TTime.h"
#include "astro/location/LocationServices.h"
#include "astro/location/LocationSituation.h"
#include "astro/location/StreamVersion.h"
#include "astro/location/TLocationAssociationMixin.h"
#include "astro/location/TLocationAtom.h"
#include "astro/location/TLocationMessage.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/streams/LStream.h"
#include "foundation/streams/StreamRecords.h"
#include "foundation/text/AngleMagnitudeFormat.h"
#include "foundation/text/DistanceFormat.h"
#include "foundation/valuelist/TValueList.h"
#include "math/Calendar.h"
#include "math/TPolar.h"
#include "platform/powerplant/LArrayIterator.h"

#include <cmath>
#include <cstring>

int32_t gStreamVersion = kCurrentStreamVersion;

namespace {

constexpr double kMetresPerAU = 149597870660.0;
constexpr double kDefaultJulianDate = 2451545.0;
constexpr int32_t kRowGroup = 9;

struct SRowLabel
{
    int16_t code;
    int16_t labelItem;
};
constexpr SRowLabel kRows[] = {{7000, 1}, {7100, 4}, {7110, 5}, {7120, 6},
                               {7200, 7}, {7210, 8}, {7220, 9}};

} // namespace

TLocation::TLocation()
{
    SetName(LStr255());
    TLocation::SetSituation(nullptr);
    TLocation::MarkForUpdate();
}

TLocation::TLocation(const TLocation& source)
    : LBroadcaster(), LListener(), TRetainReleaseMixin(), mName(source.mName),
      mKind(source.mKind), mNeedsUpdate(source.mNeedsUpdate), mPosition(source.mPosition),
      mTimeZoneSeconds(source.mTimeZoneSeconds), mOrientation(source.mOrientation)
{
    TLocation::SetSituation(nullptr);
    TLocation::MarkForUpdate();
}

TLocation::TLocation(LStream& stream)
{
    ReadStreamName(stream, mName);
    TLocation::SetSituation(nullptr);
    TLocation::MarkForUpdate();
}

TLocation::~TLocation()
{
    // Each association leaves the list as it is untied.
    TLocationAssociationMixin* association = nullptr;
    while (mAssociations.GetCount() > 0 && mAssociations.FetchItemAt(1, association)) {
        association->SetLocation(nullptr);
        if (mAssociations.GetCount() > 0 && mAssociations[1] == association)
            mAssociations.Remove(association); // a subclass that did not call the base
    }
    BroadcastLocationMessage(msg_LocationDying);
    // The listener part leaves every broadcaster it listens to as it is destroyed.
}

OSType TLocation::GetClassID() const { return FourCC("none"); }

// ---------------------------------------------------------------------------------------------
// Persisted form

void TLocation::ReadStreamName(LStream& stream, LStr255& outName)
{
    if (gStreamVersion >= 21) {
        stream.ReadPString(outName);
        return;
    }
    char bytes[32];
    stream.ReadBlock(bytes, 32);
    const void* end = std::memchr(bytes, 0, sizeof bytes);
    const size_t length = end ? size_t(static_cast<const char*>(end) - bytes) : sizeof bytes;
    outName.AssignBytes(bytes, uint8_t(length));
}

void TLocation::WriteStreamName(LStream& stream, const LString& name, int32_t version)
{
    if (version >= 21) {
        stream.WritePString(name);
        return;
    }
    char bytes[32] = {};
    std::memcpy(bytes, name.Chars(), name.Length() < 31 ? name.Length() : 31);
    stream.WriteBlock(bytes, 32);
}

bool TLocation::ReadFromValueList(TValueList& list)
{
    LStr255 name;
    if (!list.GetStringRes(kLocationKeyList, 5, name))
        return false;
    SetName(name);
    return true;
}

void TLocation::WriteToValueList(TValueList& list)
{
    list.SetStringRes(kLocationKeyList, 5, mName, false);
    LStr255 description;
    GetName(description, false);
    list.SetStringRes(kLocationKeyList, 26, description, false);
}

void TLocation::ReadFromStream(LStream& stream)
{
    LStr255 name;
    ReadStreamName(stream, name);
    mName = name;
    MarkForUpdate();
}

void TLocation::WriteToStream(LStream& stream, int32_t version)
{
    stream.WriteSInt32(int32_t(GetClassID()));
    WriteStreamName(stream, mName, version);
}

// ---------------------------------------------------------------------------------------------
// Base answers

void TLocation::DrawHUD(void*) {}

void TLocation::GetOverviewPosition(TCartesian& out) { GetPosition(kFrameJ2000, out); }

double TLocation::GetOverviewElevation() { return GetElevation(); }

void TLocation::GetTitle(LString&) {}

void TLocation::GetName(LString& outName, bool) { outName = mName; }

void TLocation::ComputeDaylightSky(RGBColor* sky, RGBColor* horizon, int16_t* level, double*,
                                   double*)
{
    if (sky != nullptr)
        *sky = RGBColor{0, 0, 0};
    if (horizon != nullptr)
        *horizon = RGBColor{0, 0, 0};
    if (level != nullptr)
        *level = 0x7fff;
}

bool TLocation::IsOnEarth() { return false; }
TSituationPlanet* TLocation::GetDynamicPlanet() { return nullptr; }
int32_t TLocation::GetBodyID() { return 0; }
bool TLocation::HasAtmosphere() { return false; }

TTextureHandle* TLocation::GetLocationTexture()
{
    static SProgramTexture sMarker;
    return location_services::GetProgramTexture(sMarker, 10142, 16);
}

double TLocation::GetHorizonAltitude(bool) { return -1.5707963267948966; }

void TLocation::ListenToMessage(TMessage& message)
{
    switch (message.GetMessage()) {
    case msg_SituationTookLocation:
    case msg_LocationChanged:
    case msg_SurfaceCoordinatesChanged:
    case msg_ElevationChanged:
    case msg_TimeChanging:
        MarkForUpdate();
        break;
    default:
        break;
    }
}

bool TLocation::GetTargetAreas(void*, void*, void*) { return false; }

void TLocation::SetElevationFromScene(double metres, TLocationView*) { SetElevation(metres, true); }

double TLocation::GetMinimumElevation() { return 1.0; }

bool TLocation::IsBelowSurface() { return false; }

// ---------------------------------------------------------------------------------------------
// Information rows

void TLocation::BuildInfoAtoms(TLocationSituation* situation, TArray<TInfoAtom*>& rows)
{
    NewInfoAtom(7000, situation, rows);
    if (!location_services::HasAdvancedFeatures())
        return;
    for (int16_t code : {7100, 7110, 7120, 7200, 7210, 7220})
        NewInfoAtom(code, situation, rows);
}

void TLocation::NewInfoAtom(int16_t code, TLocationSituation*, TArray<TInfoAtom*>& rows)
{
    for (const SRowLabel& row : kRows) {
        if (row.code != code)
            continue;
        TInfoAtom* atom =
            new TLocationAtom(code, kRowGroup, LStr255(kLocationRowLabels, row.labelItem), this);
        rows.AddItem(atom);
        return;
    }
}

void TLocation::GetInfoText(int16_t code, LString& outText)
{
    TCartesian ecliptic;
    GetPosition(kFrameEcliptic, ecliptic);
    const TPolar polar(ecliptic);
    switch (code) {
    case 7000:
        GetName(outText, true);
        break;
    case 7100:
        FormatDistance(ecliptic.x * kMetresPerAU, 5, outText, 1);
        break;
    case 7110:
        FormatDistance(ecliptic.y * kMetresPerAU, 5, outText, 1);
        break;
    case 7120:
        FormatDistance(ecliptic.z * kMetresPerAU, 5, outText, 1);
        break;
    case 7200:
        FormatDistance(polar.radius * kMetresPerAU, 5, outText, 1);
        break;
    case 7210:
        FormatAngleDecimalUnit(polar.latitude, outText, 5, false);
        break;
    case 7220:
        FormatAngleDecimalUnit(polar.longitude, outText, 5, false);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Local time

double TLocation::GetLocalJulianDate()
{
    double julianDate =
        mSituation != nullptr ? mSituation->GetTime().GetJulianDate() : kDefaultJulianDate;
    ToLocalTime(julianDate);
    return julianDate;
}

double TLocation::GetTimeZoneOffset() { return 0.0; }

void TLocation::GetLocalDate(SDateRec& outDate)
{
    JulianToDate(mSituation != nullptr ? mSituation->GetTime().GetJulianDate()
                                       : kDefaultJulianDate,
                 outDate);
}

double TLocation::LocalDateToJulian(const SDateRec& date) { return DateToJulian(date); }

bool TLocation::GetDaylightSaving(bool* outDaylight)
{
    if (outDaylight != nullptr)
        *outDaylight = false;
    return false;
}

bool TLocation::IsDaylightSaving() { return false; }

void TLocation::SetDaylightSaving(bool) {}

void TLocation::ToLocalTime(double& ioJulianDate) { ioJulianDate += GetTimeZoneOffset(); }

void TLocation::SetTimeZoneSeconds(int32_t seconds)
{
    if (seconds == mTimeZoneSeconds)
        return;
    mTimeZoneSeconds = seconds;
    BroadcastLocationMessage(msg_TimeZoneChanged);
}

// ---------------------------------------------------------------------------------------------
// Situation, update cycle

// The old situation is forgotten before it is asked to drop this location, so a situation that
// calls back SetSituation(null) finds nothing to drop; the retain keeps this object alive while
// the old situation releases its reference.
void TLocation::SetSituation(TLocationSituation* situation)
{
    StRetain<TLocation> hold(this);
    if (mSituation != nullptr) {
        TLocationSituation* old = mSituation;
        mSituation = nullptr;
        old->GetBroadcaster().RemoveListener(this);
        if (old->GetLocation() == this)
            old->SetLocation(nullptr);
    }
    mSituation = situation;
    MarkForUpdate();
    if (mSituation != nullptr)
        mSituation->GetBroadcaster().AddListener(this);
}

void TLocation::WriteInfoLines(TInfoTextTarget&) {}

TLocationSituation* TLocation::GetSituation() const { return mSituation; }

void TLocation::MarkForUpdate() { mNeedsUpdate = true; }

void TLocation::ClearUpdateMark() { mNeedsUpdate = false; }

int32_t TLocation::GetPanelID() { return kNoPanel; }

bool TLocation::CanCompute() const { return mSituation != nullptr; }

// A nested call (a listener of a message sent from inside the cycle reading the position)
// answers the values as they stand.
void TLocation::UpdateIfNeeded()
{
    if (!mNeedsUpdate || mUpdating || !CanCompute())
        return;
    mUpdating = true;
    TLocalizer& localizer = mSituation->GetLocalizer();
    localizer.Invalidate();
    ComputeOrientation();
    ComputePosition(mPosition);
    localizer.Invalidate();
    ComputeOrientation();
    localizer.Invalidate();
    ClearUpdateMark();
    mUpdating = false;
}

void TLocation::GetPosition(int32_t frame, TCartesian& out)
{
    UpdateIfNeeded();
    out = mPosition;
    if (frame != kFrameJ2000 && mSituation != nullptr)
        mSituation->GetLocalizer().ConvertVector(kFrameJ2000, frame, out, out);
}

void TLocation::SetPosition(int32_t frame, const TCartesian& position)
{
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z))
        return;
    TCartesian stored = position;
    if (mSituation != nullptr && frame != kFrameJ2000)
        mSituation->GetLocalizer().ConvertVector(frame, kFrameJ2000, stored, stored);
    mPosition = stored;
    BroadcastLocationMessage(msg_LocationChanged);
    MarkForUpdate();
}

double TLocation::GetDistance()
{
    UpdateIfNeeded();
    return mDistance;
}

void TLocation::GetOrientationMatrix(TMatrix& out)
{
    UpdateIfNeeded();
    out = mOrientation;
}

void TLocation::SetName(const LString& name) { mName = name; }

void TLocation::BroadcastLocationMessage(MessageT message)
{
    TLocationMessage locationMessage(message, this);
    BroadcastMessage(locationMessage);
}

void TLocation::AddAssociation(TLocationAssociationMixin* association)
{
    if (!mAssociations.ContainsItem(association))
        mAssociations.AddItem(association);
}

void TLocation::RemoveAssociation(TLocationAssociationMixin* association)
{
    mAssociations.Remove(association);
}
