// The software raster: per-pixel dimming, adding and tinting, keyed rectangle copies, stretched
// copies and the parallelogram image mapper with its span routines.
#include "render/offscreen/SoftwareRaster.h"

#include "framework/draw/TLabelScene.h"
#include "render/offscreen/PixelFormats.h"
#include "render/planet/ToneTable.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

bool sImageSmoothing = false;

// ---- Pixel layouts ----

struct Channels {
    int64_t r = 0, g = 0, b = 0;
};

// One of the three direct layouts: its channel shifts and maxima.
struct Layout {
    int rShift, gShift, bShift;
    int64_t rMax, gMax, bMax;
};
constexpr Layout k555{10, 5, 0, 31, 31, 31};
constexpr Layout k565{11, 5, 0, 31, 63, 31};
constexpr Layout k32{16, 8, 0, 255, 255, 255};

const Layout& Layout16(uint32_t format) { return format == kL565PixelFormat ? k565 : k555; }

Channels Unpack(uint32_t pixel, const Layout& layout)
{
    return {int64_t(pixel >> layout.rShift) & layout.rMax,
            int64_t(pixel >> layout.gShift) & layout.gMax,
            int64_t(pixel >> layout.bShift) & layout.bMax};
}

uint32_t Pack(const Channels& c, const Layout& layout)
{
    const auto clamp = [](int64_t v, int64_t max) { return uint32_t(std::clamp<int64_t>(v, 0, max)); };
    return clamp(c.r, layout.rMax) << layout.rShift | clamp(c.g, layout.gMax) << layout.gShift |
           clamp(c.b, layout.bMax) << layout.bShift;
}

