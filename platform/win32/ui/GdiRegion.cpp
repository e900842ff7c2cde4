// Regions: banded rectangle sets, their combinations, and the region calls.
#include "platform/win32/ui/GdiObjects.h"

#include <algorithm>
#include <climits>

namespace win32::gdi {

namespace {

bool Op(int mode, bool a, bool b)
{
    switch (mode) {
    case RGN_AND: return a && b;
    case RGN_OR: return a || b;
    case RGN_XOR: return a != b;
    case RGN_DIFF: return a && !b;
    default: return a;
    }
}

std::vector<Span> CombineSpans(const std::vector<Span>* a, const std::vector<Span>* b, int mode)
{
    static const std::vector<Span> kNone;
    const std::vector<Span>& sa = a ? *a : kNone;
    const std::vector<Span>& sb = b ? *b : kNone;
    std::vector<int> xs;
    xs.reserve(2 * (sa.size() + sb.size()));
    for (const Span& s : sa) {
        xs.push_back(s.x1);
        xs.push_back(s.x2);
    }
    for (const Span& s : sb) {
        xs.push_back(s.x1);
        xs.push_back(s.x2);
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::vector<Span> out;
    size_t ia = 0, ib = 0;
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        const int x = xs[i];
        while (ia < sa.size() && sa[ia].x2 <= x)
            ++ia;
        while (ib < sb.size() && sb[ib].x2 <= x)
            ++ib;
        const bool inA = ia < sa.size() && sa[ia].x1 <= x;
        const bool inB = ib < sb.size() && sb[ib].x1 <= x;
        if (!Op(mode, inA, inB))
            continue;
        if (!out.empty() && out.back().x2 == x)
            out.back().x2 = xs[i + 1];
        else
            out.push_back({x, xs[i + 1]});
    }
    return out;
}

// The spans of `bands` at row y, moving `cursor` forward (rows are asked in increasing order).
const std::vector<Span>* SpansFrom(const std::vector<Band>& bands, size_t& cursor, int y)
{
    while (cursor < bands.size() && bands[cursor].y2 <= y)
        ++cursor;
    if (cursor < bands.size() && bands[cursor].y1 <= y)
        return &bands[cursor].spans;
    return nullptr;
}

} // namespace

Region Region::FromRect(int left, int top, int right, int bottom)
{
    Region r;
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    if (left < right && top < bottom)
        r.mBands.push_back({top, bottom, {{left, right}}});
    return r;
}

void Region::AppendBand(int y1, int y2, std::vector<Span>&& spans)
{
    if (spans.empty() || y1 >= y2)
        return;
    if (!mBands.empty() && mBands.back().y2 == y1 && mBands.back().spans == spans) {
        mBands.back().y2 = y2;
        return;
    }
    mBands.push_back({y1, y2, std::move(spans)});
}

Region Region::FromRows(int top, std::vector<std::vector<Span>>& rows)
{
    Region out;
    for (size_t i = 0; i < rows.size(); ++i) {
        std::vector<Span>& row = rows[i];
        if (row.empty())
            continue;
        std::sort(row.begin(), row.end(), [](const Span& a, const Span& b) { return a.x1 < b.x1; });
        std::vector<Span> merged;
        for (const Span& s : row) {
            if (s.x1 >= s.x2)
                continue;
            if (!merged.empty() && s.x1 <= merged.back().x2)
                merged.back().x2 = std::max(merged.back().x2, s.x2);
            else
                merged.push_back(s);
        }
        const int y = top + int(i);
        out.AppendBand(y, y + 1, std::move(merged));
    }
    return out;
}

Region Region::Combine(const Region& a, const Region& b, int mode)
{
    std::vector<int> ys;
    for (const Band& band : a.mBands) {
        ys.push_back(band.y1);
        ys.push_back(band.y2);
    }
    for (const Band& band : b.mBands) {
        ys.push_back(band.y1);
        ys.push_back(band.y2);
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    Region out;
    size_t ca = 0, cb = 0;
    for (size_t i = 0; i + 1 < ys.size(); ++i) {
        const std::vector<Span>* sa = SpansFrom(a.mBands, ca, ys[i]);
        const std::vector<Span>* sb = SpansFrom(b.mBands, cb, ys[i]);
        if (!sa && !sb)
            continue;
        out.AppendBand(ys[i], ys[i + 1], CombineSpans(sa, sb, mode));
    }
    return out;
}

RECT Region::Box() const
{
    if (mBands.empty())
        return RECT{0, 0, 0, 0};
    RECT box{INT_MAX, mBands.front().y1, INT_MIN, mBands.back().y2};
    for (const Band& band : mBands) {
        box.left = std::min<LONG>(box.left, band.spans.front().x1);
        box.right = std::max<LONG>(box.right, band.spans.back().x2);
    }
    return box;
}

int Region::Complexity() const
{
    if (mBands.empty())
        return NULLREGION;
    return IsRect() ? SIMPLEREGION : COMPLEXREGION;
}

const std::vector<Span>* Region::SpansAt(int y) const
{
    auto it = std::upper_bound(mBands.begin(), mBands.end(), y,
                               [](int v, const Band& band) { return v < band.y2; });
    if (it == mBands.end() || it->y1 > y)
        return nullptr;
    return &it->spans;
}

bool Region::Contains(int x, int y) const
{
    const std::vector<Span>* spans = SpansAt(y);
    if (!spans)
        return false;
    auto it = std::upper_bound(spans->begin(), spans->end(), x,
                               [](int v, const Span& s) { return v < s.x2; });
    return it != spans->end() && it->x1 <= x;
}

bool Region::Intersects(const RECT& rect) const
{
    return !Combine(*this, FromRect(rect.left, rect.top, rect.right, rect.bottom), RGN_AND).Empty();
}

void Region::Offset(int dx, int dy)
{
    for (Band& band : mBands) {
        band.y1 += dy;
        band.y2 += dy;
        for (Span& s : band.spans) {
            s.x1 += dx;
            s.x2 += dx;
        }
    }
}

bool Region::operator==(const Region& other) const
{
    if (mBands.size() != other.mBands.size())
        return false;
    for (size_t i = 0; i < mBands.size(); ++i) {
        const Band& a = mBands[i];
        const Band& b = other.mBands[i];
        if (a.y1 != b.y1 || a.y2 != b.y2 || a.spans != b.spans)
            return false;
    }
    return true;
}

} // namespace win32::gdi

using namespace win32::gdi;

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    auto* r = new RegionObject;
    r->region = Region::FromRect(left, top, right, bottom);
    Register(r);
    return reinterpret_cast<HRGN>(r);
}

