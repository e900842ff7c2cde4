#include "math/SDateRec.h"

#include "math/Calendar.h"

#include <algorithm>
#include <limits>

SLongDateRec::SLongDateRec(const SLongDateRec& other)
{
    CopyFields(other.ToDateRec());
    Normalize();
}

SLongDateRec::SLongDateRec(const SDateRec& date)
{
    CopyFields(date);
    Normalize();
}

SLongDateRec::SLongDateRec(int16_t inYear, int16_t inMonth, int16_t inDay, int16_t inHour,
                           int16_t inMinute, int16_t inSecond)
    : year(inYear), month(inMonth), day(inDay), hour(inHour), minute(inMinute), second(inSecond)
{
    Normalize();
}

SLongDateRec& SLongDateRec::operator=(const SLongDateRec& other)
{
    CopyFields(other.ToDateRec());
    Normalize();
    return *this;
}

SLongDateRec& SLongDateRec::operator=(const SDateRec& date)
{
    CopyFields(date);
    Normalize();
    return *this;
}

bool SLongDateRec::operator==(const SLongDateRec& other) const
{
    return year == other.year && month == other.month && day == other.day && hour == other.hour &&
           minute == other.minute && second == other.second;
}

bool SLongDateRec::IsSameDay(const SLongDateRec& other) const
{
    return year == other.year && month == other.month && day == other.day;
}

double SLongDateRec::GetJulianDate() const
{
    return DateToJulian(ToDateRec());
}

void SLongDateRec::SetJulianDate(double julianDate)
{
    SDateRec date;
    JulianToDate(julianDate, date);
    CopyFields(date);
}

void SLongDateRec::SetToNow()
{
    SDateRec date;
    GetLocalClockDate(date);
    CopyFields(date);
    Normalize();
}

void SLongDateRec::SetToToday()
{
    SetToNow();
    ClearTime();
    Normalize();
}

void SLongDateRec::ClearTime()
{
    hour = 0;
    minute = 0;
    second = 0;
}

namespace {

int16_t SaturatedSum16(int32_t field, int32_t step)
{
    const int32_t sum = field + step; // both within 16 bits: no overflow
    return int16_t(std::clamp<int32_t>(sum, std::numeric_limits<int16_t>::min(),
                                       std::numeric_limits<int16_t>::max()));
}

} // namespace

void SLongDateRec::AddYears(int32_t years)
{
    const int64_t sum = int64_t(year) + years;
    year = int32_t(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
    Normalize();
}

void SLongDateRec::AddMonths(int16_t months)
{
    month = SaturatedSum16(month, months);
    Normalize();
}

void SLongDateRec::AddDays(double days)
{
    SetJulianDate(GetJulianDate() + days);
}

// Hours and minutes become fractions of a day: 25 hours is a day and an hour, not one day.
void SLongDateRec::AddHours(int32_t hours)
{
    AddDays(double(hours) / 24.0);
}

void SLongDateRec::AddMinutes(int32_t minutes)
{
    AddDays(double(minutes) / 1440.0);
}

void SLongDateRec::SetYear(int16_t inYear)
{
    year = inYear;
    Normalize();
}

void SLongDateRec::SetMonth(int16_t inMonth)
{
    month = inMonth;
    Normalize();
}

void SLongDateRec::SetDay(int16_t inDay)
{
    day = inDay;
    Normalize();
}

void SLongDateRec::Normalize()
{
    SetJulianDate(GetJulianDate());
}

SDateRec SLongDateRec::ToDateRec() const
{
    SDateRec date;
    date.year = year;
    date.month = month;
    date.day = day;
    date.hour = hour;
    date.minute = minute;
    date.second = second;
    date.weekday = weekday;
    return date;
}

void SLongDateRec::CopyFields(const SDateRec& date)
{
    year = date.year;
    month = date.month;
    day = date.day;
    hour = date.hour;
    minute = date.minute;
    second = date.second;
    weekday = date.weekday;
}
