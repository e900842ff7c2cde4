// Lines, shapes, fills and pixels, rasterised with the Win32 rules: the last pixel of a line is
// not drawn, right and bottom edges lie outside, a null pen shrinks filled shapes by one pixel.
#include "platform/win32/ui/GdiObjects.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace win32::gdi {

bool BrushPaint(DCObject& dc, const Target& target, const BrushObject* brush, Paint& out)
{
    if (!brush || brush->style == BS_NULL)
        return false;
    out = Paint{};
    if (brush->style == BS_PATTERN && brush->patternWidth > 0 && brush->patternHeight > 0) {
        out.solid = false;
        out.brush = brush;
        out.monoZero = target.FromColour(dc.state.textColour);
        out.monoOne = target.FromColour(dc.state.bkColour);
        if (!brush->patternMono && target.Indexed())
            out.indexed = &target;
        out.originX = dc.origin.x + dc.state.brushOrigin.x;
        out.originY = dc.origin.y + dc.state.brushOrigin.y;
        if (brush->patternUniform) {
            // Every pixel would take the same value.
            out.value = out.At(out.originX, out.originY);
            out.solid = true;
        }
        return true;
    }
    const COLORREF colour =
        brush->sysColourIndex >= 0 ? COLORREF(GetSysColor(brush->sysColourIndex)) : brush->colour;
    out.value = target.FromColour(colour);
    return true;
}

void FillSpan(const Target& target, const Region& clip, int y, int x1, int x2, const Paint& paint,
              int rop2)
{
    if (x1 >= x2 || y < 0 || y >= target.height)
        return;
    const std::vector<Span>* spans = clip.SpansAt(y);
    if (!spans)
        return;
    const uint32_t mask = target.Mask();
    const bool plain32 = paint.solid && rop2 == R2_COPYPEN && target.bitsPerPixel == 32;
    for (const Span& s : *spans) {
        const int a = std::max(x1, s.x1), b = std::min(x2, s.x2);
        if (plain32) {
            // A solid copy keeps each pixel's top byte, as Put does.
            uint32_t* row = reinterpret_cast<uint32_t*>(target.Row(y));
            for (int x = a; x < b; ++x)
                row[x] = (row[x] & 0xFF000000u) | target.fixedBits | (paint.value & 0x00FFFFFFu);
            continue;
        }
        for (int x = a; x < b; ++x) {
            const uint32_t p = paint.At(x, y);
            target.Put(x, y, rop2 == R2_COPYPEN ? p : ApplyRop2(rop2, p, target.Get(x, y), mask));
        }
    }
}

void FillRegion(const Target& target, const Region& clip, const Region& area, const Paint& paint,
                int rop2)
{
    const Region r = Region::Combine(area, clip, RGN_AND);
    for (const Band& band : r.Bands())
        for (int y = band.y1; y < band.y2; ++y)
            for (const Span& s : band.spans)
                FillSpan(target, clip, y, s.x1, s.x2, paint, rop2);
}

} // namespace win32::gdi

using namespace win32::gdi;

namespace {

// What every drawing call starts from: the DC, its target and clip, in target coordinates.
struct Context {
    DCObject* dc = nullptr;
    Target target;
    const Region* clip = nullptr;
    int ox = 0; // target coordinates of the DC's (0, 0)
    int oy = 0;
    // A clip of one rectangle (the common case) is tested by its box alone.
    bool rectClip = false;
    RECT clipBox{0, 0, 0, 0};

