#include "bodies/orbits/TOrbitDrawer.h"

#include "bodies/draw/BodyDisplay.h"
#include "bodies/draw/BodyScene.h"
#include "bodies/dynamic/TDynamicPlanet.h"
#include "bodies/orbits/TOrbitPoint.h"
#include "foundation/text/Clamps.h"
#include "framework/draw/MarkedLabels.h"
#include "math/AngleMath.h"
#include "math/TPolar.h"
#include "render/colour/TClippedPen.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/projection/SaturatingCast.h"
#include "render/projection/TProjector.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kPi = 3.141592653589793;
constexpr int32_t kDateFrame = 5;
// Every walk along the ring gives up after this many steps.
constexpr int32_t kWalkGuard = 2002;

// Whether x lies on the arc from a forward to b (both ends included).
bool IsAnomalyInArc(double a, double x, double b)
{
    const double end = b < a ? b + kTwoPi : b;
    return (a <= x && x <= end) || (a <= x + kTwoPi && x + kTwoPi <= end);
}

} // namespace

TOrbitDrawer::TOrbitDrawer(TDynamicPlanet& body, bool marksOn, int32_t markSize, bool inverted,
                           double level)
    : mMarksOn(marksOn), mMarkSize(markSize), mBody(&body)
{
    // 2. The conic.
    const TOrbitalElementsRecord& record = body.GetOrbitRecord();
    mEccentricity = record.e;
    mOpen = mEccentricity > kOpenOrbitLimit;
    mSize = record.a;
    mMinorAxis = mOpen ? 0.0 : mSize * std::sqrt((1.0 + mEccentricity) * (1.0 - mEccentricity));

    // 3. The centre body and the frame.
    TDynamicPlanet* centre = body.GetParentBody();
    mScene = body.GetDrawScene();
    if (centre == nullptr || mScene == nullptr) {
        mFailed = true;
        return;
    }
    mCentralDistance = centre->GetObserverDistance();
    mCentralPosition = centre->GetObserverVector();
    mOrbitMatrix = body.GetOrbitMatrixField();

    // 4.-5. The projection and the window.
    mProjector = &mScene->GetProjector();
    mScale = mProjector->GetScale();
    mOuterRadius = mProjector->GetDrawableRadius();
    FRect frame;
    mScene->GetLocalFrameF(frame);
    mViewCentre = FPoint{(frame.top + frame.bottom) / 2.0f, (frame.left + frame.right) / 2.0f};
    mViewRadius = (std::fabs(double(frame.top) - frame.bottom) +
                   std::fabs(double(frame.left) - frame.right)) / 2.0;
    if (mOuterRadius < mViewRadius)
        mViewRadius = mOuterRadius;
    mClipRect = FRect{frame.top - 50.0f, frame.left - 50.0f, frame.bottom + 50.0f,
                      frame.right + 50.0f};

    // 6. How far the observer sees over the centre body.
    mCentralHorizonDistance = centre->GetHorizonDistance(centre->GetObserverHeight());

    TBodyDisplay* display = body.GetDisplay();
    SPlanetHandlerSettings defaults;
    const SPlanetHandlerSettings& settings =
        display != nullptr ? display->GetHandlerSettings() : defaults;
    mPenWidth = settings.orbitPenWidth;
    mPenHeight = settings.orbitPenHeight;

    // 7.-8. The four start points.
    double start[4] = {0.0, kPi / 2.0, kPi, 4.71238898038469};
    if (mOpen) {
        const double a = AnomalyOfPoint(TCartesian(0.0, -kOpenOrbitReach, 0.0));
        start[0] = a;
        start[1] = -0.3141592653589793;
        start[2] = 0.3141592653589793;
        start[3] = -a;
    }
    TOrbitPoint* previous = nullptr;
    for (double anomaly : start) {
        auto* point = new TOrbitPoint(*this, anomaly, 0);
        if (previous == nullptr)
            mFirst = point;
        else
            previous->next = point;
        previous = point;
    }
    mLast = previous;
    mLast->next = mFirst;

    // 9.-12. The view line, the split points, the marks, the refinement.
    AddViewLinePoints();
    double nearStart = 0.0;
    double farStart = 0.0;
    FindSplitAnomalies(nearStart, farStart);
    TOrbitPoint* split = new TOrbitPoint(*this, nearStart, kNearArcStart);
    InsertPoint(split);
    split = new TOrbitPoint(*this, farStart, kFarArcStart);
    InsertPoint(split);
    AddMarks(settings);
    Refine();

    // 13. The colour.
    RGBColor rgb;
    body.GetOrbitColour(rgb, inverted ? 1 : 0);
    if (!inverted) {
        const int32_t g = std::clamp(settings.orbitLightness, 0, 65536);
        const int32_t k = 65535 - 2 * g;
        if (k > 0)
            DarkenColor(rgb, uint16_t(k));
    }
    TGLColour colour(rgb);
    colour.alpha = float(level);
    SetPointColours(colour, inverted);
}

