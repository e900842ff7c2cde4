// A fixed point in space: its elevation above its centre, the turn towards a target orientation,
// the revolution about a far centre, its composed name and its persisted forms.

#include "astro/location/TStationaryLocation.h"

#include "astro/InfoTextTarget.h"
#include "astro/TLocalizer.h"
#include "astro/TTime.h"
#include "astro/location/LocationRecords.h"
#include "astro/location/LocationServices.h"
#include "astro/location/LocationSituation.h"
#include "astro/location/StreamVersion.h"
#include "astro/location/TLocationMessage.h"
#include "foundation/streams/LStream.h"
#include "foundation/text/AngleFormat.h"
#include "foundation/text/AngleMagnitudeFormat.h"
#include "foundation/text/DistanceFormat.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/product/TProduct.h"
#include "math/TPolar.h"
#include "platform/powerplant/LException.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr double kMetresPerAU = 149597870660.0;
constexpr double kAUPerMetre = 6.684587124055793e-12;
constexpr double kRevolutionDistance = 1000.0;     // AU from the centre
constexpr double kSmallestDateStep = 1e-07;        // days
constexpr double kRevolutionRate = 6.283185307179586; // radians a day
constexpr double kLargestRevolutionStep = 0.2617993877991494;
constexpr double kMinimumElevationShare = 2e-10;
constexpr double kFarthestDistance = 1.3244741554361888e26; // metres
constexpr double kLongestTurnStep = 0.05;                   // seconds
constexpr int32_t kDisplayFontSize = 12;
constexpr double kTurnRate = 0.5;                           // radians a second at speed 1
constexpr int16_t kStationaryKindItem = 2;
constexpr int16_t kEclipticPositionKey = 6;
constexpr int16_t kMovingKey = 7;
constexpr int16_t kOrientationKey = 8;
constexpr int16_t kCentreKey = 24;
constexpr int16_t kPositionKey = 25;
constexpr int16_t kNameTemplates = 10143;
constexpr int16_t kNameTemplate = 10;
constexpr int16_t kPavilionNameTemplate = 22;
constexpr int32_t kPanel = 2030;

bool SameBytes(const LString& a, const LString& b)
{
    return a.Length() == b.Length() && std::memcmp(a.Chars(), b.Chars(), a.Length()) == 0;
}

bool IsFinite(const TCartesian& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool IsFinite(const TMatrix& m)
{
    return std::all_of(std::begin(m.m), std::end(m.m), [](double e) { return std::isfinite(e); });
}

// A vector under a key of list 10089 when all three components are finite numbers.
bool ReadFiniteVector(const TValueList& list, int16_t item, TCartesian& out)
{
    TCartesian read;
    if (!read.ReadValueRes(list, kLocationKeyList, item) || !IsFinite(read))
        return false;
    out = read;
    return true;
}

// Replaces the first occurrence of the marker by the text.
void ReplaceFirst(LString& text, const char* marker, const LString& by)
{
    const auto length = uint8_t(std::strlen(marker));
    if (const uint8_t at = text.Find(marker, length, 1))
        text.Replace(at, length, by.Chars(), by.Length());
}

} // namespace

TStationaryLocation::TStationaryLocation()
{
    TStationaryLocation::SetDefaults();
    mKind = kLocationKindStationary;
    mCentre = kZeroCartesian;
    mHasLastDate = false;
    mLastJulianDate = 0.0;
    mTargetOrientation = mOrientation;
    mTurnTimer.Start();
}

TStationaryLocation::TStationaryLocation(const TStationaryLocation& source) : TLocation(source)
{
    TStationaryLocation::SetDefaults();
    // The source is brought up to date first, so the copy starts where the source stands now.
    const_cast<TStationaryLocation&>(source).GetOrientationMatrix(mOrientation);
    mPosition = source.mPosition;
    mDistance = source.mDistance;
    mTargetOrientation = mOrientation;
    mTurnTimer = source.mTurnTimer;
    mCentre = source.mCentre;
    mControlZone = source.mControlZone;
    mHasLastDate = false;
    mLastJulianDate = 0.0;
}

