#pragma once
// Pixel maps and drawing ports of the media layer: what the program reads of an off-screen
// image's pixels, and the current port's conversion from its local coordinates to global ones.

#include "platform/quicktime/MacTypes.h"

#include <cstdint>

struct Point {
    int16_t v;
    int16_t h;
};

struct Rect {
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
};

// The two highest bits of a pixel map's row bytes are flags (the highest marks a pixel map as
// opposed to a bitmap). Row bytes are 32-bit here so that images wider than 4095 32-bit pixels
// keep their true size; the flags are the two highest bits of the 32-bit value.
constexpr uint32_t kRowBytesFlagsMask = 0xC0000000u;
constexpr uint32_t kPixMapFlag = 0x80000000u;

struct PixMap {
    Ptr baseAddr = nullptr;
    uint32_t rowBytes = 0;   // with the flag bits
    Rect bounds = {0, 0, 0, 0};
    int16_t pixelSize = 32;
    OSType pixelFormat = 0;
};
using PixMapPtr = PixMap*;
using PixMapHandle = PixMap**;

// The row bytes without their flag bits.
inline uint32_t PixMapRowBytes(const PixMap& map) { return map.rowBytes & ~kRowBytesFlagsMask; }

// The pixels' base address of a pixel map; null for a null handle.
Ptr GetPixBaseAddr(PixMapHandle map);

// A drawing port: its rectangle in local coordinates and where its local origin lies in global
// (screen or device) coordinates.
struct GrafPort {
    Rect portRect = {0, 0, 0, 0};
    Point globalOrigin = {0, 0};
};
using GrafPtr = GrafPort*;

// The current port (a process-wide port with origin (0, 0) until one is set).
void GetPort(GrafPtr* outPort);
void SetPort(GrafPtr port);

// Converts a point between the current port's local coordinates and global ones. The sums wrap
// to 16 bits as points do.
void LocalToGlobal(Point* point);
void GlobalToLocal(Point* point);
