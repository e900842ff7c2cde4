// Device contexts: memory DCs, DCs over window surfaces, their attributes, saved states and clip.
#include "platform/win32/ui/GdiObjects.h"

#include "platform/win32/WinUser.h"
#include "platform/win32/ui/GdiSurface.h"
#include "platform/win32/ui/PrinterDC.h"
#include "platform/win32/ui/WindowImpl.h"

#include <algorithm>

namespace win32::gdi {

DCObject::~DCObject()
{
    if (state.bitmap)
        state.bitmap->selectedInto = nullptr;
    for (const DCState& s : saved)
        DropState(s);
    DropState(state);
}

void InvalidateClip(DCObject& dc) { dc.clipDirty = true; }

const Region& ClipOf(DCObject& dc, const Target& target)
{
    if (!dc.clipDirty && dc.clipForWidth == target.width && dc.clipForHeight == target.height)
        return dc.effectiveClip;
    Region clip = Region::FromRect(0, 0, target.width, target.height);
    if (dc.visible)
        clip = Region::Combine(clip, *dc.visible, RGN_AND);
    if (dc.paint)
        clip = Region::Combine(clip, *dc.paint, RGN_AND);
    if (dc.state.clip) {
        Region own = *dc.state.clip;
        own.Offset(dc.origin.x, dc.origin.y);
        clip = Region::Combine(clip, own, RGN_AND);
    }
    dc.effectiveClip = std::move(clip);
    dc.clipDirty = false;
    dc.clipForWidth = target.width;
    dc.clipForHeight = target.height;
    return dc.effectiveClip;
}

namespace {

DCObject* NewDC()
{
    auto* dc = new DCObject;
    InitState(dc->state);
    Register(dc);
    return dc;
}

void ReplaceHeld(Object*& slot, Object* next)
{
    Hold(next);
    Object* old = slot;
    slot = next;
    Drop(old);
}

} // namespace

} // namespace win32::gdi

using namespace win32::gdi;

namespace win32 {

HDC CreateSurfaceDC(GdiSurface* surface, HWND owner, POINT origin)
{
    if (!surface)
        return nullptr;
    DCObject* dc = NewDC();
    dc->surface = surface;
    dc->owner = owner;
    dc->origin = origin;
    return reinterpret_cast<HDC>(dc);
}

void SetSurfaceDCOrigin(HDC hdc, POINT origin)
{
    if (DCObject* dc = FindDC(hdc); dc && dc->surface) {
        dc->origin = origin;
        InvalidateClip(*dc);
    }
}

void SetSurfaceDCVisibleRegion(HDC hdc, HRGN regionInSurface)
{
    DCObject* dc = FindDC(hdc);
    if (!dc || !dc->surface)
        return;
    if (RegionObject* r = FindRegion(regionInSurface))
        dc->visible = r->region;
    else
        dc->visible.reset();
    InvalidateClip(*dc);
}

void SetSurfaceDCPaintRegion(HDC hdc, HRGN regionInSurface)
{
    DCObject* dc = FindDC(hdc);
    if (!dc || !dc->surface)
        return;
    if (RegionObject* r = FindRegion(regionInSurface))
        dc->paint = r->region;
    else
        dc->paint.reset();
    InvalidateClip(*dc);
}

void ResetSurfaceDC(HDC hdc)
{
    DCObject* dc = FindDC(hdc);
    if (!dc || !dc->surface)
        return;
    for (const DCState& s : dc->saved)
        DropState(s);
    dc->saved.clear();
    DCState fresh;
    InitState(fresh);
    HoldState(fresh);
    DropState(dc->state);
    dc->state = std::move(fresh);
    InvalidateClip(*dc);
}

void DeleteSurfaceDC(HDC hdc)
{
    DCObject* dc = FindDC(hdc);
    if (!dc || !dc->surface)
        return;
    Destroy(dc);
}

bool IsSurfaceDC(HDC hdc)
{
    DCObject* dc = FindDC(hdc);
    return dc && dc->surface;
}

GdiSurface* SurfaceOfDC(HDC hdc)
{
    DCObject* dc = FindDC(hdc);
    return dc ? dc->surface : nullptr;
}

HWND OwnerOfSurfaceDC(HDC hdc)
{
    DCObject* dc = FindDC(hdc);
    return dc && dc->surface ? dc->owner : nullptr;
}

} // namespace win32

