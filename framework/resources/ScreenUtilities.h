#pragma once
// Screen, window and input utilities: the main screen's size, the placement of a new window by
// a positioning code, native window rectangles on the screen, the program's windows by title, a
// colour-table look-up, the modifier and mouse-button mask, and the arrow cursor.

#include "math/Points.h"
#include "foundation/streams/StreamRecords.h"
#include "platform/quicktime/MacTypes.h"
#include "platform/win32/WinTypes.h"

#include <cstdint>

class LString;

int16_t GetScreenWidth();
// The full-screen height plus a caption's.
int16_t GetScreenHeight();
TRect16 GetMainScreenRect();

// Positioning codes: centred on the main screen, and the alert position (a third down).
constexpr int32_t kPositionCentred[] = {0x280A, 0x680A, 0xA80A};
constexpr int32_t kPositionAlert[] = {0x300A, 0x700A, 0xB00A};
// The rectangle moved where the code asks, its top never above 40; any other code leaves it.
TRect16 PositionWindowRect(const TRect16& rect, int32_t positionCode);

TRect16 GetClientScreenRect(HWND window);
TRect16 GetWindowScreenRect(HWND window);

// A program window ("LWindowClass", or failing that "LDialogClass") with exactly this title.
bool ProgramWindowTitleExists(const LString& title);
// The window of class "LWindowClass" with this title, or null; dialogs are not searched.
HWND FindProgramWindowByTitle(const LString& title);

// Looks a value up in a colour table as the resource file stores it (big-endian: a 32-bit seed,
// 16-bit flags, a 16-bit count minus one, then entries of a value and red, green, blue, 16 bits
// each). The last entry with the value wins. False for no table, no entries, or no match; the
// count is never trusted beyond the block's size.
bool FindColourInTable(Handle table, int16_t value, RGBColor& outColour);

// The modifier and mouse-button mask: 0x80 primary button down, 0x100 Alt, 0x200 Shift, 0x400
// Caps Lock held, 0x800 and 0x1000 Control. Alt, Shift and Control are the cached readings.
uint16_t GetModifierKeys();

void SetArrowCursor();
