#pragma once
// Date and time texts: patterns of tokens filled from a date record, the standard date and time
// texts in the user's conventions, texts relative to today, month and weekday names. Words come
// from string list 10021 of the resource file.

#include "math/SDateRec.h"

#include <cstdint>

class LString;

// String list of the date words.
constexpr int16_t kDateWordsListId = 10021;

// Clock forms: 1 is the fixed 24-hour form (hours with two digits, "pp" becomes item 3); any
// other value uses the display format's clock.
constexpr int8_t kClockFormDisplay = 0;
constexpr int8_t kClockForm24Hour = 1;

// The clock a form shows: the display format's hour mode and hour zeros, or for the 24-hour form
// hour mode 0 with leading zeros.
void GetClockOfForm(int8_t clockForm, int8_t& outHourMode, bool& outHourLeadingZero);

// Copies the pattern into out and replaces the first occurrence of each token, in this order:
// "hh", "mm", "ss", "pp", "YYYY" (a year before Christ as its magnitude, a blank and item 1),
// "MM", "MNT" (month name), "DD", "DAY" (weekday name). Tokens are case-sensitive.
void FormatDateWithPattern(const SDateRec& date, const LString& pattern, LString& out,
                           int8_t clockForm);

// The date text (display date pattern) and the time text (items 48 to 51 of the date words).
void FormatDateTime(const SDateRec& date, LString& outDate, LString& outTime, bool withSeconds,
                    int8_t clockForm);
// Date pattern, a blank and the time pattern, filled in one pass.
void FormatDateAndTime(const SDateRec& date, LString& out, bool withSeconds, int8_t clockForm);
// The pattern filled with the computer's local time.
void FormatNowWithPattern(const LString& pattern, LString& out);

// "Yesterday", "today" or "tomorrow" (items 20 to 22, or with partOfDay the morning, afternoon
// and evening forms 23 to 31) for a local Julian date; other days give the formatted date when
// otherDates is set and leave out alone otherwise. True only for today.
bool FormatRelativeDate(double localJulianDate, LString& out, bool partOfDay, bool otherDates);

// The locale's full month (1 to 12) and weekday (1 Sunday to 7 Saturday) names into a
// 256-byte length-prefixed buffer; false and an empty text when the number is out of range.
bool GetMonthName(int16_t month, unsigned char* outName);
bool GetWeekdayName(int16_t weekday, unsigned char* outName);
