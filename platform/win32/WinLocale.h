#pragma once
// National-language calls of the Win32 layer: the user's date and time conventions and the
// names of months and weekdays. The user's locale is the process locale for LC_TIME (set by the
// program from the environment); the C locale gives the English names. Texts are Windows-1252.

#include "platform/win32/WinText.h"
#include "platform/win32/WinTypes.h"

struct SYSTEMTIME;

using LCTYPE = DWORD;

constexpr LCTYPE LOCALE_SDECIMAL = 0x0000000E;
constexpr LCTYPE LOCALE_STHOUSAND = 0x0000000F;
constexpr LCTYPE LOCALE_SDATE = 0x0000001D;
constexpr LCTYPE LOCALE_STIME = 0x0000001E;
constexpr LCTYPE LOCALE_SSHORTDATE = 0x0000001F;
constexpr LCTYPE LOCALE_SLONGDATE = 0x00000020;
constexpr LCTYPE LOCALE_IDATE = 0x00000021;
constexpr LCTYPE LOCALE_ITIME = 0x00000023;
constexpr LCTYPE LOCALE_ITLZERO = 0x00000025;
constexpr LCTYPE LOCALE_IDAYLZERO = 0x00000026;
constexpr LCTYPE LOCALE_IMONLZERO = 0x00000027;
constexpr LCTYPE LOCALE_S1159 = 0x00000028;
constexpr LCTYPE LOCALE_S2359 = 0x00000029;
constexpr LCTYPE LOCALE_SDAYNAME1 = 0x0000002A;       // Monday ... LOCALE_SDAYNAME7 Sunday
constexpr LCTYPE LOCALE_SABBREVDAYNAME1 = 0x00000031; // Mon ...
constexpr LCTYPE LOCALE_SMONTHNAME1 = 0x00000038;     // January ... +11 December
constexpr LCTYPE LOCALE_SABBREVMONTHNAME1 = 0x00000044;
constexpr LCTYPE LOCALE_STIMEFORMAT = 0x00001003;

// GetDateFormatA flags (used when no picture is given).
constexpr DWORD DATE_SHORTDATE = 0x00000001;
constexpr DWORD DATE_LONGDATE = 0x00000002;

LCID GetUserDefaultLCID();
LCID GetSystemDefaultLCID();

// Copies the locale item with its terminating zero into data (at most size bytes) and gives the
// count written, zero included; a size of 0 asks for the count needed. 0 for an unknown item or
// a buffer too small. LOCALE_INVARIANT answers from the C locale, any other locale from the
// user's.
int GetLocaleInfoA(LCID locale, LCTYPE item, LPSTR data, int size);

// Formats a date (null: today, local time) with a picture of d, dd, ddd, dddd, M, MM, MMM,
// MMMM, y, yy, yyyy and 'quoted' text, or with the locale's short or long date when the picture
// is null. The weekday is computed from the date (the record's own is not read). Gives the count
// written with the zero, the count needed when size is 0, or 0 for an invalid date or a buffer
// too small.
int GetDateFormatA(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCSTR picture, LPSTR out,
                   int size);
