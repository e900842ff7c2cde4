// Coordinate grids of the chunk grids: arcs split into pieces with one label per line where it
// meets the frame, and the straight grid with intersection labels.
#include "render/chunker/TChunkerBase.h"

#include "foundation/strings/LString.h"
#include "framework/draw/TDrawingPort.h"
#include "math/AngleMath.h"
#include "math/TMatrix.h"
#include "render/chunker/TGridScene.h"
#include "render/colour/TClippedPen.h"
#include "render/colour/TGLColour.h"
#include "render/gl/OpenGLRendererSlot.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/gl/TOpenGLDrawerHost.h"
#include "render/labels/TAngledStringPatch.h"
#include "render/labels/TRealEstateRegistry.h"
#include "render/projection/SaturatingCast.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int16_t kGuideWords = 10014;
constexpr int16_t kHourSuffix = 1;
constexpr int16_t kDegreeSuffix = 2;
// A parallel this close to a pole is a point.
constexpr double kPoleLatitude = 1.5707963267938965;

bool IsFinite(const FPoint& p)
{
    return std::isfinite(p.v) && std::isfinite(p.h);
}

int32_t WindowTrunc(double value)
{
    return SaturatingTrunc(value, -kWindowLongLimit, kWindowLongLimit, -kWindowLongLimit);
}

void SetUpColour(TGLColour& ioColour, double alpha, TGridLabelRenderer* renderer)
{
    ioColour.ScaleRGB(float(alpha));
    ioColour.alpha = float(alpha);
    if (renderer != nullptr)
        renderer->opacity = alpha;
}

TPolar GridPolar(const TChunkerBase& grid, int32_t row, int32_t column)
{
    const int32_t point[2] = {row, column};
    TPolar polar;
    grid.GridPointToPolar(point, polar);
    return polar;
}

// The first multiple of step at or after value.
int32_t FirstMultipleFrom(int32_t value, int32_t step)
{
    const int32_t down = value >= 0 ? value / step : -((-value + step - 1) / step);
    const int32_t multiple = down * step;
    return multiple < value ? multiple + step : multiple;
}

enum class Edge { kRight, kTop, kLeft, kBottom };

} // namespace

int32_t TChunkerBase::CountParallelPieces(double distance, double deltaLongitude,
                                          bool bothProjected)
{
    if (!bothProjected)
        return 3;
    int32_t n = SaturatingTrunc(distance / 38.0 + 1.0, 1, kMaximumGridPieces, 3);
    if (deltaLongitude > 0.13962634015954636)
        ++n;
    if (deltaLongitude > 0.26005405854715513)
        ++n;
    return std::min(n, kMaximumGridPieces);
}

int32_t TChunkerBase::CountMeridianPieces(double distance, bool bothProjected)
{
    if (!bothProjected)
        return 3;
    return SaturatingTrunc(distance / 43.0 + 1.0, 1, kMaximumGridPieces, 3);
}

void TChunkerBase::DrawGrid(TGridScene& scene, TGridLabelRenderer* renderer,
                            bool directLongitudes, int32_t meridianStyle, int32_t parallelStyle,
                            int32_t zeroMeridianStyle, int32_t equatorStyle, bool skipEquator,
                            bool skipZeroMeridian, TGLColour& ioColour, double alpha)
{
    SetUpColour(ioColour, alpha, renderer);
    const TRect32 range = mVisibleRange;
    for (int32_t column = range.left; column < range.right; ++column) {
        mLineLabelled = false;
        const int32_t c = GridColumn(column);
        // Longitude 0 or pi: the zero meridian and its opposite half.
        const bool zero = c == 0 || 2 * c == mColumnCount;
        if (zero && skipZeroMeridian)
            continue;
        for (int32_t row = range.top; row < range.bottom; ++row) {
            if (!IsChunkMarked(column, row))
                continue;
            DrawMeridianSegment(scene, renderer, zero ? zeroMeridianStyle : meridianStyle,
                                directLongitudes, GridPolar(*this, row, c),
                                GridPolar(*this, row + 1, c), ioColour);
        }
    }
    for (int32_t row = range.top; row < range.bottom; ++row) {
        mLineLabelled = false;
        const bool equator = 2 * row == mRowCount;
        if (equator && skipEquator)
            continue;
        for (int32_t column = range.left; column < range.right; ++column) {
            if (!IsChunkMarked(column, row))
                continue;
            const int32_t c = GridColumn(column);
            DrawParallelSegment(scene, renderer, equator ? equatorStyle : parallelStyle,
                                GridPolar(*this, row, c), GridPolar(*this, row, c + 1), ioColour);
        }
    }
    if (IsSouthCapVisible()) {
        // The polar row counts as marked only at column 0: complete its parallel.
        for (int32_t c = 1; c < mColumnCount; ++c)
            DrawParallelSegment(scene, renderer, parallelStyle,
                                GridPolar(*this, mRowCount - 1, c),
                                GridPolar(*this, mRowCount - 1, c + 1), ioColour);
    }
}

