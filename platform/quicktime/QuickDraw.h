#pragma once
// Pixel maps and drawing ports of the media layer: the port record (rectangle and origin,
// colours, pen, text settings, clip region, pixel map), the current port, and the calls that set
// and read the record. Drawing on a port, regions and off-screen worlds are in
// platform/quicktime/draw (QDDrawing.h).

#include "platform/quicktime/MacTypes.h"
#include "platform/win32/WinTypes.h"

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

// A colour of three 16-bit components (0 to 65535 each).
struct RGBColor {
    uint16_t red = 0;
    uint16_t green = 0;
    uint16_t blue = 0;
    bool operator==(const RGBColor&) const = default;
};

// An 8 x 8 one-bit pattern, one byte a row; 1 bits draw in the foreground colour.
struct Pattern {
    uint8_t pat[8];
};

// The five standard patterns, ready before any start-up call.
struct QDGlobalPatterns {
    Pattern dkGray;
    Pattern ltGray;
    Pattern gray;
    Pattern black;
    Pattern white;
};
extern const QDGlobalPatterns qd;

// The two highest bits of a pixel map's row bytes are flags (the highest marks a pixel map as
// opposed to a bitmap). Row bytes are 32-bit here so that images wider than 4095 32-bit pixels
// keep their true size; the flags are the two highest bits of the 32-bit value.
constexpr uint32_t kRowBytesFlagsMask = 0xC0000000u;
constexpr uint32_t kPixMapFlag = 0x80000000u;

// A colour table: `ctSize` + 1 entries, each a pixel value and its colour.
struct ColorSpec {
    int16_t value;
    RGBColor rgb;
};
struct ColorTable {
    int32_t ctSeed;
    int16_t ctFlags;
    int16_t ctSize; // the number of entries minus one
    ColorSpec ctTable[1];
};
using CTabPtr = ColorTable*;
using CTabHandle = ColorTable**;

struct PixMap {
    Ptr baseAddr = nullptr;
    uint32_t rowBytes = 0;   // with the flag bits
    Rect bounds = {0, 0, 0, 0};
    int16_t pixelSize = 32;
    OSType pixelFormat = 0;
    CTabHandle pmTable = nullptr; // 8-bit maps: their colours (owned by the world)
};
using PixMapPtr = PixMap*;
using PixMapHandle = PixMap**;

// The row bytes without their flag bits.
inline uint32_t PixMapRowBytes(const PixMap& map) { return map.rowBytes & ~kRowBytesFlagsMask; }

// The pixels' base address of a pixel map; null for a null handle.
Ptr GetPixBaseAddr(PixMapHandle map);

// A region: the layer's own region object (platform/quicktime/draw).
struct MacRegion;
using RgnHandle = MacRegion*;

// Transfer modes.
constexpr int16_t srcCopy = 0;
constexpr int16_t srcOr = 1;
constexpr int16_t srcXor = 2;
constexpr int16_t patCopy = 8;
constexpr int16_t patOr = 9;
constexpr int16_t patXor = 10;


// 0xC000 in the version word marks a colour port.
constexpr int16_t kColourPortVersion = int16_t(0xC000);

// A drawing port. Its rectangle's top-left is its local origin; globalOrigin is where that
// origin lies in global (screen or device) coordinates. A port whose dc is set (an off-screen
// world) draws into that device context; other ports only keep their state.
struct GrafPort {
    Rect portRect = {0, 0, 0, 0};
    Point globalOrigin = {0, 0};
    int16_t portVersion = kColourPortVersion;
    RGBColor rgbFgColor = {0, 0, 0};
    RGBColor rgbBkColor = {65535, 65535, 65535};
    Point pnLoc = {0, 0};
    Point pnSize = {1, 1};
    int16_t pnMode = patCopy;
    Pattern pnPat = {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
    int16_t pnVis = 0;
    int16_t txFont = 0;
    uint8_t txFace = 0;
    int16_t txMode = srcOr;
    int16_t txSize = 0;
    RgnHandle clipRgn = nullptr; // null: no clipping
    PixMap portPixMap;
    PixMapPtr portPixMapPtr = nullptr; // GetGWorldPixMap points it at portPixMap
    HDC dc = nullptr;                  // not owned by the record
};
using GrafPtr = GrafPort*;
using CGrafPtr = GrafPort*;

struct PenState {
    Point pnLoc;
    Point pnSize;
    int16_t pnMode;
    Pattern pnPat;
};

// The current port (a process-wide port with origin (0, 0) until one is set; null restores it).
void GetPort(GrafPtr* outPort);
void SetPort(GrafPtr port);
// The process-wide port that stands in when no port is set.
GrafPtr GetScreenPort();

// Converts a point between the current port's local coordinates and global ones. The sums wrap
// to 16 bits as points do.
void LocalToGlobal(Point* point);
void GlobalToLocal(Point* point);

// Moves the current port's rectangle so that its top-left becomes (v, h); the size is kept.
void SetOrigin(int16_t h, int16_t v);

// Colours of the current port.
void RGBForeColor(const RGBColor* colour);
void RGBBackColor(const RGBColor* colour);
void GetForeColor(RGBColor* outColour);
void GetBackColor(RGBColor* outColour);

// The pen of the current port. A pen with a visibility count below 0 does not draw.
void PenSize(int16_t width, int16_t height);
void PenMode(int16_t mode);
void PenPat(const Pattern* pattern);
void PenNormal();
void HidePen();
void ShowPen();
void GetPenState(PenState* outState);
void SetPenState(const PenState* state);
void GetPen(Point* outLocation);
// Moves the pen; while a polygon is open the point is recorded (platform/quicktime/draw).
void MoveTo(int16_t h, int16_t v);

// Text settings of the current port.
void TextFont(int16_t font);
void TextFace(uint8_t face);
void TextSize(int16_t size);
void TextMode(int16_t mode);

// Ticks of 60 per second since the layer started.
uint32_t TickCount();
// Waits for the ticks; *outFinalTicks (when given) gets the tick count afterwards.
void Delay(uint32_t ticks, uint32_t* outFinalTicks);
// A beep; a headless run makes no sound.
void SysBeep(int16_t duration);

// The hook that records pen moves while a polygon is open (set by the drawing part of the layer).
using PenMoveRecorder = bool (*)(GrafPtr port, int16_t h, int16_t v, bool isLine);
void SetPenMoveRecorder(PenMoveRecorder recorder);
PenMoveRecorder GetPenMoveRecorder();
