// The planet location's information rows (local date and time, sidereal time, latitude,
// longitude, the observing-conditions row) and its lines of the on-screen information block.
#include "astro/InfoTextTarget.h"
#include "astro/DateTexts.h"
#include "astro/TTime.h"
#include "astro/location/LocationServices.h"
#include "astro/location/LocationSituation.h"
#include "astro/location/SituationPlanet.h"
#include "astro/location/TLocationAtom.h"
#include "astro/location/TPlanetLocation.h"
#include "astro/location/TStaticAtom.h"
#include "foundation/text/AngleFormat.h"
#include "foundation/text/DistanceFormat.h"
#include "foundation/text/TextPieces.h"
#include "math/AngleMath.h"

#include <cmath>

namespace {

constexpr int16_t kInfoTexts = 10036;
constexpr int32_t kConditionsGroup = 7;
constexpr int32_t kTimeGroup = 8;
constexpr int32_t kPlaceGroup = 9;
constexpr double kElevationLineFromMetres = 100.0;

// On the Earth the user's clock; elsewhere the fixed 24-hour clock of a body's own time.
int8_t ClockFormFor(bool zoneRulesApply) { return zoneRulesApply ? kClockFormDisplay : kClockForm24Hour; }

void ReplaceMarker(LString& text, const char* marker, const LString& value)
{
    nc_text::ReplaceFirstMarker(text, marker, value);
}

} // namespace

void TPlanetLocation::BuildInfoAtoms(TLocationSituation* situation, TArray<TInfoAtom*>& rows)
{
    TLocation::BuildInfoAtoms(situation, rows);
    for (int16_t code : {6705, 7001, 7002, 6500})
        NewInfoAtom(code, situation, rows);
    if (location_services::HasAdvancedFeatures())
        NewInfoAtom(6765, situation, rows);
}

void TPlanetLocation::NewInfoAtom(int16_t code, TLocationSituation* situation,
                                  TArray<TInfoAtom*>& rows)
{
    switch (code) {
    case 6705:
        rows.AddItem(new TLocationAtom(code, kTimeGroup, LStr255(kLocationRowLabels, 2), this));
        return;
    case 6765:
        rows.AddItem(new TLocationAtom(code, kTimeGroup, LStr255(kLocationRowLabels, 3), this));
        return;
    case 7001:
        rows.AddItem(new TLocationAtom(code, kPlaceGroup, LStr255(kLocationRowLabels, 10), this));
        return;
    case 7002:
        rows.AddItem(new TLocationAtom(code, kPlaceGroup, LStr255(kLocationRowLabels, 11), this));
        return;
    case 6500:
        rows.AddItem(new TStaticAtom(code, kConditionsGroup, LStr255(kInfoTexts, 40),
                                     LStr255(kInfoTexts, 41)));
        return;
    default:
        TLocation::NewInfoAtom(code, situation, rows);
        return;
    }
}

double TPlanetLocation::ComputeLocalSiderealAngle(double epoch)
{
    if (mDynamicPlanet == nullptr)
        return std::nan("");
    return NormalizeAngle(mDynamicPlanet->GetRotationAngle(epoch, mSurfacePoint.longitude));
}

void TPlanetLocation::GetInfoText(int16_t code, LString& outText)
{
    switch (code) {
    case 6705: {
        SDateRec date{};
        GetLocalDate(date);
        FormatDateAndTime(date, outText, true, ClockFormFor(GetDaylightSaving(nullptr)));
        return;
    }
    case 6765: {
        outText = LStr255();
        const double angle = ComputeLocalSiderealAngle(GetLightTimeEpoch());
        if (std::isfinite(angle))
            FormatHoursMinutesSeconds(angle, outText, false);
        return;
    }
    case 7001:
        FormatLatitude(mSurfacePoint.latitude, outText, true, 3);
        return;
    case 7002:
        FormatLongitude(mSurfacePoint.longitude, outText, true, 3);
        return;
    default:
        TLocation::GetInfoText(code, outText);
        return;
    }
}

void TPlanetLocation::WriteInfoLines(TInfoTextTarget& target)
{
    using Line = TInfoTextTarget::InfoLine;
    if (target.ShowsInfoLine(Line::Location)) {
        const double elevation = GetElevation();
        const bool withElevation =
            target.ShowsInfoLine(Line::Elevation) && elevation >= kElevationLineFromMetres;
        LStr255 line(target.GetLineText(withElevation ? 1 : 2));
        LStr255 part;
        if (line.Find("@1", 2, 1) != 0) {
            GetName(part, true);
            ReplaceMarker(line, "@1", part);
        }
        if (line.Find("@2", 2, 1) != 0) {
            FormatDistance(elevation, 3, part, 1);
            ReplaceMarker(line, "@2", part);
        }
        LStr255 coordinates(target.GetLineText(3));
        FormatDegreesMinutesSeconds(mSurfacePoint.longitude, part, false);
        ReplaceMarker(coordinates, "@1", part);
        FormatDegreesMinutesSeconds(mSurfacePoint.latitude, part, false);
        ReplaceMarker(coordinates, "@2", part);
        nc_text::AppendText(line, coordinates);
        target.DrawInfoLine(line);
    }
    if (target.ShowsInfoLine(Line::LocalTime)) {
        SDateRec date{};
        GetLocalDate(date);
        LStr255 line;
        FormatDateWithPattern(date, target.GetLineText(4), line,
                              ClockFormFor(GetDaylightSaving(nullptr)));
        target.DrawInfoLine(line);
    }
    if (target.ShowsInfoLine(Line::SiderealTime)) {
        LStr255 line(target.GetLineText(5));
        // The line reads the situation's time as it is; only the information row corrects it
        // for the light time from the body.
        if (line.Find("@1", 2, 1) != 0 && mDynamicPlanet != nullptr && mSituation != nullptr) {
            const double angle = ComputeLocalSiderealAngle(mSituation->GetTime().GetCenturiesTT());
            if (std::isfinite(angle)) {
                LStr255 part;
                FormatHoursMinutesSeconds(angle, part, false);
                ReplaceMarker(line, "@1", part);
            }
        }
        target.DrawInfoLine(line);
    }
}
