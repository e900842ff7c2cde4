#pragma once
// Bounds, scales and distances used everywhere: clamps with a fixed rule for NaN, the largest of
// three, the next power of two, the logarithmic slider mapping, distances between window points.

#include <cstddef>
#include <cstdint>

struct TPoint16;
struct TRect16;
struct FPoint;
struct PixMap;

// Clamps in place: NaN becomes the midpoint (min + max) / 2, then below min becomes min, then
// above max becomes max (so with min above max everything ends as max). Infinities clamp.
void ClampDouble(double* value, double min, double max);
void ClampFloat(float* value, float min, float max);

// min when below min, then max when above max.
int32_t Clamp(int32_t value, int32_t min, int32_t max);

uint16_t MaxOfThree(uint16_t a, uint16_t b, uint16_t c);

// The value itself when 0 or a power of two, else the smallest power of two above it; 0 when that
// does not fit in 32 bits.
uint32_t NextPowerOfTwo(uint32_t value);

// lo * (hi / lo)^t with t clamped to [0, 1]; lo when lo == hi; the midpoint of lo and hi when the
// ratio is not a positive finite number. The result stays between lo and hi.
double LogScaleToValue(double t, double lo, double hi);

// The inverse: log10(value / lo) / log10(hi / lo) with value clamped between lo and hi; 0.5 when
// lo == hi or the result is NaN; always in [0, 1].
double ValueToLogScale(double value, double lo, double hi);

double PointDistance(const TPoint16& a, const TPoint16& b);
double FPointDistance(const FPoint& a, const FPoint& b);

void ClearBytes(void* address, size_t byteCount);

// Bytes of a pixel map's pixels: its row bytes without the flag bits times its height (bounds
// bottom - top); 0 for a null handle or an empty or inverted height.
int32_t PixMapDataSize(PixMap** map);

// The pixel map's pixels, or null for a null handle.
char* PixMapBaseAddress(PixMap** map);

// Converts the rectangle's top-left and bottom-right corners in place from the current port's
// local coordinates to global ones.
void ConvertRectPoints(TRect16& rect);
