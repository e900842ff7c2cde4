// The drawing port's lines, rectangles, ovals, circles, arcs, rings, quads, triangles, icons and
// pictures, each on the renderer path and on the GDI path.
#include "framework/draw/TCorvaneGDI.h"

#include "framework/draw/ProgramImages.h"
#include "framework/draw/TPolygon.h"
#include "framework/draw/TPortLinePen.h"
#include "framework/draw/TPortRenderer.h"
#include "framework/draw/ThemeDrawing.h"
#include "math/AngleMath.h"
#include "math/WholeNumbers.h"
#include "platform/quicktime/MacResources.h"
#include "platform/quicktime/draw/QDDrawing.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinUser.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTwoPi = 6.283185307179586;

// The port's own pen for circles and arcs: unclipped lines straight through the port.
class TUnclippedPen : public TPortLinePen {
public:
    void MoveTo(const FPoint& point) override { mCurrent = point; }
    void DrawLineTo(const FPoint& to) override { PortLine(to); }
    void LineTo(const FPoint& to) override { PortLine(to); }
    void DrawClippedLine(const FPoint& from, const FPoint& to, const FColour& colour, float width,
                         uint16_t stipple) override
    {
        TCorvaneGDI::Instance().DrawLine(from, to, colour, width, stipple);
        mCurrent = to;
    }

private:
    void PortLine(const FPoint& to)
    {
        TCorvaneGDI& port = TCorvaneGDI::Instance();
        RGBColor fore;
        port.GetForeColour(fore);
        FColour colour = RGBColorToFColour(fore);
        colour.alpha = float(port.GetOpacity());
        TPenState pen;
        port.GetPenState(pen);
        port.DrawLine(mCurrent, to, colour, float(pen.height + pen.width) / 2.0f, 0);
        mCurrent = to;
    }

    FPoint mCurrent;
};

TPortLinePen* sInstalledPen = nullptr;

FColour ForeColour(const TCorvaneGDI& port)
{
    RGBColor fore;
    port.GetForeColour(fore);
    FColour colour = RGBColorToFColour(fore);
    colour.alpha = float(port.GetOpacity());
    return colour;
}

float PenWidth(const TCorvaneGDI& port)
{
    TPenState pen;
    port.GetPenState(pen);
    return float(pen.height + pen.width) * 0.5f;
}

// The circle's step: the offset (dh, dv) turned by the angle whose cosine and sine are given.
void Rotate(double& dh, double& dv, double cosine, double sine)
{
    const double h = dh * cosine + dv * sine;
    const double v = dv * cosine - dh * sine;
    dh = h;
    dv = v;
}

// A temporary polygon of the points, recording stopped, filled in the colour.
void FillPoints(const FPoint* points, int count, const FColour& colour)
{
    TPolygon polygon;
    polygon.StopRecording();
    for (int i = 0; i < count; ++i)
        polygon.AppendPoint(points[i]);
    polygon.Fill(colour);
}

} // namespace

TPortLinePen& GetPortLinePen()
{
    static TUnclippedPen* own = new TUnclippedPen;
    return sInstalledPen != nullptr ? *sInstalledPen : *own;
}

void SetPortLinePen(TPortLinePen* pen) { sInstalledPen = pen; }

bool TCorvaneGDI::RecordPoint(const FPoint& point)
{
    if (mRecordingPolygon == nullptr)
        return false;
    mRecordingPolygon->AddPoint(point);
    return true;
}

void TCorvaneGDI::MoveToF(const FPoint& point)
{
    RecordPoint(point);
    const TPoint16 local = point.ToPoint16();
    ::MoveTo(local.h, local.v);
    if (mDC != nullptr) {
        const POINT device = ToDevicePoint(local);
        MoveToEx(mDC, device.x, device.y, nullptr);
    }
}

void TCorvaneGDI::LineToF(const FPoint& point)
{
    if (RecordPoint(point))
        return;
    GrafPtr port = QTPort();
    if (mRenderer != nullptr) {
        const FPoint from{float(port->pnLoc.v), float(port->pnLoc.h)};
        mRenderer->DrawLine(from, point, ForeColour(*this), PenWidth(*this), 0);
        return;
    }
    if (mDC == nullptr)
        return;
    const TPoint16 local = point.ToPoint16();
    const POINT device = ToDevicePoint(local);
    if (port->pnVis >= 0) {
        if (mPenStale)
            SelectPen();
        ::LineTo(mDC, device.x, device.y);
        if (GetROP2(mDC) == R2_COPYPEN)
            SetPixel(mDC, device.x, device.y, PackPortColour(port->rgbFgColor));
    }
    port->pnLoc = Point{local.v, local.h};
}

