#pragma once
// Drawing images into pixel maps without OpenGL: dimming and adding single pixels, keyed
// rectangle copies, stretched copies, and the image mapper that lays a source image onto a
// parallelogram or triangle of the destination in six pixel kinds (copy, keyed copy, recolour,
// add, tint, shade), with optional bilinear smoothing. 8, 16 (L555, L565) and 32-bit maps; source
// and destination must have the same pixel size. Integer fixed point throughout (16.16 factors,
// 16.16 source coordinates); nothing is allocated, nothing is read or written outside either map.
//
// Pixel maps come as a handle and the address of their first pixel (locked by the caller).
// Destination points are in the destination's bounds coordinates; source points are pixels from
// the source's top-left pixel. The source row table holds the row starts for rows -1 .. rows + 1
// (entries -1 and 0 the first row, entry rows the end of the pixels, rows + 1 repeating it) and
// is passed as the address of entry 0.

#include "math/Points.h"
#include "platform/quicktime/QuickDraw.h"

#include <cstdint>

// Dims one pixel by a 16.16 factor: at 65536 or more it stays. 16-bit pixels (the format word
// tells L565 from L555) become the darkest non-black pixel at factors up to 2048.
void ScalePixel16(uint32_t factor, uint16_t& ioPixel, uint32_t format);
void ScalePixel32(uint32_t factor, uint32_t& ioPixel);
// The destination plus the source scaled by the intensity (unscaled above 65536), each channel
// saturating; 32-bit results have alpha 0, 555 results bit 15 clear.
uint16_t AddScaledPixel16(uint16_t destination, uint16_t source, uint32_t intensity,
                          uint32_t format);
uint32_t AddScaledPixel32(uint32_t destination, uint32_t source, uint32_t intensity);
// The source scaled by the intensity (unscaled above 65536) and mixed with the tint colour:
// max(s, t) + min(s, t) / 4 per channel, saturating.
uint16_t TintPixel16(uint16_t source, uint32_t intensity, uint16_t tint, uint32_t format);
uint32_t TintPixel32(uint32_t source, uint32_t intensity, uint32_t tint);

// A colour key that matches the source's pixels whether their alpha bits are set or clear,
// judged by the source's top-left pixel.
uint32_t AdjustKeyToSourceAlpha(PixMapHandle source, uint32_t key);

// Copies the source rectangle onto the destination rectangle unscaled, skipping pixels equal to
// the key, dimmed by the 16.16 factor below 65536 (16 and 32 bits). Only the part where both the
// clipped source and the clipped destination exist is copied.
void CopyPixMapRectKeyed(PixMapHandle destination, Ptr destinationBase,
                         const TRect16& destinationRect, PixMapHandle source, Ptr sourceBase,
                         const TRect16& sourceRect, uint32_t key, uint32_t factor);

// Spreads the source rectangle over the destination rectangle by nearest pixel: mode 0 copies
// keyed, mode 100 adds (16 and 32 bits; 8-bit pixels are copied). ioSourceRect comes back cut to
// the source's bounds.
void StretchPixMapRectKeyed(PixMapHandle destination, Ptr destinationBase,
                            const TRect16& destinationRect, PixMapHandle source, Ptr sourceBase,
                            TRect16& ioSourceRect, uint32_t key, int32_t mode);

// The drawing kinds of DrawImageParallelogram.
constexpr int32_t kRasterCopy = 100;
constexpr int32_t kRasterKeyedCopy = 200;
constexpr int32_t kRasterRecolour = 300;
constexpr int32_t kRasterAdd = 400;
constexpr int32_t kRasterTint = 500;
constexpr int32_t kRasterShade = 600;

// Maps the source so that the destination corners P0, P1, P2 show the source points S0, S1, S2,
// over the parallelogram P0 P1 P3 P2 (P3 = P1 + P2 - P0), or the triangle P0 P1 P2 when
// `triangle` is set. intensity: the 16.16 factor of add and tint, or for shade the brightness
// word (bits 24-31, 16-23, 8-15: corners 0, 1, 2 in 1/255). newColour: recolour's new pixel;
// colour: recolour's match pixel, the tint pixel of tint and shade (0: none); the shade kind adds
// the shading ambient (render/planet/ToneTable.h) to each corner. With 8-bit pixels
// only kinds 100 to 400 draw (add as a keyed copy). Smoothing follows IsImageSmoothing.
void DrawImageParallelogram(PixMapHandle destination, Ptr destinationBase, const FPoint& p0,
                            const FPoint& p1, const FPoint& p2, PixMapHandle source,
                            Ptr sourceBase, const FPoint& s0, const FPoint& s1, const FPoint& s2,
                            const uint8_t* const* sourceRows, uint32_t key, int32_t kind,
                            uint32_t intensity, uint32_t newColour, uint32_t colour,
                            bool triangle);
// The keyed copy onto the triangle P0 P1 P2 alone, never smoothed.
void DrawImageTriangleKeyed(PixMapHandle destination, Ptr destinationBase, const FPoint& p0,
                            const FPoint& p1, const FPoint& p2, PixMapHandle source,
                            Ptr sourceBase, const FPoint& s0, const FPoint& s1, const FPoint& s2,
                            const uint8_t* const* sourceRows, uint32_t key);

// Bilinear smoothing of the add and shade kinds: the application's image-smoothing choice, off
// by default (the image layer turns it on around its own drawing).
void SetImageSmoothing(bool smoothing);
bool IsImageSmoothing();

// Installs the image mapper that angled label text is laid onto the scene's pixels with.
void InstallSoftwareLabelMapper();