template <typename Pixel> Pixel Load(const uint8_t* p)
{
    Pixel v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename Pixel> void Store(uint8_t* p, Pixel v) { std::memcpy(p, &v, sizeof v); }

// The intensity applied to a channel: scaled up to 1.0, unscaled above.
int64_t ScaledChannel(int64_t c, uint32_t intensity)
{
    return intensity <= 65536 ? (c * intensity) >> 16 : c;
}

uint32_t Tint(uint32_t source, uint32_t intensity, uint32_t tint, const Layout& layout)
{
    Channels s = Unpack(source, layout);
    const Channels t = Unpack(tint, layout);
    auto mix = [intensity](int64_t sc, int64_t tc) {
        sc = ScaledChannel(sc, intensity);
        return std::max(sc, tc) + std::min(sc, tc) / 4;
    };
    s = {mix(s.r, t.r), mix(s.g, t.g), mix(s.b, t.b)};
    return Pack(s, layout);
}

uint32_t AddScaled(uint32_t destination, uint32_t source, uint32_t intensity, const Layout& layout)
{
    const Channels d = Unpack(destination, layout);
    const Channels s = Unpack(source, layout);
    return Pack({d.r + ScaledChannel(s.r, intensity), d.g + ScaledChannel(s.g, intensity),
                 d.b + ScaledChannel(s.b, intensity)},
                layout);
}

// ---- Pixel maps ----

// The facts of one qualifying pixel map.
struct MapInfo {
    uint8_t* base = nullptr;
    int64_t stride = 0; // the full row bytes
    int32_t top = 0, left = 0, rows = 0, columns = 0;
    int32_t pixelSize = 0;
    int32_t bytesPerPixel = 0;
    uint32_t format = 0; // 0 taken as the pixel size
    int64_t byteSize = 0;
};

MapInfo Describe(PixMapHandle map, Ptr base)
{
    const PixMap& m = **map;
    MapInfo info;
    info.base = reinterpret_cast<uint8_t*>(base);
    info.stride = PixMapRowBytes(m);
    info.top = m.bounds.top;
    info.left = m.bounds.left;
    info.rows = std::max(0, int32_t(m.bounds.bottom) - m.bounds.top);
    info.columns = std::max(0, int32_t(m.bounds.right) - m.bounds.left);
    info.pixelSize = m.pixelSize;
    info.bytesPerPixel = std::max(1, m.pixelSize / 8);
    info.format = m.pixelFormat != 0 ? m.pixelFormat : uint32_t(m.pixelSize);
    info.byteSize = info.stride * info.rows;
    return info;
}

TRect16 ToRect16(const Rect& r) { return TRect16{r.top, r.left, r.bottom, r.right}; }

bool CheckPixMapPair(PixMapHandle destination, Ptr destinationBase, PixMapHandle source,
                     Ptr sourceBase)
{
    return destination != nullptr && *destination != nullptr && destinationBase != nullptr &&
           source != nullptr && *source != nullptr && sourceBase != nullptr &&
           (*destination)->pixelSize == (*source)->pixelSize;
}

// The pixel's address in the map's bounds coordinates, or null outside the map.
uint8_t* PixelAt(const MapInfo& map, int32_t row, int32_t column)
{
    const int64_t r = int64_t(row) - map.top, c = int64_t(column) - map.left;
    if (r < 0 || r >= map.rows || c < 0 || c >= map.columns)
        return nullptr;
    return map.base + r * map.stride + c * map.bytesPerPixel;
}

uint32_t LoadPixel(const uint8_t* p, int32_t bytesPerPixel)
{
    switch (bytesPerPixel) {
    case 1: return *p;
    case 2: return Load<uint16_t>(p);
    default: return Load<uint32_t>(p);
    }
}

void StorePixel(uint8_t* p, int32_t bytesPerPixel, uint32_t v)
{
    switch (bytesPerPixel) {
    case 1: *p = uint8_t(v); break;
    case 2: Store(p, uint16_t(v)); break;
    default: Store(p, v); break;
    }
}

uint32_t KeyMask(int32_t bytesPerPixel)
{
    return bytesPerPixel == 1 ? 0xFFu : bytesPerPixel == 2 ? 0xFFFFu : 0xFFFFFFFFu;
}

// ---- The mapper's geometry ----

struct TScanEdge {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double slope = 0;
    bool horizontal = false;
    bool vertical = false;
    bool ascending = false;

    void Set(const FPoint& a, const FPoint& b)
    {
        x0 = a.h, y0 = a.v, x1 = b.h, y1 = b.v;
        ascending = y0 < y1;
        horizontal = std::fabs(y1 - y0) < 2e-6;
        vertical = !horizontal && std::fabs(x1 - x0) < 2e-6;
        slope = horizontal || vertical ? 0.0 : (x1 - x0) / (y1 - y0);
    }

    void AddCrossing(double yc, float& ioMin, float& ioMax) const
    {
        if (horizontal || yc < std::min(y0, y1) || yc > std::max(y0, y1))
            return;
        const float x = vertical ? float((x0 + x1) * 0.5) : float((yc - y0) * slope + x0);
        ioMin = std::min(ioMin, x);
        ioMax = std::max(ioMax, x);
    }
};

struct TRasterMatrix3 {
    double m[9];
};

struct TAffineMap2D {
    double au = 0, bu = 0, cu = 0, av = 0, bv = 0, cv = 0;
    bool valid = false;

    void SetFromTriangles(const FPoint (&p)[3], const FPoint (&s)[3])
    {
        const double x0 = p[0].h, y0 = p[0].v, x1 = p[1].h, y1 = p[1].v, x2 = p[2].h,
                     y2 = p[2].v;
        const double det = x0 * (y1 - y2) + y0 * (x2 - x1) + x1 * y2 - x2 * y1;
        valid = false;
        if (!(std::fabs(det) >= 1e-12))
            return;
        const TRasterMatrix3 adjugate{{y1 - y2, y2 - y0, y0 - y1, x2 - x1, x0 - x2, x1 - x0,
                                       x1 * y2 - x2 * y1, x2 * y0 - x0 * y2, x0 * y1 - x1 * y0}};
        const double inverse = 1.0 / det;
        auto row = [&](int i, double a, double b, double c) {
            return (adjugate.m[3 * i] * a + adjugate.m[3 * i + 1] * b + adjugate.m[3 * i + 2] * c) *
                   inverse;
        };
        au = row(0, s[0].h, s[1].h, s[2].h);
        bu = row(1, s[0].h, s[1].h, s[2].h);
        cu = row(2, s[0].h, s[1].h, s[2].h);
        av = row(0, s[0].v, s[1].v, s[2].v);
        bv = row(1, s[0].v, s[1].v, s[2].v);
        cv = row(2, s[0].v, s[1].v, s[2].v);
        valid = true;
        for (double c : {au, bu, cu, av, bv, cv})
            if (!(c >= -32000.0 && c <= 32000.0))
                valid = false;
    }

    void Map(double x, double y, double& outU, double& outV) const
    {
        outU = au * x + bu * y + cu;
        outV = av * x + bv * y + cv;
    }
};

struct TShadePlane {
    double x[3] = {}, y[3] = {}, i[3] = {};
    double a = 0, b = 0, c = 0;
    uint32_t word = 0;

    void Set(uint32_t brightness, const FPoint (&p)[3])
    {
        word = brightness;
        for (int k = 0; k < 3; ++k) {
            x[k] = p[k].h;
            y[k] = p[k].v;
            const uint32_t byte = (brightness >> (24 - 8 * k)) & 0xFF;
            i[k] = std::min(1.0, byte / 255.0 + GetShadingAmbient());
        }
        const double det = x[0] * (y[1] - y[2]) + x[1] * (y[2] - y[0]) + x[2] * (y[0] - y[1]);
        if (!(std::fabs(det) >= 1e-12)) {
            // Three corners on one line: the ambient level alone.
            a = b = 0.0;
            c = GetShadingAmbient();
            return;
        }
        a = (i[0] * (y[1] - y[2]) + i[1] * (y[2] - y[0]) + i[2] * (y[0] - y[1])) / det;
        b = (i[0] * (x[2] - x[1]) + i[1] * (x[0] - x[2]) + i[2] * (x[1] - x[0])) / det;
        c = i[0] - a * x[0] - b * y[0];
    }

    void Evaluate(double px, double py, double& outI, double& outDI) const
    {
        if (word == 0) {
            outI = GetShadingAmbient();
            outDI = 0.0;
            return;
        }
        outI = a * px + b * py + c;
        outDI = a;
    }
};

// 16.16 from a float value, saturating at 2^31 pixels (far outside any map, so never inside);
// 32767 steps of such values still fit the 64-bit accumulators.
int64_t ToFixed(double value)
{
    constexpr double kLimit = double(int64_t(1) << 47);
    if (std::isnan(value))
        return int64_t(1) << 47;
    return int64_t(std::clamp(value * 65536.0, -kLimit, kLimit));
}

// ---- Span routines ----

struct Span {
    uint8_t* row = nullptr; // destination row, first pixel of the span at xs
    int32_t count = 0;
    int64_t u = 0, v = 0, du = 0, dv = 0; // 16.16
    int64_t i16 = 0, di16 = 0;            // shade brightness, 16.16
};

// What the span routines share for one call.
struct Source {
    const uint8_t* base = nullptr;
    int64_t limit = 0; // a pixel whose offset is below this lies inside
    const uint8_t* const* rows = nullptr;
    int64_t rowCount = 0;
    int32_t bytesPerPixel = 4;

    // The byte offset of the nearest source pixel, or -1 when it is not inside.
    int64_t Offset(int64_t row, int64_t column) const
    {
        if (row < -1 || row > rowCount + 1)
            return -1;
        const int64_t offset = (rows[row] - base) + column * bytesPerPixel;
        return offset >= 0 && offset < limit ? offset : -1;
    }
};

struct Call {
    Source source;
    uint32_t key = 0;
    uint32_t intensity = 0;
    uint32_t newColour = 0;
    uint32_t colour = 0;
    uint32_t format = 0; // the destination's format word
};

// A nearest routine: op(destination pixel address, source pixel) for each inside pixel.
template <typename Pixel, typename Op> void NearestSpan(const Call& call, Span s, Op op)
{
    uint8_t* d = s.row;
    for (int32_t n = 0; n < s.count; ++n, d += sizeof(Pixel)) {
        const int64_t offset = call.source.Offset(s.v >> 16, s.u >> 16);
        if (offset >= 0)
            op(d, Load<Pixel>(call.source.base + offset), s.i16);
        s.u += s.du;
        s.v += s.dv;
        s.i16 += s.di16;
    }
}

// The bilinear routines of add (keyed, over the destination) and shade (every pixel written).
template <typename Pixel> void BilinearSpan(const Call& call, Span s, const Layout& layout, bool add)
{
    const Source& src = call.source;
    uint8_t* d = s.row;
    for (int32_t n = 0; n < s.count; ++n, d += sizeof(Pixel)) {
        const int64_t u = s.u, v = s.v;
        const int64_t i16 = add ? int64_t(call.intensity) : std::max<int64_t>(0, s.i16);
        s.u += s.du;
        s.v += s.dv;
        s.i16 += s.di16;
        if (add) {
            const int64_t nearest = src.Offset(v >> 16, u >> 16);
            if (nearest < 0 || Load<Pixel>(src.base + nearest) == Pixel(call.key))
                continue;
        }
        const int64_t x0 = (u - 32768) >> 16, y0 = (v - 32768) >> 16;
        const int64_t wx0 = (((x0 + 1) << 16) - (u - 32768)) >> 2;
        const int64_t wx1 = ((u + 32768) - ((x0 + 1) << 16)) >> 2;
        const int64_t wy0 = (((y0 + 1) << 16) - (v - 32768)) >> 2;
        const int64_t wy1 = ((v + 32768) - ((y0 + 1) << 16)) >> 2;
        const int64_t xa = std::max<int64_t>(x0, 0);
        const struct {
            int64_t row, column, weight;
        } samples[4] = {{y0, xa, (wx0 * wy0) >> 12},
                        {y0, xa + 1, (wx1 * wy0) >> 12},
                        {y0 + 1, xa, (wx0 * wy1) >> 12},
                        {y0 + 1, xa + 1, (wx1 * wy1) >> 12}};
        Channels sum;
        uint32_t previous = 0;
        for (const auto& sample : samples) {
            const int64_t offset = src.Offset(sample.row, sample.column);
            const uint32_t value = offset >= 0 ? Load<Pixel>(src.base + offset) : previous;
            previous = value;
            const int64_t w = (sample.weight * (i16 >> 4)) >> 12;
            const Channels c = Unpack(value, layout);
            sum.r += c.r * w;
            sum.g += c.g * w;
            sum.b += c.b * w;
        }
        sum.r >>= 16;
        sum.g >>= 16;
        sum.b >>= 16;
        if (add) {
            const uint32_t old = Load<Pixel>(d);
            if (old != 0) {
                const Channels o = Unpack(old, layout);
                sum.r += o.r;
                sum.g += o.g;
                sum.b += o.b;
            }
        }
        Store(d, Pixel(Pack(sum, layout)));
    }
}

// Runs the routine of the code on one span; false when the code has none.
bool RunSpan(int32_t code, bool smoothing, const Call& call, const Span& span)
{
    const uint32_t key = call.key;
    const uint32_t format = call.format;
    switch (code) {
    case 108:
        NearestSpan<uint8_t>(call, span, [](uint8_t* d, uint8_t p, int64_t) { *d = p; });
        return true;
    case 116:
        NearestSpan<uint16_t>(call, span, [](uint8_t* d, uint16_t p, int64_t) { Store(d, p); });
        return true;
    case 132:
        NearestSpan<uint32_t>(call, span, [](uint8_t* d, uint32_t p, int64_t) { Store(d, p); });
        return true;
    case 208:
    case 408:
        NearestSpan<uint8_t>(call, span, [key](uint8_t* d, uint8_t p, int64_t) {
            if (p != uint8_t(key))
                *d = p;
        });
        return true;
    case 216:
        NearestSpan<uint16_t>(call, span, [key](uint8_t* d, uint16_t p, int64_t) {
            if (p != uint16_t(key))
                Store(d, p);
        });
        return true;
    case 232:
        NearestSpan<uint32_t>(call, span, [key](uint8_t* d, uint32_t p, int64_t) {
            if (p != key)
                Store(d, p);
        });
        return true;
    case 308:
    case 316:
    case 332: {
        const int32_t bytes = code == 308 ? 1 : code == 316 ? 2 : 4;
        const uint32_t mask = KeyMask(bytes);
        auto recolour = [&](uint8_t* d, uint32_t p) {
            if ((p & mask) != (key & mask) && (LoadPixel(d, bytes) & mask) == (call.colour & mask))
                StorePixel(d, bytes, call.newColour);
        };
        if (bytes == 1)
            NearestSpan<uint8_t>(call, span, [&](uint8_t* d, uint8_t p, int64_t) { recolour(d, p); });
        else if (bytes == 2)
            NearestSpan<uint16_t>(call, span, [&](uint8_t* d, uint16_t p, int64_t) { recolour(d, p); });
        else
            NearestSpan<uint32_t>(call, span, [&](uint8_t* d, uint32_t p, int64_t) { recolour(d, p); });
        return true;
    }
    case 416:
        if (smoothing)
            BilinearSpan<uint16_t>(call, span, Layout16(format), true);
        else
            NearestSpan<uint16_t>(call, span, [&](uint8_t* d, uint16_t p, int64_t) {
                if (p != uint16_t(key))
                    Store(d, AddScaledPixel16(Load<uint16_t>(d), p, call.intensity, format));
            });
        return true;
    case 432:
        if (smoothing)
            BilinearSpan<uint32_t>(call, span, k32, true);
        else
            NearestSpan<uint32_t>(call, span, [&](uint8_t* d, uint32_t p, int64_t) {
                if (p != key)
                    Store(d, AddScaledPixel32(Load<uint32_t>(d), p, call.intensity));
            });
        return true;
    case 516:
        NearestSpan<uint16_t>(call, span, [&](uint8_t* d, uint16_t p, int64_t) {
            if (call.colour == 0)
                ScalePixel16(call.intensity, p, format);
            else
                p = TintPixel16(p, call.intensity, uint16_t(call.colour), format);
            Store(d, p);
        });
        return true;
    case 532:
        NearestSpan<uint32_t>(call, span, [&](uint8_t* d, uint32_t p, int64_t) {
            if (call.colour == 0)
                ScalePixel32(call.intensity, p);
            else
                p = TintPixel32(p, call.intensity, call.colour);
            Store(d, p);
        });
        return true;
    case 616:
        if (smoothing && call.colour == 0)
            BilinearSpan<uint16_t>(call, span, Layout16(format), false);
        else
            NearestSpan<uint16_t>(call, span, [&](uint8_t* d, uint16_t p, int64_t i16) {
                const auto level = uint32_t(std::clamp<int64_t>(i16, 0, 0x7FFFFFFF));
                if (call.colour == 0)
                    ScalePixel16(level, p, format);
                else
                    p = TintPixel16(p, level, uint16_t(call.colour), format);
                Store(d, p);
            });
        return true;
    case 632:
        if (smoothing && call.colour == 0)
            BilinearSpan<uint32_t>(call, span, k32, false);
        else
            NearestSpan<uint32_t>(call, span, [&](uint8_t* d, uint32_t p, int64_t i16) {
                const int64_t level = std::clamp<int64_t>(i16, 0, 0x7FFFFFFF);
                if (call.colour == 0) {
                    const Channels c = Unpack(p, k32);
                    p = Pack({(c.r * level) >> 16, (c.g * level) >> 16, (c.b * level) >> 16}, k32);
                } else {
                    p = TintPixel32(p, uint32_t(level), call.colour);
                }
                Store(d, p);
            });
        return true;
    default: return false;
    }
}

bool IsFinite(const FPoint& p) { return std::isfinite(p.v) && std::isfinite(p.h); }

// The set-up and scan loop shared by the mapper and the keyed triangle.
void MapImage(PixMapHandle destination, Ptr destinationBase, const FPoint (&p)[3],
              PixMapHandle source, Ptr sourceBase, const FPoint (&s)[3],
              const uint8_t* const* sourceRows, uint32_t key, int32_t kind, uint32_t intensity,
              uint32_t newColour, uint32_t colour, bool triangle, bool smoothing)
{
    if (!CheckPixMapPair(destination, destinationBase, source, sourceBase) || sourceRows == nullptr)
        return;
    for (const FPoint& point : p)
        if (!IsFinite(point))
            return;
    for (const FPoint& point : s)
        if (!IsFinite(point))
            return;
    const MapInfo dst = Describe(destination, destinationBase);
    const MapInfo src = Describe(source, sourceBase);
    if (kind == kRasterKeyedCopy)
        key = AdjustKeyToSourceAlpha(source, key);
    const int32_t code = dst.pixelSize + kind;
    const FPoint p3{p[1].v + p[2].v - p[0].v, p[1].h + p[2].h - p[0].h};

    // The bounding box of all four corners, cut to the destination.
    FRect box{std::min({p[0].v, p[1].v, p[2].v, p3.v}), std::min({p[0].h, p[1].h, p[2].h, p3.h}),
              std::max({p[0].v, p[1].v, p[2].v, p3.v}) + 0.5f,
              std::max({p[0].h, p[1].h, p[2].h, p3.h}) + 0.5f};
    const FRect bounds{float(dst.top), float(dst.left), float(dst.top + dst.rows),
                       float(dst.left + dst.columns)};
    FRect clip;
    bounds.SetIntersection(box, clip);
    if (clip.IsEmpty())
        return;

    TAffineMap2D map;
    map.SetFromTriangles(p, s);
    double du = 0.0, dv = 0.0;
    double cu = 0.0, cv = 0.0;
    if (map.valid) {
        du = map.au;
        dv = map.av;
    } else {
        // Too small or flat to map: the one source pixel under the centroid.
        cu = (double(s[0].h) + s[1].h + s[2].h) * 0.333333333;
        cv = (double(s[0].v) + s[1].v + s[2].v) * 0.333333333;
    }

    TScanEdge edges[4];
    int edgeCount = 0;
    edges[edgeCount++].Set(p[0], p[1]);
    edges[edgeCount++].Set(p[2], p[0]);
    if (triangle) {
        edges[edgeCount++].Set(p[1], p[2]);
    } else {
        edges[edgeCount++].Set(p3, p[2]);
        edges[edgeCount++].Set(p[1], p3);
    }

    TShadePlane shade;
    if (kind == kRasterShade)
        shade.Set(intensity, p);

    Call call;
    call.source.base = src.base;
    call.source.bytesPerPixel = src.bytesPerPixel;
    call.source.limit = src.byteSize - (src.bytesPerPixel - 1);
    call.source.rows = sourceRows;
    call.source.rowCount = src.rows;
    call.key = key;
    call.intensity = intensity;
    call.newColour = newColour;
    call.colour = colour;
    call.format = dst.format;

    const float dtop = float(dst.top), dleft = float(dst.left);
    for (float y = clip.top; y < clip.bottom; y += 1.0f) {
        const double yc = std::trunc(double(y)) + 0.5;
        float xmin = 2000000.0f, xmax = -2000000.0f;
        for (int e = 0; e < edgeCount; ++e)
            edges[e].AddCrossing(yc, xmin, xmax);
        if (xmin == 2000000.0f || xmax == -2000000.0f)
            continue;
        xmin = std::clamp(xmin, clip.left, clip.right);
        xmax = std::clamp(xmax, clip.left, clip.right);
        double u = cu, v = cv;
        if (map.valid)
            map.Map(xmin, yc, u, v);
        const auto row = int64_t(std::trunc(yc - dtop));
        const auto xs = int64_t(std::trunc(double(xmin) - dleft));
        const auto xe = int64_t(std::trunc(double(xmax) - dleft));
        if (xe - xs <= 0 || row < 0 || row >= dst.rows || xs < 0 || xe > dst.columns)
            continue;
        Span span;
        span.row = dst.base + row * dst.stride + xs * dst.bytesPerPixel;
        span.count = int32_t(xe - xs);
        span.u = ToFixed(u);
        span.v = ToFixed(v);
        span.du = ToFixed(du);
        span.dv = ToFixed(dv);
        if (kind == kRasterShade) {
            double level = 0.0, step = 0.0;
            shade.Evaluate(xmin, yc, level, step);
            span.i16 = ToFixed(level);
            span.di16 = ToFixed(step);
        }
        if (!RunSpan(code, smoothing, call, span))
            return;
    }
}

} // namespace

