#pragma once
// The common toolbar control ("ToolbarWindow32"), image lists and the tool tip's text request.
//
// The toolbar is a child window that lays itself along its parent's top (CCS_TOP), draws its
// buttons from its image list (the hot list under the pointer), shows a pressed look while a
// button is held and a checked look from TB_CHECKBUTTON, greys disabled buttons, and sends
// WM_COMMAND (the button's command, BN_CLICKED, the toolbar) to its parent on a release inside.
// With a tooltip window (TB_SETTOOLTIPS, before the buttons are added) every button becomes a
// tool of it with its command as the id and LPSTR_TEXTCALLBACKA as its text; the tooltip then
// asks the toolbar's parent for the text with WM_NOTIFY TTN_GETDISPINFOA.
//
// LoadImageA with LR_LOADMAP3DCOLORS maps the greys (128, 128, 128), (192, 192, 192) and
// (223, 223, 223) of a bitmap to COLOR_3DSHADOW, COLOR_3DFACE and COLOR_3DLIGHT.

#include "platform/win32/WinGdi.h"
#include "platform/win32/WinUser.h"

constexpr const char* TOOLBARCLASSNAMEA = "ToolbarWindow32";

// Common control styles.
constexpr DWORD CCS_TOP = 0x0001;
constexpr DWORD CCS_NORESIZE = 0x0004;

// Button styles and states.
constexpr BYTE TBSTYLE_BUTTON = 0x00;
constexpr BYTE TBSTYLE_SEP = 0x01;
constexpr BYTE TBSTATE_CHECKED = 0x01;
constexpr BYTE TBSTATE_PRESSED = 0x02;
constexpr BYTE TBSTATE_ENABLED = 0x04;

// The button record (20 bytes in its 32-bit form, the size TB_BUTTONSTRUCTSIZE announces).
struct TBBUTTON {
    int iBitmap;
    int idCommand;
    BYTE fsState;
    BYTE fsStyle;
    BYTE bReserved[2];
    DWORD_PTR dwData;
    intptr_t iString;
};

constexpr UINT TB_ENABLEBUTTON = WM_USER + 1;
constexpr UINT TB_CHECKBUTTON = WM_USER + 2;
constexpr UINT TB_ISBUTTONENABLED = WM_USER + 9;
constexpr UINT TB_ISBUTTONCHECKED = WM_USER + 10;
constexpr UINT TB_ADDBUTTONSA = WM_USER + 20;
constexpr UINT TB_BUTTONCOUNT = WM_USER + 24;
constexpr UINT TB_BUTTONSTRUCTSIZE = WM_USER + 30;
constexpr UINT TB_GETITEMRECT = WM_USER + 29;
constexpr UINT TB_AUTOSIZE = WM_USER + 33;
constexpr UINT TB_GETTOOLTIPS = WM_USER + 35;
constexpr UINT TB_SETTOOLTIPS = WM_USER + 36;
constexpr UINT TB_SETIMAGELIST = WM_USER + 48;
constexpr UINT TB_SETHOTIMAGELIST = WM_USER + 52;
constexpr UINT TB_GETHOTITEM = WM_USER + 71;

// The toolbar's notifications run from -700 to -720; the tool tip's ANSI text request is -520.
constexpr UINT TBN_FIRST = UINT(-700);
constexpr UINT TBN_LAST = UINT(-720);
constexpr UINT TTN_GETDISPINFOA = UINT(-520);
#define LPSTR_TEXTCALLBACKA (reinterpret_cast<LPSTR>(intptr_t(-1)))

struct NMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};

// The text request: the owner fills szText (at most 79 characters and the terminator), or points
// lpszText at its own text, or sets hinst and a resource id in lpszText (MAKEINTRESOURCEA) for a
// string of the module's string table.
struct NMTTDISPINFOA {
    NMHDR hdr;
    LPSTR lpszText;
    char szText[80];
    HINSTANCE hinst;
    UINT uFlags;
    LPARAM lParam;
};

// ---- Image lists: rows of equal images, drawn opaque (no mask) ----
struct ImageListObject;
using HIMAGELIST = ImageListObject*;

constexpr UINT ILC_COLOR8 = 0x0008;
constexpr UINT ILC_COLOR32 = 0x0020;
constexpr UINT ILD_NORMAL = 0x0000;

// Null for sizes outside 1..256 or a negative count.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
// Cuts the bitmap into images of the list's width (a bitmap not as high as the list, or narrower
// than one image, adds nothing); answers the index of the first image added, or -1.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);

namespace win32 {
// Registers "ToolbarWindow32"; CreateWindowExA does it when the class is first asked for.
bool RegisterToolbarClass();
// The toolbar's measures: a button, a separator and the strip's height (with its 2-pixel divider).
constexpr int kToolbarButtonWidth = 23;
constexpr int kToolbarButtonHeight = 22;
constexpr int kToolbarSeparatorWidth = 8;
constexpr int kToolbarHeight = kToolbarButtonHeight + 6;
} // namespace win32