void TChunkerBase::DrawZeroMeridian(TGridScene& scene, TGridLabelRenderer* renderer,
                                    int32_t style, TGLColour colour, double alpha)
{
    DrawMeridianCircle(scene, renderer, style, colour, alpha, 0.0, true);
}

void TChunkerBase::DrawEquator(TGridScene& scene, TGridLabelRenderer* renderer, int32_t style,
                               TGLColour colour, double alpha)
{
    DrawParallelCircle(scene, renderer, style, colour, alpha, 0.0);
}

void TChunkerBase::DrawMeridianCircle(TGridScene& scene, TGridLabelRenderer* renderer,
                                      int32_t style, TGLColour& ioColour, double alpha,
                                      double longitude, bool bothHalves)
{
    if (!std::isfinite(longitude))
        return;
    SetUpColour(ioColour, alpha, renderer);
    // The two halves carry one label at most.
    mLineLabelled = false;
    const TRect32 range = mVisibleRange;
    for (int half = 0; half < (bothHalves ? 2 : 1); ++half) {
        const double lambda = half == 0 ? longitude : longitude - nc::kPi;
        int32_t cell[2];
        AngleToChunk(lambda, 0.0, cell);
        const int32_t c = GridColumn(cell[1]);
        for (int32_t row = range.top; row < range.bottom; ++row) {
            const bool drawn = row == 0 || row == mRowCount - 1 || IsChunkMarked(c, row) ||
                               IsChunkMarked(c + mColumnCount, row) ||
                               IsChunkMarked(c + 2 * mColumnCount, row);
            if (!drawn)
                continue;
            TPolar a = GridPolar(*this, row, c);
            TPolar b = GridPolar(*this, row + 1, c);
            a.longitude = lambda;
            b.longitude = lambda;
            DrawMeridianSegment(scene, renderer, style, false, a, b, ioColour);
        }
    }
}

void TChunkerBase::DrawParallelCircle(TGridScene& scene, TGridLabelRenderer* renderer,
                                      int32_t style, TGLColour& ioColour, double alpha,
                                      double latitude)
{
    if (!std::isfinite(latitude))
        return;
    SetUpColour(ioColour, alpha, renderer);
    mLineLabelled = false;
    int32_t cell[2];
    AngleToChunk(0.0, latitude, cell);
    const int32_t row = cell[0];
    const TRect32 range = mVisibleRange;
    if (row < range.top || row >= range.bottom)
        return;
    for (int32_t column = range.left; column < range.right; ++column) {
        if (!IsChunkMarked(column, row))
            continue;
        const int32_t c = GridColumn(column);
        TPolar a = GridPolar(*this, row, c);
        TPolar b = GridPolar(*this, row, c + 1);
        a.latitude = latitude;
        b.latitude = latitude;
        DrawParallelSegment(scene, renderer, style, a, b, ioColour);
    }
}

