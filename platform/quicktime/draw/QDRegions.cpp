// Regions of the media layer over the Win32 layer's regions, and the current port's clip.
#include "platform/quicktime/draw/QDDrawing.h"

#include "platform/win32/WinGdi.h"

struct MacRegion {
    HRGN region = nullptr;
};

namespace {

constexpr int kWideOpen = 32767;

HRGN RegionHandle(RgnHandle region) { return region != nullptr ? region->region : nullptr; }

void Combine(RgnHandle a, RgnHandle b, RgnHandle destination, int mode)
{
    if (a == nullptr || b == nullptr || destination == nullptr)
        return;
    CombineRgn(destination->region, a->region, b->region, mode);
}

} // namespace

RgnHandle NewRgn()
{
    auto* region = new MacRegion;
    region->region = CreateRectRgn(0, 0, 0, 0);
    return region;
}

void DisposeRgn(RgnHandle region)
{
    if (region == nullptr)
        return;
    DeleteObject(region->region);
    delete region;
}

void CopyRgn(RgnHandle source, RgnHandle destination)
{
    if (source == nullptr || destination == nullptr)
        return;
    CombineRgn(destination->region, source->region, nullptr, RGN_COPY);
}

void RectRgn(RgnHandle region, const Rect* rect)
{
    if (region == nullptr || rect == nullptr)
        return;
    SetRectRgn(region, rect->left, rect->top, rect->right, rect->bottom);
}

void SetRectRgn(RgnHandle region, int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    if (region == nullptr)
        return;
    if (right <= left || bottom <= top)
        SetRectRgn(region->region, 0, 0, 0, 0);
    else
        SetRectRgn(region->region, left, top, right, bottom);
}

void SetEmptyRgn(RgnHandle region)
{
    if (region != nullptr)
        SetRectRgn(region->region, 0, 0, 0, 0);
}

void SectRgn(RgnHandle a, RgnHandle b, RgnHandle destination) { Combine(a, b, destination, RGN_AND); }
void UnionRgn(RgnHandle a, RgnHandle b, RgnHandle destination) { Combine(a, b, destination, RGN_OR); }
void DiffRgn(RgnHandle a, RgnHandle b, RgnHandle destination) { Combine(a, b, destination, RGN_DIFF); }

void OffsetRgn(RgnHandle region, int16_t dh, int16_t dv)
{
    if (region != nullptr)
        OffsetRgn(region->region, dh, dv);
}

bool EmptyRgn(RgnHandle region)
{
    if (region == nullptr)
        return true;
    RECT box{};
    return GetRgnBox(region->region, &box) == NULLREGION;
}

bool PtInRgn(Point point, RgnHandle region)
{
    return region != nullptr && PtInRegion(region->region, point.h, point.v);
}

void GetRegionBounds(RgnHandle region, Rect* outBounds)
{
    if (outBounds == nullptr)
        return;
    *outBounds = Rect{0, 0, 0, 0};
    RECT box{};
    if (region == nullptr || GetRgnBox(region->region, &box) == NULLREGION)
        return;
    *outBounds = Rect{int16_t(box.top), int16_t(box.left), int16_t(box.bottom), int16_t(box.right)};
}

HRGN GetRegionHRGN(RgnHandle region) { return RegionHandle(region); }

void ClipRect(const Rect* rect)
{
    if (rect == nullptr)
        return;
    GrafPtr port = nullptr;
    GetPort(&port);
    if (port->clipRgn == nullptr)
        port->clipRgn = NewRgn();
    RectRgn(port->clipRgn, rect);
}

void GetClip(RgnHandle region)
{
    if (region == nullptr)
        return;
    GrafPtr port = nullptr;
    GetPort(&port);
    if (port->clipRgn == nullptr)
        SetRectRgn(region->region, -kWideOpen, -kWideOpen, kWideOpen, kWideOpen);
    else
        CopyRgn(port->clipRgn, region);
}

void SetClip(RgnHandle region)
{
    if (region == nullptr)
        return;
    GrafPtr port = nullptr;
    GetPort(&port);
    if (port->clipRgn == nullptr)
        port->clipRgn = NewRgn();
    CopyRgn(region, port->clipRgn);
}