    explicit operator bool() const { return dc && target && clip && !clip->Empty(); }
    // Whether target pixel (x, y) may be drawn.
    bool Drawable(int x, int y) const
    {
        if (rectClip)
            return x >= clipBox.left && x < clipBox.right && y >= clipBox.top && y < clipBox.bottom;
        return x >= 0 && y >= 0 && x < target.width && y < target.height && clip->Contains(x, y);
    }
};

Context Begin(HDC hdc)
{
    Context c;
    c.dc = FindDC(hdc);
    if (!c.dc)
        return c;
    c.target = TargetOf(*c.dc);
    if (!c.target)
        return c;
    c.clip = &ClipOf(*c.dc, c.target);
    if (c.clip->IsRect()) {
        // The clip never reaches beyond the target.
        c.rectClip = true;
        c.clipBox = c.clip->Box();
    }
    c.ox = c.dc->origin.x;
    c.oy = c.dc->origin.y;
    return c;
}

// Coordinates beyond this are clamped before they are used, so that far-away points never
// overflow the arithmetic (the visible area is always far smaller).
constexpr int kCoordLimit = 1 << 27;

int Clamp(long long v) { return int(std::clamp<long long>(v, -kCoordLimit, kCoordLimit)); }

void Plot(const Context& c, int x, int y, uint32_t value, int rop2)
{
    if (!c.Drawable(x, y))
        return;
    c.target.Put(x, y, rop2 == R2_COPYPEN ? value : ApplyRop2(rop2, value, c.target.Get(x, y), c.target.Mask()));
}

// A set of pixels painted once each (wide pens overlap themselves), kept as rows of spans.
class PixelMask {
public:
    PixelMask(int top, int height) : mTop(top), mRows(size_t(std::max(height, 0))) {}
    void AddSpan(int y, int x1, int x2)
    {
        if (y < mTop || y >= mTop + int(mRows.size()) || x1 >= x2)
            return;
        mRows[size_t(y - mTop)].push_back({x1, x2});
    }
    Region ToRegion() { return Region::FromRows(mTop, mRows); }

private:
    int mTop;
    std::vector<std::vector<Span>> mRows;
};

// Calls fn(x, y) for each pixel of the line from (x0, y0) to (x1, y1), the end pixel excluded
// unless `withEnd`.
template <class Fn> void WalkLine(int x0, int y0, int x1, int y1, bool withEnd, Fn fn)
{
    const long long dx = std::llabs((long long)x1 - x0), dy = std::llabs((long long)y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    long long steps = std::max(dx, dy);
    if (withEnd)
        ++steps;
    int x = x0, y = y0;
    if (dx >= dy) {
        long long err = 2 * dy - dx;
        for (long long i = 0; i < steps; ++i) {
            fn(x, y);
            if (err > 0 || (err == 0 && sx < 0)) {
                y += sy;
                err -= 2 * dx;
            }
            err += 2 * dy;
            x += sx;
        }
    } else {
        long long err = 2 * dx - dy;
        for (long long i = 0; i < steps; ++i) {
            fn(x, y);
            if (err > 0 || (err == 0 && sy < 0)) {
                x += sx;
                err -= 2 * dy;
            }
            err += 2 * dx;
            y += sy;
        }
    }
}

// Dash patterns of cosmetic styled pens, in pixels: on, off, on, off...
const std::vector<int>& DashPattern(int style)
{
    static const std::vector<int> dash{18, 6}, dot{3, 3}, dashDot{9, 6, 3, 6},
        dashDotDot{9, 3, 3, 3, 3, 3}, solid{};
    switch (style) {
    case PS_DASH: return dash;
    case PS_DOT: return dot;
    case PS_DASHDOT: return dashDot;
    case PS_DASHDOTDOT: return dashDotDot;
    default: return solid;
    }
}

// Draws one pen segment in target coordinates (end pixel excluded for thin pens).
void PenSegment(const Context& c, int x0, int y0, int x1, int y1)
{
    const PenObject* pen = c.dc->state.pen;
    if (!pen || pen->style == PS_NULL)
        return;
    // Trivially outside the target: nothing to draw.
    const int w = std::max(pen->width, 1);
    if ((x0 < -w && x1 < -w) || (y0 < -w && y1 < -w) ||
        (x0 >= c.target.width + w && x1 >= c.target.width + w) ||
        (y0 >= c.target.height + w && y1 >= c.target.height + w))
        return;
    // Cut very long lines to the target's neighbourhood so the walk stays short.
    {
        const double left = -w - 1, top = -w - 1, right = c.target.width + w + 1,
                     bottom = c.target.height + w + 1;
        double ax = x0, ay = y0, bx = x1, by = y1, t0 = 0, t1 = 1;
        const double ddx = bx - ax, ddy = by - ay;
        auto clipT = [&](double p, double q) {
            if (p == 0)
                return q >= 0;
            const double r = q / p;
            if (p < 0) {
                if (r > t1)
                    return false;
                t0 = std::max(t0, r);
            } else {
                if (r < t0)
                    return false;
                t1 = std::min(t1, r);
            }
            return true;
        };
        if (!clipT(-ddx, ax - left) || !clipT(ddx, right - ax) || !clipT(-ddy, ay - top) ||
            !clipT(ddy, bottom - ay))
            return;
        if (t0 > 0 || t1 < 1) {
            // Both moved ends lie outside the target, so the pixels drawn inside it are those of
            // the whole line up to rounding.
            x0 = int(std::lround(ax + t0 * ddx));
            y0 = int(std::lround(ay + t0 * ddy));
            x1 = int(std::lround(ax + t1 * ddx));
            y1 = int(std::lround(ay + t1 * ddy));
        }
    }
    const uint32_t value = c.target.FromColour(pen->colour);
    const int rop2 = c.dc->state.rop2;
    if (w <= 1) {
        const std::vector<int>& dashes = DashPattern(pen->style);
        if (dashes.empty()) {
            if (rop2 == R2_COPYPEN && c.target.bitsPerPixel == 32) {
                // The common solid copy: each pixel keeps its top byte, as Put does.
                const uint32_t bits = (value & 0x00FFFFFFu) | c.target.fixedBits;
                WalkLine(x0, y0, x1, y1, false, [&](int x, int y) {
                    if (!c.Drawable(x, y))
                        return;
                    uint32_t* pixel = reinterpret_cast<uint32_t*>(c.target.Row(y)) + x;
                    *pixel = (*pixel & 0xFF000000u) | bits;
                });
                return;
            }
            WalkLine(x0, y0, x1, y1, false, [&](int x, int y) { Plot(c, x, y, value, rop2); });
            return;
        }
        // Styled: gaps take the background colour when the background mode is opaque.
        const bool opaque = c.dc->state.bkMode == OPAQUE;
        const uint32_t gap = c.target.FromColour(c.dc->state.bkColour);
        int period = 0;
        for (int d : dashes)
            period += d;
        int pos = 0;
        WalkLine(x0, y0, x1, y1, false, [&](int x, int y) {
            int p = pos % period, k = 0;
            while (p >= dashes[size_t(k)]) {
                p -= dashes[size_t(k)];
                ++k;
            }
            if (k % 2 == 0)
                Plot(c, x, y, value, rop2);
            else if (opaque)
                Plot(c, x, y, gap, rop2);
            ++pos;
        });
        return;
    }
    // Wide pens have round ends: stamp a disc of the pen's width at every pixel of the line.
    const int r0 = (w - 1) / 2, r1 = w - 1 - r0;
    const int top = std::min(y0, y1) - r0, bottom = std::max(y0, y1) + r1 + 1;
    PixelMask mask(top, bottom - top);
    const double radius = w / 2.0;
    std::vector<int> half(static_cast<size_t>(w));
    for (int k = 0; k < w; ++k) {
        // Pixel centres lie at whole offsets from the disc's centre for odd widths, at half
        // offsets for even ones (the centre is then the corner below and right of the pixel).
        const double dy = k - r0 - (w % 2 ? 0.0 : 0.5);
        const double hw = std::sqrt(std::max(0.0, radius * radius - dy * dy));
        half[size_t(k)] = int(std::floor(hw + (w % 2 ? 1e-9 : 0.5)));
    }
    WalkLine(x0, y0, x1, y1, true, [&](int x, int y) {
        for (int k = 0; k < w; ++k) {
            const int h = half[size_t(k)];
            if (w % 2)
                mask.AddSpan(y - r0 + k, x - h, x + h + 1);
            else
                mask.AddSpan(y - r0 + k, x - h + 1, x + h + 1);
        }
    });
    Paint paint;
    paint.value = value;
    FillRegion(c.target, *c.clip, mask.ToRegion(), paint, rop2);
}

// Fills a region (target coordinates) with the DC's brush.
void BrushFill(const Context& c, const Region& area)
{
    Paint paint;
    if (!BrushPaint(*c.dc, c.target, c.dc->state.brush, paint))
        return;
    FillRegion(c.target, *c.clip, area, paint, c.dc->state.rop2);
}

bool NullPen(const DCObject& dc) { return !dc.state.pen || dc.state.pen->style == PS_NULL; }

// The scan-line fill of a polygon (target coordinates): pixel centres inside by the fill rule.
Region PolygonArea(const std::vector<POINT>& pts, int fillMode, int clipTop, int clipBottom)
{
    Region out;
    if (pts.size() < 3)
        return out;
    LONG minY = pts[0].y, maxY = pts[0].y;
    for (const POINT& p : pts) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const int y0 = std::max<int>(minY, clipTop), y1 = std::min<int>(maxY, clipBottom);
    struct Crossing {
        double x;
        int dir;
    };
    std::vector<Crossing> xs;
    std::vector<std::vector<Span>> rows(size_t(std::max(y1 - y0, 0)));
    for (int y = y0; y < y1; ++y) {
        const double sy = y + 0.5;
        xs.clear();
        for (size_t i = 0; i < pts.size(); ++i) {
            const POINT a = pts[i], b = pts[(i + 1) % pts.size()];
            if (a.y == b.y)
                continue;
            const bool up = a.y < b.y;
            const double ylo = up ? a.y : b.y, yhi = up ? b.y : a.y;
            if (sy < ylo || sy >= yhi)
                continue;
            const double x = a.x + (sy - a.y) * double(b.x - a.x) / double(b.y - a.y);
            xs.push_back({x, up ? 1 : -1});
        }
        std::sort(xs.begin(), xs.end(), [](const Crossing& p, const Crossing& q) { return p.x < q.x; });
        std::vector<Span>& row = rows[size_t(y - y0)];
        int winding = 0;
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            winding += xs[i].dir;
            const bool inside = fillMode == WINDING ? winding != 0 : (i % 2 == 0);
            if (!inside)
                continue;
            const int xa = int(std::ceil(xs[i].x - 0.5)), xb = int(std::ceil(xs[i + 1].x - 0.5));
            if (xa < xb)
                row.push_back({xa, xb});
        }
    }
    return Region::FromRows(y0, rows);
}

// The pixels of an ellipse filling the box [l, r) x [t, b), in rows of spans; only the rows
// [rowTop, rowBottom) are made.
Region EllipseArea(int l, int t, int r, int b, int rowTop, int rowBottom)
{
    if (r - l < 1 || b - t < 1)
        return Region();
    const int y0 = std::max(t, rowTop), y1 = std::min(b, rowBottom);
    if (y0 >= y1)
        return Region();
    std::vector<std::vector<Span>> rows(size_t(y1 - y0));
    const double cx = (l + r) / 2.0, cy = (t + b) / 2.0;
    const double a = (r - l) / 2.0, bb = (b - t) / 2.0;
    for (int y = y0; y < y1; ++y) {
        const double dy = (y + 0.5 - cy) / bb;
        const double k = 1.0 - dy * dy;
        if (k < 0)
            continue;
        const double hw = a * std::sqrt(k);
        const int xa = int(std::ceil(cx - hw - 0.5)), xb = int(std::ceil(cx + hw - 0.5));
        if (xa < xb)
            rows[size_t(y - y0)].push_back({xa, xb});
    }
    return Region::FromRows(y0, rows);
}

// A 1-pixel ring: the pixels of `area` that touch a pixel outside it.
Region Outline(const Region& area)
{
    Region inner = area;
    for (auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
        Region moved = area;
        moved.Offset(dx, dy);
        inner = Region::Combine(inner, moved, RGN_AND);
    }
    return Region::Combine(area, inner, RGN_DIFF);
}

Paint PenPaint(const Context& c)
{
    Paint p;
    p.value = c.target.FromColour(c.dc->state.pen->colour);
    return p;
}

} // namespace