void TChunkerBase::DrawParallelSegment(TGridScene& scene, TGridLabelRenderer* renderer,
                                       int32_t style, const TPolar& a, const TPolar& b,
                                       const TGLColour& colour)
{
    if (!(std::fabs(a.latitude) < kPoleLatitude))
        return;
    const double deltaLongitude = NormalizeAngle(b.longitude - a.longitude);
    const TCartesian va(TPolar(a.longitude, a.latitude, 1.0));
    const TCartesian vb(TPolar(b.longitude, a.latitude, 1.0));
    FPoint pa, pb;
    const bool okA = DirectionToWindow(va, pa);
    const bool okB = DirectionToWindow(vb, pb);
    const double distance = std::hypot(double(pb.v) - pa.v, double(pb.h) - pa.h);
    const int32_t n = CountParallelPieces(distance, deltaLongitude, okA && okB);
    const double value = a.latitude;
    if (n <= 1) {
        if (okA || okB)
            DrawGridPiece(scene, renderer, pa, okA, pb, okB, value, style, colour);
        return;
    }
    const TMatrix step(-deltaLongitude / n, 0);
    TCartesian v = va;
    FPoint previous = pa;
    bool previousOk = okA;
    for (int32_t i = 1; i < n; ++i) {
        TCartesian next;
        RotateVector(next, step, v);
        v = next;
        FPoint point;
        const bool ok = DirectionToWindow(v, point);
        if (previousOk || ok)
            DrawGridPiece(scene, renderer, previous, previousOk, point, ok, value, style, colour);
        previous = point;
        previousOk = ok;
    }
    if (previousOk || okB)
        DrawGridPiece(scene, renderer, previous, previousOk, pb, okB, value, style, colour);
}

void TChunkerBase::DrawMeridianSegment(TGridScene& scene, TGridLabelRenderer* renderer,
                                       int32_t style, bool directLongitudes, const TPolar& a,
                                       const TPolar& b, const TGLColour& colour)
{
    const TCartesian va(TPolar(a.longitude, a.latitude, 1.0));
    const TCartesian vb(TPolar(b.longitude, b.latitude, 1.0));
    TCartesian axis;
    axis.SetCross(va, vb);
    const double sine = axis.Length();
    // Coincident (or opposite) ends give no arc.
    if (!(sine >= 1e-12))
        return;
    const double theta = std::atan2(sine, va.Dot(vb));
    FPoint pa, pb;
    const bool okA = DirectionToWindow(va, pa);
    const bool okB = DirectionToWindow(vb, pb);
    const double distance = std::hypot(double(pb.v) - pa.v, double(pb.h) - pa.h);
    const int32_t n = CountMeridianPieces(distance, okA && okB);
    const double longitude = NormalizeAngle(a.longitude);
    const double value = directLongitudes ? longitude : nc::kTwoPi - longitude;
    if (n <= 1) {
        if (okA || okB)
            DrawGridPiece(scene, renderer, pa, okA, pb, okB, value, style, colour);
        return;
    }
    const TMatrix step(va, vb, theta / n);
    TCartesian v = va;
    FPoint previous = pa;
    bool previousOk = okA;
    for (int32_t i = 1; i < n; ++i) {
        TCartesian next;
        RotateVector(next, step, v);
        v = next;
        FPoint point;
        const bool ok = DirectionToWindow(v, point);
        if (previousOk || ok)
            DrawGridPiece(scene, renderer, previous, previousOk, point, ok, value, style, colour);
        previous = point;
        previousOk = ok;
    }
    if (previousOk || okB)
        DrawGridPiece(scene, renderer, previous, previousOk, pb, okB, value, style, colour);
}

