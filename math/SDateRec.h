#pragma once
// The date record shared by the whole program. Years count without a year zero (-1 is 1 BC);
// the calendar is Julian up to 4 October 1582 and Gregorian from 15 October 1582.

#include <cstdint>

struct SDateRec
{
    int32_t year = 2000;
    int16_t month = 1;   // 1 to 12
    int16_t day = 1;     // 1 to 31
    int16_t hour = 0;    // 0 to 23
    int16_t minute = 0;  // 0 to 59
    int16_t second = 0;  // 0 to 59
    int16_t weekday = 7; // 1 = Sunday ... 7 = Saturday; ignored by DateToJulian

    bool operator==(const SDateRec&) const = default;
};

// The calendar date-time value of the calendar, event, planner and graph code: the seven fields
// of a date record kept normalised through the Julian date, so that overflowing fields carry (the
// 32nd of a month is the first of the next), the weekday matches and the time is whole seconds.
// Only the default constructor, ClearTime and SetJulianDate leave a record as they make it (the
// default record is all zeros: empty, not a date). Defined in SLongDateRec.cpp.
class SLongDateRec
{
public:
    SLongDateRec() = default;
    SLongDateRec(const SLongDateRec& other);
    explicit SLongDateRec(const SDateRec& date);
    SLongDateRec(int16_t year, int16_t month, int16_t day, int16_t hour, int16_t minute,
                 int16_t second);
    virtual ~SLongDateRec() = default;

    SLongDateRec& operator=(const SLongDateRec& other);
    SLongDateRec& operator=(const SDateRec& date);
    // Year, month, day, hour, minute and second; the weekday is not compared.
    bool operator==(const SLongDateRec& other) const;
    bool IsSameDay(const SLongDateRec& other) const;

    double GetJulianDate() const;
    void SetJulianDate(double julianDate);
    void SetToNow();
    void SetToToday();
    void ClearTime();

    // Month and year steps keep the day and let the Julian-date formula carry (31 January plus
    // one month is 3 March in a common year). Sums beyond the fields' ranges stop at their ends.
    void AddYears(int32_t years);
    void AddMonths(int16_t months);
    void AddDays(double days);
    void AddHours(int32_t hours);
    void AddMinutes(int32_t minutes);
    void SetYear(int16_t year);
    void SetMonth(int16_t month);
    void SetDay(int16_t day);
    void Normalize();

    SDateRec ToDateRec() const;

    int32_t year = 0;
    int16_t month = 0;
    int16_t day = 0;
    int16_t hour = 0;
    int16_t minute = 0;
    int16_t second = 0;
    int16_t weekday = 0;

private:
    void CopyFields(const SDateRec& date);
};
