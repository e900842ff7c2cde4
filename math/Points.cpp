// Points and rectangles: arithmetic, conversions, outcodes and segment crossings.

#include "math/Points.h"

#include "math/WholeNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

int16_t ClampToInt16(double value)
{
    return TruncateToWhole<int16_t>(value, INT16_MIN);
}

int32_t TruncateToInt32(double value)
{
    return TruncateToWhole<int32_t>(value, INT32_MIN);
}

namespace {

template <class Rect, class Point> Point CornerOf(const Rect& rect, int code)
{
    switch (code) {
    case 1:
        return {rect.bottom, rect.right};
    case 2:
        return {rect.top, rect.right};
    case 3:
        return {rect.bottom, rect.left};
    default:
        return {rect.top, rect.left};
    }
}

template <class Rect> void IntersectionOf(const Rect& a, const Rect& b, Rect& out)
{
    Rect result;
    result.top = std::max(a.top, b.top);
    result.left = std::max(a.left, b.left);
    result.bottom = std::min(a.bottom, b.bottom);
    result.right = std::min(a.right, b.right);
    if (!result.IsValid())
        result = Rect();
    out = result;
}

template <class Rect> void UnionOf(const Rect& a, const Rect& b, Rect& out)
{
    Rect result;
    result.top = std::min(a.top, b.top);
    result.left = std::min(a.left, b.left);
    result.bottom = std::max(a.bottom, b.bottom);
    result.right = std::max(a.right, b.right);
    out = result;
}

template <class Rect> void SortOf(Rect& rect)
{
    if (rect.bottom < rect.top)
        std::swap(rect.top, rect.bottom);
    if (rect.right < rect.left)
        std::swap(rect.left, rect.right);
}

// The crossing search shared by the float and the integer rectangle; coordinates in double.
struct Box
{
    double top, left, bottom, right;
    bool Holds(double v, double h) const
    {
        return top <= v && v < bottom && left <= h && h < right;
    }
};

template <class Emit>
int CrossingsOf(double top, double left, double bottom, double right, int codeP, int codeQ,
                double pv, double ph, double qv, double qh, bool bothInside, Emit emit)
{
    const Box segment{std::min(pv, qv), std::min(ph, qh), std::max(pv, qv) + 1,
                      std::max(ph, qh) + 1};
    const Box rect{top, left, bottom + 1, right + 1};
    if (!(std::max(segment.top, rect.top) < std::min(segment.bottom, rect.bottom) &&
          std::max(segment.left, rect.left) < std::min(segment.right, rect.right)))
        return 0;
    if (codeP == codeQ)
        return bothInside && codeP == 0 ? 2 : 0;

    int count = 0;
    auto offer = [&](double v, double h) {
        if (count < 2 && segment.Holds(v, h) && rect.Holds(v, h))
            emit(count++, v, h);
    };
    if (ph == qh) {
        if (left <= ph && ph < right) {
            offer(top, ph);
            offer(bottom, ph);
        }
        return count;
    }
    const double k = (qv - pv) / (qh - ph);
    const double c = pv - k * ph;
    offer(c + k * left, left);
    offer(c + k * right, right);
    if (k != 0.0) {
        offer(top, (top - c) / k);
        offer(bottom, (bottom - c) / k);
    }
    return count;
}

} // namespace

// --- TPoint16, TRect16 ---

TPoint16 TPoint16::Add(const TPoint16& other) const
{
    return {int16_t(v + other.v), int16_t(h + other.h)};
}

TPoint16 TPoint16::Subtract(const TPoint16& other) const
{
    return {int16_t(v - other.v), int16_t(h - other.h)};
}

TPoint16 TRect16::GetCorner(int code) const
{
    return CornerOf<TRect16, TPoint16>(*this, code);
}

void TRect16::Offset(const TPoint16& by)
{
    top = int16_t(top + by.v);
    bottom = int16_t(bottom + by.v);
    left = int16_t(left + by.h);
    right = int16_t(right + by.h);
}