void TChunkerBase::DrawGridPiece(TGridScene& scene, TGridLabelRenderer* renderer,
                                 const FPoint& point1, bool projected1, const FPoint& point2,
                                 bool projected2, double value, int32_t style,
                                 const TGLColour& colour)
{
    if (!IsFinite(point1) || !IsFinite(point2))
        return;
    TOpenGLDrawer* drawer = GetOpenGLRenderer();
    if (drawer != nullptr && drawer->IsDrawing()) {
        colour.Apply();
        drawer->SetDrawMode(1);
        drawer->DisableTexturing();
        glBegin(GL_LINES);
        glVertex2f(point1.h, point1.v);
        glVertex2f(point2.h, point2.v);
        glEnd();
    } else if (TDrawingPort* port = GetDrawingPort()) {
        // The port's pen in the colour without its alpha.
        colour.SetAsForeColour();
        TPenState pen;
        port->GetPenState(pen);
        const TGLColour opaque(colour.red, colour.green, colour.blue, 1.0f);
        port->DrawLine(point1, point2, opaque, float(pen.height + pen.width) / 2.0f, 0);
    }
    if (style == 0 || mLineLabelled)
        return;
    FPoint labelPoint;
    if (projected1 && projected2) {
        TRect32 frame32;
        scene.GetFrameRect32(frame32);
        FRect frame;
        frame.SetFromRect32(frame32);
        FPoint second;
        if (frame.ClipLine(point1.v, point1.h, point2.v, point2.h, labelPoint, second, false) == 0)
            return;
    } else if (projected1) {
        labelPoint = point1;
    } else if (projected2) {
        labelPoint = point2;
    } else {
        return;
    }
    PlaceGridLabel(scene, renderer, point1, point2, labelPoint, value, style);
}

void TChunkerBase::PlaceGridLabel(TGridScene& scene, TGridLabelRenderer* renderer,
                                  const FPoint& point1, const FPoint& point2,
                                  const FPoint& labelPoint, double value, int32_t style)
{
    TRealEstateRegistry* registry = scene.GetLabelRegistry();
    if (registry == nullptr || renderer == nullptr || !scene.IsCollectingNames())
        return;
    if (!IsFinite(labelPoint))
        return;
    TRect32 frame;
    scene.GetFrameRect32(frame);
    const auto distance = [](double a, double b) {
        return SaturatingTrunc(std::fabs(a - b), 0, 2147483647, 2147483647);
    };
    const int32_t dL = distance(labelPoint.h, frame.left);
    const int32_t dR = distance(labelPoint.h, frame.right);
    const int32_t dT = distance(labelPoint.v, frame.top);
    const int32_t dB = distance(labelPoint.v, frame.bottom);
    const int32_t m = std::min({dL, dR, dT, dB});
    const Edge edge = dR == m ? Edge::kRight : dT == m ? Edge::kTop : dL == m ? Edge::kLeft
                                                                              : Edge::kBottom;
    if ((style == 1 || style == 4) && (edge == Edge::kRight || edge == Edge::kBottom))
        return;
    if ((style == 2 || style == 3) && (edge == Edge::kLeft || edge == Edge::kTop))
        return;
    if (style >= 5 && edge == Edge::kBottom)
        return;

    LStr255 text;
    FormatCoordinateByStyle(style, value, text, true);
    TLabelFontMetrics metrics;
    const int32_t width = renderer->MeasureText(text, metrics);
    // A renderer not started for the scene measures nothing: no label then.
    if (width <= 0 || text.Length() == 0)
        return;
    const double ascent = metrics.ascent;
    const double w = width;

    FRect area;
    FPoint origin;
    double angle = 0.0;
    if (GetOpenGLDrawerHost().IsAngledGridLabelsOn()) {
        FPoint a = point1, b = point2;
        if (a.h > b.h || (a.h == b.h && a.v > b.v))
            std::swap(a, b);
        const double dv = double(b.v) - a.v;
        double dh = double(b.h) - a.h;
        if (dh == 0.0)
            dh = 0.001;
        angle = std::atan2(dv, dh);
        const double length = std::hypot(dv, dh);
        const double uv = dv / length, uh = dh / length;
        double nv = dh / length, nh = -dv / length;
        if ((dv >= 0.0 && (edge == Edge::kLeft || edge == Edge::kBottom)) ||
            (dv < 0.0 && (edge == Edge::kRight || edge == Edge::kBottom))) {
            nv = -nv;
            nh = -nh;
        }
        double qv = labelPoint.v + ascent * nv, qh = labelPoint.h + ascent * nh;
        double rv = qv + w * uv, rh = qh + w * uh;
        if ((dv >= 0.0 && (edge == Edge::kRight || edge == Edge::kBottom)) ||
            (dv < 0.0 && (edge == Edge::kRight || edge == Edge::kTop))) {
            rv = qv;
            rh = qh;
            qv -= w * uv;
            qh -= w * uh;
        }
        const int32_t grow = SaturatingTrunc(ascent * 0.5, 0, 32767, 0);
        area = FRect(float(WindowTrunc(std::min(qv, rv)) - grow),
                     float(WindowTrunc(std::min(qh, rh)) - grow),
                     float(WindowTrunc(std::max(qv, rv)) + grow),
                     float(WindowTrunc(std::max(qh, rh)) + grow));
        origin = {float(qv), float(qh)};
    } else {
        double v = labelPoint.v, h = labelPoint.h;
        const int32_t half = width / 2;
        switch (edge) {
        case Edge::kLeft:
            v += ascent * 0.5;
            h += 2.0;
            break;
        case Edge::kRight:
            v += ascent * 0.5;
            h -= w + 2.0;
            break;
        case Edge::kTop:
            v += ascent + 2.0;
            h -= half;
            break;
        case Edge::kBottom:
            v -= ascent + 2.0;
            h -= half;
            break;
        }
        area = FRect(float(WindowTrunc(v - ascent)), float(WindowTrunc(h)),
                     float(WindowTrunc(v + metrics.descent)), float(WindowTrunc(h + w)));
        origin = {float(v), float(h)};
    }
    TRealEstatePatch* patch = new TAngledStringPatch(area, text, renderer, origin, angle, width,
                                                     metrics, renderer->opacity);
    TRotatedRect collider(area);
    if (registry->TryReserve(patch, collider))
        mLineLabelled = true;
    else
        delete patch;
}

