// The drawing port: port and device-context selection, the media-layer mirror, colours, the pen,
// patterns and brushes, and the conversions to device coordinates.
#include "framework/draw/TCorvaneGDI.h"

#include "framework/draw/TPortRenderer.h"
#include "math/WholeNumbers.h"
#include "platform/quicktime/draw/QDDrawing.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinUser.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

uint16_t RoundComponent(float component)
{
    return TruncateToWhole<uint16_t>(std::nearbyint(double(component) * 65535.0), 0);
}


} // namespace

// ---- Free functions ----

int TransferModeToROP2(int16_t mode)
{
    switch (mode) {
    case 0: case 8: return R2_COPYPEN;
    case 1: case 9: case 35: return R2_MASKPEN;
    case 2: case 10: return R2_NOTXORPEN;
    case 3: case 11: return R2_MERGENOTPEN;
    case 4: case 12: return R2_NOTCOPYPEN;
    case 5: case 13: return R2_MASKNOTPEN;
    case 6: case 14: return R2_XORPEN;
    case 7: case 15: return R2_MERGEPEN;
    default: return R2_NOP;
    }
}

bool PointInRect(const TPoint16& point, const TRect16& rect)
{
    return rect.top <= point.v && point.v < rect.bottom && rect.left <= point.h &&
           point.h < rect.right;
}

bool PointInDeviceRect(int x, int y, const RECT& rect)
{
    return rect.left <= x && x < rect.right && rect.top <= y && y < rect.bottom;
}

void InsetRect(TRect16& rect, int16_t dh, int16_t dv)
{
    rect.left = ClampToInt16(double(rect.left) + dh);
    rect.right = ClampToInt16(double(rect.right) - dh);
    rect.top = ClampToInt16(double(rect.top) + dv);
    rect.bottom = ClampToInt16(double(rect.bottom) - dv);
}

void OffsetRect16(TRect16& rect, int16_t dh, int16_t dv)
{
    rect.left = ClampToInt16(double(rect.left) + dh);
    rect.right = ClampToInt16(double(rect.right) + dh);
    rect.top = ClampToInt16(double(rect.top) + dv);
    rect.bottom = ClampToInt16(double(rect.bottom) + dv);
}

int GetScreenBitsPerPixel()
{
    HDC screen = ::GetDC(nullptr);
    const int bits = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    return bits;
}

void InitQuickDrawGlobals() {}

FColour RGBColorToFColour(const RGBColor& colour)
{
    constexpr float kInverse = 1.0f / 65535.0f;
    return FColour{colour.red * kInverse, colour.green * kInverse, colour.blue * kInverse, 1.0f};
}

RGBColor FColourToRGBColor(const FColour& colour)
{
    return RGBColor{RoundComponent(colour.red), RoundComponent(colour.green),
                    RoundComponent(colour.blue)};
}

COLORREF PackPortColour(const RGBColor& colour)
{
    auto byte = [](uint16_t c) { return BYTE(std::min<int>(c + 128, 65535) >> 8); };
    return PALETTERGB(byte(colour.red), byte(colour.green), byte(colour.blue));
}

GrafPtr GetCurrentQuickTimePort() { return TCorvaneGDI::Instance().CurrentQuickTimePort(); }

// ---- The port ----

TCorvaneGDI& TCorvaneGDI::Instance()
{
    // Made on first use and never destroyed, so that nothing depends on the order in which the
    // program's and the Win32 layer's statics end.
    static TCorvaneGDI* port = new TCorvaneGDI;
    return *port;
}

TCorvaneGDI::TCorvaneGDI()
{
    const uint16_t zeros[8] = {};
    HBITMAP bits = CreateBitmap(8, 8, 1, 1, zeros);
    mForegroundBrush = CreatePatternBrush(bits);
    DeleteObject(bits);
    GetPort(&mQuickTimePort);
    SetDrawingPort(this);
}

TCorvaneGDI::~TCorvaneGDI()
{
    if (GetDrawingPort() == this)
        SetDrawingPort(nullptr);
    DeleteObject(mForegroundBrush);
}

GrafPtr TCorvaneGDI::QTPort() const
{
    GrafPtr port = nullptr;
    GetPort(&port);
    return port;
}

