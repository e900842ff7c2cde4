// Window painting: every window's backing image, its DCs (private for CS_OWNDC classes), the
// update region with BeginPaint/EndPaint and WM_ERASEBKGND, and the composed image of a top
// level with its children in z-order.

#include "platform/win32/WinGdi.h"
#include "platform/win32/ui/GammaRamp.h"
#include "platform/win32/ui/GdiSurface.h"
#include "platform/win32/ui/WindowImpl.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>

namespace win32 {
namespace {

std::set<HDC> sCommonDCs;              // handed out by GetDC/BeginPaint, deleted at release
std::map<HDC, HWND> sDCOwners;         // every window DC made here
std::unique_ptr<GdiSurface> sScreenSurface;

// The DC's visible area: the client rectangle inside the window's surface.
void SetClientArea(HDC dc, const Window* w)
{
    SetSurfaceDCOrigin(dc, POINT{w->insets.left, w->insets.top});
    HRGN client = CreateRectRgn(w->insets.left, w->insets.top, w->insets.left + std::max(w->ClientWidth(), 0),
                                w->insets.top + std::max(w->ClientHeight(), 0));
    SetSurfaceDCVisibleRegion(dc, client);
    DeleteObject(client);
}

HDC MakeClientDC(Window* w)
{
    EnsureSurface(w);
    HDC dc = CreateSurfaceDC(w->surface.get(), w->handle, POINT{w->insets.left, w->insets.top});
    SetClientArea(dc, w);
    sDCOwners[dc] = w->handle;
    return dc;
}

HDC ClientDC(Window* w, bool* outCommon)
{
    if (w->cls->style & CS_OWNDC) {
        if (w->ownDC == nullptr)
            w->ownDC = MakeClientDC(w);
        *outCommon = false;
        return w->ownDC;
    }
    HDC dc = MakeClientDC(w);
    sCommonDCs.insert(dc);
    *outCommon = true;
    return dc;
}

void DeleteWindowDC(HDC dc)
{
    sDCOwners.erase(dc);
    sCommonDCs.erase(dc);
    DeleteSurfaceDC(dc);
}

Window* TopOf(Window* w)
{
    while (w != nullptr && w->IsChild() && w->parent != nullptr)
        w = w->parent;
    return w;
}

Window* FindNeedingPaint(Window* w)
{
    if ((w->style & WS_VISIBLE) == 0 || w->minimized)
        return nullptr;
    if (w->internalPaint)
        return w;
    if (w->update != nullptr) {
        RECT box;
        if (GetRgnBox(w->update, &box) != NULLREGION)
            return w;
    }
    for (Window* c : w->children)
        if (Window* found = FindNeedingPaint(c))
            return found;
    return nullptr;
}

bool IsTransparent(const Window* w)
{
    return (w->exStyle & WS_EX_TRANSPARENT) != 0;
}

// Children in the order they are drawn: transparent ones (group frames that show what lies
// under them) first, then the others, each back to front.
void ComposeChildren(const Window* w, QPainter& painter, QPoint clientOrigin)
{
    QRect clientArea(clientOrigin, QSize(std::max(w->ClientWidth(), 0), std::max(w->ClientHeight(), 0)));
    std::vector<const Window*> order;
    for (bool transparentPass : {true, false})
        for (auto it = w->children.rbegin(); it != w->children.rend(); ++it)
            if (IsTransparent(*it) == transparentPass)
                order.push_back(*it);
    for (const Window* c : order) {
        if ((c->style & WS_VISIBLE) == 0 || c->surface == nullptr)
            continue;
        QPoint at = clientOrigin + QPoint(c->rect.left, c->rect.top);
        painter.save();
        painter.setClipRect(clientArea, Qt::IntersectClip);
        painter.drawImage(at, c->surface->Image());
        ComposeChildren(c, painter, at + QPoint(c->insets.left, c->insets.top));
        painter.restore();
    }
}

} // namespace

// A window's image covers its rectangle, up to kMaxImageSide pixels a side (drawing beyond is
// clipped away).
constexpr int kMaxImageSide = 8192;

int ImageSide(int side)
{
    return std::clamp(side, 1, kMaxImageSide);
}

void EnsureSurface(Window* w)
{
    if (w->surface == nullptr)
        w->surface = std::make_unique<GdiSurface>(ImageSide(w->Width()), ImageSide(w->Height()));
}

void OnWindowResized(Window* w)
{
    if (w->surface != nullptr)
        w->surface->Resize(ImageSide(w->Width()), ImageSide(w->Height()));
    if (w->ownDC != nullptr)
        SetClientArea(w->ownDC, w);
}

void ReleaseWindowPaintState(Window* w)
{
    if (w->update != nullptr)
        DeleteObject(w->update);
    w->update = nullptr;
    if (w->ownDC != nullptr)
        DeleteWindowDC(w->ownDC);
    w->ownDC = nullptr;
    // Common DCs still out for this window die with its surface.
    std::vector<HDC> left;
    for (auto& [dc, owner] : sDCOwners)
        if (owner == w->handle)
            left.push_back(dc);
    for (HDC dc : left)
        DeleteWindowDC(dc);
    w->surface.reset();
}

Window* NextWindowNeedingPaint(HWND within)
{
    if (within != nullptr) {
        Window* w = WindowFromHandle(within);
        return w != nullptr ? FindNeedingPaint(w) : nullptr;
    }
    for (Window* t : TopLevelWindows())
        if (Window* found = FindNeedingPaint(t))
            return found;
    return nullptr;
}

void ComposeInto(Window* top, QImage& image)
{
    EnsureSurface(top);
    image = top->surface->Image().copy();
    QPainter painter(&image);
    ComposeChildren(top, painter, QPoint(top->insets.left, top->insets.top));
}

void ComposeOnto(Window* top, QPainter& painter, QPoint at)
{
    EnsureSurface(top);
    painter.drawImage(at, top->surface->Image());
    ComposeChildren(top, painter, at + QPoint(top->insets.left, top->insets.top));
}

void MarkHostDirty(Window* top);

void RequestHostRepaint(Window* w)
{
    if (Window* top = TopOf(w))
        MarkHostDirty(top);
}

namespace {

// The composed pixels of the rectangle (client coordinates of the top level) as presented:
// the top level's own pixels as they are, its children drawn over them in z-order, then the
// gamma ramp. What lies outside the top level's image reads 0.
QImage ComposedClientArea(Window* top, const QRect& area)
{
    EnsureSurface(top);
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(0u);
    const QImage& own = top->surface->Image();
    const QRect inOwn = QRect(area.topLeft() + QPoint(top->insets.left, top->insets.top), area.size()) & own.rect();
    if (!inOwn.isEmpty()) {
        const int dx = inOwn.left() - top->insets.left - area.left();
        const int dy = inOwn.top() - top->insets.top - area.top();
        for (int y = 0; y < inOwn.height(); ++y)
            std::memcpy(image.scanLine(dy + y) + size_t(dx) * 4, own.constScanLine(inOwn.top() + y) + size_t(inOwn.left()) * 4,
                        size_t(inOwn.width()) * 4);
    }
    {
        QPainter painter(&image);
        ComposeChildren(top, painter, -area.topLeft());
    }
    ApplyPresentationRamp(image); // what the screen shows
    return image;
}

} // namespace

// For tests and screenshots: the composed image of a window's top level, client area only.
QImage ComposedClientImage(HWND hwnd)
{
    Window* w = WindowFromHandle(hwnd);
    Window* top = TopOf(w);
    if (top == nullptr)
        return {};
    return ComposedClientArea(top, QRect(0, 0, std::max(top->ClientWidth(), 1), std::max(top->ClientHeight(), 1)));
}

COLORREF GetComposedPixel(HWND topLevel, int x, int y)
{
    Window* top = TopOf(WindowFromHandle(topLevel));
    if (top == nullptr || x < 0 || y < 0 || x >= std::max(top->ClientWidth(), 1) || y >= std::max(top->ClientHeight(), 1))
        return 0xFFFFFFFF;
    // Only the one pixel is composed.
    const QRgb p = ComposedClientArea(top, QRect(x, y, 1, 1)).pixel(0, 0);
    return RGB(BYTE(qRed(p)), BYTE(qGreen(p)), BYTE(qBlue(p)));
}

bool SaveComposedImage(HWND topLevel, const char* pngPath)
{
    QImage image = ComposedClientImage(topLevel);
    return pngPath != nullptr && !image.isNull() && image.save(QString::fromLocal8Bit(pngPath), "PNG");
}

GdiSurface* WindowSurface(HWND hwnd)
{
    Window* w = WindowFromHandle(hwnd);
    if (w == nullptr)
        return nullptr;
    EnsureSurface(w);
    return w->surface.get();
}

} // namespace win32