int32_t TChunkerBase::GetHourLabelNumber(int32_t column, bool signedHours) const
{
    const int32_t d = GridColumn(column) - mColumnCount / 2;
    const double hoursPerColumn = 24.0 / mColumnCount;
    const double x = d * hoursPerColumn + (d >= 0 ? 0.00001 : -0.00001);
    const int32_t h = SaturatingTrunc(x, -48, 48, 0);
    if (signedHours)
        return h >= 24 ? h - 24 : h;
    const int32_t t = h == 0 ? 24 : h;
    int32_t u = 24 - t;
    if (u >= 24)
        u -= 24;
    return 24 - u;
}

int32_t TChunkerBase::GetDegreeLabelNumber(int32_t row) const
{
    return SaturatingTrunc(90.0 - row * (180.0 / mRowCount), -90, 90, 0);
}

void TChunkerBase::DrawLabelledGrid(TGridScene& scene, const RGBColor& lineColour,
                                    const RGBColor& highlightColour, uint8_t style,
                                    bool signedHours, bool labels, bool allLines,
                                    bool zeroMeridian, bool equator)
{
    const double textScale = scene.GetTextScale();
    const int32_t lineSpacing = SaturatingTrunc(textScale * 11.0, 0, 32767, 11);
    const float width = scene.IsDrawingAtOtherScale() ? float(scene.GetLineScale()) : 1.0f;
    const TGLColour a(lineColour);
    const TGLColour b(highlightColour);
    if (TOpenGLDrawer* drawer = GetOpenGLRenderer(); drawer != nullptr && drawer->IsDrawing())
        drawer->SetDrawMode(1);
    LStr255 hourSuffix, degreeSuffix;
    if (labels) {
        hourSuffix.AssignResource(kGuideWords, kHourSuffix);
        degreeSuffix.AssignResource(kGuideWords, kDegreeSuffix);
        scene.UseIntersectionLabelFont(textScale);
    }
    UseProjector(scene.GetProjector());
    int32_t m = 0, p = 0, pm = 0, npm = 0, f = 0;
    GetGridLineSteps(style, m, p, pm, npm, f);
    if (m <= 0 || p <= 0 || pm <= 0 || npm <= 0)
        return;
    const int32_t C = mColumnCount;
    const int32_t R = mRowCount;
    const TRect32 range = mVisibleRange;

    // A segment is drawn only when both its ends projected; an end that did not project, an
    // unmarked chunk or a thinned row ends the run, and the next segment starts afresh.
    if (allLines || zeroMeridian) {
        for (int32_t column = FirstMultipleFrom(range.left, m); column < range.right;
             column += m) {
            const int32_t c = GridColumn(column);
            int32_t previousColumn = -1;
            if (column - 1 >= range.left)
                previousColumn = column - 1;
            else if (column - 1 + C < range.right)
                previousColumn = column - 1 + C;
            const bool isZero = zeroMeridian && c == C / 2;
            if (!allLines && !isZero)
                continue;
            LStr255 hourText;
            if (labels) {
                hourText = LStr255(int32_t(GetHourLabelNumber(c, signedHours)));
                hourText += hourSuffix;
            }
            bool previousValid = false;
            FPoint previous;
            for (int32_t row = range.top; row < range.bottom; ++row) {
                const bool thinned =
                    ((row < p || row >= R - p) && c % pm != 0) ||
                    ((row < p * f || row >= R - p * f) && c % npm != 0);
                const bool visible = IsChunkMarked(column, row) ||
                                     (previousColumn >= 0 && IsChunkMarked(previousColumn, row));
                if (thinned || !visible) {
                    previousValid = false;
                    continue;
                }
                FPoint p0 = previous;
                bool ok0 = previousValid;
                if (!previousValid)
                    ok0 = GridPointToWindow(c, row, p0);
                FPoint p1;
                const bool ok1 = GridPointToWindow(c, row + 1, p1);
                if (ok0 && ok1) {
                    if (labels && row != 0 && row % p == 0 && row % 4 == 0 && column % 6 == 0) {
                        LStr255 degreeText(int32_t(GetDegreeLabelNumber(row)));
                        degreeText += degreeSuffix;
                        const int32_t h = WindowTrunc(p0.h + 3.0);
                        scene.DrawIntersectionLabel(h, WindowTrunc(p0.v), hourText, lineColour);
                        scene.DrawIntersectionLabel(h, WindowTrunc(double(p0.v) + lineSpacing),
                                                    degreeText, lineColour);
                    }
                    gClippedPen.DrawClippedLine(p0, p1, isZero ? b : a, width, 0);
                }
                previous = p1;
                previousValid = ok1;
            }
        }
    }

    if (allLines || equator) {
        for (int32_t row = FirstMultipleFrom(range.top, p); row < range.bottom; row += p) {
            const bool isEquator = equator && row == R / 2;
            if (!allLines && !isEquator)
                continue;
            bool previousValid = false;
            FPoint previous;
            for (int32_t column = range.left; column < range.right; ++column) {
                const bool visible =
                    IsChunkMarked(column, row) || (row != 0 && IsChunkMarked(column, row - 1));
                if (!visible) {
                    previousValid = false;
                    continue;
                }
                const int32_t c = GridColumn(column);
                FPoint p0 = previous;
                bool ok0 = previousValid;
                if (!previousValid)
                    ok0 = GridPointToWindow(c, row, p0);
                FPoint p1;
                const bool ok1 = GridPointToWindow((c + 1) % C, row, p1);
                if (ok0 && ok1)
                    gClippedPen.DrawClippedLine(p0, p1, isEquator ? b : a, width, 0);
                previous = p1;
                previousValid = ok1;
            }
        }
    }

    if (zeroMeridian) {
        for (const double z : {1.0, -1.0}) {
            const TCartesian pole(0.0, 0.0, z);
            const TCartesian left(-0.006, 0.006, 0.999963999351977 * z);
            const TCartesian right(-0.006, -0.006, 0.999963999351977 * z);
            FPoint pp, pl, pr;
            const bool okP = DirectionToWindow(pole, pp);
            const bool okL = DirectionToWindow(left, pl);
            const bool okR = DirectionToWindow(right, pr);
            if (okP && okL)
                gClippedPen.DrawClippedLine(pp, pl, b, width, 0);
            if (okL && okR)
                gClippedPen.DrawClippedLine(pl, pr, b, width, 0);
            if (okR && okP)
                gClippedPen.DrawClippedLine(pr, pp, b, width, 0);
        }
    }
}