void ScalePixel16(uint32_t factor, uint16_t& ioPixel, uint32_t format)
{
    if (factor >= 65536)
        return;
    const bool is565 = format == kL565PixelFormat;
    if (factor <= 2048) {
        if (ioPixel != 0)
            ioPixel = is565 ? 0x0821 : 0x0421;
        return;
    }
    const Layout& layout = Layout16(format);
    const Channels c = Unpack(ioPixel, layout);
    ioPixel = uint16_t(Pack({(c.r * factor) >> 16, (c.g * factor) >> 16, (c.b * factor) >> 16}, layout));
}

void ScalePixel32(uint32_t factor, uint32_t& ioPixel)
{
    if (factor >= 65536)
        return;
    const Channels c = Unpack(ioPixel, k32);
    ioPixel = Pack({(c.r * factor) >> 16, (c.g * factor) >> 16, (c.b * factor) >> 16}, k32);
}

uint16_t AddScaledPixel16(uint16_t destination, uint16_t source, uint32_t intensity, uint32_t format)
{
    return uint16_t(AddScaled(destination, source, intensity, Layout16(format)));
}

uint32_t AddScaledPixel32(uint32_t destination, uint32_t source, uint32_t intensity)
{
    return AddScaled(destination, source, intensity, k32);
}