using namespace win32;

HDC GetDC(HWND hwnd)
{
    if (hwnd == nullptr || hwnd == GetDesktopWindow()) {
        RECT screen = ScreenRect();
        if (sScreenSurface == nullptr)
            sScreenSurface = std::make_unique<GdiSurface>(screen.right - screen.left, screen.bottom - screen.top);
        HDC dc = CreateSurfaceDC(sScreenSurface.get(), nullptr, POINT{0, 0});
        sCommonDCs.insert(dc);
        return dc;
    }
    Window* w = WindowFromHandle(hwnd);
    if (w == nullptr)
        return nullptr;
    bool common;
    HDC dc = ClientDC(w, &common);
    RequestHostRepaint(w);
    return dc;
}

HDC GetWindowDC(HWND hwnd)
{
    Window* w = WindowFromHandle(hwnd);
    if (w == nullptr)
        return GetDC(nullptr);
    EnsureSurface(w);
    HDC dc = CreateSurfaceDC(w->surface.get(), w->handle, POINT{0, 0});
    sCommonDCs.insert(dc);
    sDCOwners[dc] = w->handle;
    RequestHostRepaint(w);
    return dc;
}

int ReleaseDC(HWND hwnd, HDC dc)
{
    auto it = sCommonDCs.find(dc);
    if (it == sCommonDCs.end())
        return sDCOwners.count(dc) != 0 ? 1 : 0; // a private DC stays with its window
    DeleteWindowDC(dc);
    if (Window* w = WindowFromHandle(hwnd))
        RequestHostRepaint(w);
    return 1;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* outPaint)
{
    Window* w = WindowFromHandle(hwnd);
    if (w == nullptr || outPaint == nullptr)
        return nullptr;
    *outPaint = PAINTSTRUCT{};
    bool common;
    HDC dc = ClientDC(w, &common);
    HRGN update = w->update != nullptr ? w->update : CreateRectRgn(0, 0, 0, 0);
    w->update = nullptr;
    w->internalPaint = false;
    RECT box{};
    GetRgnBox(update, &box);
    // The paint region: what was invalid, clipped to the client area, in surface pixels.
    HRGN inSurface = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(inSurface, update, nullptr, RGN_COPY);
    OffsetRgn(inSurface, w->insets.left, w->insets.top);
    SetSurfaceDCPaintRegion(dc, inSurface);
    DeleteObject(inSurface);
    DeleteObject(update);
    // A transparent child starts from its parent's pixels, so what it leaves unpainted shows
    // the parent as it would on a shared screen.
    if (IsTransparent(w) && w->IsChild() && w->parent != nullptr && w->parent->surface != nullptr && w->surface != nullptr) {
        QPainter copy(&w->surface->Image());
        copy.setCompositionMode(QPainter::CompositionMode_Source);
        copy.drawImage(QPoint(0, 0), w->parent->surface->Image(),
                       QRect(w->parent->insets.left + w->rect.left, w->parent->insets.top + w->rect.top, w->Width(), w->Height()));
    }
    bool erase = w->eraseNeeded;
    w->eraseNeeded = false;
    if (erase)
        erase = SendMessageA(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
    outPaint->hdc = dc;
    outPaint->fErase = erase ? TRUE : FALSE;
    outPaint->rcPaint = box;
    return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint)
{
    if (paint == nullptr || paint->hdc == nullptr)
        return FALSE;
    if (sDCOwners.count(paint->hdc) == 0)
        return FALSE;
    SetSurfaceDCPaintRegion(paint->hdc, nullptr);
    if (sCommonDCs.count(paint->hdc) != 0)
        DeleteWindowDC(paint->hdc);
    Window* w = WindowFromHandle(hwnd);
    if (w != nullptr)
        RequestHostRepaint(w);
    return TRUE;
}

HWND WindowFromDC(HDC dc)
{
    auto it = sDCOwners.find(dc);
    return it == sDCOwners.end() ? nullptr : it->second;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase)
{
    if (hwnd == nullptr) {
        for (Window* t : TopLevelWindows())
            InvalidateRect(t->handle, nullptr, erase);
        return TRUE;
    }
    Window* w = WindowFromHandle(hwnd);
    if (w == nullptr)
        return FALSE;
    RECT client{0, 0, std::max(w->ClientWidth(), 0), std::max(w->ClientHeight(), 0)};
    RECT r = rect != nullptr ? *rect : client;
    r.left = std::max(r.left, client.left);
    r.top = std::max(r.top, client.top);
    r.right = std::min(r.right, client.right);
    r.bottom = std::min(r.bottom, client.bottom);
    if (r.left < r.right && r.top < r.bottom) {
        if (w->update == nullptr)
            w->update = CreateRectRgn(0, 0, 0, 0);
        HRGN add = CreateRectRgnIndirect(&r);
        CombineRgn(w->update, w->update, add, RGN_OR);
        DeleteObject(add);
    }
    if (erase)
        w->eraseNeeded = true;
    WakeMainThread();
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect)
{
    Window* w = WindowFromHandle(hwnd);
    if (w == nullptr)
        return hwnd == nullptr ? TRUE : FALSE;
    if (w->update == nullptr)
        return TRUE;
    if (rect == nullptr) {
        DeleteObject(w->update);
        w->update = nullptr;
        w->internalPaint = false;
        return TRUE;
    }
    HRGN sub = CreateRectRgnIndirect(rect);
    CombineRgn(w->update, w->update, sub, RGN_DIFF);
    DeleteObject(sub);
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* outRect, BOOL erase)
{
    Window* w = WindowFromHandle(hwnd);
    RECT box{};
    int kind = NULLREGION;
    if (w != nullptr && w->update != nullptr)
        kind = GetRgnBox(w->update, &box);
    if (kind == NULLREGION)
        box = RECT{};
    if (outRect != nullptr)
        *outRect = box;
    if (erase && w != nullptr && w->eraseNeeded && kind != NULLREGION) {
        HDC dc = GetDC(hwnd);
        w->eraseNeeded = SendMessageA(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
        ReleaseDC(hwnd, dc);
    }
    return kind != NULLREGION ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND hwnd)
{
    Window* w = WindowFromHandle(hwnd);
    if (w == nullptr)
        return FALSE;
    RECT box;
    if ((w->update != nullptr && GetRgnBox(w->update, &box) != NULLREGION) || w->internalPaint)
        if (IsShownOnScreen(w))
            SendMessageA(hwnd, WM_PAINT, 0, 0);
    FlushHostSurfaces();
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags)
{
    Window* w = WindowFromHandle(hwnd);
    if (w == nullptr)
        return FALSE;
    if (flags & RDW_INVALIDATE) {
        if (region != nullptr) {
            if (w->update == nullptr)
                w->update = CreateRectRgn(0, 0, 0, 0);
            CombineRgn(w->update, w->update, region, RGN_OR);
            if (flags & RDW_ERASE)
                w->eraseNeeded = true;
            WakeMainThread();
        } else {
            InvalidateRect(hwnd, rect, (flags & RDW_ERASE) ? TRUE : FALSE);
        }
    }
    if (flags & RDW_INTERNALPAINT)
        w->internalPaint = true;
    if (flags & RDW_VALIDATE)
        ValidateRect(hwnd, rect);
    if (flags & RDW_ALLCHILDREN) {
        std::vector<HWND> kids;
        for (Window* c : w->children)
            kids.push_back(c->handle);
        for (HWND k : kids)
            RedrawWindow(k, nullptr, nullptr, flags & ~RDW_UPDATENOW);
    }
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
        UpdateWindow(hwnd);
        if (flags & RDW_ALLCHILDREN) {
            std::vector<HWND> kids;
            for (Window* c : w->children)
                kids.push_back(c->handle);
            for (HWND k : kids)
                RedrawWindow(k, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        }
    }
    RequestHostRepaint(w);
    return TRUE;
}

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase)
{
    if (region == nullptr)
        return InvalidateRect(hwnd, nullptr, erase);
    Window* w = WindowFromHandle(hwnd);
    if (w == nullptr)
        return FALSE;
    HRGN add = CreateRectRgn(0, 0, std::max(w->ClientWidth(), 0), std::max(w->ClientHeight(), 0));
    CombineRgn(add, add, region, RGN_AND);
    RECT box{};
    if (GetRgnBox(add, &box) != NULLREGION) {
        if (w->update == nullptr)
            w->update = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(w->update, w->update, add, RGN_OR);
    }
    DeleteObject(add);
    if (erase)
        w->eraseNeeded = true;
    WakeMainThread();
    return TRUE;
}

BOOL ValidateRgn(HWND hwnd, HRGN region)
{
    if (region == nullptr)
        return ValidateRect(hwnd, nullptr);
    Window* w = WindowFromHandle(hwnd);
    if (w == nullptr)
        return FALSE;
    if (w->update != nullptr)
        CombineRgn(w->update, w->update, region, RGN_DIFF);
    return TRUE;
}
