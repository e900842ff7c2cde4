// Pixel copies between DCs: BitBlt and PatBlt with ternary raster operations, StretchBlt,
// AlphaBlend, and the scroll of a DC's pixels.
#include "platform/win32/ui/GdiObjects.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

using namespace win32::gdi;

namespace {

// The ternary raster operation of `rop` on pattern, source and destination values.
uint32_t ApplyRop3(DWORD rop, uint32_t p, uint32_t s, uint32_t d)
{
    const unsigned table = (rop >> 16) & 0xFF;
    switch (table) {
    case 0xCC: return s;
    case 0xF0: return p;
    case 0x00: return 0;
    case 0xFF: return ~0u;
    case 0x55: return ~d;
    case 0x66: return s ^ d;
    case 0x88: return s & d;
    case 0xEE: return s | d;
    case 0x5A: return p ^ d;
    default: break;
    }
    uint32_t r = 0;
    for (unsigned i = 0; i < 8; ++i) {
        if (!(table & (1u << i)))
            continue;
        r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    }
    return r;
}

bool UsesSource(DWORD rop)
{
    const unsigned t = (rop >> 16) & 0xFF;
    return ((t >> 2) & 0x33) != (t & 0x33);
}

bool UsesPattern(DWORD rop)
{
    const unsigned t = (rop >> 16) & 0xFF;
    return ((t >> 4) & 0x0F) != (t & 0x0F);
}

struct Side {
    DCObject* dc = nullptr;
    Target target;
    const Region* clip = nullptr;
};

bool Open(HDC hdc, Side& side)
{
    side.dc = FindDC(hdc);
    if (!side.dc)
        return false;
    side.target = TargetOf(*side.dc);
    if (!side.target)
        return false;
    side.clip = &ClipOf(*side.dc, side.target);
    return true;
}

// The source pixels of a rectangle (source DC coordinates) converted to the destination's form,
// row by row; pixels outside the source read as 0 and are marked missing.
struct SourceBlock {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> values;  // destination device values (32-bit: with the top byte)
    std::vector<uint8_t> present;
};

SourceBlock ReadSource(const Side& src, const Side& dst, int sx, int sy, int w, int h)
{
    SourceBlock block;
    block.width = w;
    block.height = h;
    block.values.assign(size_t(w) * size_t(h), 0);
    block.present.assign(size_t(w) * size_t(h), 0);
    const Target& st = src.target;
    const Target& dt = dst.target;
    const int ox = src.dc->origin.x, oy = src.dc->origin.y;
    // Colour to 1-bit: the source background colour becomes 1, everything else 0.
    const uint32_t srcBk = st.FromColour(src.dc->state.bkColour);
    // 1-bit to colour: 0 becomes the destination's text colour, 1 its background colour.
    const uint32_t dstText = dt.FromColour(dst.dc->state.textColour);
    const uint32_t dstBk = dt.FromColour(dst.dc->state.bkColour);
    // Two 8-bit targets with one colour table copy indices as they are.
    const bool sameTable = st.bitsPerPixel == 8 && dt.bitsPerPixel == 8 &&
                           st.bitmap->colours.size() == dt.bitmap->colours.size() &&
                           std::memcmp(st.bitmap->colours.data(), dt.bitmap->colours.data(),
                                       st.bitmap->colours.size() * sizeof(RGBQUAD)) == 0;
    for (int y = 0; y < h; ++y) {
        const long long ty = (long long)sy + y + oy;
        if (ty < 0 || ty >= st.height)
            continue;
        for (int x = 0; x < w; ++x) {
            const long long tx = (long long)sx + x + ox;
            if (tx < 0 || tx >= st.width)
                continue;
            uint32_t v = st.Get32(int(tx), int(ty));
            if (st.bitsPerPixel == 1 && dt.bitsPerPixel != 1)
                v = (v & 1) ? dstBk : dstText;
            else if (st.bitsPerPixel != 1 && dt.bitsPerPixel == 1)
                v = ((st.Indexed() ? v : (v & 0x00FFFFFF)) == srcBk) ? 1u : 0u;
            else if ((st.Indexed() || dt.Indexed()) && !sameTable)
                v = dt.FromColour(st.ToColour(v)); // through the colour tables
            const size_t i = size_t(y) * size_t(w) + size_t(x);
            block.values[i] = v;
            block.present[i] = 1;
        }
    }
    return block;
}

// Writes one destination pixel of a copy.
void PutBlit(const Side& dst, int x, int y, DWORD rop, uint32_t p, uint32_t s)
{
    const Target& t = dst.target;
    if (rop == SRCCOPY) {
        t.Put32(x, y, t.bitsPerPixel == 32 ? s : (s & t.Mask()));
        return;
    }
    const uint32_t d = t.Get(x, y);
    t.Put(x, y, ApplyRop3(rop, p, s, d) & t.Mask());
}

// The plain copy between two 32-bit targets, a row at a time; false when it does not apply.
bool CopyRows(const Side& dst, const Side& src, int x, int y, int w, int h, int sx, int sy)
{
    const Target& dt = dst.target;
    const Target& st = src.target;
    if (dt.bitsPerPixel != 32 || st.bitsPerPixel != 32)
        return false;
    // Destination rectangle in target coordinates, cut to the source's extent.
    long long dx0 = (long long)x + dst.dc->origin.x, dy0 = (long long)y + dst.dc->origin.y;
    long long sx0 = (long long)sx + src.dc->origin.x, sy0 = (long long)sy + src.dc->origin.y;
    long long cw = w, ch = h;
    if (sx0 < 0) {
        dx0 -= sx0;
        cw += sx0;
        sx0 = 0;
    }
    if (sy0 < 0) {
        dy0 -= sy0;
        ch += sy0;
        sy0 = 0;
    }
    cw = std::min<long long>(cw, st.width - sx0);
    ch = std::min<long long>(ch, st.height - sy0);
    if (cw <= 0 || ch <= 0)
        return true;
    const RECT box = dst.clip->Box();
    const long long y0 = std::max<long long>(dy0, box.top), y1 = std::min<long long>(dy0 + ch, box.bottom);
    if (y0 >= y1)
        return true;
    // Read first: source and destination may be the same pixels.
    std::vector<uint32_t> rows(size_t(y1 - y0) * size_t(cw));
    for (long long ty = y0; ty < y1; ++ty)
        std::memcpy(&rows[size_t(ty - y0) * size_t(cw)], st.Row(int(sy0 + ty - dy0)) + 4 * sx0, size_t(cw) * 4);
    for (long long ty = y0; ty < y1; ++ty) {
        const std::vector<Span>* spans = dst.clip->SpansAt(int(ty));
        if (!spans)
            continue;
        const uint32_t* from = &rows[size_t(ty - y0) * size_t(cw)];
        uint32_t* to = reinterpret_cast<uint32_t*>(dt.Row(int(ty)));
        for (const Span& span : *spans) {
            const long long a = std::max<long long>(span.x1, dx0), b = std::min<long long>(span.x2, dx0 + cw);
            for (long long tx = a; tx < b; ++tx)
                to[tx] = from[tx - dx0] | dt.fixedBits;
        }
    }
    return true;
}

// The mean of the source pixels under destination pixel (col, row) of a w x h destination;
// false when none of them lies inside the source.
bool Average(const SourceBlock& block, int col, int row, int w, int h, bool flipX, bool flipY,
             uint32_t& out)
{
    const int sw = block.width, sh = block.height;
    int c0 = int((long long)col * sw / w), c1 = std::max(c0 + 1, int((long long)(col + 1) * sw / w));
    int r0 = int((long long)row * sh / h), r1 = std::max(r0 + 1, int((long long)(row + 1) * sh / h));
    if (flipX) {
        const int a = sw - c1, b = sw - c0;
        c0 = a;
        c1 = b;
    }
    if (flipY) {
        const int a = sh - r1, b = sh - r0;
        r0 = a;
        r1 = b;
    }
    uint64_t sum[4] = {0, 0, 0, 0};
    uint64_t n = 0;
    for (int r = r0; r < r1; ++r)
        for (int c = c0; c < c1; ++c) {
            const size_t i = size_t(r) * size_t(sw) + size_t(c);
            if (!block.present[i])
                continue;
            const uint32_t v = block.values[i];
            for (int k = 0; k < 4; ++k)
                sum[k] += (v >> (8 * k)) & 0xFF;
            ++n;
        }
    if (n == 0)
        return false;
    out = 0;
    for (int k = 0; k < 4; ++k)
        out |= uint32_t((sum[k] + n / 2) / n) << (8 * k);
    return true;
}

// Copies with optional stretching: destination rectangle (x, y, w, h) in DC coordinates from a
// source rectangle; negative sizes mirror. Nearest-pixel sampling.
BOOL Blit(HDC destination, int x, int y, int w, int h, HDC source, int sx, int sy, int sw, int sh,
          DWORD rop)
{
    Side dst;
    if (!Open(destination, dst))
        return FindDC(destination) ? TRUE : FALSE;
    const bool needSource = UsesSource(rop);
    Side src;
    if (needSource && !Open(source, src))
        return FALSE;
    // Mirroring: a negative size flips that axis.
    bool flipX = false, flipY = false;
    if (w < 0) {
        x += w;
        w = -w;
        flipX = !flipX;
    }
    if (h < 0) {
        y += h;
        h = -h;
        flipY = !flipY;
    }
    if (sw < 0) {
        sx += sw;
        sw = -sw;
        flipX = !flipX;
    }
    if (sh < 0) {
        sy += sh;
        sh = -sh;
        flipY = !flipY;
    }
    if (w == 0 || h == 0)
        return TRUE;
    const long long kMax = 1 << 15;
    if (w > kMax * 2 || h > kMax * 2 || sw > kMax * 2 || sh > kMax * 2)
        return FALSE;
    if (rop == SRCCOPY && !flipX && !flipY && w == sw && h == sh && CopyRows(dst, src, x, y, w, h, sx, sy))
        return TRUE;
    SourceBlock block;
    if (needSource) {
        if (sw == 0 || sh == 0)
            return TRUE;
        block = ReadSource(src, dst, sx, sy, sw, sh);
    }
    // HALFTONE shrinking averages the source pixels that fall on each destination pixel.
    const bool average = needSource && dst.dc->state.stretchMode == HALFTONE && (sw > w || sh > h) &&
                         !dst.target.Indexed();
    Paint paint;
    const bool pattern = UsesPattern(rop) && BrushPaint(*dst.dc, dst.target, dst.dc->state.brush, paint);
    const int ox = dst.dc->origin.x, oy = dst.dc->origin.y;
    const RECT box = dst.clip->Box();
    const int y0 = std::max<long long>((long long)y + oy, box.top);
    const int y1 = std::min<long long>((long long)y + h + oy, box.bottom);
    for (int ty = y0; ty < y1; ++ty) {
        const std::vector<Span>* spans = dst.clip->SpansAt(ty);
        if (!spans)
            continue;
        const int row = ty - oy - y;
        int srow = needSource ? int((long long)row * sh / h) : 0;
        if (flipY)
            srow = sh - 1 - srow;
        for (const Span& span : *spans) {
            const int a = std::max<long long>(span.x1, (long long)x + ox);
            const int b = std::min<long long>(span.x2, (long long)x + w + ox);
            for (int tx = a; tx < b; ++tx) {
                const int col = tx - ox - x;
                uint32_t s = 0;
                if (needSource && average) {
                    if (!Average(block, col, row, w, h, flipX, flipY, s))
                        continue;
                } else if (needSource) {
                    int scol = int((long long)col * sw / w);
                    if (flipX)
                        scol = sw - 1 - scol;
                    const size_t i = size_t(srow) * size_t(sw) + size_t(scol);
                    if (!block.present[i])
                        continue; // outside the source: left as it is
                    s = block.values[i];
                }
                const uint32_t p = pattern ? paint.At(tx, ty) : 0;
                PutBlit(dst, tx, ty, rop, p, s);
            }
        }
    }
    return TRUE;
}

} // namespace

BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
            int sourceY, DWORD rop)
{
    if (width < 0 || height < 0)
        return StretchBlt(destination, x, y, width, height, source, sourceX, sourceY, width, height, rop);
    return Blit(destination, x, y, width, height, source, sourceX, sourceY, width, height, rop);
}

BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
                int sourceY, int sourceWidth, int sourceHeight, DWORD rop)
{
    return Blit(destination, x, y, width, height, source, sourceX, sourceY, sourceWidth,
                sourceHeight, rop);
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop)
{
    if (UsesSource(rop))
        return FALSE;
    return Blit(dc, x, y, width, height, nullptr, 0, 0, width, height, rop);
}

BOOL AlphaBlend(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
                int sourceY, int sourceWidth, int sourceHeight, BLENDFUNCTION blend)
{
    Side dst, src;
    if (!Open(destination, dst) || !Open(source, src))
        return FALSE;
    if (width < 0 || height < 0 || sourceWidth < 0 || sourceHeight < 0 || blend.BlendOp != AC_SRC_OVER)
        return FALSE;
    // As on Win32 the source rectangle must lie inside the source.
    const long long sl = (long long)sourceX + src.dc->origin.x, st = (long long)sourceY + src.dc->origin.y;
    if (sl < 0 || st < 0 || sl + sourceWidth > src.target.width || st + sourceHeight > src.target.height)
        return FALSE;
    const bool perPixel = (blend.AlphaFormat & AC_SRC_ALPHA) != 0;
    if (perPixel && src.target.bitsPerPixel != 32)
        return FALSE;
    if (width == 0 || height == 0 || sourceWidth == 0 || sourceHeight == 0)
        return TRUE;
    const uint32_t constant = blend.SourceConstantAlpha;
    const int ox = dst.dc->origin.x, oy = dst.dc->origin.y;
    const Target& dt = dst.target;
    const RECT box = dst.clip->Box();
    const int y0 = std::max<long long>((long long)y + oy, box.top);
    const int y1 = std::min<long long>((long long)y + height + oy, box.bottom);
    for (int ty = y0; ty < y1; ++ty) {
        const std::vector<Span>* spans = dst.clip->SpansAt(ty);
        if (!spans)
            continue;
        const int srow = int(st + (long long)(ty - oy - y) * sourceHeight / height);
        for (const Span& span : *spans) {
            const int a = std::max<long long>(span.x1, (long long)x + ox);
            const int b = std::min<long long>(span.x2, (long long)x + width + ox);
            for (int tx = a; tx < b; ++tx) {
                const int scol = int(sl + (long long)(tx - ox - x) * sourceWidth / width);
                uint32_t s = src.target.Get32(scol, srow);
                if (src.target.Indexed()) {
                    const COLORREF c = src.target.ToColour(s);
                    s = (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
                }
                const uint32_t d = dt.Get32(tx, ty);
                // Source channels scaled by the constant alpha (premultiplied source when the
                // per-pixel alpha is used), then source over destination.
                uint32_t sc[4], dc4[4], out[4];
                for (int k = 0; k < 4; ++k) {
                    sc[k] = (s >> (8 * k)) & 0xFF;
                    dc4[k] = (d >> (8 * k)) & 0xFF;
                }
                if (!perPixel)
                    sc[3] = 255;
                for (int k = 0; k < 4; ++k)
                    sc[k] = (sc[k] * constant + 127) / 255;
                const uint32_t inv = 255 - sc[3];
                for (int k = 0; k < 4; ++k)
                    out[k] = std::min<uint32_t>(255, sc[k] + (dc4[k] * inv + 127) / 255);
                const uint32_t v = out[0] | (out[1] << 8) | (out[2] << 16) | (out[3] << 24);
                if (dt.Indexed())
                    dt.Put(tx, ty, dt.FromColour(RGB(BYTE(out[2]), BYTE(out[1]), BYTE(out[0]))));
                else
                    dt.Put32(tx, ty, dt.bitsPerPixel == 32 ? v : (v & 0x00FFFFFF));
            }
        }
    }
    return TRUE;
}

BOOL ScrollDC(HDC hdc, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN outUpdate,
              RECT* outUpdateRect)
{
    DCObject* dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    const Target t = TargetOf(*dc);
    RECT area = scroll ? *scroll
                       : RECT{-dc->origin.x, -dc->origin.y, t.width - dc->origin.x, t.height - dc->origin.y};
    Region limit = Region::FromRect(area.left, area.top, area.right, area.bottom);
    if (clip)
        limit = Region::Combine(limit, Region::FromRect(clip->left, clip->top, clip->right, clip->bottom), RGN_AND);
    // Copy the scrolled area onto itself, confined to the limit.
    const int saved = SaveDC(hdc);
    HRGN limitRgn = CreateRectRgn(0, 0, 0, 0);
    FindRegion(limitRgn)->region = limit;
    ExtSelectClipRgn(hdc, limitRgn, RGN_AND);
    Blit(hdc, area.left + dx, area.top + dy, area.right - area.left, area.bottom - area.top, hdc,
         area.left, area.top, area.right - area.left, area.bottom - area.top, SRCCOPY);
    RestoreDC(hdc, saved);
    DeleteObject(limitRgn);
    // Uncovered: the limit minus where the scrolled pixels landed.
    Region moved = Region::FromRect(area.left, area.top, area.right, area.bottom);
    moved.Offset(dx, dy);
    const Region uncovered = Region::Combine(limit, moved, RGN_DIFF);
    if (RegionObject* r = FindRegion(outUpdate))
        r->region = uncovered;
    if (outUpdateRect)
        *outUpdateRect = uncovered.Box();
    return TRUE;
}