TOrbitDrawer::~TOrbitDrawer()
{
    TOrbitPoint* point = mFirst;
    while (point != nullptr) {
        TOrbitPoint* next = point->next;
        delete point;
        point = next == mFirst ? nullptr : next;
    }
    mFirst = nullptr;
}

// ---- The ring ----

void TOrbitDrawer::InsertPoint(TOrbitPoint*& ioPoint)
{
    if (ioPoint == nullptr)
        return;
    if (mFirst == nullptr) {
        mFirst = mLast = ioPoint;
        ioPoint->next = ioPoint;
        return;
    }
    const double x = std::isnan(ioPoint->anomaly) ? 0.0 : ioPoint->anomaly;
    TOrbitPoint* prev = mFirst;
    TOrbitPoint* cur = mFirst->next;
    for (int32_t tests = 0; !IsAnomalyInArc(prev->anomaly, x, cur->anomaly); ++tests) {
        if (tests >= kWalkGuard)
            break;
        prev = cur;
        cur = cur->next;
    }
    if (mOpen && prev == mLast) {
        delete ioPoint; // in the gap that is not drawn
        ioPoint = nullptr;
        return;
    }
    prev->next = ioPoint;
    ioPoint->next = cur;
}

bool TOrbitDrawer::IsGap(const TOrbitPoint* p, const TOrbitPoint* q) const
{
    return mOpen && ((p == mLast && q == mFirst) || (p == mFirst && q == mLast));
}

int32_t TOrbitDrawer::CountPoints() const
{
    if (mFirst == nullptr)
        return 0;
    int32_t count = 1;
    for (const TOrbitPoint* p = mFirst->next; p != mFirst && count < kWalkGuard; p = p->next)
        ++count;
    return count;
}

double TOrbitDrawer::AnomalyOfPoint(const TCartesian& v) const
{
    if (!mOpen)
        return Atan2Positive(v.y / mMinorAxis, v.x / mSize + mEccentricity);
    const double length = v.Length();
    double k = (mSize * (1.0 + mEccentricity) / length - 1.0) / mEccentricity;
    if (!std::isnan(k))
        k = std::clamp(k, -1.0, 1.0);
    double nu = std::acos(k);
    if (v.y < 0.0)
        nu = -nu;
    return NormalizeAngle(nu);
}