TStationaryLocation::TStationaryLocation(LStream& stream) : TLocation(stream)
{
    TStationaryLocation::SetDefaults();
    mKind = kLocationKindStationary;
    SFields fields;
    ReadFields(stream, fields);
    ApplyFields(fields);
    MarkForUpdate();
    mControlZone = false;
    mHasLastDate = false;
    mLastJulianDate = 0.0;
}

TStationaryLocation::~TStationaryLocation() = default;

OSType TStationaryLocation::GetClassID() const { return kClassID; }

void TStationaryLocation::SetDefaults()
{
    mDisplayColour[0] = mDisplayColour[1] = mDisplayColour[2] = 0x6400;
    mDisplayFont.InitDefaults();
    mDisplayFont.SetSize(kDisplayFontSize);
    mControlZone = false;
    mHasLastDate = false;
    mLastJulianDate = 0.0;
    mAutoRevolve = true;
    mTargetOrientation = mOrientation;
    mTurnTimer.Start();
}

TLocation* TStationaryLocation::Clone() const { return new TStationaryLocation(*this); }

// ---------------------------------------------------------------------------------------------
// Persisted form

void TStationaryLocation::ConvertEclipticJ2000(TCartesian& ioVector, bool toEcliptic)
{
    static const TMatrix sEcliptic = [] {
        TTime epoch; // at J2000.0
        TMatrix matrix;
        epoch.GetEclipticMatrix(matrix);
        return matrix;
    }();
    if (toEcliptic)
        ioVector.SetInverseRotated(sEcliptic, ioVector);
    else
        ioVector.SetRotated(sEcliptic, ioVector);
}

void TStationaryLocation::ReadFields(LStream& stream, SFields& out)
{
    const int32_t version = gStreamVersion;
    if (version < kOldestStreamVersion || version > kCurrentStreamVersion)
        ThrowError(err_BadLocationRecord, "unknown stream version");
    // Reads past the end give zeros, so a short record is refused before anything is read.
    const int32_t needed = 3 * 8 + (version >= 21 ? 1 + 9 * 8 : 0) + (version >= 31 ? 3 * 8 : 0);
    if (stream.GetLength() - stream.GetMarker() < needed)
        ThrowIfError(err_ReadPastEnd);
    out.position.x = stream.ReadDouble();
    out.position.y = stream.ReadDouble();
    out.position.z = stream.ReadDouble();
    out.hasOrientation = version >= 21;
    if (out.hasOrientation) {
        (void)stream.ReadBool();
        for (double& element : out.orientation.m)
            element = stream.ReadDouble();
    }
    out.centre = kZeroCartesian;
    if (version >= 31) {
        out.centre.x = stream.ReadDouble();
        out.centre.y = stream.ReadDouble();
        out.centre.z = stream.ReadDouble();
    }
    if (!IsFinite(out.position) || !IsFinite(out.orientation) || !IsFinite(out.centre))
        ThrowError(err_BadLocationRecord, "fixed-point location record out of range");
    if (version >= 21 && version <= 30)
        ConvertEclipticJ2000(out.position, false);
}

void TStationaryLocation::ApplyFields(const SFields& fields)
{
    mPosition = fields.position;
    if (fields.hasOrientation)
        mOrientation = fields.orientation;
    mCentre = fields.centre;
}

void TStationaryLocation::ReadFromStream(LStream& stream)
{
    LStr255 name;
    ReadStreamName(stream, name);
    SFields fields;
    ReadFields(stream, fields);
    SetName(name);
    ApplyFields(fields);
    MarkForUpdate();
}

