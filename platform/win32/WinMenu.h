#pragma once
// Menus: menu bars and popup menus, the menu loop, keyboard accelerators. Menus are the layer's
// own objects drawn with its GDI; popups are top-level windows of an internal class that are
// never activated, and a menu bar is drawn in its window's non-client strip (SM_CYMENU high).
// Item texts are Windows-1252: "&" marks the mnemonic, "&&" is a literal &, and a tab starts the
// right-aligned shortcut text. Menu handles are never given out twice within a run, so a
// destroyed handle stays invalid (every call on it fails) and never names another menu.

#include "platform/win32/WinTypes.h"
#include "platform/win32/WinUser.h"

#include <cstddef>

// Item flags of InsertMenuA, AppendMenuA, EnableMenuItem, DeleteMenu and RemoveMenu.
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_SEPARATOR = 0x0800;

// MENUITEMINFOA.
constexpr UINT MIIM_STATE = 0x0001;
constexpr UINT MIIM_ID = 0x0002;
constexpr UINT MIIM_SUBMENU = 0x0004;
constexpr UINT MIIM_TYPE = 0x0010;
constexpr UINT MIIM_STRING = 0x0040;
constexpr UINT MIIM_FTYPE = 0x0100;
constexpr UINT MFT_STRING = 0x0000;
constexpr UINT MFT_SEPARATOR = 0x0800;
constexpr UINT MFS_ENABLED = 0x0000;
constexpr UINT MFS_GRAYED = 0x0003;
constexpr UINT MFS_DISABLED = 0x0003;
constexpr UINT MFS_CHECKED = 0x0008;
constexpr UINT MFS_HILITE = 0x0080;
constexpr UINT MFS_DEFAULT = 0x1000;

// cbSize must be sizeof(MENUITEMINFOA). cch: the buffer's size going in, the text's length
// coming out (without the terminating zero); a null dwTypeData asks only for the length.
struct MENUITEMINFOA {
    UINT cbSize;
    UINT fMask;
    UINT fType;
    UINT fState;
    UINT wID;
    HMENU hSubMenu;
    HBITMAP hbmpChecked;
    HBITMAP hbmpUnchecked;
    ULONG_PTR dwItemData;
    LPSTR dwTypeData;
    UINT cch;
    HBITMAP hbmpItem;
};

// TrackPopupMenu flags: x is the left edge (TPM_LEFTALIGN) and y the top (TPM_TOPALIGN) or the
// bottom (TPM_BOTTOMALIGN); a menu that would leave the screen opens the other way.
constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_TOPALIGN = 0x0000;
constexpr UINT TPM_BOTTOMALIGN = 0x0020;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;

// WM_MENUSELECT flags (high word of wParam).
constexpr UINT MF_HILITE = 0x0080;
constexpr UINT MF_MOUSESELECT = 0x8000;

// Accelerator entries.
constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;
struct ACCEL {
    BYTE fVirt;
    WORD key;
    WORD cmd;
};

HMENU CreateMenu();      // a menu bar
HMENU CreatePopupMenu(); // a popup menu
// Destroys the menu and every submenu it holds; FALSE for a handle that is not (or no longer)
// a menu. A menu attached to a window is detached first.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
int GetMenuItemCount(HMENU menu); // -1 for a bad handle
// The item's id; -1 for an item that opens a submenu or a position outside the menu.
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);
BOOL GetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOA* ioInfo);
BOOL SetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOA* info);
BOOL InsertMenuItemA(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOA* info);
// With MF_POPUP, idOrSubmenu is the submenu's handle. A position past the end appends.
BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubmenu, LPCSTR text);
BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR idOrSubmenu, LPCSTR text);
BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubmenu, LPCSTR text);
// DeleteMenu destroys a submenu the item opens; RemoveMenu only takes the item out.
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
// The previous state (MF_GRAYED, MF_DISABLED bits), -1 when there is no such item.
BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags);
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
int GetMenuStringA(HMENU menu, UINT item, LPSTR outText, int capacity, UINT flags);

// A window's menu bar. A bar may sit on several windows; destroying a window destroys the bar
// it carries unless the bar was taken off first (SetMenu with null).
BOOL SetMenu(HWND hwnd, HMENU menu);
HMENU GetMenu(HWND hwnd);
BOOL DrawMenuBar(HWND hwnd);
// The item's rectangle on the screen: a title of hwnd's menu bar, or an item of a popup that
// is open now.
BOOL GetMenuItemRect(HWND hwnd, HMENU menu, UINT position, RECT* outRect);

// Shows the popup at (x, y) and runs the menu loop until a choice, Escape, a click outside (the
// click goes on to the window under it), EndMenu, the owner's destruction or the program losing
// activation. The owner gets WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_MENUSELECT on
// each highlight and MAKEWPARAM(0, 0xFFFF) at the end, WM_EXITMENULOOP; then the choice posted
// as WM_COMMAND(MAKEWPARAM(id, 0), 0) (with TPM_RETURNCMD the id is answered instead). Posted
// messages, paints and timers of every window are dispatched meanwhile. Answers nonzero when it
// tracked (also when dismissed), 0 when it could not (no owner window, a bad menu, already in a
// menu loop).
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* ignored);
BOOL EndMenu();

// Accelerator tables: LoadAcceleratorsA from the program's templates, or made from entries.
HACCEL CreateAcceleratorTableA(const ACCEL* entries, int count);
BOOL DestroyAcceleratorTable(HACCEL table);
int CopyAcceleratorTableA(HACCEL table, ACCEL* outEntries, int capacity);
// For WM_KEYDOWN and WM_SYSKEYDOWN of an FVIRTKEY entry's key with exactly its modifiers held:
// sends WM_COMMAND(MAKEWPARAM(cmd, 1), 0) to hwnd and answers TRUE. When the command is an item
// of hwnd's top level's menu bar, WM_INITMENU goes first, and a greyed item sends nothing (the
// key is still taken). A disabled window or a mouse capture sends nothing either.
int TranslateAcceleratorA(HWND hwnd, HACCEL table, MSG* msg);

// The program's menu templates (LoadMenuA) and accelerator tables (LoadAcceleratorsA) come from
// a provider the program installs: it answers the template bytes of a kind and a resource (an
// integer id, or a name the program knows). Every length in a template is checked against its
// size; a short or inconsistent template loads nothing.
//
// Menu template (all numbers big-endian): version (u16, 1), then an item list: count (u16),
// then each item: kind (u8: 0 item, 1 separator, 2 submenu), state (u8: 1 greyed, 8 checked),
// id (u16), text length (u8), text bytes; a submenu item is followed by its own item list.
// Submenus nest at most 16 deep.
// Accelerator template: count (u16), then each entry: flags (u8, the F* bits), 0 (u8), key (u16),
// command (u16).
namespace win32 {
enum class MenuTemplateKind { Menu, Accelerators };
using MenuTemplateProvider = bool (*)(MenuTemplateKind kind, LPCSTR name, const void*& outBytes,
                                      size_t& outCount);
void SetMenuTemplateProvider(MenuTemplateProvider provider);
constexpr int kMenuTemplateDepth = 16;
// The layer's class of popup menu windows.
constexpr const char* kMenuWindowClass = "#32768";
// Whether a menu loop runs now, and the popup windows open in it (outer first), for the
// program's own loops and for tests.
bool IsInMenuLoop();
int GetOpenMenuWindows(HWND* outWindows, int capacity);
} // namespace win32
HMENU LoadMenuA(HINSTANCE instance, LPCSTR name);
HACCEL LoadAcceleratorsA(HINSTANCE instance, LPCSTR name);