void TCorvaneGDI::DeleteReplacedBrush(HGDIOBJ brush)
{
    if (brush != nullptr && brush != mForegroundBrush)
        DeleteObject(brush);
}

void TCorvaneGDI::DeleteReplacedPen(HGDIOBJ pen)
{
    if (pen != nullptr)
        DeleteObject(pen);
}

// Takes the port's own pen and brush out of the current device context and deletes them. Pens
// and brushes the port did not make are left alone.
void TCorvaneGDI::DeselectOwnObjects()
{
    if (mDC != nullptr) {
        HGDIOBJ pen = SelectObject(mDC, GetStockObject(NULL_PEN));
        HGDIOBJ brush = SelectObject(mDC, GetStockObject(NULL_BRUSH));
        if (pen != mOwnPen && pen != GetStockObject(NULL_PEN) && pen != nullptr)
            SelectObject(mDC, pen); // not ours: give it back
        if (brush != mOwnBrush && brush != mForegroundBrush && brush != nullptr &&
            brush != GetStockObject(NULL_BRUSH))
            SelectObject(mDC, brush);
    }
    if (mOwnPen != nullptr)
        DeleteObject(mOwnPen);
    if (mOwnBrush != nullptr)
        DeleteObject(mOwnBrush);
    mOwnPen = nullptr;
    mOwnBrush = nullptr;
}

void TCorvaneGDI::SetPort(HWND window, HDC dc)
{
    if (window == mWindow && dc == mDC)
        return;
    DeselectOwnObjects();
    mDC = dc;
    mWindow = window;
    mChildOffset = POINT{0, 0};
    if (mDC != nullptr) {
        if (GetPolyFillMode(mDC) != WINDING)
            SetPolyFillMode(mDC, WINDING);
        SetStretchBltMode(mDC, HALFTONE);
    }
    if (mWindow != nullptr) {
        HWND parent = GetParent(mWindow);
        if (parent != nullptr && (GetWindowLongA(mWindow, GWL_STYLE) & LONG(WS_CHILD)) != 0) {
            POINT mine{0, 0};
            POINT theirs{0, 0};
            ClientToScreen(mWindow, &mine);
            ClientToScreen(parent, &theirs);
            mChildOffset = POINT{mine.x - theirs.x, mine.y - theirs.y};
        }
    }
    ApplyPortClip();
    mFontStale = true;
    mTextColourStale = true;
    mPenStale = true;
    mBrushStale = true;
}

void TCorvaneGDI::ApplyPortClip()
{
    const GrafPtr port = QTPort();
    if (mDC == nullptr || port->clipRgn == nullptr)
        return;
    HRGN clip = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(clip, GetRegionHRGN(port->clipRgn), nullptr, RGN_COPY);
    const POINT origin = DeviceOrigin();
    ::OffsetRgn(clip, -origin.x, -origin.y);
    SelectClipRgn(mDC, clip);
    DeleteObject(clip);
}

void TCorvaneGDI::ReleasePortDC(HDC dc)
{
    if (dc != nullptr && dc == mDC)
        SetPort(nullptr, nullptr);
}

int TCorvaneGDI::SaveDC() { return mDC != nullptr ? ::SaveDC(mDC) : 0; }

void TCorvaneGDI::RestoreDC(int level)
{
    if (mDC == nullptr)
        return;
    DeselectOwnObjects();
    ::RestoreDC(mDC, level);
    // The context has the pen, brush, font and colours it had when it was saved now.
    mFontStale = true;
    mTextColourStale = true;
    mPenStale = true;
    mBrushStale = true;
}

void TCorvaneGDI::SetOpenGLRenderer(TPortRenderer* renderer)
{
    mRenderer = (renderer != nullptr && renderer->IsReady()) ? renderer : nullptr;
}

// ---- Media-layer mirror ----

GrafPtr TCorvaneGDI::GetDefaultWorld()
{
    if (mDefaultWorld == nullptr) {
        const Rect bounds{0, 0, 32, 32};
        GWorldPtr world = nullptr;
        if (NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0) == noErr)
            mDefaultWorld = world;
    }
    return mDefaultWorld;
}