BOOL LineTo(HDC hdc, int x, int y)
{
    Context c = Begin(hdc);
    if (!c.dc)
        return FALSE;
    const POINT from = c.dc->state.position;
    c.dc->state.position = POINT{x, y};
    if (c)
        PenSegment(c, Clamp((long long)from.x + c.ox), Clamp((long long)from.y + c.oy),
                   Clamp((long long)x + c.ox), Clamp((long long)y + c.oy));
    return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count)
{
    Context c = Begin(hdc);
    if (!c.dc || !points || count < 2)
        return FALSE;
    if (!c)
        return TRUE;
    for (int i = 0; i + 1 < count; ++i)
        PenSegment(c, Clamp((long long)points[i].x + c.ox), Clamp((long long)points[i].y + c.oy),
                   Clamp((long long)points[i + 1].x + c.ox), Clamp((long long)points[i + 1].y + c.oy));
    return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* points, int count)
{
    Context c = Begin(hdc);
    if (!c.dc || !points || count < 2)
        return FALSE;
    if (!c)
        return TRUE;
    std::vector<POINT> pts(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        pts[size_t(i)] = POINT{Clamp((long long)points[i].x + c.ox), Clamp((long long)points[i].y + c.oy)};
    const RECT box = c.clip->Box();
    BrushFill(c, PolygonArea(pts, c.dc->state.polyFillMode, box.top, box.bottom));
    for (int i = 0; i < count; ++i) {
        const POINT a = pts[size_t(i)], b = pts[size_t((i + 1) % count)];
        PenSegment(c, a.x, a.y, b.x, b.y);
    }
    return TRUE;
}

namespace {

// Normalised box in target coordinates; false when it is empty.
bool Box(const Context& c, int left, int top, int right, int bottom, int& l, int& t, int& r, int& b)
{
    l = Clamp((long long)std::min(left, right) + c.ox);
    r = Clamp((long long)std::max(left, right) + c.ox);
    t = Clamp((long long)std::min(top, bottom) + c.oy);
    b = Clamp((long long)std::max(top, bottom) + c.oy);
    return l < r && t < b;
}

// The area a pen of width w draws around the box outline [l, r) x [t, b): centred on it.
void PenFrame(int w, int& l, int& t, int& r, int& b)
{
    const int lead = (w - 1) / 2, rest = w - 1 - lead;
    l -= lead;
    t -= lead;
    r += rest;
    b += rest;
}

} // namespace

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    Context c = Begin(hdc);
    if (!c.dc)
        return FALSE;
    int l, t, r, b;
    if (!c || !Box(c, left, top, right, bottom, l, t, r, b))
        return TRUE;
    if (NullPen(*c.dc)) {
        // Without a pen the filled area is one pixel smaller at the right and bottom.
        BrushFill(c, Region::FromRect(l, t, r - 1, b - 1));
        return TRUE;
    }
    const PenObject& pen = *c.dc->state.pen;
    const int w = std::max(pen.width, 1);
    if (pen.style == PS_INSIDEFRAME || w == 1) {
        // The frame lies inside the box.
    } else {
        PenFrame(w, l, t, r, b);
    }
    const Region outer = Region::FromRect(l, t, r, b);
    const Region inner = Region::FromRect(l + w, t + w, r - w, b - w);
    BrushFill(c, inner);
    if (w == 1 && pen.style != PS_SOLID && pen.style != PS_INSIDEFRAME) {
        // Styled frame: walk the outline clockwise.
        PenSegment(c, l, t, r - 1, t);
        PenSegment(c, r - 1, t, r - 1, b - 1);
        PenSegment(c, r - 1, b - 1, l, b - 1);
        PenSegment(c, l, b - 1, l, t);
        return TRUE;
    }
    FillRegion(c.target, *c.clip, Region::Combine(outer, inner, RGN_DIFF), PenPaint(c), c.dc->state.rop2);
    return TRUE;
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom)
{
    Context c = Begin(hdc);
    if (!c.dc)
        return FALSE;
    int l, t, r, b;
    if (!c || !Box(c, left, top, right, bottom, l, t, r, b))
        return TRUE;
    // Rows beyond the clip (with a margin for the outline test) are never made.
    const RECT clipBox = c.clip->Box();
    const int rowTop = clipBox.top - 1, rowBottom = clipBox.bottom + 1;
    if (NullPen(*c.dc)) {
        BrushFill(c, EllipseArea(l, t, r - 1, b - 1, rowTop, rowBottom));
        return TRUE;
    }
    const int w = std::max(c.dc->state.pen->width, 1);
    if (w > 1 && c.dc->state.pen->style != PS_INSIDEFRAME)
        PenFrame(w, l, t, r, b);
    const Region outer = EllipseArea(l, t, r, b, rowTop, rowBottom);
    const Region inner = w == 1 ? Region::Combine(outer, Outline(outer), RGN_DIFF)
                                : EllipseArea(l + w, t + w, r - w, b - w, rowTop, rowBottom);
    BrushFill(c, inner);
    FillRegion(c.target, *c.clip, Region::Combine(outer, inner, RGN_DIFF), PenPaint(c), c.dc->state.rop2);
    return TRUE;
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    Context c = Begin(hdc);
    if (!c.dc || !rect)
        return FALSE;
    // A brush argument of a system colour index + 1 means that colour's brush.
    const auto value = reinterpret_cast<uintptr_t>(brush);
    BrushObject* b = value >= 1 && value <= uintptr_t(COLOR_INFOBK) + 1
                         ? FindBrush(GetSysColorBrush(int(value) - 1))
                         : FindBrush(brush);
    if (!b)
        return FALSE;
    int l, t, r, bo;
    if (!c || !Box(c, rect->left, rect->top, rect->right, rect->bottom, l, t, r, bo))
        return TRUE;
    Paint paint;
    if (BrushPaint(*c.dc, c.target, b, paint))
        FillRegion(c.target, *c.clip, Region::FromRect(l, t, r, bo), paint, R2_COPYPEN);
    return TRUE;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    Context c = Begin(hdc);
    BrushObject* b = FindBrush(brush);
    if (!c.dc || !rect || !b)
        return FALSE;
    int l, t, r, bo;
    if (!c || !Box(c, rect->left, rect->top, rect->right, rect->bottom, l, t, r, bo))
        return TRUE;
    Paint paint;
    if (BrushPaint(*c.dc, c.target, b, paint)) {
        const Region ring = Region::Combine(Region::FromRect(l, t, r, bo),
                                            Region::FromRect(l + 1, t + 1, r - 1, bo - 1), RGN_DIFF);
        FillRegion(c.target, *c.clip, ring, paint, R2_COPYPEN);
    }
    return TRUE;
}

