#pragma once
// The program's own images from the resource file: icons ('ICON', PNG) drawn scaled and
// alpha-blended, and bitmaps ('BMP ', PNG) drawn at their own size. An image that is missing,
// does not decode or is past the size limits (icons 256, bitmaps 1024 on a side) draws nothing.

#include "platform/win32/WinTypes.h"

#include <cstdint>

// The icon scaled to width x height at (x, y) of the device context, at the opacity (0 to 255).
// Makes the resource file the Win32 layer's source of the program's icons, bitmaps and cursors.
void InstallProgramImageProvider();
// The module handle the program's images are loaded with (LoadImageA); the first call installs
// the provider.
HINSTANCE ProgramImageModule();

bool DrawProgramIcon(HDC dc, int16_t id, int x, int y, int width, int height, uint8_t opacity);
bool DrawProgramBitmap(HDC dc, int16_t id, int x, int y);
