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

namespace {

// A corner no real point equals.
const FPoint kNoPoint{std::bit_cast<float>(0x78257841u), std::bit_cast<float>(0x26B48118u)};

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
    if (port.GetPatternsAsSolid())
        FillThroughGDI(colour);
    else
        FillThroughMediaLayer(colour);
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
