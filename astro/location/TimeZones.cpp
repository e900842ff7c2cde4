// Time zones: the computer's, the estimate by position, and the planet location's local time.

#include "astro/location/TimeZones.h"

#include "astro/TTime.h"
#include "astro/location/HomeLocation.h"
#include "astro/location/LocationSituation.h"
#include "astro/location/PlanetDescription.h"
#include "astro/location/TLocationMessage.h"
#include "astro/location/TPlanetLocation.h"
#include "foundation/strings/LString.h"
#include "math/AngleMath.h"
#include "math/Calendar.h"
#include "math/TCartesian.h"
#include "math/TPolar.h"
#include "math/WholeNumbers.h"
#include "platform/win32/WinTime.h"

#include <cmath>

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kNearestPlaceLimitKm = 800.0;
constexpr int32_t kDaylightHour = 3600;

int32_t ZoneNameLength(const WCHAR* name)
{
    int32_t length = 0;
    while (length < 32 && name[length] != 0)
        ++length;
    return length;
}

void FillComputerZone(DWORD state, const TIME_ZONE_INFORMATION& info, int32_t& outSeconds,
                      bool& outDaylight, LString& outName)
{
    outDaylight = state == TIME_ZONE_ID_DAYLIGHT;
    outSeconds = TruncateToWhole<int32_t>(-double(info.Bias) * 60.0);
    const WCHAR* name = info.StandardName;
    if (outDaylight) {
        outSeconds += kDaylightHour;
        name = info.DaylightName;
    }
    outName.AssignWide(reinterpret_cast<const char16_t*>(name), ZoneNameLength(name));
}

} // namespace

void GetComputerTimeZone(int32_t& outSeconds, bool& outDaylight, LString& outName)
{
    TIME_ZONE_INFORMATION info{};
    const DWORD state = GetTimeZoneInformation(&info);
    FillComputerZone(state, info, outSeconds, outDaylight, outName);
}

void GetComputerTimeZoneAt(int64_t unixSeconds, int32_t& outSeconds, bool& outDaylight,
                           LString& outName)
{
    TIME_ZONE_INFORMATION info{};
    const DWORD state = GetTimeZoneInformationAt(&info, unixSeconds);
    FillComputerZone(state, info, outSeconds, outDaylight, outName);
}

int32_t TimeZoneForPosition(const TPolar& position)
{
    const double longitude = NormalizeAngleSigned(position.longitude);
    const int32_t degrees = TruncateToWhole<int32_t>(longitude * kDegreesPerRadian);
    const int32_t shifted = longitude >= 0.0 ? degrees + 7 : degrees - 7;
    int32_t seconds = (shifted / 15) * 3600;
    if (!std::isfinite(position.longitude))
        seconds = 0;

    TPlanetLocation* home = GetHomeLocationInPlace();
    TPlanetDescription* earth = home != nullptr ? home->GetStaticPlanet() : nullptr;
    if (earth == nullptr)
        return seconds;
    LStr255 first, second, third;
    double distanceKm = 0.0, positionAngle = 0.0, zone = 0.0;
    TCartesian vector;
    TPolar direction = position;
    direction.radius = 1.0;
    if (earth->FindNearestSurfaceFeature(direction, first, second, distanceKm, positionAngle, zone,
                                         vector, third) &&
        distanceKm <= kNearestPlaceLimitKm)
        seconds = TruncateToWhole<int32_t>(zone);
    return seconds;
}

bool GetHomeDaylightSaving()
{
    TPlanetLocation* home = GetHomeLocationInPlace();
    return home != nullptr && home->IsDaylightSaving();
}

// ---------------------------------------------------------------------------------------------
// Local time of a planet location

bool TPlanetLocation::GetDaylightSaving(bool* outDaylight)
{
    if (outDaylight != nullptr)
        *outDaylight = mDaylightSaving;
    return IsOnEarth();
}

bool TPlanetLocation::IsDaylightSaving() { return mDaylightSaving; }

void TPlanetLocation::SetDaylightSaving(bool on)
{
    if (on == mDaylightSaving)
        return;
    mDaylightSaving = on;
    TMessage message(msg_DaylightSavingChanged);
    BroadcastMessage(message);
}

double TPlanetLocation::GetTimeZoneOffset()
{
    if (!GetDaylightSaving(nullptr))
        return 0.0;
    const int64_t seconds = int64_t(mTimeZoneSeconds) + (mDaylightSaving ? kDaylightHour : 0);
    return double(seconds) / 86400.0;
}

void TPlanetLocation::GetLocalDate(SDateRec& outDate)
{
    if (!IsOnEarth() || mSituation == nullptr) {
        TLocation::GetLocalDate(outDate);
        return;
    }
    double julianDate = mSituation->GetTime().GetJulianDate();
    ToLocalTime(julianDate);
    JulianToDate(julianDate, outDate);
}

double TPlanetLocation::LocalDateToJulian(const SDateRec& date)
{
    if (!IsOnEarth() || mSituation == nullptr)
        return TLocation::LocalDateToJulian(date);
    return DateToJulian(date) - GetTimeZoneOffset();
}