uint16_t TintPixel16(uint16_t source, uint32_t intensity, uint16_t tint, uint32_t format)
{
    return uint16_t(Tint(source, intensity, tint, Layout16(format)));
}

uint32_t TintPixel32(uint32_t source, uint32_t intensity, uint32_t tint)
{
    return Tint(source, intensity, tint, k32);
}

uint32_t AdjustKeyToSourceAlpha(PixMapHandle source, uint32_t key)
{
    if (source == nullptr || *source == nullptr || (*source)->baseAddr == nullptr)
        return key;
    const PixMap& map = **source;
    if (map.bounds.bottom <= map.bounds.top || map.bounds.right <= map.bounds.left)
        return key;
    const auto* first = reinterpret_cast<const uint8_t*>(map.baseAddr);
    if (map.pixelSize == 16) {
        const uint16_t pixel = Load<uint16_t>(first);
        if (pixel == uint16_t(key))
            return key;
        return (pixel & 0x8000) != 0 ? key | 0x8000u : key & ~0x8000u;
    }
    if (map.pixelSize == 32) {
        const uint32_t pixel = Load<uint32_t>(first);
        if (pixel == key)
            return key;
        return (pixel & 0xFF000000u) != 0 ? key | 0xFF000000u : key & 0x00FFFFFFu;
    }
    return key;
}

