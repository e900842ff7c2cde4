#pragma once
// The four pixel formats of the program's off-screen images (8-bit indexed, 16-bit 555 and 565,
// 32-bit BGRA), their classification and normalising, the colour-to-pixel conversions, and the
// probe that finds the screen's own format once and caches it.

#include "platform/quicktime/QuickDraw.h"

#include <cstdint>

constexpr uint32_t kIndexed8PixelFormat = 8;
constexpr uint32_t kL555PixelFormat = FourCC("L555");
constexpr uint32_t kL565PixelFormat = FourCC("L565");
constexpr uint32_t kB565PixelFormat = FourCC("B565");
constexpr uint32_t kBGRAPixelFormat = FourCC("BGRA");

// The screen caches (main thread only): the probed format, 0 while unknown, and the probed depth,
// 32 before any probe.
extern uint32_t gScreenPixelFormat;
extern uint32_t gScreenDepth;

// True for 8, BGRA, L555 and L565.
bool IsSupportedPixelFormat(uint32_t format);
// BGRA: 32 and true; L555, L565: 16 and true; 8: 8 and false; any other: false, depth untouched.
bool GetDirectPixelDepth(uint32_t format, uint32_t& outDepth);
// The colour masks of the three direct formats; other formats fill nothing.
void GetPixelFormatMasks(uint32_t format, uint32_t& outRed, uint32_t& outGreen, uint32_t& outBlue);
// 1, 2, 4, 8 and the grey depths 33, 34, 36, 40 give 8; 16, B565, L555, L565 give L555; every
// other value gives BGRA.
uint32_t PixelFormatForDepth(uint32_t formatOrDepth);
// The requested format (0: the screen's) when it is supported, else PixelFormatForDepth of it.
void NormalizePixelFormat(uint32_t requested, uint32_t& outFormat);

// The screen's format and depth; each probes the screen when its cache is unknown.
uint32_t GetScreenPixelFormat(uint32_t* outFormat = nullptr);
uint32_t GetScreenDepth(uint32_t* outDepth = nullptr);
// The next GetScreenPixelFormat probes again (the display changed).
void ForgetScreenPixelFormat();
// Reads the format and depth of a 20 x 20 world made for the screen's own format; a failed probe
// leaves format 0 and depth 32.
void DetectScreenPixelFormat();

// Colour to pixel value; components are truncated, not rounded.
uint32_t ColourToPixel555(const RGBColor& colour);
uint32_t ColourToPixel565(const RGBColor& colour);
uint32_t ColourToPixel32(const RGBColor& colour);
