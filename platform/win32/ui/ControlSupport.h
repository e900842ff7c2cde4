#pragma once
// What the standard controls share: notifications to the parent, the font, and the classic
// look's edges and marks drawn with the layer's GDI. Internal to platform/win32/ui.

#include "platform/win32/WinGdi.h"
#include "platform/win32/WinUser.h"

#include <string>

namespace win32 {

// Registers the four standard control classes and the combo box's list class.
bool RegisterButtonClass();
bool RegisterComboBoxClass();
bool RegisterEditClass();
bool RegisterScrollBarClass();

namespace controls {

// WM_COMMAND(MAKEWPARAM(id, code), hwnd) to the parent; false when the control died meanwhile.
bool Notify(HWND hwnd, WORD code);

// The control's font (WM_SETFONT; the caller keeps it) or the default GUI font.
HFONT FontOf(HWND hwnd);
void SetFont(HWND hwnd, HFONT font);
int LineHeight(HDC dc);

void FillSys(HDC dc, const RECT& r, int sysColor);
void Line(HDC dc, int x0, int y0, int x1, int y1, COLORREF colour);
// Two-pixel classic edges: raised (light top-left) or sunken.
void RaisedEdge(HDC dc, const RECT& r);
void SunkenEdge(HDC dc, const RECT& r);
// A dotted focus frame.
void FocusFrame(HDC dc, const RECT& r);
// A small filled triangle pointing up, down, left or right, centred in r.
enum class Arrow { Up, Down, Left, Right };
void DrawArrow(HDC dc, const RECT& r, Arrow direction, COLORREF colour);

// The text width of a string in the control's font.
int TextWidth(HDC dc, const std::string& text);

} // namespace controls
} // namespace win32