// ---- DC calls ----

HDC CreateCompatibleDC(HDC hdc)
{
    if (hdc && !FindDC(hdc))
        return nullptr;
    DCObject* dc = NewDC();
    dc->memory = true;
    dc->state.bitmap = StockBitmap();
    return reinterpret_cast<HDC>(dc);
}

BOOL DeleteDC(HDC hdc)
{
    if (win32::DeletePrinterDC(hdc))
        return TRUE;
    DCObject* dc = FindDC(hdc);
    if (!dc || !dc->memory)
        return FALSE; // window DCs go back through ReleaseDC/EndPaint
    Destroy(dc);
    return TRUE;
}

int SaveDC(HDC hdc)
{
    DCObject* dc = FindDC(hdc);
    if (!dc)
        return 0;
    HoldState(dc->state);
    dc->saved.push_back(dc->state);
    return int(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int savedLevel)
{
    DCObject* dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    const int depth = int(dc->saved.size());
    const int level = savedLevel < 0 ? depth + 1 + savedLevel : savedLevel;
    if (level < 1 || level > depth)
        return FALSE;
    // A saved bitmap may have been selected elsewhere meanwhile: keep the current one then.
    DCState& target = dc->saved[size_t(level - 1)];
    if (dc->memory && target.bitmap != dc->state.bitmap && target.bitmap &&
        target.bitmap->selectedInto != nullptr && target.bitmap->selectedInto != dc)
        return FALSE;
    while (int(dc->saved.size()) > level) {
        DropState(dc->saved.back());
        dc->saved.pop_back();
    }
    if (dc->state.bitmap && dc->state.bitmap != target.bitmap)
        dc->state.bitmap->selectedInto = nullptr;
    if (target.bitmap && !target.bitmap->stock)
        target.bitmap->selectedInto = dc;
    DropState(dc->state);
    dc->state = std::move(dc->saved.back()); // the saved copy's holds pass to the current state
    dc->saved.pop_back();
    InvalidateClip(*dc);
    return TRUE;
}

BOOL GdiFlush()
{
    // Drawing is never batched; what a flush owes the caller is the picture on the screen.
    win32::FlushHostSurfaces();
    return TRUE;
}

namespace win32::gdi {
// 32, or what the tests make the screen report (GdiPalette.cpp).
int ScreenBitsPerPixel();
}

int GetDeviceCaps(HDC hdc, int index)
{
    if (int printer = 0; win32::PrinterDeviceCaps(hdc, index, printer))
        return printer;
    DCObject* dc = FindDC(hdc);
    if (!dc)
        return 0;
    // The screen the window layer reports.
    const SIZE screen{std::max(GetSystemMetrics(SM_CXSCREEN), 1), std::max(GetSystemMetrics(SM_CYSCREEN), 1)};
    switch (index) {
    case HORZRES: return screen.cx;
    case VERTRES: return screen.cy;
    case HORZSIZE: return int(screen.cx * 25.4 / 96.0 + 0.5);
    case VERTSIZE: return int(screen.cy * 25.4 / 96.0 + 0.5);
    case BITSPIXEL: return win32::gdi::ScreenBitsPerPixel();
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT | RC_DI_BITMAP | RC_DIBTODEV;
    case SIZEPALETTE: return 0;
    case NUMRESERVED: return 20;
    case COLORRES: return 24;
    default: return 0;
    }
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object)
{
    DCObject* dc = FindDC(hdc);
    Object* o = Find(object);
    if (!dc || !o)
        return nullptr;
    DCState& s = dc->state;
    switch (o->kind) {
    case Kind::Pen: {
        Object* old = s.pen;
        Object* slot = s.pen;
        ReplaceHeld(slot, o);
        s.pen = static_cast<PenObject*>(slot);
        return old;
    }
    case Kind::Brush: {
        Object* old = s.brush;
        Object* slot = s.brush;
        ReplaceHeld(slot, o);
        s.brush = static_cast<BrushObject*>(slot);
        return old;
    }
    case Kind::Font: {
        Object* old = s.font;
        Object* slot = s.font;
        ReplaceHeld(slot, o);
        s.font = static_cast<FontObject*>(slot);
        return old;
    }
    case Kind::Bitmap: {
        auto* b = static_cast<BitmapObject*>(o);
        if (!dc->memory)
            return nullptr;
        if (b == s.bitmap)
            return b;
        if (b->selectedInto != nullptr && b->selectedInto != dc)
            return nullptr; // a bitmap is in one memory DC at a time
        Object* old = s.bitmap;
        if (s.bitmap)
            s.bitmap->selectedInto = nullptr;
        if (!b->stock)
            b->selectedInto = dc;
        Object* slot = s.bitmap;
        ReplaceHeld(slot, o);
        s.bitmap = static_cast<BitmapObject*>(slot);
        InvalidateClip(*dc);
        return old;
    }
    case Kind::Region: {
        const int result = SelectClipRgn(hdc, reinterpret_cast<HRGN>(o));
        return reinterpret_cast<HGDIOBJ>(intptr_t(result));
    }
    case Kind::Palette: return o;
    default: return nullptr;
    }
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT objectType)
{
    DCObject* dc = FindDC(hdc);
    if (!dc)
        return nullptr;
    switch (objectType) {
    case OBJ_PEN: return dc->state.pen;
    case OBJ_BRUSH: return dc->state.brush;
    case OBJ_FONT: return dc->state.font;
    case OBJ_BITMAP: return dc->state.bitmap;
    default: return nullptr;
    }
}

namespace {

// Sets a DC attribute and answers its old value, or `failure` for a bad DC or value.
template <class T, class Valid>
T SetAttribute(HDC hdc, T DCState::*field, T value, T failure, Valid valid)
{
    DCObject* dc = FindDC(hdc);
    if (!dc || !valid(value))
        return failure;
    T old = dc->state.*field;
    dc->state.*field = value;
    return old;
}

template <class T> T GetAttribute(HDC hdc, T DCState::*field, T failure)
{
    DCObject* dc = FindDC(hdc);
    return dc ? dc->state.*field : failure;
}

auto AnyValue = [](auto) { return true; };

} // namespace

COLORREF SetTextColor(HDC dc, COLORREF c) { return SetAttribute(dc, &DCState::textColour, c, CLR_INVALID, AnyValue); }
COLORREF GetTextColor(HDC dc) { return GetAttribute(dc, &DCState::textColour, CLR_INVALID); }
COLORREF SetBkColor(HDC dc, COLORREF c) { return SetAttribute(dc, &DCState::bkColour, c, CLR_INVALID, AnyValue); }
COLORREF GetBkColor(HDC dc) { return GetAttribute(dc, &DCState::bkColour, CLR_INVALID); }

int SetBkMode(HDC dc, int mode)
{
    return SetAttribute(dc, &DCState::bkMode, mode, 0, [](int m) { return m == TRANSPARENT || m == OPAQUE; });
}
int GetBkMode(HDC dc) { return GetAttribute(dc, &DCState::bkMode, 0); }

int SetROP2(HDC dc, int mode)
{
    return SetAttribute(dc, &DCState::rop2, mode, 0, [](int m) { return m >= R2_BLACK && m <= R2_WHITE; });
}
int GetROP2(HDC dc) { return GetAttribute(dc, &DCState::rop2, 0); }

int SetPolyFillMode(HDC dc, int mode)
{
    return SetAttribute(dc, &DCState::polyFillMode, mode, 0, [](int m) { return m == ALTERNATE || m == WINDING; });
}
int GetPolyFillMode(HDC dc) { return GetAttribute(dc, &DCState::polyFillMode, 0); }

int SetStretchBltMode(HDC dc, int mode)
{
    return SetAttribute(dc, &DCState::stretchMode, mode, 0, [](int m) { return m >= BLACKONWHITE && m <= HALFTONE; });
}
int GetStretchBltMode(HDC dc) { return GetAttribute(dc, &DCState::stretchMode, 0); }

UINT SetTextAlign(HDC dc, UINT align) { return SetAttribute(dc, &DCState::textAlign, align, UINT(GDI_ERROR), AnyValue); }
UINT GetTextAlign(HDC dc) { return GetAttribute(dc, &DCState::textAlign, UINT(GDI_ERROR)); }

// Only MM_TEXT scales one to one; the other modes are kept (so GetMapMode answers them) but
// convert as MM_TEXT does, which is all the program's drawing relies on.
int SetMapMode(HDC dc, int mode)
{
    return SetAttribute(dc, &DCState::mapMode, mode, 0, [](int m) { return m >= MM_TEXT && m <= MM_ANISOTROPIC; });
}
int GetMapMode(HDC dc) { return GetAttribute(dc, &DCState::mapMode, 0); }

BOOL DPtoLP(HDC dc, POINT* points, int count)
{
    return FindDC(dc) && (points || count == 0) && count >= 0 ? TRUE : FALSE;
}

BOOL LPtoDP(HDC dc, POINT* points, int count)
{
    return FindDC(dc) && (points || count == 0) && count >= 0 ? TRUE : FALSE;
}

BOOL SetBrushOrgEx(HDC hdc, int x, int y, POINT* outOld)
{
    DCObject* dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    if (outOld)
        *outOld = dc->state.brushOrigin;
    dc->state.brushOrigin = POINT{x, y};
    return TRUE;
}

BOOL GetCurrentPositionEx(HDC hdc, POINT* outPoint)
{
    DCObject* dc = FindDC(hdc);
    if (!dc || !outPoint)
        return FALSE;
    *outPoint = dc->state.position;
    return TRUE;
}

BOOL MoveToEx(HDC hdc, int x, int y, POINT* outOld)
{
    DCObject* dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    if (outOld)
        *outOld = dc->state.position;
    dc->state.position = POINT{x, y};
    return TRUE;
}

// ---- Clipping ----

namespace {

int ClipResult(DCObject& dc)
{
    const Target t = TargetOf(dc);
    return ClipOf(dc, t).Complexity();
}

// The clip region as the program set it, or the whole drawing area when it set none.
Region CurrentOwnClip(DCObject& dc)
{
    if (dc.state.clip)
        return *dc.state.clip;
    const Target t = TargetOf(dc);
    return Region::FromRect(-dc.origin.x, -dc.origin.y, t.width - dc.origin.x,
                            t.height - dc.origin.y);
}

} // namespace

int ExtSelectClipRgn(HDC hdc, HRGN region, int mode)
{
    DCObject* dc = FindDC(hdc);
    if (!dc || mode < RGN_AND || mode > RGN_COPY)
        return ERROR;
    RegionObject* r = FindRegion(region);
    if (!r) {
        if (mode != RGN_COPY)
            return ERROR;
        dc->state.clip.reset(); // a null region removes the clip
    } else if (mode == RGN_COPY) {
        dc->state.clip = r->region;
    } else {
        // Without a clip region the whole drawing area takes its place.
        dc->state.clip = Region::Combine(CurrentOwnClip(*dc), r->region, mode);
    }
    InvalidateClip(*dc);
    return ClipResult(*dc);
}

int SelectClipRgn(HDC dc, HRGN region) { return ExtSelectClipRgn(dc, region, RGN_COPY); }

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    DCObject* dc = FindDC(hdc);
    if (!dc)
        return ERROR;
    dc->state.clip = Region::Combine(CurrentOwnClip(*dc), Region::FromRect(left, top, right, bottom), RGN_AND);
    InvalidateClip(*dc);
    return ClipResult(*dc);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    DCObject* dc = FindDC(hdc);
    if (!dc)
        return ERROR;
    dc->state.clip = Region::Combine(CurrentOwnClip(*dc), Region::FromRect(left, top, right, bottom), RGN_DIFF);
    InvalidateClip(*dc);
    return ClipResult(*dc);
}

int GetClipBox(HDC hdc, RECT* outBox)
{
    DCObject* dc = FindDC(hdc);
    if (!dc || !outBox)
        return ERROR;
    const Target t = TargetOf(*dc);
    const Region& clip = ClipOf(*dc, t);
    RECT box = clip.Box();
    if (!clip.Empty()) {
        box.left -= dc->origin.x;
        box.right -= dc->origin.x;
        box.top -= dc->origin.y;
        box.bottom -= dc->origin.y;
    }
    *outBox = box;
    return clip.Complexity();
}

int GetClipRgn(HDC hdc, HRGN outRegion)
{
    DCObject* dc = FindDC(hdc);
    RegionObject* r = FindRegion(outRegion);
    if (!dc || !r)
        return -1;
    if (!dc->state.clip)
        return 0;
    r->region = *dc->state.clip;
    return 1;
}
