#pragma once
// The scalar types, handles and small records that the program's Win32-style calls speak.
// Widths are Win32's (32-bit LONG and DWORD), not the host's.

#include <cstdint>

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = uint32_t;
using INT = int32_t;
using LONG = int32_t;
using ULONG = uint32_t;
using SHORT = int16_t;
using USHORT = uint16_t;
using BOOL = int32_t;
using BOOLEAN = uint8_t;
using CHAR = char;
using WCHAR = char16_t;
using LPSTR = char*;
using LPCSTR = const char*;
using LPWSTR = char16_t*;
using LPCWSTR = const char16_t*;
using LPVOID = void*;
using LPCVOID = const void*;
using LONGLONG = int64_t;
using ULONGLONG = uint64_t;
using UINT_PTR = uintptr_t;
using LONG_PTR = intptr_t;
using ULONG_PTR = uintptr_t;
using DWORD_PTR = uintptr_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using ATOM = WORD;
using COLORREF = DWORD;
using HRESULT = LONG;
using LCID = DWORD;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Handles are opaque pointers to the layer's own objects; each kind is a distinct type.
#define NC_DECLARE_HANDLE(name) \
    struct name##__;            \
    using name = name##__*
NC_DECLARE_HANDLE(HWND);
NC_DECLARE_HANDLE(HDC);
NC_DECLARE_HANDLE(HINSTANCE);
NC_DECLARE_HANDLE(HMENU);
NC_DECLARE_HANDLE(HACCEL);
NC_DECLARE_HANDLE(HFONT);
NC_DECLARE_HANDLE(HPEN);
NC_DECLARE_HANDLE(HBRUSH);
NC_DECLARE_HANDLE(HBITMAP);
NC_DECLARE_HANDLE(HRGN);
NC_DECLARE_HANDLE(HICON);
NC_DECLARE_HANDLE(HCURSOR);
NC_DECLARE_HANDLE(HPALETTE);
NC_DECLARE_HANDLE(HGLRC);
NC_DECLARE_HANDLE(HMONITOR);
NC_DECLARE_HANDLE(HKEY);
#undef NC_DECLARE_HANDLE
using HMODULE = HINSTANCE;
using HGDIOBJ = void*;
using HANDLE = void*;
using HGLOBAL = HANDLE;

#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(intptr_t(-1)))

struct POINT {
    LONG x;
    LONG y;
};

struct SIZE {
    LONG cx;
    LONG cy;
};

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

union LARGE_INTEGER {
    struct {
        DWORD LowPart;
        LONG HighPart;
    } u;
    LONGLONG QuadPart;
};

constexpr WORD LOWORD(uintptr_t v) { return WORD(v & 0xFFFF); }
constexpr WORD HIWORD(uintptr_t v) { return WORD((v >> 16) & 0xFFFF); }
constexpr BYTE GetRValue(COLORREF c) { return BYTE(c); }
constexpr BYTE GetGValue(COLORREF c) { return BYTE(c >> 8); }
constexpr BYTE GetBValue(COLORREF c) { return BYTE(c >> 16); }
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) { return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16); }
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) { return LPARAM(LONG(DWORD(lo) | (DWORD(hi) << 16))); }
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) { return WPARAM(DWORD(lo) | (DWORD(hi) << 16)); }