bool TOrbitDrawer::IntersectLine(const TCartesian& p, const TCartesian& d, double& outT1,
                                 double& outT2) const
{
    const double s = mSize;
    const double e = mEccentricity;
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    if (!mOpen) {
        const double b2 = mMinorAxis * mMinorAxis;
        const double s2 = s * s;
        a = d.x * d.x / s2 + d.y * d.y / b2;
        b = 2.0 * (d.x * (p.x + s * e) / s2 + d.y * p.y / b2);
        c = (p.x + s * e) * (p.x + s * e) / s2 + p.y * p.y / b2 - 1.0;
    } else if (p.x == 0.0 && p.y == 0.0) {
        const TCartesian inPlane(d.x, d.y, 0.0);
        const double lambda = TPolar(inPlane).longitude;
        const double r = s * (1.0 + e) / (1.0 + e * std::cos(lambda));
        outT1 = r / inPlane.Length();
        outT2 = -outT1;
        return std::isfinite(outT1);
    } else {
        const double ep = std::max(e, 1.000000001);
        const double alpha = s / (1.0 - ep);
        const double semiLatus = alpha * (1.0 - ep * ep);
        const double k = ep * ep - 1.0;
        a = k * d.x * d.x - d.y * d.y;
        b = 2.0 * (d.x * (k * p.x - semiLatus * ep) - d.y * p.y);
        c = k * p.x * p.x - 2.0 * semiLatus * ep * p.x - p.y * p.y + semiLatus * semiLatus;
    }
    const double sigma = b > 0.0 ? 1.0 : -1.0;
    double delta = b * b - 4.0 * a * c;
    if (delta < 0.0)
        delta = 0.0; // a line that misses touches
    const double q = -(b + sigma * std::sqrt(delta)) / 2.0;
    outT1 = q / a;
    outT2 = c / q;
    return std::isfinite(outT1) && std::isfinite(outT2);
}

void TOrbitDrawer::AddViewLinePoints()
{
    TCartesian o;
    o.SetInverseRotated(mOrbitMatrix, mCentralPosition);
    const TCartesian p(-o.x, -o.y, 0.0);
    TCartesian axis(0.0, 0.0, 1.0);
    mProjector->ViewToFrame(kDateFrame, axis);
    TCartesian d;
    d.SetInverseRotated(mOrbitMatrix, axis);
    double t[2];
    // A degenerate line (along the orbit's pole, parallel to an asymptote) gives no points.
    if (!IntersectLine(p, d, t[0], t[1]))
        return;
    for (double k : t) {
        TOrbitPoint* point =
            new TOrbitPoint(*this, AnomalyOfPoint(TCartesian(p.x + k * d.x, p.y + k * d.y, 0.0)), 0);
        InsertPoint(point);
    }
}

void TOrbitDrawer::FindSplitAnomalies(double& outNearStart, double& outFarStart) const
{
    TCartesian o;
    o.SetInverseRotated(mOrbitMatrix, mCentralPosition);
    const TCartesian u(o.y, -o.x, 0.0);
    const TCartesian origin(0.0, 0.0, 0.0);
    const double ratio = mCentralHorizonDistance / mCentralDistance;
    double t1 = 0.0;
    double t2 = 0.0;
    if (ratio < 0.9) {
        TCartesian unit = o;
        unit.Normalize();
        const double phi = std::min(std::acos(ratio) + std::fabs(unit.z), 1.5707963267938965);
        const double c = std::cos(phi);
        const double s = std::sin(phi);
        TCartesian g1(c * u.x + s * u.y, c * u.y - s * u.x, 0.0);
        TCartesian g2(s * u.y - c * u.x, -s * u.x - c * u.y, 0.0);
        IntersectLine(origin, g1, t1, t2);
        g1.Scale(std::max(t1, t2));
        IntersectLine(origin, g2, t1, t2);
        g2.Scale(std::max(t1, t2));
        outFarStart = AnomalyOfPoint(g1);
        outNearStart = AnomalyOfPoint(g2);
        return;
    }
    IntersectLine(origin, u, t1, t2);
    TCartesian far = u;
    far.Scale(std::max(t1, t2));
    TCartesian near = u;
    near.Scale(std::min(t1, t2));
    outFarStart = AnomalyOfPoint(far);
    outNearStart = AnomalyOfPoint(near);
}

double TOrbitDrawer::TrueToEccentricAnomaly(double trueAnomaly) const
{
    const double e = mEccentricity;
    return NormalizeAngle(2.0 * std::atan(std::sqrt((1.0 - e) / (1.0 + e)) *
                                          std::tan(trueAnomaly / 2.0)));
}

