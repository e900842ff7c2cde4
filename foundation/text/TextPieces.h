#pragma once
// Internal to the formatters and parsers of this folder: the string lists and items their marks,
// words and templates come from, and small text-building steps.

#include <cstdint>

class LString;

namespace nc_text {

// General units and templates.
inline constexpr int16_t kListUnits = 10001;
inline constexpr int16_t kItemDecimalSeparator = 3;
inline constexpr int16_t kItemSpeedLightTemplate = 15;
inline constexpr int16_t kItemDegreeMark = 16;
inline constexpr int16_t kItemSpeedMetresTemplate = 19;
inline constexpr int16_t kItemSpeedKilometresTemplate = 20;
inline constexpr int16_t kItemSpeedAUTemplate = 21;
inline constexpr int16_t kItemSpeedLightYearsTemplate = 22;
inline constexpr int16_t kItemSpeedMillionLightYearsTemplate = 23;

// Marks and words of angles.
inline constexpr int16_t kListMarks = 10083;
inline constexpr int16_t kItemLongitudeNegativeWord = 15;
inline constexpr int16_t kItemLongitudePositiveWord = 16;
inline constexpr int16_t kItemLatitudeNorthWord = 17;
inline constexpr int16_t kItemLatitudeSouthWord = 18;
inline constexpr int16_t kItemHourMark = 26;
inline constexpr int16_t kItemMinuteOfTimeMark = 30;
inline constexpr int16_t kItemArcminuteMark = 31;
inline constexpr int16_t kItemSecondOfTimeMark = 33;
inline constexpr int16_t kItemArcsecondMark = 34;
inline constexpr int16_t kItemDegreesWord = 35;     // 36 arc-minutes, 37 arc-seconds
inline constexpr int16_t kItemDegreeWord = 38;      // 39 arc-minute, 40 arc-second
inline constexpr int16_t kItemFactorMark = 41;

inline constexpr int16_t kListGuideWords = 10014;
inline constexpr int16_t kListCompassLong = 10128;
inline constexpr int16_t kListCompassShort = 10129;

// Marks that the parsers look for (upper case).
inline constexpr int16_t kListParseMarks = 10164;

// Unit templates with "*" where the number goes.
inline constexpr int16_t kListDistanceTemplates = 10156;
inline constexpr int16_t kListMassTemplates = 10166;

// Appends another text (cut at the capacity).
void AppendText(LString& out, const LString& text);

// Appends a value of 0 to 99 as two digits ("07").
void AppendTwoDigits(LString& out, int32_t value);

// Puts number in place of the first occurrence of marker in text; false when it is not there.
bool ReplaceFirstMarker(LString& text, const char* marker, const LString& number);

// True when the character is a digit 0-9 or a blank.
inline bool IsDigitOrBlank(unsigned char c) { return (c >= '0' && c <= '9') || c == ' '; }

}  // namespace nc_text