void TCorvaneGDI::DrawLine(const FPoint& from, const FPoint& to, const FColour& colour,
                           float width, uint16_t stipple)
{
    if (mRecordingPolygon != nullptr) {
        RecordPoint(from);
        RecordPoint(to);
        return;
    }
    if (mRenderer != nullptr) {
        mRenderer->DrawLine(from, to, colour, width, stipple);
        return;
    }
    SetPenSize(FPoint{width, width});
    SetForeColour(FColourToRGBColor(colour));
    MoveToF(from);
    LineToF(to);
}

void TCorvaneGDI::FrameRect(const FRect& rect)
{
    if (mRenderer != nullptr) {
        const FColour colour = ForeColour(*this);
        const float width = PenWidth(*this);
        const FPoint tl{rect.top, rect.left}, tr{rect.top, rect.right};
        const FPoint br{rect.bottom, rect.right}, bl{rect.bottom, rect.left};
        mRenderer->DrawLine(tl, tr, colour, width, 0);
        mRenderer->DrawLine(tr, br, colour, width, 0);
        mRenderer->DrawLine(br, bl, colour, width, 0);
        mRenderer->DrawLine(bl, tl, colour, width, 0);
        return;
    }
    if (mDC == nullptr)
        return;
    RECT r;
    ToDeviceRect(rect.ToRect16(), r);
    if (mPenStale)
        SelectPen();
    HGDIOBJ old = SelectObject(mDC, GetStockObject(NULL_BRUSH));
    Rectangle(mDC, r.left, r.top, r.right - 1, r.bottom - 1);
    SelectObject(mDC, old);
}

void TCorvaneGDI::PaintRect(const FRect& rect)
{
    if (mRenderer != nullptr) {
        mRenderer->FillRect(rect, ForeColour(*this));
        return;
    }
    if (mDC == nullptr)
        return;
    RECT r;
    ToDeviceRect(rect.ToRect16(), r);
    if (mBrushStale)
        SelectPatternBrush();
    else if (mTextColourStale)
        SelectTextColour();
    HGDIOBJ old = SelectObject(mDC, GetStockObject(NULL_PEN));
    Rectangle(mDC, r.left, r.top, r.right, r.bottom);
    SelectObject(mDC, old);
}

void TCorvaneGDI::EraseRect(const FRect& rect)
{
    if (mRenderer != nullptr) {
        mRenderer->FillRect(rect, FColour{1.0f, 1.0f, 1.0f, 1.0f});
        return;
    }
    if (mDC == nullptr)
        return;
    RECT r;
    ToDeviceRect(rect.ToRect16(), r);
    r.right -= 1;
    RGBColor themed;
    HBRUSH brush = ThemeUsesAlternateColours() && GetThemeBackgroundColour(themed)
                       ? CreateSolidBrush(PackPortColour(themed))
                       : CreateSolidBrush(GetBkColor(mDC));
    ::FillRect(mDC, &r, brush);
    DeleteObject(brush);
}

void TCorvaneGDI::FillRectWithPattern(const FRect& rect, const Pattern& pattern)
{
    if (mDC == nullptr)
        return;
    if (mTextColourStale)
        SelectTextColour();
    RECT r;
    ToDeviceRect(rect.ToRect16(), r);
    r.right -= 1;
    HBITMAP bits = MakePatternBitmap(pattern);
    HBRUSH brush = CreatePatternBrush(bits);
    DeleteObject(bits);
    ::FillRect(mDC, &r, brush);
    DeleteObject(brush);
}

void TCorvaneGDI::InvertRect(const FRect& rect)
{
    if (mDC == nullptr)
        return;
    RECT r;
    ToDeviceRect(rect.ToRect16(), r);
    ::InvertRect(mDC, &r);
}

void TCorvaneGDI::PaintOval(const FRect& rect)
{
    if (mRenderer != nullptr) {
        const float w = rect.right - rect.left;
        const float h = rect.bottom - rect.top;
        const FPoint centre{rect.top + h / 2.0f, rect.left + w / 2.0f};
        const FColour colour = ForeColour(*this);
        TPolygon polygon;
        DrawCircle(centre, (h / 2.0 + w / 2.0) / 2.0, colour, 1.0f, true, false);
        polygon.StopRecording();
        mRenderer->SetDrawMode(5);
        polygon.Fill(colour);
        return;
    }
    if (mDC == nullptr)
        return;
    RECT r;
    ToDeviceRect(rect.ToRect16(), r);
    if (mBrushStale)
        SelectPatternBrush();
    else if (mTextColourStale)
        SelectTextColour();
    HGDIOBJ old = SelectObject(mDC, GetStockObject(NULL_PEN));
    Ellipse(mDC, r.left, r.top, r.right, r.bottom);
    SelectObject(mDC, old);
}

