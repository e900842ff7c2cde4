// The orbit drawer's refinement in the window: long segments that may be visible are halved,
// pairs of short segments are split where they bend, and the tip of a fold (an orbit seen nearly
// edge on) gets a point of its own. Segments far outside the window stay coarse.

#include "bodies/orbits/TOrbitDrawer.h"

#include "bodies/orbits/TOrbitPoint.h"
#include "math/AngleMath.h"
#include "render/projection/SaturatingCast.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int32_t kPointBudget = 250;
constexpr int32_t kIterationGuard = 2000;
constexpr int32_t kLongSegment = 500;
constexpr double kReachMargin = 500.0;
constexpr double kArcFactorEccentricity = 0.1;
constexpr double kBendFactor = 4.0;
constexpr double kTipPair = 5.0;
constexpr double kTinyPair = 2.0;
constexpr double kVertexGuard = 1e-10;

int32_t Truncated(double value)
{
    return SaturatingTrunc(value, -kWindowLongLimit, kWindowLongLimit, -kWindowLongLimit);
}

double AnomalySpan(const TOrbitPoint& p, const TOrbitPoint& q)
{
    double delta = q.anomaly - p.anomaly;
    if (delta < 0.0)
        delta += kTwoPi;
    return delta;
}

bool SameWindowPoint(const TOrbitPoint& p, const TOrbitPoint& q)
{
    return p.windowPoint.v == q.windowPoint.v && p.windowPoint.h == q.windowPoint.h;
}

double WindowDistance(const TOrbitPoint& p, const TOrbitPoint& q)
{
    return ApproxDistance(p.windowPoint.h, p.windowPoint.v, q.windowPoint.h, q.windowPoint.v);
}

} // namespace

void TOrbitDrawer::Refine()
{
    int32_t n = CountPoints();
    TOrbitPoint* cur = mFirst;
    int32_t quiet = 0;
    int32_t iterations = 0;
    while (quiet < n && !mFailed && cur != nullptr) {
        if (iterations++ > kIterationGuard)
            break;
        TOrbitPoint* p0 = cur;
        TOrbitPoint* p1 = nullptr;
        TOrbitPoint* p2 = nullptr;
        TOrbitPoint* p3 = nullptr;
        if (!FindSegmentPair(p0, p1, p2, p3))
            break;
        const int32_t k = RefineSegmentPair(p0, p1, p2, p3);
        if (k > 0) {
            n += k;
            quiet = 0;
        } else {
            ++quiet;
            p1->refinedBefore = p0;
            p1->refinedAfter = p3;
        }
        cur = p2;
        if (n > kPointBudget)
            break;
    }
}

bool TOrbitDrawer::FindSegmentPair(TOrbitPoint*& ioP0, TOrbitPoint*& outP1, TOrbitPoint*& outP2,
                                   TOrbitPoint*& outP3)
{
    TOrbitPoint* start = ioP0;
    TOrbitPoint* p1 = ioP0->next;
    int32_t moves = 0;
    while (p1 != start && SameWindowPoint(*ioP0, *p1) && moves <= kIterationGuard) {
        ioP0 = p1;
        p1 = p1->next;
        ++moves;
    }
    TOrbitPoint* p2 = p1;
    TOrbitPoint* p3 = p2->next;
    while (p2 != start && SameWindowPoint(*p2, *p3) && moves <= kIterationGuard) {
        p2 = p3;
        p3 = p3->next;
        ++moves;
    }
    outP1 = p1;
    outP2 = p2;
    outP3 = p3;
    if (p1 != start && p2 != start && moves < kIterationGuard)
        return true;
    mFailed = true; // the whole ring lies on one window point
    return false;
}

int32_t TOrbitDrawer::RefineSegmentPair(TOrbitPoint* p0, TOrbitPoint* p1, TOrbitPoint* p2,
                                        TOrbitPoint* p3)
{
    if (p1->refinedBefore == p0 && p1->refinedAfter == p3)
        return 0;
    int32_t l1 = 0;
    int32_t l2 = 0;
    const bool r1 = NeedsRefinement(*p0, *p1, l1);
    const bool r2 = NeedsRefinement(*p2, *p3, l2);
    if (r1 && r2 && l1 < kLongSegment && l2 < kLongSegment)
        return RefineBend(p0, p1, p2, p3);
    int32_t made = 0;
    if (r1 && l1 >= kLongSegment) {
        SplitSegment(p0, p1);
        ++made;
    }
    if (r2 && l2 >= kLongSegment) {
        SplitSegment(p2, p3);
        ++made;
    }
    return made;
}