void TStationaryLocation::WriteToStream(LStream& stream, int32_t version)
{
    TLocation::WriteToStream(stream, version);
    TCartesian position = mPosition;
    if (version >= 21 && version <= 30)
        ConvertEclipticJ2000(position, true);
    stream.WriteDouble(position.x);
    stream.WriteDouble(position.y);
    stream.WriteDouble(position.z);
    if (version >= 21) {
        stream.WriteBool(false);
        for (const double element : mOrientation.m)
            stream.WriteDouble(element);
    }
    if (version >= 31) {
        stream.WriteDouble(mCentre.x);
        stream.WriteDouble(mCentre.y);
        stream.WriteDouble(mCentre.z);
    }
}

bool TStationaryLocation::ReadFromValueList(TValueList& list)
{
    (void)TLocation::ReadFromValueList(list);
    if (!ReadFiniteVector(list, kPositionKey, mPosition)) {
        TCartesian ecliptic;
        if (ReadFiniteVector(list, kEclipticPositionKey, ecliptic)) {
            ConvertEclipticJ2000(ecliptic, false);
            mPosition = ecliptic;
        }
    }
    mOrientation.ReadValue(list, kLocationKeyList, kOrientationKey);
    return ReadFiniteVector(list, kCentreKey, mCentre);
}

void TStationaryLocation::WriteToValueList(TValueList& list)
{
    TLocation::WriteToValueList(list);
    list.SetStringRes(kLocationKeyList, 1, LStr255(kLocationKeyList, kStationaryKindItem), false);
    mPosition.WriteValueRes(list, kLocationKeyList, kPositionKey);
    TCartesian ecliptic = mPosition;
    ConvertEclipticJ2000(ecliptic, true);
    ecliptic.WriteValueRes(list, kLocationKeyList, kEclipticPositionKey);
    list.SetBoolRes(kLocationKeyList, kMovingKey, false, false);
    mOrientation.WriteValue(list, kLocationKeyList, kOrientationKey);
    mCentre.WriteValueRes(list, kLocationKeyList, kCentreKey);
}

bool TStationaryLocation::AcceptsValueList(TValueList& list)
{
    LStr255 kind;
    if (!LocationKindOf(list, kind) || kind.Length() == 0)
        return true;
    return SameBytes(kind, LStr255(kLocationKeyList, kStationaryKindItem));
}

// ---------------------------------------------------------------------------------------------
// Comparisons

bool TStationaryLocation::IsEqual(TLocation* other)
{
    auto* stationary = dynamic_cast<TStationaryLocation*>(other);
    if (stationary == nullptr)
        return false;
    TMatrix otherOrientation;
    stationary->GetOrientationMatrix(otherOrientation);
    return mCentre.IsClose(stationary->mCentre) && mPosition.IsClose(stationary->mPosition) &&
           mOrientation.IsClose(otherOrientation) &&
           mTargetOrientation.IsClose(stationary->mTargetOrientation);
}

bool TStationaryLocation::IsNearlyEqual(TLocation* other)
{
    auto* stationary = dynamic_cast<TStationaryLocation*>(other);
    return stationary != nullptr && mCentre.IsClose(stationary->mCentre) &&
           mPosition.IsClose(stationary->mPosition);
}

TSelection* TStationaryLocation::NewSelection() { return nullptr; }

// ---------------------------------------------------------------------------------------------
// Geometry

void TStationaryLocation::GetReferenceToViewMatrix(TLocationView* view, TMatrix& out)
{
    TMatrix orientation;
    GetOrientationMatrix(orientation);
    if (view == nullptr) {
        out = orientation;
        return;
    }
    TMatrix local;
    view->GetFrameMatrix(kFrameLocal, local);
    out = TMatrix(local, orientation);
}

void TStationaryLocation::GetUpDirection(TCartesian& out)
{
    SubtractVectors(out, mPosition, mCentre);
    out.Normalize();
}

void TStationaryLocation::SetUpDirection(const TCartesian& direction)
{
    if (!IsFinite(direction))
        return;
    const double distance = GetElevation() * kAUPerMetre;
    TCartesian offset = direction;
    offset.SetLength(distance);
    AddVectors(mPosition, mCentre, offset);
    BroadcastLocationMessage(msg_LocationChanged);
    MarkForUpdate();
}