void TCorvaneGDI::FrameOval(const FRect& rect)
{
    if (mDC == nullptr)
        return;
    RECT r;
    ToDeviceRect(rect.ToRect16(), r);
    if (mPenStale)
        SelectPen();
    HGDIOBJ old = SelectObject(mDC, GetStockObject(NULL_BRUSH));
    Ellipse(mDC, r.left, r.top, r.right, r.bottom);
    SelectObject(mDC, old);
}

void TCorvaneGDI::DrawCircle(const FPoint& centre, double radius, const FColour& colour,
                             float width, bool continuous, bool dashed)
{
    int32_t n = TruncateToWhole<int32_t>(std::sqrt(radius) * 4.0, 16);
    if (dashed)
        n = TruncateToWhole<int32_t>(double(n) * 2.0, 16);
    n = std::clamp(n, 16, 120);
    const double step = kTwoPi / n;
    const double cosine = std::cos(step);
    const double sine = std::sin(step);
    double dh = 0.0;
    double dv = radius;
    auto at = [&] { return FPoint{float(centre.v + dv), float(centre.h + dh)}; };
    TPortLinePen& pen = GetPortLinePen();
    const FPoint start = at();
    if (continuous) {
        SetForeColour(FColourToRGBColor(colour));
        SetPenSize(FPoint{width, width});
        pen.MoveTo(start);
        for (int32_t i = 0; i < n; ++i) {
            Rotate(dh, dv, cosine, sine);
            pen.DrawLineTo(at());
        }
        pen.DrawLineTo(start);
        return;
    }
    FPoint previous = start;
    for (int32_t i = 0; i < n; ++i) {
        Rotate(dh, dv, cosine, sine);
        const FPoint next = at();
        if (!dashed || (i & 1) != 0)
            pen.DrawClippedLine(previous, next, colour, width, 0);
        previous = next;
    }
}

void TCorvaneGDI::DrawArc(const FPoint& centre, double startDegrees, double endDegrees,
                          double radius, bool continuous)
{
    constexpr double kRadiansPerDegree = kTwoPi / 360.0;
    const double start = NormalizeAngle(startDegrees * kRadiansPerDegree);
    const double end = NormalizeAngle((endDegrees - 1e-7) * kRadiansPerDegree);
    double span = end - start;
    if (!std::isfinite(span) || !std::isfinite(radius) || !std::isfinite(centre.v) ||
        !std::isfinite(centre.h))
        return;
    if (span < 0.0)
        span += kTwoPi; // an arc through 0 degrees
    const int32_t n = std::clamp(
        TruncateToWhole<int32_t>(span * std::sqrt(std::max(radius, 0.0)), 0) + 2, 1, 200);
    auto at = [&](double angle) {
        return FPoint{float(centre.v + radius * std::sin(angle)),
                      float(centre.h + radius * std::cos(angle))};
    };
    TPortLinePen& pen = GetPortLinePen();
    pen.MoveTo(at(start));
    for (int32_t i = 1; i <= n; ++i) {
        const FPoint p = at(start + span * i / n);
        if (continuous)
            pen.DrawLineTo(p);
        else
            pen.LineTo(p);
    }
}

void TCorvaneGDI::FillRing(const FPoint& centre, float inner, float outer, const FColour& colour)
{
    if (!std::isfinite(inner) || !std::isfinite(centre.v) || !std::isfinite(centre.h))
        return;
    outer = std::clamp(outer, inner + 1.0f, std::max(inner + 1.0f, 100000.0f));
    if (std::isnan(outer))
        outer = inner + 1.0f;
    FPoint innerPoints[65];
    FPoint outerPoints[65];
    const double step = kTwoPi / 64.0;
    const double cosine = std::cos(step);
    const double sine = std::sin(step);
    double ih = 0.0, iv = inner, oh = 0.0, ov = outer;
    for (int i = 0; i <= 64; ++i) {
        innerPoints[i] = FPoint{float(centre.v + iv), float(centre.h + ih)};
        outerPoints[i] = FPoint{float(centre.v + ov), float(centre.h + oh)};
        Rotate(ih, iv, cosine, sine);
        Rotate(oh, ov, cosine, sine);
    }
    if (mRenderer != nullptr) {
        FPoint strip[130];
        for (int i = 0; i <= 64; ++i) {
            strip[2 * i] = innerPoints[i];
            strip[2 * i + 1] = outerPoints[i];
        }
        mRenderer->SetDrawMode(5);
        mRenderer->DisableTexturing();
        mRenderer->DrawQuadStrip(strip, 130, colour);
        return;
    }
    for (int i = 0; i < 64; ++i) {
        const FPoint quad[4] = {innerPoints[i], outerPoints[i], outerPoints[i + 1],
                                innerPoints[i + 1]};
        FillPoints(quad, 4, colour);
    }
}

