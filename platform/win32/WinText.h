#pragma once
// Text calls of the Win32 layer: code-page conversion, case mapping and locale comparison of
// 8-bit program text. The program's "ANSI" code page is Windows-1252 (CP_ACP = 1252).

#include "platform/win32/WinTypes.h"

// Code pages.
constexpr UINT CP_ACP = 0;
constexpr UINT CP_OEMCP = 1;
constexpr UINT CP_WINDOWS_1252 = 1252;
constexpr UINT CP_UTF8 = 65001;

// MultiByteToWideChar flags.
constexpr DWORD MB_PRECOMPOSED = 0x00000001;
constexpr DWORD MB_ERR_INVALID_CHARS = 0x00000008;

// Locales.
constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;
constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
constexpr LCID LOCALE_INVARIANT = 0x007F;

// CompareStringA flags.
constexpr DWORD NORM_IGNORECASE = 0x00000001;
constexpr DWORD NORM_IGNORENONSPACE = 0x00000002;
constexpr DWORD NORM_IGNORESYMBOLS = 0x00000004;
constexpr DWORD SORT_STRINGSORT = 0x00001000;

// CompareStringA results (0 is a failed comparison).
constexpr int CSTR_LESS_THAN = 1;
constexpr int CSTR_EQUAL = 2;
constexpr int CSTR_GREATER_THAN = 3;

// Compares two texts in the word-sort order of the user's locale: symbols, then digits, then
// letters; accents differ after the letters, case after the accents (lower case first), and
// hyphens and apostrophes count only when everything else is equal. A count of -1 means the
// text ends at its zero byte. Gives CSTR_LESS_THAN, CSTR_EQUAL, CSTR_GREATER_THAN, or 0 for null
// text or unknown flags.
int CompareStringA(LCID locale, DWORD flags, LPCSTR text1, int count1, LPCSTR text2, int count2);

// Upper- or lower-cases count bytes in place by the Windows-1252 rules (accented letters
// included; ß and ÿ's missing partners stay). Gives the count of bytes processed.
DWORD CharUpperBuffA(LPSTR text, DWORD count);
DWORD CharLowerBuffA(LPSTR text, DWORD count);

// Converts 8-bit text (CP_ACP/1252 or CP_UTF8) to UTF-16. byteCount -1 includes the zero
// terminator. A wideCount of 0 asks for the units needed. Gives the units written, or 0 when
// the buffer is too small, the code page is unknown, or (with MB_ERR_INVALID_CHARS) the UTF-8
// is invalid. Invalid UTF-8 otherwise becomes U+FFFD.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int byteCount, LPWSTR wide,
                        int wideCount);

// Converts UTF-16 to 8-bit text. Characters that Windows-1252 lacks become defaultChar's first
// byte ('?' when null) and set *usedDefault; lone surrogates become U+FFFD in UTF-8. A byteCount
// of 0 asks for the bytes needed. Gives the bytes written, or 0 on failure as above.
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int wideCount, LPSTR text,
                        int byteCount, LPCSTR defaultChar, BOOL* usedDefault);