void TStationaryLocation::GetDragFrame(TLocationView* view, TMatrix& ioFrame)
{
    if (view != nullptr)
        view->GetFrameMatrix(kFrameJ2000, ioFrame);
}

void TStationaryLocation::GetDragPosition(TCartesian& out) { GetUpDirection(out); }

void TStationaryLocation::SetDragPosition(const TCartesian& position)
{
    if (position.Length() == 0.0)
        return;
    SetUpDirection(position);
}

void TStationaryLocation::GetReferencePoint(TCartesian& out, int32_t& outFrame)
{
    out = mCentre;
    outFrame = kFrameJ2000;
}

void TStationaryLocation::SetReferencePoint(int32_t frame, const TCartesian& point)
{
    if (!IsFinite(point))
        return;
    TCartesian centre = point;
    if (mSituation != nullptr && frame != kFrameJ2000)
        mSituation->GetLocalizer().ConvertVector(frame, kFrameJ2000, centre, centre);
    mCentre = centre;
    MarkForUpdate();
}

void TStationaryLocation::ComputePosition(TCartesian& out)
{
    const double distance = GetElevation() * kAUPerMetre;
    if (mAutoRevolve && mSituation != nullptr && distance > kRevolutionDistance) {
        const double julianDate = mSituation->GetTime().GetJulianDate();
        if (mHasLastDate && std::fabs(julianDate - mLastJulianDate) > kSmallestDateStep) {
            const double angle = std::clamp((julianDate - mLastJulianDate) * kRevolutionRate,
                                            -kLargestRevolutionStep, kLargestRevolutionStep);
            const TMatrix turn(angle, uint8_t(0));
            TCartesian up;
            GetUpDirection(up);
            up.SetRotated(turn, up);
            // The turn is part of this update: nobody hears of it.
            const bool broadcasting = IsBroadcasting();
            StopBroadcasting();
            SetUpDirection(up);
            if (broadcasting)
                StartBroadcasting();
        }
        mHasLastDate = true;
        mLastJulianDate = julianDate;
    }
    out = mPosition;
    mDistance = out.Length();
    ClearUpdateMark();
}

void TStationaryLocation::ComputeOrientation()
{
    if (mTargetOrientation.IsClose(mOrientation))
        return;
    const double elapsed = std::clamp(mTurnTimer.ElapsedSeconds(), 0.0, kLongestTurnStep);
    const double step = elapsed * location_services::GetTurnSpeed() * kTurnRate;
    if (TurnMatrixToward(mOrientation, mTargetOrientation, step, mOrientation))
        mTargetOrientation = mOrientation;
    mTurnTimer.Start();
}

void TStationaryLocation::SetOrientationMatrix(const TMatrix& orientation)
{
    if (!IsFinite(orientation))
        return;
    mOrientation = orientation;
    mTargetOrientation = orientation;
}

void TStationaryLocation::SetTargetOrientation(const TMatrix& target)
{
    if (IsFinite(target))
        mTargetOrientation = target;
}

void TStationaryLocation::TurnAboutLocalVertical(double angle)
{
    if (!std::isfinite(angle))
        return;
    const TMatrix turn(TCartesian(0.0, 0.0, -1.0), angle);
    mOrientation = TMatrix(turn, mOrientation);
    // The target turns with it, or the next updates would turn the observer back.
    mTargetOrientation = TMatrix(turn, mTargetOrientation);
    BroadcastLocationMessage(msg_LocationChanged);
}

void TStationaryLocation::Roll(double angle)
{
    if (!std::isfinite(angle))
        return;
    const TMatrix roll(TCartesian(1.0, 0.0, 0.0), angle);
    mOrientation = TMatrix(roll, mOrientation);
    // The turn towards a target must not take the roll back.
    mTargetOrientation = TMatrix(roll, mTargetOrientation);
    BroadcastLocationMessage(msg_LocationChanged);
}

// ---------------------------------------------------------------------------------------------
// Elevation: the distance from the centre