BOOL FillRgn(HDC hdc, HRGN region, HBRUSH brush)
{
    Context c = Begin(hdc);
    RegionObject* r = FindRegion(region);
    BrushObject* b = FindBrush(brush);
    if (!c.dc || !r || !b)
        return FALSE;
    if (!c)
        return TRUE;
    Region area = r->region;
    area.Offset(c.ox, c.oy);
    Paint paint;
    if (BrushPaint(*c.dc, c.target, b, paint))
        FillRegion(c.target, *c.clip, area, paint, R2_COPYPEN);
    return TRUE;
}

BOOL InvertRect(HDC hdc, const RECT* rect)
{
    Context c = Begin(hdc);
    if (!c.dc || !rect)
        return FALSE;
    int l, t, r, b;
    if (!c || !Box(c, rect->left, rect->top, rect->right, rect->bottom, l, t, r, b))
        return TRUE;
    Paint paint;
    FillRegion(c.target, *c.clip, Region::FromRect(l, t, r, b), paint, R2_NOT);
    return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour)
{
    Context c = Begin(hdc);
    if (!c)
        return CLR_INVALID;
    const long long tx = (long long)x + c.ox, ty = (long long)y + c.oy;
    if (tx < 0 || ty < 0 || tx >= c.target.width || ty >= c.target.height ||
        !c.clip->Contains(int(tx), int(ty)))
        return CLR_INVALID;
    const uint32_t v = c.target.FromColour(colour);
    c.target.Put(int(tx), int(ty), v);
    return c.target.ToColour(v);
}

