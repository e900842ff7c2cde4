// Polygons: recording from the port's pen moves, and the three fill paths.
#include "framework/draw/TPolygon.h"

#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/TPortRenderer.h"
#include "math/WholeNumbers.h"
#include "platform/quicktime/draw/QDDrawing.h"
#include "platform/win32/WinGdi.h"

#include <bit>
#include <cmath>
#include <new>
#include <utility>
#include <vector>

namespace {

// A corner no real point equals.
const FPoint kNoPoint{std::bit_cast<float>(0x78257841u), std::bit_cast<float>(0x26B48118u)};

// Port coordinates are whole 16-bit numbers (32-bit for GDI, whose lines still step in 16 bits on
// many devices). A corner beyond them, as a projected point far outside the view often is, would
// be cut to the limit and tilt its edges; the polygon is clipped to this square first, in double
// precision, so that every edge keeps its line inside it.
constexpr double kGuard = 32000.0;

// The polygon clipped to one side of the guard square (Sutherland-Hodgman): `axis` 0 is v, 1 h;
// `sign` +1 keeps coordinates up to +kGuard, -1 those down to -kGuard.
void ClipToGuardSide(const std::vector<FPoint>& in, std::vector<FPoint>& out, int axis, double sign)
{
    out.clear();
    const size_t n = in.size();
    auto coordinate = [axis](const FPoint& p) { return double(axis == 0 ? p.v : p.h); };
    auto inside = [&](const FPoint& p) { return sign * coordinate(p) <= kGuard; };
    for (size_t i = 0; i < n; ++i) {
        const FPoint& a = in[i];
        const FPoint& b = in[(i + 1) % n];
        const bool aIn = inside(a);
        const bool bIn = inside(b);
        if (aIn)
            out.push_back(a);
        if (aIn != bIn) {
            const double ca = coordinate(a);
            const double cb = coordinate(b);
            const double t = (sign * kGuard - ca) / (cb - ca);
            const double v = double(a.v) + t * (double(b.v) - double(a.v));
            const double h = double(a.h) + t * (double(b.h) - double(a.h));
            out.push_back(axis == 0 ? FPoint{float(sign * kGuard), float(h)} : FPoint{float(v), float(sign * kGuard)});
        }
    }
}

// The points clipped to the guard square; the same points when none lies beyond it.
std::vector<FPoint> ClippedToGuard(const std::vector<FPoint>& points)
{
    bool beyond = false;
    for (const FPoint& p : points)
        beyond = beyond || std::fabs(double(p.v)) > kGuard || std::fabs(double(p.h)) > kGuard;
    if (!beyond)
        return points;
    std::vector<FPoint> a = points;
    std::vector<FPoint> b;
    for (const auto& [axis, sign] : {std::pair{0, 1.0}, std::pair{0, -1.0}, std::pair{1, 1.0}, std::pair{1, -1.0}}) {
        ClipToGuardSide(a, b, axis, sign);
        a.swap(b);
        if (a.size() < 3)
            return {};
    }
    return a;
}

} // namespace

TPolygon::TPolygon() : mLastPoint(kNoPoint)
{
    mPoints.reserve(40);
    TCorvaneGDI::Instance().SetRecordingPolygon(this);
}

TPolygon::~TPolygon() { StopRecording(); }

void TPolygon::AddPoint(FPoint point)
{
    if (point.NotEqual(mLastPoint))
        mPoints.push_back(point);
    mLastPoint = point;
}

void TPolygon::AppendPoint(FPoint point)
{
    mPoints.push_back(point);
    mLastPoint = point;
}

void TPolygon::StopRecording()
{
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    if (port.GetRecordingPolygon() == this)
        port.SetRecordingPolygon(nullptr);
}

bool TPolygon::IsRecording() const { return TCorvaneGDI::Instance().GetRecordingPolygon() == this; }

bool TPolygon::AllFinite() const
{
    for (const FPoint& p : mPoints)
        if (!std::isfinite(p.v) || !std::isfinite(p.h))
            return false;
    return true;
}

void TPolygon::Fill(const FColour& colour)
{
    if (mPoints.size() < 3 || !AllFinite())
        return;
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    if (TPortRenderer* renderer = port.GetOpenGLRenderer()) {
        mFillColour = colour;
        renderer->DisableTexturing();
        TPolygon* self = this;
        renderer->FillPolygonsTessellated(&self, 1);
        return;
    }
    // The GDI paths take the polygon cut to whole port coordinates (the points are restored after).
    std::vector<FPoint> clipped = ClippedToGuard(mPoints);
    if (clipped.size() < 3)
        return;
    mPoints.swap(clipped);
    if (port.GetPatternsAsSolid())
        FillThroughGDI(colour);
    else
        FillThroughMediaLayer(colour);
    mPoints.swap(clipped);
}

void TPolygon::FillThroughGDI(const FColour& colour)
{
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetForeColour(FColourToRGBColor(colour));
    HDC dc = port.GetDC();
    if (dc == nullptr)
        return;
    if (port.IsBrushStale())
        port.SelectPatternBrush();
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    const POINT offset = port.GetChildWindowOffset();
    TPoint16 origin;
    port.GetPortOrigin(origin);
    std::vector<POINT> points(mPoints.size());
    for (size_t i = 0; i < mPoints.size(); ++i)
        points[i] = POINT{TruncateToWhole<int32_t>(mPoints[i].h) - origin.h - offset.x,
                          TruncateToWhole<int32_t>(mPoints[i].v) - origin.v - offset.y};
    Polygon(dc, points.data(), int(points.size()));
    SelectObject(dc, oldPen);
}

void TPolygon::FillThroughMediaLayer(const FColour& colour)
{
    PolyHandle polygon = OpenPoly();
    ::MoveTo(TruncateToWhole<int16_t>(mPoints[0].h), TruncateToWhole<int16_t>(mPoints[0].v));
    for (size_t i = 1; i < mPoints.size(); ++i)
        ::LineTo(TruncateToWhole<int16_t>(mPoints[i].h), TruncateToWhole<int16_t>(mPoints[i].v));
    ClosePoly();
    TCorvaneGDI::Instance().SetForeColour(FColourToRGBColor(colour));
    PaintPoly(polygon);
    KillPoly(polygon);
}

void TPolygon::Frame(const FColour& colour, float width)
{
    if (mPoints.size() < 2)
        return;
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    // Copies: drawing may record into another polygon, never into this one's storage.
    const std::vector<FPoint> points = mPoints;
    for (size_t i = 1; i < points.size(); ++i)
        port.DrawLine(points[i - 1], points[i], colour, width, 0);
    port.DrawLine(points.front(), points.back(), colour, width, 0);
}

bool TPolygon::PrepareTessellationVertices(bool forward)
{
    const int32_t count = GetCount();
    mVertices.reset(new (std::nothrow) TTessellationVertex[size_t(count)]);
    if (!mVertices) {
        mVertexCount = 0;
        return false;
    }
    mVertexCount = count;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t index = forward ? i + 1 : count - i;
        const FPoint& p = GetPoint(index);
        mVertices[size_t(i)] = TTessellationVertex{p.h, p.v, 0.0, this, index};
    }
    return true;
}
