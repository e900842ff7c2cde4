#pragma once
// Colour icons: 'cicn' resources holding the bytes of a PNG image of at most 256 x 256 pixels,
// decoded once into 0xAARRGGBB pixels (not premultiplied) and composited over a world's pixels.

#include "platform/quicktime/QuickDraw.h"

#include <cstdint>

struct CIcon {
    Rect bounds = {0, 0, 0, 0}; // (0, 0, height, width)
    uint32_t* pixels = nullptr;
};
using CIconHandle = CIcon**;
constexpr int kMaxColourIconSide = 256;

// The colour icon of that id, or null (missing, not a PNG, or too large). The caller disposes it.
CIconHandle GetCIcon(int16_t id);
// Composites the icon, scaled to the rectangle by nearest pixel, over the current port's pixels
// (a world of 8, 16 or 32 bits) with its alpha, cut to the port rectangle. Null does nothing.
void PlotCIcon(const Rect* rect, CIconHandle icon);
void DisposeCIcon(CIconHandle icon);