COLORREF GetPixel(HDC hdc, int x, int y)
{
    Context c = Begin(hdc);
    if (!c)
        return CLR_INVALID;
    const long long tx = (long long)x + c.ox, ty = (long long)y + c.oy;
    if (tx < 0 || ty < 0 || tx >= c.target.width || ty >= c.target.height ||
        !c.clip->Contains(int(tx), int(ty)))
        return CLR_INVALID;
    return c.target.ToColour(c.target.Get(int(tx), int(ty)));
}

BOOL DrawFrameControl(HDC hdc, RECT* rect, UINT type, UINT state)
{
    Context c = Begin(hdc);
    if (!c.dc || !rect)
        return FALSE;
    if (type != DFC_SCROLL || (state & 0xFF) != DFCS_SCROLLSIZEGRIP) {
        // Other frame controls: a plain raised button face.
        FillRect(hdc, rect, GetSysColorBrush(COLOR_BTNFACE));
        return type >= DFC_CAPTION && type <= DFC_BUTTON ? TRUE : FALSE;
    }
    // The size grip: the face, then three pairs of diagonal ridges in the bottom-right corner.
    FillRect(hdc, rect, GetSysColorBrush(COLOR_BTNFACE));
    const int size = std::min(rect->right - rect->left, rect->bottom - rect->top);
    HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    const int saved = SaveDC(hdc);
    SetROP2(hdc, R2_COPYPEN);
    const int r = rect->right, b = rect->bottom;
    for (int k = 0; k + 3 < size; k += 4) {
        SelectObject(hdc, light);
        MoveToEx(hdc, r - 1 - (k + 3), b - 1, nullptr);
        LineTo(hdc, r, b - 1 - (k + 3) - 1);
        SelectObject(hdc, shadow);
        for (int j = 1; j <= 2; ++j) {
            MoveToEx(hdc, r - 1 - (k + 3) + j, b - 1, nullptr);
            LineTo(hdc, r, b - 1 - (k + 3) + j - 1);
        }
    }
    RestoreDC(hdc, saved);
    DeleteObject(shadow);
    DeleteObject(light);
    return TRUE;
}