void CopyPixMapRectKeyed(PixMapHandle destination, Ptr destinationBase,
                         const TRect16& destinationRect, PixMapHandle source, Ptr sourceBase,
                         const TRect16& sourceRect, uint32_t key, uint32_t factor)
{
    if (!CheckPixMapPair(destination, destinationBase, source, sourceBase))
        return;
    const MapInfo dst = Describe(destination, destinationBase);
    const MapInfo src = Describe(source, sourceBase);
    const TRect16 dstBounds = ToRect16((*destination)->bounds);
    const TRect16 srcBounds = ToRect16((*source)->bounds);
    TRect16 srcClip, dstClip;
    sourceRect.SetIntersection(srcBounds, srcClip);
    destinationRect.SetIntersection(dstBounds, dstClip);
    const int32_t firstRow = srcClip.top + (dstClip.top - destinationRect.top);
    const int32_t firstColumn = srcClip.left + (dstClip.left - destinationRect.left);
    // Only where both the source clip and the destination clip exist: nothing outside the source
    // is read.
    const int32_t width = std::min(dstClip.right - dstClip.left, srcClip.right - firstColumn);
    const int32_t height = std::min(dstClip.bottom - dstClip.top, srcClip.bottom - firstRow);
    if (width <= 0 || height <= 0)
        return;
    int32_t code = dst.pixelSize + 100;
    if (factor < 65536 && dst.pixelSize > 8)
        code += 300;
    if (code != 108 && code != 116 && code != 132 && code != 416 && code != 432)
        return;
    const int32_t bytes = dst.bytesPerPixel;
    const uint32_t mask = KeyMask(bytes);
    for (int32_t r = 0; r < height; ++r) {
        const uint8_t* s = PixelAt(src, firstRow + r, firstColumn);
        uint8_t* d = PixelAt(dst, dstClip.top + r, dstClip.left);
        if (s == nullptr || d == nullptr)
            continue;
        for (int32_t c = 0; c < width; ++c, s += bytes, d += bytes) {
            uint32_t pixel = LoadPixel(s, bytes);
            if ((pixel & mask) == (key & mask))
                continue;
            if (code == 416) {
                auto p16 = uint16_t(pixel);
                ScalePixel16(factor, p16, dst.format);
                pixel = p16;
            } else if (code == 432) {
                ScalePixel32(factor, pixel);
            }
            StorePixel(d, bytes, pixel);
        }
    }
}

