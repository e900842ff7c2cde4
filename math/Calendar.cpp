// Calendar conversions: the julday method for dates to Julian dates, Meeus' method back.

#include "math/Calendar.h"

#include "math/TTimer.h"
#include "platform/win32/WinTime.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kTwoLineEpochOffsetDays = 64.0 / 86400.0;
}

double DateToJulian(const SDateRec& date)
{
    double year = date.year;
    if (year < 0)
        year += 1; // no year zero: -1 and 0 both become the astronomical year 0
    const double month = date.month;
    const double day = date.day;
    double y, m;
    if (month > 2) {
        y = year;
        m = month + 1;
    } else {
        y = year - 1;
        m = month + 13;
    }
    double j = std::floor(365.25 * y) + std::floor(30.6001 * m) + day + 1720995.0;
    if (day + 31.0 * (month + 12.0 * year) >= 588829.0) {
        const double a = std::floor(0.01 * y);
        j += 2.0 - a + std::floor(0.25 * a);
    }
    const double jd = j - 0.5 + date.hour / 24.0 + (date.minute + date.second / 60.0) / 1440.0;

    const double scaled = jd * 100000.0;
    double whole = std::floor(scaled);
    if (scaled - whole > 0.5)
        whole += 1.0;
    return whole / 100000.0;
}

void JulianToDate(double julianDate, SDateRec& outDate)
{
    if (!std::isfinite(julianDate))
        julianDate = 0.0;
    julianDate = std::clamp(julianDate, -1e11, 1e11);

    const double t = julianDate + 0.5;
    const double z = std::floor(t);
    double f = t - z;
    if (julianDate >= 0.0 && julianDate <= 1000000000.0)
        f += 0.0000000001;

    double a = z;
    if (z >= 2299161.0) {
        const double alpha = std::floor((z - 1867216.25) / 36524.25);
        a = z + 1.0 + alpha - std::floor(alpha / 4.0);
    }
    const double b = a + 1524.0;
    const double c = std::floor((b - 122.1) / 365.25);
    const double d = std::floor(365.25 * c);
    const double e = std::floor((b - d) / 30.6001);

    const int day = int(b - d - std::floor(30.6001 * e));
    const int month = e <= 13.0 ? int(e) - 1 : int(e) - 13;
    double year = month > 2 ? c - 4716.0 : c - 4715.0;
    if (year <= 0)
        year -= 1;

    double weekday = std::fmod(z + 1.0, 7.0);
    if (weekday < 0)
        weekday += 7.0;

    int seconds = int(std::floor(f * 86400.0 + 0.5));
    seconds = std::clamp(seconds, 0, 86399);

    outDate.year = int32_t(year);
    outDate.month = int16_t(month);
    outDate.day = int16_t(day);
    outDate.hour = int16_t(seconds / 3600);
    outDate.minute = int16_t(seconds % 3600 / 60);
    outDate.second = int16_t(seconds % 60);
    outDate.weekday = int16_t(int(weekday) + 1);
}

void SystemTimeToDate(const SYSTEMTIME& systemTime, SDateRec& outDate)
{
    outDate.year = systemTime.wYear;
    outDate.month = int16_t(systemTime.wMonth);
    outDate.day = int16_t(systemTime.wDay);
    outDate.hour = int16_t(systemTime.wHour);
    outDate.minute = int16_t(systemTime.wMinute);
    outDate.second = int16_t(systemTime.wSecond);
    outDate.weekday = int16_t(systemTime.wDayOfWeek + 1);
}

void GetLocalClockDate(SDateRec& outDate)
{
    SYSTEMTIME now{};
    GetLocalTime(&now);
    SystemTimeToDate(now, outDate);
}

double GetUTCClockJulian()
{
    SYSTEMTIME now{};
    GetSystemTime(&now);
    SDateRec date;
    SystemTimeToDate(now, date);
    return DateToJulian(date);
}

double GetCurrentJulianDate()
{
    return GetUTCClockJulian();
}

double TwoLineEpochToJulian(double epoch)
{
    double year = std::trunc(epoch / 1000.0);
    const double dayOfYear = epoch - 1000.0 * year;
    if (year < 50)
        year += 2000;
    else if (year < 100)
        year += 1900;
    SDateRec newYear;
    newYear.year = int32_t(std::clamp(year, -2e9, 2e9));
    newYear.month = 1;
    newYear.day = 1;
    newYear.hour = newYear.minute = newYear.second = 0;
    return DateToJulian(newYear) + dayOfYear - 1.0 + kTwoLineEpochOffsetDays;
}

double JulianToTwoLineEpoch(double julianDate)
{
    const double x = julianDate - kTwoLineEpochOffsetDays;
    SDateRec date;
    JulianToDate(x, date);
    SDateRec newYear;
    newYear.year = date.year;
    newYear.month = 1;
    newYear.day = 1;
    newYear.hour = newYear.minute = newYear.second = 0;
    return 1000.0 * date.year + (x - DateToJulian(newYear)) + 1.0;
}

double GetMicroseconds()
{
    return NowMicroseconds();
}

double GetDisplayRefresh(double& outRate)
{
    outRate = 60.0;
    return 0.0;
}
