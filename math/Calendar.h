#pragma once
// Julian dates and calendar dates, the computer's clock and two-line-element epochs. A Julian
// date is days from noon; the functions keep whatever time scale the caller uses.

#include "math/SDateRec.h"

struct SYSTEMTIME;

// The Julian date of the record (weekday not read), rounded to 0.00001 day (an exact half
// rounds down). Fields out of range are carried by the formula: month 13 is January of the next
// year, day 0 the last day of the month before.
double DateToJulian(const SDateRec& date);

// Fills all seven fields. The time of day is rounded to the whole second and never carries into
// the next day (23:59:59 at most). Non-finite dates give the record of Julian date 0.
void JulianToDate(double julianDate, SDateRec& outDate);

// Copies the calendar fields; weekday = wDayOfWeek + 1; milliseconds are dropped.
void SystemTimeToDate(const SYSTEMTIME& systemTime, SDateRec& outDate);

// The computer's local civil time, and its universal time as a Julian date in whole seconds.
void GetLocalClockDate(SDateRec& outDate);
double GetUTCClockJulian();
// The present for the location services: GetUTCClockJulian.
double GetCurrentJulianDate();

// A two-line-element epoch YYDDD.DDDDDDDD (years 50-99 are 19xx, under 50 20xx, 100 and more
// full years) as a Julian date, with the fixed 64 s of the element convention added; and back,
// with the year in full (YYYYDDD.DDDDDDDD).
double TwoLineEpochToJulian(double epoch);
double JulianToTwoLineEpoch(double julianDate);

// The counter in microseconds (the same reading as NowMicroseconds).
double GetMicroseconds();
// Stores 60 refreshes per second in outRate and returns 0 s since the last refresh.
double GetDisplayRefresh(double& outRate);