void StretchPixMapRectKeyed(PixMapHandle destination, Ptr destinationBase,
                            const TRect16& destinationRect, PixMapHandle source, Ptr sourceBase,
                            TRect16& ioSourceRect, uint32_t key, int32_t mode)
{
    if (!CheckPixMapPair(destination, destinationBase, source, sourceBase))
        return;
    if (mode == 0)
        key = AdjustKeyToSourceAlpha(source, key);
    const MapInfo dst = Describe(destination, destinationBase);
    const MapInfo src = Describe(source, sourceBase);
    TRect16 clipped;
    ioSourceRect.SetIntersection(ToRect16((*source)->bounds), clipped);
    ioSourceRect = clipped;
    TRect16 dstClip;
    destinationRect.SetIntersection(ToRect16((*destination)->bounds), dstClip);
    if (dstClip.right - dstClip.left <= 0 || dstClip.bottom - dstClip.top <= 0 || clipped.IsEmpty())
        return;
    const int64_t hstep = (int64_t(clipped.right - clipped.left) << 16) /
                          (int32_t(destinationRect.right) - destinationRect.left);
    const int64_t vstep = (int64_t(clipped.bottom - clipped.top) << 16) /
                          (int32_t(destinationRect.bottom) - destinationRect.top);
    const int64_t sx = (dstClip.left - destinationRect.left) * hstep + (int64_t(clipped.left) << 16);
    int64_t sy = (dstClip.top - destinationRect.top) * vstep + (int64_t(clipped.top) << 16);
    const int32_t code = dst.pixelSize + mode;
    const bool add = code == 116 || code == 132;
    if (code != 8 && code != 108 && code != 16 && code != 32 && !add)
        return;
    const int32_t bytes = dst.bytesPerPixel;
    const uint32_t mask = KeyMask(bytes);
    const Layout& layout = bytes == 2 ? Layout16(dst.format) : k32;
    for (int32_t r = dstClip.top; r < dstClip.bottom; ++r, sy += vstep) {
        const int32_t sourceRow = int32_t(sy >> 16);
        uint8_t* d = PixelAt(dst, r, dstClip.left);
        if (d == nullptr || sourceRow >= clipped.bottom)
            continue;
        int64_t accumulator = 0;
        for (int32_t c = dstClip.left; c < dstClip.right; ++c, d += bytes, accumulator += hstep) {
            const int32_t column = int32_t((sx >> 16) + (accumulator >> 16));
            if (column >= clipped.right)
                break;
            const uint8_t* s = PixelAt(src, sourceRow, column);
            if (s == nullptr)
                continue;
            const uint32_t pixel = LoadPixel(s, bytes);
            if ((pixel & mask) == (key & mask))
                continue;
            StorePixel(d, bytes, add ? AddScaled(LoadPixel(d, bytes), pixel, 65537, layout) : pixel);
        }
    }
}

