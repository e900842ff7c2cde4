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

// The long date record: the same seven values in a class of its own (with a virtual destructor,
// as records kept by the system's date services are).
class SLongDateRec
{
public:
    virtual ~SLongDateRec() = default;

    int32_t year = 0;
    int16_t month = 0;
    int16_t day = 0;
    int16_t hour = 0;
    int16_t minute = 0;
    int16_t second = 0;
    int16_t weekday = 0;
};