bool TOrbitDrawer::NeedsRefinement(const TOrbitPoint& p, const TOrbitPoint& q,
                                   int32_t& outLength) const
{
    outLength = 0;
    if (IsGap(&p, &q))
        return false;
    outLength = ApproxDistanceInt(Truncated(p.windowPoint.h), Truncated(p.windowPoint.v),
                                  Truncated(q.windowPoint.h), Truncated(q.windowPoint.v));
    auto inside = [this](const FPoint& w) {
        return mClipRect.top <= w.v && w.v < mClipRect.bottom && mClipRect.left <= w.h &&
               w.h < mClipRect.right;
    };
    if (inside(p.windowPoint) || inside(q.windowPoint))
        return true;
    double arc = AnomalySpan(p, q) * mSize;
    if (mEccentricity > kArcFactorEccentricity)
        arc *= std::sqrt(1.0 + mEccentricity * mEccentricity -
                         2.0 * mEccentricity * std::min(p.cosine, q.cosine));
    const double apparent = mScale * arc / std::min(p.distance, q.distance);
    const double nearest = std::min(p.windowDistance, q.windowDistance);
    return nearest - apparent / 2.0 <= mViewRadius + kReachMargin;
}

int32_t TOrbitDrawer::RefineBend(TOrbitPoint* p0, TOrbitPoint* p1, TOrbitPoint* p2,
                                 TOrbitPoint* p3)
{
    if (IsGap(p0, p1) || IsGap(p1, p2) || IsGap(p2, p3))
        return 0;
    const double d1 = WindowDistance(*p0, *p1);
    const double d2 = WindowDistance(*p2, *p3);
    const double uv = double(p1->windowPoint.v) - p0->windowPoint.v;
    const double uh = double(p1->windowPoint.h) - p0->windowPoint.h;
    const double wv = double(p3->windowPoint.v) - p2->windowPoint.v;
    const double wh = double(p3->windowPoint.h) - p2->windowPoint.h;
    const double shorter = std::min(d1, d2);
    const double cross = std::fabs(uv * wh - uh * wv);
    const double dot = uv * wv + uh * wh;
    const bool bend = kBendFactor * shorter < cross || dot < 0.0;
    if (dot < 0.0 && d1 < kTipPair && d2 < kTipPair)
        return RefineTurningPoint(p0, p1, p3, Truncated(d1), Truncated(d2));
    if (dot > 0.0 && d1 < kTinyPair && d2 < kTinyPair)
        return 0;
    if (!bend)
        return 0;
    if (d1 < d2)
        SplitSegment(p2, p3);
    else
        SplitSegment(p0, p1);
    return 1;
}

int32_t TOrbitDrawer::RefineTurningPoint(TOrbitPoint* p0, TOrbitPoint* p1, TOrbitPoint* p3,
                                         int32_t k1, int32_t k2)
{
    const double a0 = p0->anomaly;
    double a1 = p1->anomaly;
    if (a0 > a1)
        a1 += kTwoPi;
    double a3 = p3->anomaly;
    if (a1 > a3)
        a3 += kTwoPi;
    const double u = a1 - a0;
    const double w = a1 - a3;
    const double den = 2.0 * (w * k1 - u * k2);
    if (std::fabs(den) <= kVertexGuard)
        return 0;
    const double t = a1 - (w * w * k1 - u * u * k2) / den;
    if (t < a0 || t > a3)
        return 0;
    TOrbitPoint* tip = new TOrbitPoint(*this, t, 0);
    int32_t nearest = 2147483647;
    int32_t steps = 0;
    for (const TOrbitPoint* q = p1; q != p3 && steps < 2002; q = q->next, ++steps)
        nearest = std::min(nearest, Truncated(WindowDistance(*tip, *q)));
    if (nearest == 0) {
        delete tip;
        return 0;
    }
    InsertPoint(tip);
    return tip != nullptr ? 1 : 0;
}

void TOrbitDrawer::SplitSegment(TOrbitPoint* p, TOrbitPoint* q)
{
    const double middle = NormalizeAngle(p->anomaly + AnomalySpan(*p, *q) / 2.0);
    auto* point = new TOrbitPoint(*this, middle, 0);
    p->next = point;
    point->next = q;
}