void DrawImageParallelogram(PixMapHandle destination, Ptr destinationBase, const FPoint& p0,
                            const FPoint& p1, const FPoint& p2, PixMapHandle source,
                            Ptr sourceBase, const FPoint& s0, const FPoint& s1, const FPoint& s2,
                            const uint8_t* const* sourceRows, uint32_t key, int32_t kind,
                            uint32_t intensity, uint32_t newColour, uint32_t colour, bool triangle)
{
    const FPoint p[3] = {p0, p1, p2};
    const FPoint s[3] = {s0, s1, s2};
    MapImage(destination, destinationBase, p, source, sourceBase, s, sourceRows, key, kind,
             intensity, newColour, colour, triangle, IsImageSmoothing());
}

void DrawImageTriangleKeyed(PixMapHandle destination, Ptr destinationBase, const FPoint& p0,
                            const FPoint& p1, const FPoint& p2, PixMapHandle source,
                            Ptr sourceBase, const FPoint& s0, const FPoint& s1, const FPoint& s2,
                            const uint8_t* const* sourceRows, uint32_t key)
{
    const FPoint p[3] = {p0, p1, p2};
    const FPoint s[3] = {s0, s1, s2};
    MapImage(destination, destinationBase, p, source, sourceBase, s, sourceRows, key,
             kRasterKeyedCopy, 0, 0, 0, true, false);
}

