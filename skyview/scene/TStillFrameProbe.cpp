#include "skyview/scene/TStillFrameProbe.h"

#include "astro/TLocalizer.h"
#include "bodies/dynamic/TDynamicPlanet.h"
#include "bodies/planets/TStaticPlanet.h"
#include "render/projection/TProjector.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr int32_t kProbeColumns = 3; // a 3 x 3 grid over the view, corners and centre included

// Earth satellites and spacecraft cross a view in seconds: they are probed wherever they are.
bool IsFastBody(const TDynamicPlanet& body)
{
    const TStaticPlanet* description = body.GetDescription();
    const int32_t kind = description != nullptr ? description->GetKind() : 0;
    return kind == kBodySatellite || kind == kBodySpacecraft;
}

// The tree in pre-order, as the frame walks it.
template <class Visit>
void WalkBodies(TDynamicPlanet* body, Visit& visit)
{
    if (body == nullptr)
        return;
    visit(*body);
    for (int32_t i = 1; i <= body->CountChildren(); ++i)
        WalkBodies(dynamic_cast<TDynamicPlanet*>(body->GetChild(i)), visit);
}

double Distance(const FPoint& a, const FPoint& b)
{
    return std::hypot(double(a.h) - double(b.h), double(a.v) - double(b.v));
}

} // namespace

void TStillFrameProbe::Record(TProjector& projector, const FRect& view, TDynamicPlanet* root,
                              int32_t stamp, double julianDate)
{
    mSky.clear();
    mBodies.clear();
    mBodyCount = 0;
    mHasBaseline = false;
    mFastBodyNear = false;
    mFrameDate = julianDate;
    mSecond = std::floor(julianDate * kSecondsPerDay);
    mRecorded = std::isfinite(mSecond);
    const double width = double(view.right) - double(view.left);
    const double height = double(view.bottom) - double(view.top);
    if (!mRecorded || !(width > 0.0) || !(height > 0.0)) {
        mRecorded = false;
        return;
    }
    // The stars' frame and the ground's: in a view fixed on either the other one moves.
    for (const int32_t frame : {int32_t(kFrameJ2000), int32_t(kFrameLocal)})
        for (int32_t row = 0; row < kProbeColumns; ++row)
            for (int32_t column = 0; column < kProbeColumns; ++column) {
                const FPoint at{float(view.top + height * (0.05 + 0.45 * row)),
                                float(view.left + width * (0.05 + 0.45 * column))};
                SkyProbe probe{frame, TCartesian(), FPoint{}};
                if (projector.WindowToSky(frame, at, probe.direction) &&
                    projector.SkyToWindowF(frame, probe.direction, probe.point))
                    mSky.push_back(probe);
            }
    // The bodies this frame computed that lie within half a view of it.
    FRect near = view;
    near.Inset(-float(height / 2.0), -float(width / 2.0));
    auto keep = [&](TDynamicPlanet& body) {
        ++mBodyCount;
        if (!body.IsCurrent(stamp))
            return;
        FPoint point;
        const TCartesian& direction = body.GetDirection();
        const bool inFront = projector.SkyToWindowF(kFrameOfDate, direction, point);
        const bool inside = inFront && near.top <= point.v && point.v < near.bottom &&
                            near.left <= point.h && point.h < near.right;
        if (inside && IsFastBody(body))
            mFastBodyNear = true;
        else if (inside)
            mBodies.push_back({&body, direction});
    };
    WalkBodies(root, keep);
}

bool TStillFrameProbe::IsSameSecond(double julianDate) const
{
    return mRecorded && std::floor(julianDate * kSecondsPerDay) == mSecond;
}

double TStillFrameProbe::MeasureMotion(TProjector& projector, TDynamicPlanet* root, double julianDate)
{
    constexpr double kUnknown = std::numeric_limits<double>::infinity();
    if (!mRecorded || mFastBodyNear)
        return kUnknown;
    double farthest = 0.0;
    for (const SkyProbe& probe : mSky) {
        FPoint point;
        if (!projector.SkyToWindowF(probe.frame, probe.direction, point))
            return kUnknown;
        const double moved = Distance(point, probe.point);
        if (!(moved <= farthest)) // NaN counts as far
            farthest = moved;
        if (!(farthest < kLeastVisiblePixels))
            return farthest;
    }
    // The first look after the frame is a tick's motion on: it becomes the bodies' baseline.
    // Later looks scale the motion since the baseline up to the time since the frame.
    const double sinceBaseline = julianDate - mBaselineDate;
    const double scale = mHasBaseline && sinceBaseline != 0.0 ? (julianDate - mFrameDate) / sinceBaseline : 1.0;
    size_t next = 0;
    int32_t count = 0;
    const double accuracy = projector.GetInverseScale();
    auto measure = [&](TDynamicPlanet& body) {
        ++count;
        if (next >= mBodies.size() || mBodies[next].body != &body)
            return;
        BodyProbe& probe = mBodies[next++];
        body.UpdateApparentPosition(accuracy);
        const TCartesian& now = body.GetDirection();
        if (!mHasBaseline) {
            probe.direction = now;
            return;
        }
        TCartesian across;
        across.SetCross(probe.direction, now);
        const double angle = std::atan2(across.Length(), probe.direction.Dot(now)) * std::fabs(scale);
        const double moved = projector.AngleToPixels(kFrameOfDate, &now, angle);
        if (!(moved <= farthest))
            farthest = moved;
    };
    WalkBodies(root, measure);
    if (count != mBodyCount || next != mBodies.size())
        return kUnknown;
    if (!mHasBaseline) {
        mHasBaseline = true;
        mBaselineDate = julianDate;
    }
    return farthest;
}
