#pragma once
// Pixel surfaces that GDI draws into (a window's backing image, the screen), and the device
// contexts made over them for windows. Internal to platform/win32: the window code owns the
// surfaces and hands out these DCs from GetDC/BeginPaint.

#include "platform/win32/WinTypes.h"

#include <QImage>

#include <cstdint>

namespace win32 {

// A 32-bit surface: one uint32_t per pixel, 0x00RRGGBB (the layout of a 32-bit DIB, and of
// QImage::Format_RGB32, whose top byte Qt keeps at 0xFF). Rows run top to bottom.
class GdiSurface {
public:
    // A surface of at least 1x1 pixels (smaller sizes are raised to 1), filled with `fill`.
    GdiSurface(int width, int height, COLORREF fill = 0x00FFFFFF);
    ~GdiSurface();
    GdiSurface(const GdiSurface&) = delete;
    GdiSurface& operator=(const GdiSurface&) = delete;

    // New size; the pixels of the part both sizes share are kept, the rest is filled with
    // `fill`. DCs made over this surface stay valid and see the new size at once.
    void Resize(int width, int height, COLORREF fill = 0x00FFFFFF);

    int Width() const { return mImage.width(); }
    int Height() const { return mImage.height(); }

    // The image itself (for showing it on screen and for tests reading pixels). Its format is
    // QImage::Format_RGB32; do not replace it with an image of another format.
    QImage& Image() { return mImage; }
    const QImage& Image() const { return mImage; }

    // Raw pixel access: row y starts at Bits() + y * BytesPerLine().
    uint8_t* Bits() { return mImage.bits(); }
    const uint8_t* Bits() const { return mImage.constBits(); }
    int BytesPerLine() const { return int(mImage.bytesPerLine()); }

    // Pixel at (x, y) as a COLORREF, or CLR_INVALID (0xFFFFFFFF) outside.
    COLORREF PixelAt(int x, int y) const;

private:
    QImage mImage;
};

// ---- DCs over a surface (window DCs, the screen DC) ----
//
// A surface DC draws into `surface` with its logical (0,0) at `origin` (surface pixels: a
// window's client area inside its top-level's image, or (0,0) for a window with its own image).
// Drawing is confined to the DC's visible region (surface coordinates; by default the whole
// surface), intersected with the clip region the program selects (SelectClipRgn, in DC
// coordinates) as on Win32. `owner` is what WindowFromDC answers.
//
// Private DCs (CS_OWNDC) are made once and kept: the window code calls the Set* functions when the
// window moves or resizes, and objects selected into the DC stay selected. Common DCs are made at
// GetDC/BeginPaint and deleted at ReleaseDC/EndPaint. Both are deleted with DeleteSurfaceDC (the
// program's own DeleteDC refuses them, as Win32 does for DCs from GetDC).
HDC CreateSurfaceDC(GdiSurface* surface, HWND owner, POINT origin);

// Moves the DC's origin (surface pixels of logical (0,0)).
void SetSurfaceDCOrigin(HDC dc, POINT origin);

// Sets the region drawing is confined to, in surface coordinates: a copy of `regionInSurface`
// (made with CreateRectRgn/CombineRgn; the caller keeps and deletes its own), or the whole
// surface when it is nullptr. Use it for the window's visible area, minus clipped children and
// siblings.
void SetSurfaceDCVisibleRegion(HDC dc, HRGN regionInSurface);

// The paint region of BeginPaint, in surface coordinates (a copy; nullptr clears it). While set,
// drawing is confined to the visible region intersected with it. EndPaint clears it.
void SetSurfaceDCPaintRegion(HDC dc, HRGN regionInSurface);

// Returns the DC to the state of a new DC: stock pen, brush, font and bitmap-less defaults,
// colours, modes, no clip region, the saved-state stack emptied. The window code calls it when a
// common DC would be handed out fresh but it keeps one around.
void ResetSurfaceDC(HDC dc);

// Deletes a DC made by CreateSurfaceDC (the objects selected into it are not deleted).
void DeleteSurfaceDC(HDC dc);

// True when `dc` is a live DC made by CreateSurfaceDC.
bool IsSurfaceDC(HDC dc);

// The surface a DC made by CreateSurfaceDC draws into, and its owner; nullptr for other DCs.
GdiSurface* SurfaceOfDC(HDC dc);
HWND OwnerOfSurfaceDC(HDC dc);

} // namespace win32