void TCorvaneGDI::FillQuad(const FPoint& p1, const FPoint& p2, const FPoint& p3, const FPoint& p4,
                           int mode, const FColour& colour)
{
    if (mRenderer != nullptr) {
        mRenderer->DisableTexturing();
        mRenderer->SetDrawMode(mode);
        mRenderer->DrawQuad(p1, p2, p3, p4, colour);
        return;
    }
    const FPoint points[5] = {p1, p2, p3, p4, p1};
    FillPoints(points, 5, colour);
}

void TCorvaneGDI::DrawTriangle(const FPoint& a, const FPoint& b, const FPoint& c, int mode,
                               const FColour& colour, bool outline, float width)
{
    if (mRenderer != nullptr) {
        mRenderer->DisableTexturing();
        mRenderer->SetDrawMode(mode);
        mRenderer->DrawTriangle(a, b, c, colour, outline, width);
        return;
    }
    // The GDI path reads the outline flag as the renderer does: set frames, clear fills.
    TPolygon polygon;
    polygon.StopRecording();
    polygon.AppendPoint(a);
    polygon.AppendPoint(b);
    polygon.AppendPoint(c);
    polygon.AppendPoint(a);
    if (outline)
        polygon.Frame(colour, 1.0f);
    else
        polygon.Fill(colour);
}

void TCorvaneGDI::PlotIcon(int16_t id, const FRect& rect, int16_t transform)
{
    if (mDC == nullptr)
        return;
    const int width = TruncateToWhole<int>(rect.right - rect.left);
    const int height = TruncateToWhole<int>(rect.bottom - rect.top);
    if (width <= 0 || height <= 0)
        return;
    const TPoint16 corner = FPoint{rect.top, rect.left}.ToPoint16();
    const POINT device = ToDevicePoint(corner);
    DrawProgramIcon(mDC, id, device.x, device.y, width, height, transform == 1 ? 128 : 255);
}

void TCorvaneGDI::DrawBitmapResource(int16_t id, const FRect& rect)
{
    if (mDC == nullptr)
        return;
    if (mWindow == nullptr) {
        if (Handle picture = GetPicture(id)) {
            DrawPicture(picture, rect);
            ReleaseResource(picture);
            return;
        }
    }
    const TPoint16 corner = FPoint{rect.top, rect.left}.ToPoint16();
    const POINT device = ToDevicePoint(corner);
    if (DrawProgramBitmap(mDC, id, device.x, device.y))
        return;
    if (Handle picture = GetPicture(id)) {
        DrawPicture(picture, rect);
        ReleaseResource(picture);
    }
}

void TCorvaneGDI::DrawPicture(Handle picture, const FRect& rect)
{
    if (picture == nullptr || mDC == nullptr)
        return;
    const TRect16 r = rect.ToRect16();
    const int32_t width = int32_t(r.right) - r.left;
    const int32_t height = int32_t(r.bottom) - r.top;
    if (width <= 0 || height <= 0)
        return;
    const Rect bounds{r.top, r.left, r.bottom, r.right};
    GrafPtr savedPort = nullptr;
    GDHandle savedDevice = nullptr;
    GetGWorld(&savedPort, &savedDevice);
    GWorldPtr world = nullptr;
    if (NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0) != noErr)
        return;
    TPoint16 origin;
    GetPortOrigin(origin);
    SetGWorld(world, nullptr);
    ::DrawPicture(picture, &bounds);
    SetGWorld(savedPort, savedDevice);
    BitBlt(mDC, r.left - origin.h - mChildOffset.x, r.top - origin.v - mChildOffset.y, width, height,
           GetGWorldDC(world), 0, 0, SRCCOPY);
    DisposeGWorld(world);
}

void TCorvaneGDI::CopyBits(const PixMap* source, const PixMap* destination, const Rect* sourceRect,
                           const Rect* destinationRect, int16_t mode, RgnHandle mask)
{
    ::CopyBits(source, destination, sourceRect, destinationRect, mode, mask);
}

void TCorvaneGDI::ScrollRect(void*, const TRect16& rect, int16_t dh, int16_t dv)
{
    if (mDC == nullptr)
        return;
    const RECT r{rect.left, rect.top, rect.right, rect.bottom};
    HRGN uncovered = CreateRectRgn(0, 0, 0, 0);
    ScrollDC(mDC, -dh, -dv, &r, &r, uncovered, nullptr);
    if (mWindow != nullptr)
        InvalidateRgn(mWindow, uncovered, FALSE);
    DeleteObject(uncovered);
}