double TStationaryLocation::GetElevation()
{
    TCartesian offset;
    SubtractVectors(offset, mPosition, mCentre);
    return offset.Length() * kMetresPerAU;
}

double TStationaryLocation::GetMinimumElevation()
{
    return std::max(1.0, kMinimumElevationShare * mCentre.Length() * kMetresPerAU);
}

void TStationaryLocation::ClampElevation(double& ioMetres)
{
    const double centre = mCentre.Length() * kMetresPerAU;
    if (ioMetres + centre > kFarthestDistance) {
        ioMetres = kFarthestDistance - centre;
        return;
    }
    const double lowest = GetMinimumElevation();
    if (lowest > ioMetres)
        ioMetres = lowest;
}

void TStationaryLocation::SetElevation(double metres, bool)
{
    if (!std::isfinite(metres))
        return; // a value that is no distance leaves the observer where it is
    ClampElevation(metres);
    TCartesian offset;
    SubtractVectors(offset, mPosition, mCentre);
    offset.SetLength(metres * kAUPerMetre);
    AddVectors(mPosition, mCentre, offset);
    MarkForUpdate();
    BroadcastLocationMessage(msg_ElevationChanged);
}

// ---------------------------------------------------------------------------------------------
// Names

void TStationaryLocation::GetTitle(LString& ioTitle) { GetName(ioTitle, true); }

void TStationaryLocation::GetName(LString& outName, bool)
{
    TCartesian ecliptic;
    GetPosition(kFrameEcliptic, ecliptic);
    const TPolar polar(ecliptic);
    const TProduct* product = GetProduct(false);
    const bool pavilion = product != nullptr && product->GetEditionLetter() == 'i';
    LStr255 text(kNameTemplates, pavilion ? kPavilionNameTemplate : kNameTemplate);
    LStr255 part;
    FormatDistance(polar.radius * kMetresPerAU, 3, part, 1);
    ReplaceFirst(text, "<distance>", part);
    FormatDegrees(polar.latitude, part, 0);
    ReplaceFirst(text, "<theta>", part);
    FormatDegrees(polar.longitude, part, 0);
    ReplaceFirst(text, "<phi>", part);
    outName = text;
}

int32_t TStationaryLocation::GetPanelID() { return kPanel; }

void TStationaryLocation::WriteInfoLines(TInfoTextTarget& target)
{
    if (!target.ShowsInfoLine(TInfoTextTarget::InfoLine::Location))
        return;
    LStr255 text(target.GetLineText(6));
    TCartesian v;
    GetPosition(kFrameEcliptic, v);
    const TPolar p(v);
    LStr255 part;
    const struct
    {
        const char* marker;
        double metres;
    } distances[] = {{"@x", v.x * kMetresPerAU},
                     {"@y", v.y * kMetresPerAU},
                     {"@z", v.z * kMetresPerAU},
                     {"@r", p.radius * kMetresPerAU}};
    for (const auto& d : distances) {
        if (text.Find(d.marker, 2, 1) == 0)
            continue;
        FormatDistance(d.metres, 5, part, 1);
        ReplaceFirst(text, d.marker, part);
    }
    if (text.Find("@t", 2, 1) != 0) {
        FormatAngleDecimalUnit(p.latitude, part, 5, true);
        ReplaceFirst(text, "@t", part);
    }
    if (text.Find("@p", 2, 1) != 0) {
        FormatAngleDecimalUnit(p.longitude, part, 5, true);
        ReplaceFirst(text, "@p", part);
    }
    target.DrawInfoLine(text);
}

Point TStationaryLocation::GetControlZoneBox(const Rect& frame, Rect& outBox)
{
    Point centre;
    centre.h = int16_t(frame.left + (frame.right - frame.left) / 2);
    centre.v = int16_t(frame.top + (frame.bottom - frame.top) / 2);
    outBox.top = int16_t(centre.v - 100);
    outBox.left = int16_t(centre.h - 120);
    outBox.bottom = int16_t(centre.v + 100);
    outBox.right = int16_t(centre.h + 120);
    return centre;
}
