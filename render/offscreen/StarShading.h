#pragma once
// What software star drawing shares: the coverage curve, the per-environment shade table and
// the program's five prepared star icons.

#include "platform/quicktime/draw/QDColourIcons.h"

#include <cstdint>

// The light a pixel gets for the part of it a star covers (both 0 .. 65536): faint edges
// brightened threefold up to the knee at 8519, then a gentler line ending near 65536.
int32_t CoverageToIntensity(int32_t coverage);
// The coverage as one of 25 grey levels, rounded half up (0 .. 24).
inline int32_t CoverageLevel(int32_t coverage) { return (((coverage * 48) >> 16) + 1) >> 1; }

// The pixel values a star lights pixels with, in the environment's format.
struct TStarShadeTable {
    uint32_t white = 0;
    // 0 .. 23: the grey of level i (i x 65535 / 24); 24 .. 26: white.
    uint32_t levelPixels[27] = {};
    // 8-bit worlds: the grey level (0 .. 24) of each colour index.
    uint8_t levelOfIndex[256] = {};
};

// One prepared star icon: the colour icon with its width and half width in pixels.
struct TStarIcon {
    CIconHandle icon = nullptr;
    int16_t width = 0;
    int16_t halfWidth = 0;
};
constexpr int16_t kFirstStarIconID = 407;
constexpr int kStarIconCount = 5;
// Icons 407 .. 411, null until LoadStarIcons (and where one did not load).
extern TStarIcon gStarIcons[kStarIconCount];
// Loads the five icons from the resource file; called once at start-up.
void LoadStarIcons();
// The icon's place (0 .. 4, for ids 407 .. 411) of a size class.
int StarIconIndexForClass(int32_t sizeClass);