void TRect16::Inset(int16_t dv, int16_t dh)
{
    top = int16_t(top + dv);
    bottom = int16_t(bottom - dv);
    left = int16_t(left + dh);
    right = int16_t(right - dh);
}

void TRect16::SetIntersection(const TRect16& other, TRect16& out) const
{
    IntersectionOf(*this, other, out);
}

void TRect16::SetUnion(const TRect16& other, TRect16& out) const
{
    UnionOf(*this, other, out);
}

void TRect16::Sort()
{
    SortOf(*this);
}

TPoint16 TRect16::GetSize() const
{
    return {int16_t(bottom - top), int16_t(right - left)};
}

bool TRect16::Contains(const TPoint16& point) const
{
    return top <= point.v && point.v < bottom && left <= point.h && point.h < right;
}

bool TRect16::ContainsRect(const TRect16& other) const
{
    return other.top >= top && other.left >= left && other.bottom <= bottom && other.right <= right;
}

// --- TPoint32, TRect32 ---

TPoint32 TPoint32::Add(const TPoint32& other) const
{
    return {v + other.v, h + other.h};
}

TPoint32 TPoint32::Subtract(const TPoint32& other) const
{
    return {v - other.v, h - other.h};
}

TPoint16 TPoint32::ToPoint16() const
{
    return {ClampToInt16(v), ClampToInt16(h)};
}

void TPoint32::SetFromFPoint(const FPoint& point)
{
    v = TruncateToInt32(point.v);
    h = TruncateToInt32(point.h);
}

TRect16 TRect32::ToRect16() const
{
    return {ClampToInt16(top), ClampToInt16(left), ClampToInt16(bottom), ClampToInt16(right)};
}

void TRect32::SetFromRect16(const TRect16& rect)
{
    top = rect.top;
    left = rect.left;
    bottom = rect.bottom;
    right = rect.right;
}

void TRect32::SetFromFRect(const FRect& rect)
{
    top = TruncateToInt32(rect.top);
    left = TruncateToInt32(rect.left);
    bottom = TruncateToInt32(rect.bottom);
    right = TruncateToInt32(rect.right);
}

TPoint32 TRect32::GetCorner(int code) const
{
    return CornerOf<TRect32, TPoint32>(*this, code);
}

void TRect32::Offset(const TPoint32& by)
{
    top += by.v;
    bottom += by.v;
    left += by.h;
    right += by.h;
}

void TRect32::OffsetNegative(const TPoint32& by)
{
    top -= by.v;
    bottom -= by.v;
    left -= by.h;
    right -= by.h;
}

void TRect32::Inset(int32_t dv, int32_t dh)
{
    top += dv;
    bottom -= dv;
    left += dh;
    right -= dh;
}

void TRect32::SetIntersection(const TRect32& other, TRect32& out) const
{
    IntersectionOf(*this, other, out);
}

bool TRect32::Equal(const TRect32& other) const
{
    return top == other.top && left == other.left && bottom == other.bottom && right == other.right;
}

int32_t TRect32::GetCentre(bool horizontal) const
{
    return horizontal ? left + (right - left) / 2 : top + (bottom - top) / 2;
}

bool TRect32::Contains(const TPoint32& point) const
{
    return top <= point.v && point.v < bottom && left <= point.h && point.h < right;
}

int TRect32::GetOutcode(int32_t v, int32_t h) const
{
    return LineOutcode(top, left, bottom, right, v, h);
}

int TRect32::ClipLine(int32_t pv, int32_t ph, int32_t qv, int32_t qh, TPoint32& outFirst,
                      TPoint32& outSecond, bool bothInside) const
{
    return CrossingsOf(top, left, bottom, right, GetOutcode(pv, ph), GetOutcode(qv, qh), pv, ph, qv,
                       qh, bothInside, [&](int index, double v, double h) {
                           TPoint32& out = index == 0 ? outFirst : outSecond;
                           out.v = TruncateToInt32(v);
                           out.h = TruncateToInt32(h);
                       });
}

// --- FPoint, FRect ---