void TOrbitDrawer::AddMarks(const SPlanetHandlerSettings& settings)
{
    const TOrbitalElementsRecord& record = mBody->GetOrbitRecord();
    const double omega = record.varpi - record.node;
    if (settings.ascendingNodeMarks) {
        const double nu = NormalizeAngle(-omega);
        TOrbitPoint* mark =
            new TAscendingNodeOrbitPoint(*this, mOpen ? nu : TrueToEccentricAnomaly(nu));
        InsertPoint(mark);
    }
    if (settings.descendingNodeMarks) {
        const double nu = NormalizeAngle(kPi - omega);
        TOrbitPoint* mark =
            new TDescendingNodeOrbitPoint(*this, mOpen ? nu : TrueToEccentricAnomaly(nu));
        InsertPoint(mark);
    }
    if (settings.pericentreMarks) {
        TOrbitPoint* mark = new TPericentreOrbitPoint(*this);
        InsertPoint(mark);
    }
}

void TOrbitDrawer::SetPointColours(const TGLColour& colour, bool inverted)
{
    if (mFirst == nullptr)
        return;
    double least = 1e300;
    double greatest = -1e300;
    int32_t steps = 0;
    const TOrbitPoint* p = mFirst;
    do {
        least = std::min(least, p->distance);
        greatest = std::max(greatest, p->distance);
        p = p->next;
    } while (p != mFirst && ++steps < kWalkGuard);
    const double span = std::max(greatest - least, 0.33 * (mSize + mMinorAxis));
    steps = 0;
    TOrbitPoint* q = mFirst;
    do {
        q->colour = colour;
        if (!inverted) {
            double factor = 1.0 - (q->distance - least) / span;
            ClampDouble(&factor, 0.1, 1.0);
            q->colour.ScaleRGB(float(factor));
        }
        q = q->next;
    } while (q != mFirst && ++steps < kWalkGuard);
}

bool TOrbitDrawer::ProjectAnomaly(double anomaly, FPoint& outPoint) const
{
    if (mProjector == nullptr)
        return false;
    const TOrbitPoint point(*this, anomaly, 0);
    outPoint = point.windowPoint;
    return point.visibleSide;
}

// ---- Drawing ----

void TOrbitDrawer::Draw(int32_t pass)
{
    if (mFailed || mFirst == nullptr || (pass != 1 && pass != 2))
        return;
    const int32_t startFlag = pass == 1 ? kFarArcStart : kNearArcStart;
    const int32_t stopFlag = pass == 1 ? kNearArcStart : kFarArcStart;

    TOrbitPoint* start = mFirst;
    TOrbitPoint* p = mFirst;
    for (int32_t n = 0; n <= kWalkGuard; ++n, p = p->next) {
        if ((p->arcFlags & startFlag) != 0) {
            start = p;
            break;
        }
        if (p->next == mFirst)
            break;
    }
    // The marks take the current colour: the start point's until a segment sets another.
    mCurrentColour = start->colour;
    if (TOpenGLDrawer* gl = mScene->FindOpenGLDrawer()) {
        if (gl->IsDrawing())
            mCurrentColour.Apply();
    } else {
        mCurrentColour.SetAsForeColour();
    }

    p = start;
    for (int32_t n = 0; n < kWalkGuard && (p->arcFlags & stopFlag) == 0; ++n) {
        p->DrawMark(*this);
        DrawSegment(*p, *p->next);
        p = p->next;
        if (p == start)
            break;
    }
}

void TOrbitDrawer::DrawSegment(const TOrbitPoint& p, const TOrbitPoint& q)
{
    if (IsGap(&p, &q) || (!p.shown && !q.shown))
        return;
    if (TOpenGLDrawer* gl = mScene->FindOpenGLDrawer()) {
        if (!gl->IsDrawing())
            return;
        gl->SetDrawMode(8);
        gl->DisableTexturing();
        gl->SetLineWidth((mPenWidth + mPenHeight) / 2.0f);
        glBegin(GL_LINES);
        p.colour.Apply();
        glVertex2f(p.windowPoint.h, p.windowPoint.v);
        q.colour.Apply();
        glVertex2f(q.windowPoint.h, q.windowPoint.v);
        glEnd();
        return;
    }
    if (!(mCurrentColour == p.colour)) {
        mCurrentColour = p.colour;
        mCurrentColour.SetAsForeColour();
    }
    gClippedPen.MoveTo(p.windowPoint);
    gClippedPen.LineTo(q.windowPoint);
}
