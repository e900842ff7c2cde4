#pragma once
// Date texts of fixed form, independent of the user's conventions: file and attachment names,
// stored stamps read back later, and clock texts for counts of seconds.

#include "math/SDateRec.h"

#include <cstdint>

class LString;

// Puts "0" in front until the text is width characters long (at most 46 zeros are added).
void PadWithZeros(LString& text, int32_t width);

// yyyy<s>MM<s>dd<s>hh<s>mm[<s>ss]: the date part, the time part or both; a negative year is
// written as its magnitude followed by "b" in place of the first separator.
void FormatFixedDateTime(const SDateRec& date, LString& out, bool withDate, bool withTime,
                         bool withSeconds, char separator);
// Reads the full form back by fixed columns (separators not checked; non-numbers give 0).
void ParseFixedDateTime(const LString& text, SDateRec& out);

// 00yyyy/MM/dd hh:mm:ss ("b" for the first "/" before Christ), or only hh:mm:ss for year 0.
void FormatDateTimeStamp(const SDateRec& date, LString& out);
// hh:mm:ss of a count of seconds; negative counts are times of the day before.
void FormatSecondsAsClock(int16_t seconds, LString& out);