void FPoint::Add(const FPoint& a, const FPoint& b, FPoint& out)
{
    out.v = a.v + b.v;
    out.h = a.h + b.h;
}

void FPoint::Subtract(const FPoint& a, const FPoint& b, FPoint& out)
{
    out.v = a.v - b.v;
    out.h = a.h - b.h;
}

void FPoint::AddInPlace(const FPoint& other)
{
    v += other.v;
    h += other.h;
}

void FPoint::SubtractInPlace(const FPoint& other)
{
    v -= other.v;
    h -= other.h;
}

TPoint16 FPoint::ToPoint16() const
{
    return {ClampToInt16(v), ClampToInt16(h)};
}

void FPoint::SetFromPoint32(const TPoint32& point)
{
    v = float(point.v);
    h = float(point.h);
}

void FPoint::Normalize()
{
    float length = std::sqrt(v * v + h * h);
    if (length == 0.0f)
        length = 1.0f;
    v /= length;
    h /= length;
}

TRect16 FRect::ToRect16() const
{
    return {ClampToInt16(top), ClampToInt16(left), ClampToInt16(bottom), ClampToInt16(right)};
}

void FRect::SetFromRect16(const TRect16& rect)
{
    top = rect.top;
    left = rect.left;
    bottom = rect.bottom;
    right = rect.right;
}

void FRect::SetFromRect32(const TRect32& rect)
{
    top = float(rect.top);
    left = float(rect.left);
    bottom = float(rect.bottom);
    right = float(rect.right);
}

FPoint FRect::GetCorner(int code) const
{
    return CornerOf<FRect, FPoint>(*this, code);
}

void FRect::Offset(const FPoint& by)
{
    top += by.v;
    bottom += by.v;
    left += by.h;
    right += by.h;
}

void FRect::OffsetNegative(const FPoint& by)
{
    top -= by.v;
    bottom -= by.v;
    left -= by.h;
    right -= by.h;
}

void FRect::Inset(float dv, float dh)
{
    top += dv;
    bottom -= dv;
    left += dh;
    right -= dh;
}

void FRect::SetIntersection(const FRect& other, FRect& out) const
{
    IntersectionOf(*this, other, out);
}

void FRect::SetUnion(const FRect& other, FRect& out) const
{
    UnionOf(*this, other, out);
}

void FRect::Sort()
{
    SortOf(*this);
}

FPoint FRect::GetCentre() const
{
    return {top + (bottom - top) / 2.0f, left + (right - left) / 2.0f};
}

int FRect::GetOutcode(float v, float h) const
{
    return LineOutcode(top, left, bottom, right, v, h);
}

int FRect::ClipLine(float pv, float ph, float qv, float qh, FPoint& outFirst, FPoint& outSecond,
                    bool bothInside) const
{
    return CrossingsOf(top, left, bottom, right, GetOutcode(pv, ph), GetOutcode(qv, qh), pv, ph, qv,
                       qh, bothInside, [&](int index, double v, double h) {
                           FPoint& out = index == 0 ? outFirst : outSecond;
                           out.v = float(v);
                           out.h = float(h);
                       });
}

// --- DRect and distances ---

bool DRect::Intersects(const DRect& other) const
{
    return std::max(top, other.top) < std::min(bottom, other.bottom) &&
           std::max(left, other.left) < std::min(right, other.right);
}

double ApproxDistance(double x1, double y1, double x2, double y2)
{
    const double dx = std::fabs(x2 - x1);
    const double dy = std::fabs(y2 - y1);
    return dx + dy - std::min(dx, dy) / 2.0;
}

int32_t ApproxDistanceInt(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const int32_t dx = std::abs(x2 - x1);
    const int32_t dy = std::abs(y2 - y1);
    return dx + dy - (std::min(dx, dy) >> 1);
}

float ApproxDistanceFloat(float x1, float y1, float x2, float y2)
{
    const float dx = std::fabs(x2 - x1);
    const float dy = std::fabs(y2 - y1);
    return dx + dy - std::min(dx, dy) / 2.0f;
}