void TCorvaneGDI::SetQuickTimePort(GrafPtr port)
{
    if (port == nullptr)
        port = GetDefaultWorld();
    if (port == nullptr)
        return;
    ::SetPort(port);
    mQuickTimePort = port;
}

void TCorvaneGDI::GetQuickTimePort(GrafPtr* outPort)
{
    RefreshQuickTimePort();
    if (outPort != nullptr)
        *outPort = mQuickTimePort;
}

void TCorvaneGDI::RefreshQuickTimePort() { GetPort(&mQuickTimePort); }

void TCorvaneGDI::SetQuickTimeGWorld(GrafPtr world, void* device)
{
    SetGWorld(world, static_cast<GDHandle>(device));
    SetQuickTimePort(world);
}

void TCorvaneGDI::GetQuickTimeGWorld(GrafPtr* outWorld, void** outDevice)
{
    GDHandle device = nullptr;
    GetGWorld(outWorld, &device);
    if (outDevice != nullptr)
        *outDevice = device;
}

GrafPtr TCorvaneGDI::CurrentQuickTimePort()
{
    GrafPtr port = nullptr;
    GetQuickTimePort(&port);
    return port;
}

void TCorvaneGDI::GetPortOrigin(TPoint16& outOrigin)
{
    const GrafPtr port = QTPort();
    outOrigin = TPoint16{port->portRect.top, port->portRect.left};
}

// ---- Colours ----

void TCorvaneGDI::SetForeColour(const RGBColor& colour)
{
    GrafPtr port = QTPort();
    const bool changed = !(port->rgbFgColor == colour);
    RGBForeColor(&colour);
    // A renderer takes its colour with each call, so nothing is made current for it here.
    if (changed) {
        mPenStale = true;
        mBrushStale = true;
        mTextColourStale = true;
    }
    if (mDC != nullptr && mTextColourStale) {
        SetTextColor(mDC, PackPortColour(colour));
        mTextColourStale = false;
    }
}

void TCorvaneGDI::GetForeColour(RGBColor& outColour) const { GetForeColor(&outColour); }

void TCorvaneGDI::SetBackColour(const RGBColor& colour)
{
    RGBBackColor(&colour);
    if (mDC != nullptr)
        SetBkColor(mDC, PackPortColour(colour));
}

void TCorvaneGDI::GetBackColour(RGBColor& outColour) const
{
    if (mDC == nullptr) {
        outColour = RGBColor{0, 0, 0};
        return;
    }
    const COLORREF c = GetBkColor(mDC);
    outColour = RGBColor{uint16_t(GetRValue(c) << 8), uint16_t(GetGValue(c) << 8),
                         uint16_t(GetBValue(c) << 8)};
}

// ---- Pen, pattern and brush ----

void TCorvaneGDI::SetPenSize(const FPoint& size)
{
    if (mRenderer != nullptr)
        mRenderer->SetLineWidth((size.v + size.h) / 2.0f);
    auto raise = [](float component) {
        return (component > 0.0f && component < 1.0f) ? 1.0f : component;
    };
    const int16_t height = TruncateToWhole<int16_t>(raise(size.v), 1);
    const int16_t width = TruncateToWhole<int16_t>(raise(size.h), 1);
    GrafPtr port = QTPort();
    if (port->pnSize.v != height || port->pnSize.h != width) {
        PenSize(width, height);
        mPenStale = true;
    }
}

void TCorvaneGDI::SetPenMode(int16_t mode)
{
    PenMode(mode);
    if (mDC != nullptr)
        SetROP2(mDC, TransferModeToROP2(mode));
}

void TCorvaneGDI::SetPenPattern(const Pattern& pattern)
{
    PenPat(&pattern);
    mBrushStale = true;
}

void TCorvaneGDI::ResetPen()
{
    PenNormal();
    if (mDC != nullptr) {
        SetROP2(mDC, R2_COPYPEN);
        SetBkMode(mDC, OPAQUE);
    }
    mPenStale = true;
    mBrushStale = true;
}

void TCorvaneGDI::GetPenState(TPenState& outState) const
{
    const GrafPtr port = QTPort();
    outState.locationV = port->pnLoc.v;
    outState.locationH = port->pnLoc.h;
    outState.height = port->pnSize.v;
    outState.width = port->pnSize.h;
    outState.mode = port->pnMode;
    std::copy(std::begin(port->pnPat.pat), std::end(port->pnPat.pat), outState.pattern);
}