void SetImageSmoothing(bool smoothing) { sImageSmoothing = smoothing; }
bool IsImageSmoothing() { return sImageSmoothing; }

namespace {

// Angled label text onto the scene's pixels: the painter's image copied by kind 100.
class SoftwareLabelMapper final : public TImageParallelogramMapper {
public:
    void DrawImageParallelogram(const uint8_t* const* rows, const PixMap& sourceMap,
                                const Rect& source, const FPoint& topLeft, const FPoint& topRight,
                                const FPoint& bottomLeft, PixMap& destination,
                                int drawingKind) override
    {
        PixMap sourceCopy = sourceMap;
        PixMap* sourcePointer = &sourceCopy;
        PixMap* destinationPointer = &destination;
        const FPoint s0{float(source.top), float(source.left)};
        const FPoint s1{float(source.top), float(source.right)};
        const FPoint s2{float(source.bottom), float(source.left)};
        // The painter's table starts at the entry before row 0.
        ::DrawImageParallelogram(&destinationPointer, destination.baseAddr, topLeft, topRight,
                                 bottomLeft, &sourcePointer, sourceMap.baseAddr, s0, s1, s2,
                                 rows + 1, 0, drawingKind, 65536, 0, 0, false);
    }
};

} // namespace

void InstallSoftwareLabelMapper()
{
    static SoftwareLabelMapper sMapper;
    SetImageParallelogramMapper(&sMapper);
}
