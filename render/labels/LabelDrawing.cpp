// Label markers and labels beside objects.
#include "render/labels/LabelDrawing.h"

#include "math/WholeNumbers.h"

#include <cmath>

double ClampMarkerScale(double scale)
{
    if (scale != scale)
        return 1.0;
    if (scale < 1.0)
        return scale;
    const double t = 0.6 * scale;
    return t > 1.0 ? t : 1.0;
}

int32_t GetLabelLeadInWidth(bool withMarker, double scale)
{
    const int32_t n = TruncateToWhole<int32_t>(2.0 * scale);
    if (!withMarker)
        return n;
    return n + n / 2 + TruncateToWhole<int32_t>(7.0 * ClampMarkerScale(scale));
}

namespace {

// The marker's lengths in single precision: the gap G, the sides A and B, and C = A / 2.
struct MarkerLengths {
    float G, A, B, C;
    explicit MarkerLengths(double scale)
    {
        const double s = ClampMarkerScale(scale);
        G = float(2.0 * s);
        A = float(5.0 * s);
        B = float(7.0 * s);
        C = A / 2.0f;
    }
};

FPoint Plus(const FPoint& p, float dv, float dh)
{
    return FPoint{p.v + dv, p.h + dh};
}

} // namespace

bool GetLeadingMarker(const FPoint& anchor, LabelMarkerKind kind, double scale, FPoint outCorners[3],
                      FPoint& outTextStart)
{
    const MarkerLengths m(scale);
    const float v = anchor.v;
    const float h = anchor.h;
    FPoint* p = outCorners;
    switch (kind) {
    case 1:
        p[0] = FPoint{v, h + m.G / 2.0f};
        p[1] = Plus(p[0], -m.C, m.B);
        p[2] = Plus(p[1], m.A, 0.0f);
        outTextStart = FPoint{v, p[0].h + m.B + m.G};
        return true;
    case 2:
    case 4: {
        const float sign = kind == 2 ? 1.0f : -1.0f; // kind 4 mirrors kind 2 about the anchor's line
        p[0] = FPoint{v - sign * 0.25f * m.B, h + m.G / 2.0f};
        p[1] = Plus(p[0], sign * (0.5f * m.B - 0.866f * m.C), 0.866f * m.B + 0.5f * m.C);
        p[2] = Plus(p[1], sign * (2.0f * 0.5f * m.C), 2.0f * -0.866f * m.C);
        outTextStart = FPoint{v, h + m.B + m.G};
        return true;
    }
    case 3:
    case 5: {
        const float sign = kind == 3 ? 1.0f : -1.0f;
        p[0] = FPoint{v - sign * m.B / 2.0f, h};
        p[1] = Plus(p[0], sign * 0.8f * m.B, m.C);
        p[2] = Plus(p[1], 0.0f, -m.A);
        outTextStart = FPoint{v, h + m.A + m.G};
        return true;
    }
    case 6:
        outTextStart = anchor;
        return false;
    default:
        // Kind 0, and any kind past 6: no marker, the plain gap.
        outTextStart = FPoint{v, h + m.G};
        return false;
    }
}

bool GetTrailingMarker(const FPoint& textEnd, LabelMarkerKind kind, double scale, FPoint outCorners[3],
                       FPoint& outTip)
{
    if (kind != 6)
        return false;
    const MarkerLengths m(scale);
    outCorners[0] = FPoint{textEnd.v + m.C, textEnd.h + m.G};
    outCorners[1] = Plus(outCorners[0], -m.C, m.B);
    outCorners[2] = Plus(outCorners[1], -m.C, -m.B);
    outTip = FPoint{textEnd.v, textEnd.h + m.B + m.G};
    return true;
}

void DrawLeadingMarker(TLabelTextPort& port, float v, float h, LabelMarkerKind kind, double scale,
                       const TGLColour& colour, FPoint& outTextStart)
{
    FPoint corners[3];
    if (GetLeadingMarker(FPoint{v, h}, kind, scale, corners, outTextStart))
        port.DrawMarkerTriangle(corners, colour, scale);
}

void DrawTrailingMarker(TLabelTextPort& port, float v, float h, LabelMarkerKind kind, double scale,
                        const TGLColour& colour, FPoint& ioPoint)
{
    FPoint corners[3];
    if (GetTrailingMarker(FPoint{v, h}, kind, scale, corners, ioPoint))
        port.DrawMarkerTriangle(corners, colour, scale);
}

void DrawRotatedText(TLabelTextPort& port, FPoint& ioPoint, const LString& text, const TLabelFace& face,
                     double scale, const TGLColour& colour, bool symbolFace, float angle)
{
    const TLabelFace symbol("Symbol", face.size, face.style);
    const TLabelFace& used = symbolFace ? symbol : face;
    port.ApplyFace(used, scale);
    TLabelFontMetrics metrics;
    port.GetFontMetrics(metrics);
    const float width = std::trunc(port.TextWidth(text));
    // The baseline lies a third of the ascent below the point, across the turned text.
    const float drop = metrics.ascent / 3.0f;
    const float sine = std::isfinite(angle) ? std::sin(angle) : 0.0f;
    const float cosine = std::isfinite(angle) ? std::cos(angle) : 1.0f;
    const FPoint baseline{ioPoint.v + drop * cosine, ioPoint.h - drop * sine};
    port.DrawText(baseline, text, used, colour, std::isfinite(angle) ? angle : 0.0f);
    ioPoint = FPoint{float(double(ioPoint.v) + width * double(sine)), float(double(ioPoint.h) + width * double(cosine))};
}

void DrawLabelBesideObject(TLabelTextPort& port, const FPoint& anchor, const LString& text, LabelMarkerKind kind,
                           const TLabelFace& face, const TGLColour& colour, double scale, float angle)
{
    if (text.Length() == 0)
        return;
    FPoint pen;
    DrawLeadingMarker(port, anchor.v, anchor.h, kind, scale, colour, pen);
    DrawRotatedText(port, pen, text, face, scale, colour, false, angle);
    DrawTrailingMarker(port, pen.v, pen.h, kind, scale, colour, pen);
}

void DrawLabelWithSymbolInitial(TLabelTextPort& port, const FPoint& anchor, const LString& text,
                                LabelMarkerKind kind, const TLabelFace& face, const TGLColour& colour,
                                double scale, float angle)
{
    if (text.Length() == 0)
        return;
    FPoint pen;
    DrawLeadingMarker(port, anchor.v, anchor.h, kind, scale, colour, pen);
    DrawRotatedText(port, pen, LStr255(text.Chars(), 1), face, scale, colour, true, angle);
    if (text.Length() > 1)
        DrawRotatedText(port, pen, LStr255(text.Chars() + 1, uint8_t(text.Length() - 1)), face, scale, colour,
                        false, angle);
    DrawTrailingMarker(port, pen.v, pen.h, kind, scale, colour, pen);
}
