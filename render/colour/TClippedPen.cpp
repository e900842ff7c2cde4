// Cohen-Sutherland clipping with float points, plain and border-following.

#include "render/colour/TClippedPen.h"

#include "render/chunker/TChunkerBase.h"
#include "foundation/streams/StreamRecords.h"
#include "foundation/text/Clamps.h"
#include "framework/draw/TDrawingPort.h"
#include "render/colour/TGLColour.h"

#include <cmath>

TClippedPen gClippedPen;

namespace {

// A segment with an end that is not a finite number has no piece to draw.
bool AreFinite(const FPoint& a, const FPoint& b)
{
    return std::isfinite(a.v) && std::isfinite(a.h) && std::isfinite(b.v) && std::isfinite(b.h);
}

// The port's colour and pen width.
void GetPortPen(TGLColour& outColour, float& outWidth)
{
    outColour = TGLColour();
    outColour.SetFromForeColour();
    outWidth = 1.0f;
    if (TDrawingPort* port = GetDrawingPort()) {
        TPenState pen;
        port->GetPenState(pen);
        outWidth = float(pen.height + pen.width) / 2.0f;
    }
}

void PortLine(const FPoint& from, const FPoint& to, const TGLColour& colour, float width,
              uint16_t stipple)
{
    if (TDrawingPort* port = GetDrawingPort())
        port->DrawLine(from, to, colour, width, stipple);
}

}  // namespace

int RectOutcode(int32_t v, int32_t h, const TRect32& rect)
{
    return rect.GetOutcode(v, h);
}

void TClippedPen::SetClipRect(const TRect32& rect)
{
    mBottom = float(rect.bottom);
    mTop = float(rect.top);
    mRight = float(rect.right);
    mLeft = float(rect.left);
}

int TClippedPen::Outcode(const FPoint& point) const
{
    return LineOutcode(mTop, mLeft, mBottom, mRight, point.v, point.h);
}

namespace {

// The crossing of the line through a (with the given slope) with the edge named by the first set
// bit of code, in the order 8, 4, 2, 1. Computed in double: coordinates may be far outside.
void CrossEdge(const FPoint& a, int code, double slope, bool shallow, const TClippedPen& pen,
               double& outV, double& outH)
{
    const double dvdh = shallow ? slope : 1.0 / slope;
    const double dhdv = shallow ? 1.0 / slope : slope;
    if (code & 8) {
        outV = pen.GetBottom();
        outH = a.h + (outV - a.v) * dhdv;
    } else if (code & 4) {
        outV = pen.GetTop();
        outH = a.h + (outV - a.v) * dhdv;
    } else if (code & 2) {
        outH = pen.GetRight();
        outV = a.v + (outH - a.h) * dvdh;
    } else {
        outH = pen.GetLeft();
        outV = a.v + (outH - a.h) * dvdh;
    }
}

}  // namespace

void TClippedPen::DrawClippedLine(const FPoint& from, const FPoint& to, const TGLColour& colour,
                                  float width, uint16_t stipple)
{
    FPoint a = from, b = to;
    mCurrent = to;
    if (!AreFinite(a, b))
        return;
    int codeA = Outcode(a), codeB = Outcode(b);
    // Every pass puts one end on an edge line; a handful of passes settles any segment.
    for (int pass = 0; pass < 8; ++pass) {
        if ((codeA | codeB) == 0) {
            PortLine(a, b, colour, width, stipple);
            return;
        }
        if ((codeA & codeB) != 0)
            return;
        double slope = 0.0;
        const bool shallow = TChunkerBase::GetSegmentSlope(a, b, slope);
        const bool moveA = codeA != 0;
        double v = 0.0, h = 0.0;
        CrossEdge(a, moveA ? codeA : codeB, slope, shallow, *this, v, h);
        // A moved end lands on whole pixels (trunc in floating point: no integer overflow).
        const FPoint moved{float(std::trunc(v)), float(std::trunc(h))};
        if (moveA) {
            a = moved;
            codeA = Outcode(a);
        } else {
            b = moved;
            codeB = Outcode(b);
        }
    }
}

void TClippedPen::LineTo(const FPoint& to)
{
    TGLColour colour;
    float width = 1.0f;
    GetPortPen(colour, width);
    DrawClippedLine(mCurrent, to, colour, width, 0);
}

void TClippedPen::DrawUnclippedLine(const FPoint& from, const FPoint& to)
{
    TGLColour colour;
    float width = 1.0f;
    GetPortPen(colour, width);
    PortLine(from, to, colour, width, 0);
}

void TClippedPen::DrawClampedLine(const FPoint& from, const FPoint& to)
{
    FPoint a = from, b = to;
    ClampFloat(&a.h, mLeft, mRight);
    ClampFloat(&a.v, mTop, mBottom);
    ClampFloat(&b.h, mLeft, mRight);
    ClampFloat(&b.v, mTop, mBottom);
    DrawUnclippedLine(a, b);
}

void TClippedPen::DrawLineTo(const FPoint& to)
{
    FPoint start = mCurrent, end = to;
    const FPoint target = to;
    mCurrent = to;
    if (!AreFinite(start, end))
        return;
    int codeS = Outcode(start), codeE = Outcode(end);
    for (int pass = 0; pass < 8; ++pass) {
        if ((codeS | codeE) == 0) {
            DrawUnclippedLine(start, end);
            return;
        }
        if ((codeS & codeE) != 0) {
            DrawClampedLine(start, end);
            return;
        }
        double slope = 0.0;
        const bool shallow = TChunkerBase::GetSegmentSlope(start, end, slope);
        const bool startOutside = codeS != 0;
        double v = 0.0, h = 0.0;
        CrossEdge(start, startOutside ? codeS : codeE, slope, shallow, *this, v, h);
        const FPoint crossing{float(v), float(h)};
        if (startOutside) {
            DrawClampedLine(start, crossing);
            start = crossing;
            codeS = Outcode(start);
        } else {
            end = crossing;
            codeE = Outcode(end);
            if (codeE == 0) {
                DrawUnclippedLine(start, end);
                DrawClampedLine(end, target);
                return;
            }
        }
    }
    // Rounding kept an end a hair outside: press the rest onto the border.
    DrawClampedLine(start, end);
}