void TCorvaneGDI::GetPenState(PenState& outState) const { ::GetPenState(&outState); }

void TCorvaneGDI::SetPenState(const PenState* state)
{
    if (state == nullptr)
        return;
    ::SetPenState(state);
    MoveTo(state->pnLoc.h, state->pnLoc.v);
    mPenStale = true;
    if (mDC != nullptr)
        SetROP2(mDC, TransferModeToROP2(state->pnMode));
    mBrushStale = true;
}

void TCorvaneGDI::HidePen()
{
    ::HidePen();
    mPenStale = true;
}

void TCorvaneGDI::ShowPen()
{
    ::ShowPen();
    mPenStale = true;
}

bool TCorvaneGDI::IsSolidPattern(const Pattern& pattern)
{
    return std::all_of(std::begin(pattern.pat), std::end(pattern.pat),
                       [](uint8_t row) { return row == 0xFF; });
}

HBITMAP TCorvaneGDI::MakePatternBitmap(const Pattern& pattern)
{
    uint16_t rows[8];
    for (int i = 0; i < 8; ++i)
        rows[i] = uint16_t(uint8_t(~pattern.pat[i]));
    return CreateBitmap(8, 8, 1, 1, rows);
}

void TCorvaneGDI::SelectPen()
{
    if (mDC == nullptr)
        return;
    const GrafPtr port = QTPort();
    const int width = (int(port->pnSize.v) + int(port->pnSize.h)) / 2;
    HPEN pen = CreatePen(PS_SOLID, width, PackPortColour(port->rgbFgColor));
    HGDIOBJ old = SelectObject(mDC, pen);
    if (old != nullptr && old == mOwnPen)
        DeleteReplacedPen(old);
    mOwnPen = pen;
    mPenStale = false;
}

void TCorvaneGDI::SelectPatternBrush()
{
    if (mDC == nullptr)
        return;
    // Solid and pattern brushes paint in the context's text colour: bring it up to date first.
    if (mTextColourStale)
        SelectTextColour();
    const GrafPtr port = QTPort();
    const Pattern pattern = port->pnPat;
    const bool solid = IsSolidPattern(pattern);
    HBRUSH brush = nullptr;
    HBRUSH made = nullptr;
    if (!mPatternsAsSolid && solid) {
        brush = mForegroundBrush;
    } else if (mPatternsAsSolid) {
        const RGBColor grey{0xC000, 0xC000, 0xC000};
        made = CreateSolidBrush(PackPortColour(solid ? port->rgbFgColor : grey));
        brush = made;
    } else {
        HBITMAP bits = MakePatternBitmap(pattern);
        made = CreatePatternBrush(bits);
        DeleteObject(bits);
        brush = made;
    }
    HGDIOBJ old = SelectObject(mDC, brush);
    if (old != nullptr && old == mOwnBrush)
        DeleteReplacedBrush(old);
    mOwnBrush = made;
    mBrushStale = false;
}

// ---- Conversions ----

POINT TCorvaneGDI::DeviceOrigin() const
{
    const GrafPtr port = QTPort();
    return POINT{port->portRect.left + mChildOffset.x, port->portRect.top + mChildOffset.y};
}

void TCorvaneGDI::ToDeviceRect(const TRect16& rect, RECT& outRect) const
{
    const POINT origin = DeviceOrigin();
    auto clamp = [](int32_t value) {
        return std::clamp(value, kDeviceCoordinateMin, kDeviceCoordinateMax);
    };
    outRect.left = clamp(rect.left - origin.x);
    outRect.top = clamp(rect.top - origin.y);
    outRect.right = clamp(rect.right - origin.x + 1);
    outRect.bottom = clamp(rect.bottom - origin.y + 1);
}

POINT TCorvaneGDI::ToDevicePoint(const TPoint16& point) const
{
    const POINT origin = DeviceOrigin();
    return POINT{std::clamp<int32_t>(point.h - origin.x, kDeviceCoordinateMin, kDeviceCoordinateMax),
                 std::clamp<int32_t>(point.v - origin.y, kDeviceCoordinateMin, kDeviceCoordinateMax)};
}