HRGN CreateRectRgnIndirect(const RECT* rect)
{
    if (!rect)
        return nullptr;
    return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom)
{
    RegionObject* r = FindRegion(region);
    if (!r)
        return FALSE;
    r->region = Region::FromRect(left, top, right, bottom);
    return TRUE;
}

int CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode)
{
    RegionObject* d = FindRegion(destination);
    RegionObject* a = FindRegion(source1);
    if (!d || !a || mode < RGN_AND || mode > RGN_COPY)
        return ERROR;
    if (mode == RGN_COPY) {
        d->region = a->region;
        return d->region.Complexity();
    }
    RegionObject* b = FindRegion(source2);
    if (!b)
        return ERROR;
    d->region = Region::Combine(a->region, b->region, mode);
    return d->region.Complexity();
}

int OffsetRgn(HRGN region, int dx, int dy)
{
    RegionObject* r = FindRegion(region);
    if (!r)
        return ERROR;
    r->region.Offset(dx, dy);
    return r->region.Complexity();
}

int GetRgnBox(HRGN region, RECT* outBox)
{
    RegionObject* r = FindRegion(region);
    if (!r || !outBox)
        return ERROR;
    *outBox = r->region.Box();
    return r->region.Complexity();
}

BOOL PtInRegion(HRGN region, int x, int y)
{
    RegionObject* r = FindRegion(region);
    return r && r->region.Contains(x, y) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN region, const RECT* rect)
{
    RegionObject* r = FindRegion(region);
    return r && rect && r->region.Intersects(*rect) ? TRUE : FALSE;
}

BOOL EqualRgn(HRGN region1, HRGN region2)
{
    RegionObject* a = FindRegion(region1);
    RegionObject* b = FindRegion(region2);
    if (!a || !b)
        return ERROR;
    return a->region == b->region ? TRUE : FALSE;
}
