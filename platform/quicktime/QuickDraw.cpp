#include "platform/quicktime/QuickDraw.h"
#include "platform/win32/WinControls.h"

#include <chrono>
#include <thread>

const QDGlobalPatterns qd = {
    {{0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD}},
    {{0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22}},
    {{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}},
    {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
};

namespace {

GrafPort sScreenPort;
GrafPtr sCurrentPort = &sScreenPort;
PenMoveRecorder sRecorder = nullptr;

int16_t Wrap16(int32_t value) { return int16_t(uint16_t(uint32_t(value))); }

const std::chrono::steady_clock::time_point sStart = std::chrono::steady_clock::now();

} // namespace

Ptr GetPixBaseAddr(PixMapHandle map)
{
    if (map == nullptr || *map == nullptr)
        return nullptr;
    return (*map)->baseAddr;
}

void GetPort(GrafPtr* outPort)
{
    if (outPort != nullptr)
        *outPort = sCurrentPort;
}

void SetPort(GrafPtr port) { sCurrentPort = port != nullptr ? port : &sScreenPort; }

GrafPtr GetScreenPort() { return &sScreenPort; }

void LocalToGlobal(Point* point)
{
    if (point == nullptr)
        return;
    point->v = Wrap16(point->v + sCurrentPort->globalOrigin.v);
    point->h = Wrap16(point->h + sCurrentPort->globalOrigin.h);
}

void GlobalToLocal(Point* point)
{
    if (point == nullptr)
        return;
    point->v = Wrap16(point->v - sCurrentPort->globalOrigin.v);
    point->h = Wrap16(point->h - sCurrentPort->globalOrigin.h);
}

void SetOrigin(int16_t h, int16_t v)
{
    Rect& r = sCurrentPort->portRect;
    const int32_t height = int32_t(r.bottom) - r.top;
    const int32_t width = int32_t(r.right) - r.left;
    r.top = v;
    r.left = h;
    r.bottom = Wrap16(v + height);
    r.right = Wrap16(h + width);
}

void RGBForeColor(const RGBColor* colour)
{
    if (colour != nullptr)
        sCurrentPort->rgbFgColor = *colour;
}

void RGBBackColor(const RGBColor* colour)
{
    if (colour != nullptr)
        sCurrentPort->rgbBkColor = *colour;
}

void GetForeColor(RGBColor* outColour)
{
    if (outColour != nullptr)
        *outColour = sCurrentPort->rgbFgColor;
}

void GetBackColor(RGBColor* outColour)
{
    if (outColour != nullptr)
        *outColour = sCurrentPort->rgbBkColor;
}

void PenSize(int16_t width, int16_t height) { sCurrentPort->pnSize = Point{height, width}; }
void PenMode(int16_t mode) { sCurrentPort->pnMode = mode; }

void PenPat(const Pattern* pattern)
{
    if (pattern != nullptr)
        sCurrentPort->pnPat = *pattern;
}

void PenNormal()
{
    sCurrentPort->pnSize = Point{1, 1};
    sCurrentPort->pnMode = patCopy;
    sCurrentPort->pnPat = qd.black;
    sCurrentPort->pnVis = 0;
}

void HidePen()
{
    if (sCurrentPort->pnVis > -32768)
        --sCurrentPort->pnVis;
}

void ShowPen()
{
    if (sCurrentPort->pnVis < 32767)
        ++sCurrentPort->pnVis;
}

void GetPenState(PenState* outState)
{
    if (outState == nullptr)
        return;
    outState->pnLoc = sCurrentPort->pnLoc;
    outState->pnSize = sCurrentPort->pnSize;
    outState->pnMode = sCurrentPort->pnMode;
    outState->pnPat = sCurrentPort->pnPat;
}

void SetPenState(const PenState* state)
{
    if (state == nullptr)
        return;
    sCurrentPort->pnLoc = state->pnLoc;
    sCurrentPort->pnSize = state->pnSize;
    sCurrentPort->pnMode = state->pnMode;
    sCurrentPort->pnPat = state->pnPat;
}

void GetPen(Point* outLocation)
{
    if (outLocation != nullptr)
        *outLocation = sCurrentPort->pnLoc;
}

void MoveTo(int16_t h, int16_t v)
{
    if (sRecorder != nullptr && sRecorder(sCurrentPort, h, v, false))
        return;
    sCurrentPort->pnLoc = Point{v, h};
}

void TextFont(int16_t font) { sCurrentPort->txFont = font; }
void TextFace(uint8_t face) { sCurrentPort->txFace = face; }
void TextSize(int16_t size) { sCurrentPort->txSize = size; }
void TextMode(int16_t mode) { sCurrentPort->txMode = mode; }

uint32_t TickCount()
{
    using namespace std::chrono;
    const auto elapsed = duration_cast<microseconds>(steady_clock::now() - sStart).count();
    return uint32_t(uint64_t(elapsed) * 60 / 1000000);
}

void Delay(uint32_t ticks, uint32_t* outFinalTicks)
{
    const uint32_t end = TickCount() + ticks;
    while (TickCount() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (outFinalTicks != nullptr)
        *outFinalTicks = TickCount();
}

void SysBeep(int16_t)
{
    win32::CountBeep();
}

void SetPenMoveRecorder(PenMoveRecorder recorder) { sRecorder = recorder; }
PenMoveRecorder GetPenMoveRecorder() { return sRecorder; }
