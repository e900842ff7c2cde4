#pragma once
// Window and image geometry: points stored (v, h) and rectangles (top, left, bottom, right) in
// 16-bit, 32-bit and float coordinates, and a double rectangle for catalogue zones.
// Containment is half-open (top <= v < bottom, left <= h < right). Conversions from floating
// point truncate toward zero; conversions to 16 bits clamp to [-32768, 32767] (NaN gives -32768).
// Corner codes: 0 top-left, 1 bottom-right, 2 top-right, 3 bottom-left. A span flag picks the
// horizontal extent when set; sizes are points (height, width).

#include <cstdint>

struct TPoint32;
struct FPoint;
struct TRect32;
struct FRect;

// The line-clipping outcode of the point (v, h) against a rectangle whose four limits count as
// inside (v grows downwards): 8 below, else 4 above; plus 2 right of, else 1 left of; 0 inside.
// The one outcode of the program: rectangles, the clipped pen and the chunk grids use it.
template <class T> constexpr int LineOutcode(T top, T left, T bottom, T right, T v, T h)
{
    int code = 0;
    if (v > bottom)
        code = 8;
    else if (v < top)
        code = 4;
    if (h > right)
        code += 2;
    else if (h < left)
        code += 1;
    return code;
}

// Saturating conversions used by every float-to-integer step of these types.
int16_t ClampToInt16(double value);
int32_t TruncateToInt32(double value);

struct TPoint16
{
    int16_t v = 0;
    int16_t h = 0;

    TPoint16 Add(const TPoint16& other) const;
    TPoint16 Subtract(const TPoint16& other) const;
    bool NotEqual(const TPoint16& other) const { return v != other.v || h != other.h; }
    bool operator==(const TPoint16&) const = default;
};

struct TRect16
{
    int16_t top = 0;
    int16_t left = 0;
    int16_t bottom = 0;
    int16_t right = 0;

    void GetValue(TRect16& out) const { out = *this; }
    TPoint16 GetCorner(int code) const;
    void Offset(const TPoint16& by);
    void Inset(int16_t dv, int16_t dh);
    void SetIntersection(const TRect16& other, TRect16& out) const;
    void SetUnion(const TRect16& other, TRect16& out) const;
    bool IsEmpty() const { return bottom <= top || right <= left; }
    bool IsValid() const { return top <= bottom && left <= right; }
    void Sort();
    int32_t GetSpan(bool horizontal) const { return horizontal ? right - left : bottom - top; }
    TPoint16 GetSize() const;
    bool Contains(const TPoint16& point) const;
    bool ContainsRect(const TRect16& other) const;
    bool operator==(const TRect16&) const = default;
};

struct TPoint32
{
    int32_t v = 0;
    int32_t h = 0;

    TPoint32 Add(const TPoint32& other) const;
    TPoint32 Subtract(const TPoint32& other) const;
    TPoint16 ToPoint16() const;
    void SetFromFPoint(const FPoint& point);
    bool operator==(const TPoint32&) const = default;
};

struct TRect32
{
    int32_t top = 0;
    int32_t left = 0;
    int32_t bottom = 0;
    int32_t right = 0;

    TRect32() = default;
    TRect32(int32_t t, int32_t l, int32_t b, int32_t r) : top(t), left(l), bottom(b), right(r) {}
    explicit TRect32(const TRect16& rect) { SetFromRect16(rect); }

    TRect16 ToRect16() const;
    void SetFromRect16(const TRect16& rect);
    void SetFromFRect(const FRect& rect);
    TPoint32 GetCorner(int code) const;
    void Offset(const TPoint32& by);
    void OffsetNegative(const TPoint32& by);
    void Inset(int32_t dv, int32_t dh);
    void SetIntersection(const TRect32& other, TRect32& out) const;
    bool Equal(const TRect32& other) const;
    bool NotEqual(const TRect32& other) const { return !Equal(other); }
    bool IsEmpty() const { return bottom <= top || right <= left; }
    bool IsValid() const { return top <= bottom && left <= right; }
    int32_t GetSpan(bool horizontal) const { return horizontal ? right - left : bottom - top; }
    int32_t GetCentre(bool horizontal) const;
    bool Contains(const TPoint32& point) const;
    int GetOutcode(int32_t v, int32_t h) const;
    // Crossings of the segment p-q with the edges: 0, 1 or 2 written (first, then second).
    // A segment with both ends inside gives 2 (nothing written) when bothInside is set, else 0.
    int ClipLine(int32_t pv, int32_t ph, int32_t qv, int32_t qh, TPoint32& outFirst,
                 TPoint32& outSecond, bool bothInside) const;
};

struct FPoint
{
    float v = 0.0f;
    float h = 0.0f;

    static void Add(const FPoint& a, const FPoint& b, FPoint& out);
    static void Subtract(const FPoint& a, const FPoint& b, FPoint& out);
    void AddInPlace(const FPoint& other);
    void SubtractInPlace(const FPoint& other);
    bool Equal(const FPoint& other) const { return v == other.v && h == other.h; }
    bool NotEqual(const FPoint& other) const { return !Equal(other); }
    bool IsNotAfter(const FPoint& other) const { return v <= other.v && h <= other.h; }
    TPoint16 ToPoint16() const;
    void SetFromPoint32(const TPoint32& point);
    void GetValue(FPoint& out) const { out = *this; }
    // Divides by the length; a zero point stays (0, 0).
    void Normalize();
};

struct FRect
{
    float top = 0.0f;
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;

    FRect() = default;
    FRect(float t, float l, float b, float r) : top(t), left(l), bottom(b), right(r) {}
    explicit FRect(const TRect16& rect) { SetFromRect16(rect); }

    TRect16 ToRect16() const;
    void SetFromRect16(const TRect16& rect);
    void SetFromRect32(const TRect32& rect);
    FPoint GetCorner(int code) const;
    void Offset(const FPoint& by);
    void OffsetNegative(const FPoint& by);
    void Inset(float dv, float dh);
    void SetIntersection(const FRect& other, FRect& out) const;
    void SetUnion(const FRect& other, FRect& out) const;
    bool IsEmpty() const { return bottom <= top || right <= left; }
    bool IsValid() const { return top <= bottom && left <= right; }
    void Sort();
    float GetSpan(bool horizontal) const { return horizontal ? right - left : bottom - top; }
    FPoint GetSize() const { return {bottom - top, right - left}; }
    FPoint GetCentre() const;
    // Cohen-Sutherland code: 8 below, 4 above; 2 right of, 1 left of; 0 inside (edges included).
    int GetOutcode(float v, float h) const;
    int ClipLine(float pv, float ph, float qv, float qh, FPoint& outFirst, FPoint& outSecond,
                 bool bothInside) const;
};

// A catalogue zone; its points are (x, y) pairs: y against top and bottom, x against left and
// right.
struct DRect
{
    double top = 0.0;
    double left = 0.0;
    double bottom = 0.0;
    double right = 0.0;

    bool ContainsPoint(double x, double y) const
    {
        return top <= y && y < bottom && left <= x && x < right;
    }
    // True when the two overlap with non-zero area.
    bool Intersects(const DRect& other) const;
};

// |dx| + |dy| - min(|dx|, |dy|) / 2: a quick distance within about 12 % of the true one.
double ApproxDistance(double x1, double y1, double x2, double y2);
int32_t ApproxDistanceInt(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
float ApproxDistanceFloat(float x1, float y1, float x2, float y2);
