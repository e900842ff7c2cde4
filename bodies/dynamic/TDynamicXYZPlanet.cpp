// Trajectory bodies in a situation: interpolation, anchors, the position update and the drawing
// of the trajectory.

#include "bodies/dynamic/TDynamicXYZPlanet.h"

#include "astro/TTime.h"
#include "bodies/draw/BodyScene.h"
#include "bodies/dynamic/BodySituation.h"
#include "bodies/elements/TKeplerianElements.h"
#include "bodies/planets/TStaticXYZPlanet.h"
#include "foundation/strings/LString.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/projection/TProjector.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <new>

namespace {

constexpr double kDaysPerCenturyXYZ = 36525.0;
constexpr double kJ2000 = 2451545.0;
constexpr int32_t kJ2000EquatorFrame = 4;
constexpr int32_t kTrajectoryDrawMode = 8;
constexpr double kFutureDimming = 0.4;
constexpr double kStraightCosine = -0.99939;

TCartesian AsVector(const TTrajectoryPoint& point)
{
    return TCartesian(point.x, point.y, point.z);
}

} // namespace

TDynamicPlanet* TStaticXYZPlanet::NewDynamicPlanet(TBodySituation* situation)
{
    return new (std::nothrow)
        TDynamicXYZPlanet(this, GetIdentifier(), GetParentIdentifier(), situation);
}

TDynamicXYZPlanet::TDynamicXYZPlanet(TStaticPlanet* description, int32_t identifier,
                                     int32_t parentIdentifier, TBodySituation* situation)
    : TDynamicPlanet(description, identifier, parentIdentifier, situation)
{
}

const TStaticXYZPlanet* TDynamicXYZPlanet::Table() const
{
    return dynamic_cast<const TStaticXYZPlanet*>(mDescription);
}

double TDynamicXYZPlanet::TableTime() const
{
    return mSituation != nullptr ? mSituation->GetTime().GetCenturies() : mComputedTime;
}

// ---- Position ----

TCartesian& TDynamicXYZPlanet::InterpolatePosition(TCartesian& out, double t)
{
    out = TCartesian();
    mPositionUnavailable = false;
    const TStaticXYZPlanet* table = Table();
    if (table == nullptr || table->GetPoints().empty())
        return out;
    const std::vector<TTrajectoryPoint>& points = table->GetPoints();
    const auto n = int32_t(points.size());
    if (table->IsAlive(t)) {
        if (n == 1) {
            out = AsVector(points[0]);
            return out;
        }
        const bool reuse = mBracketHigh - mBracketLow == 1 && mBracketLow >= 0 &&
                           mBracketHigh < n && points[size_t(mBracketLow)].time <= t &&
                           points[size_t(mBracketHigh)].time >= t;
        if (!reuse) {
            int32_t low = 0;
            int32_t high = n - 1;
            while (high - low > 1) {
                const int32_t mid = (low + high) / 2;
                if (t >= points[size_t(mid)].time)
                    low = mid;
                else
                    high = mid;
            }
            mBracketLow = low;
            mBracketHigh = high;
        }
        const TTrajectoryPoint& a = points[size_t(mBracketLow)];
        const TTrajectoryPoint& b = points[size_t(mBracketHigh)];
        out.SetInterpolated((t - a.time) / (b.time - a.time), AsVector(a), AsVector(b));
        return out;
    }
    if (t > table->GetLifetimeEnd()) {
        if (!table->EndsWithTable())
            GetAnchorPosition(out, table->GetPostOrbitBody(), table->GetPostOrbitSite());
    } else if (t < table->GetLifetimeStart()) {
        GetAnchorPosition(out, table->GetPreLaunchBody(), table->GetPreLaunchSite());
    }
    return out;
}

void TDynamicXYZPlanet::GetAnchorPosition(TCartesian& out, const std::string& name,
                                          const TPolar& site)
{
    out = TCartesian();
    TStaticPlanet* root = TStaticPlanet::GetCatalogueRoot();
    if (root == nullptr || mSituation == nullptr || name.empty())
        return;
    LStr255 text(name.c_str());
    TStaticPlanet* description = root->FindByNameAndKind(text, AnyBodyKind);
    if (description == nullptr)
        return;
    TDynamicPlanet* anchor = mSituation->FindPlanet(description->GetIdentifier());
    if (anchor == nullptr || anchor == this)
        return;
    if (description->GetKind() == kBodySpacecraft) {
        TPolar place;
        anchor->GetOrbitPlanePosition(place, anchor->GetComputedTime());
        out = TCartesian(place);
        mPositionUnavailable = true;
        return;
    }
    TCartesian position;
    const double time = mComputedTime;
    anchor->GetPositionAt(position, 0.0, &time);
    // The site on the anchor's globe, turned with the anchor into the equator of date.
    TCartesian surface(TPolar(site.longitude, site.latitude, anchor->GetRadius()));
    anchor->ApplyFlattening(surface);
    TMatrix orientation;
    anchor->GetOrientationAt(orientation, anchor->GetComputedTime());
    TCartesian turned;
    turned.SetRotated(orientation, surface);
    TCartesian ofDate(position.x + turned.x, position.y + turned.y, position.z + turned.z);
    TTime at;
    at.SetJulianDate(anchor->GetComputedTime() * kDaysPerCenturyXYZ + kJ2000);
    TMatrix toJ2000;
    at.GetPrecessionMatrix(toJ2000, true);
    TCartesian equatorJ2000;
    equatorJ2000.SetRotated(toJ2000, ofDate);
    out.SetInverseRotated(EclipticToEquatorJ2000Matrix(), equatorJ2000);
}

void TDynamicXYZPlanet::ComputeOrbitPosition()
{
    TCartesian position;
    InterpolatePosition(position, TableTime());
    mOrbitPlanePosition = TPolar(position);
}

double TDynamicXYZPlanet::GetSemiMajorAxis()
{
    return mOrbitPlanePosition.radius;
}

void TDynamicXYZPlanet::UpdateOrbitPosition()
{
    TCartesian equatorial;
    equatorial.SetRotated(EclipticToEquatorJ2000Matrix(), TCartesian(mOrbitPlanePosition));
    TMatrix precession;
    if (mSituation != nullptr) {
        mSituation->GetTime().GetPrecessionMatrix(precession, false);
        mRelativePosition.SetRotated(precession, equatorial);
    } else {
        mRelativePosition = equatorial;
    }
}

void TDynamicXYZPlanet::UpdateForTime(double)
{
    ResetComputation(mComputeTime);
    mSeriesAccuracy = 0.0;
    ComputeOrbitPosition();
    UpdateOrbitPosition();
    mOrbitAccuracy = 0.0;
    mSeriesAccuracy = 0.0;
}

// ---- Drawing the trajectory ----

bool TDynamicXYZPlanet::ProjectTrajectoryPoint(TBodyScene& scene, const TCartesian& offset,
                                               const TCartesian& position,
                                               STrajectoryDrawPoint& out) const
{
    TCartesian equatorial;
    equatorial.SetRotated(EclipticToEquatorJ2000Matrix(), position);
    out.position =
        TCartesian(equatorial.x + offset.x, equatorial.y + offset.y, equatorial.z + offset.z);
    out.direction = out.position;
    out.direction.Normalize();
    out.projected =
        scene.GetProjector().SkyToWindowF(kJ2000EquatorFrame, out.direction, out.windowPoint);
    int16_t width = 0;
    int16_t height = 0;
    scene.GetViewSize(width, height);
    out.inside = out.projected && out.windowPoint.h >= 0.0 && out.windowPoint.h < width - 1 &&
                 out.windowPoint.v >= 0.0 && out.windowPoint.v < height - 1;
    return out.projected;
}

bool TDynamicXYZPlanet::BuildTrajectoryPoints(TBodyScene& scene)
{
    mPoints.clear();
    const TStaticXYZPlanet* table = Table();
    TDynamicPlanet* parent = GetParentBody();
    if (table == nullptr || parent == nullptr || mDisplay == nullptr || mSituation == nullptr)
        return false;
    TMatrix toJ2000;
    mSituation->GetTime().GetPrecessionMatrix(toJ2000, true);
    TCartesian offset;
    offset.SetRotated(toJ2000, parent->GetObserverVector());

    const bool wholeTrajectory = mDisplay->GetMissionSettings().futureShown;
    const double now = TableTime();
    if (!wholeTrajectory && !(now > table->GetLifetimeStart()))
        return false;
    for (const TTrajectoryPoint& sample : table->GetPoints()) {
        STrajectoryDrawPoint point;
        ProjectTrajectoryPoint(scene, offset, AsVector(sample), point);
        point.time = sample.time;
        mPoints.push_back(point);
    }
    int16_t width = 0;
    int16_t height = 0;
    scene.GetViewSize(width, height);
    InsertCurrentPoint(scene, offset, width - 1, height - 1, now);
    if (!wholeTrajectory)
        std::erase_if(mPoints, [now](const STrajectoryDrawPoint& p) { return p.time > now; });
    DropHiddenRuns();
    MarkStrips();
    DropClosePoints();
    DropStraightPoints();
    ShadeTrajectory(scene, now);
    return mPoints.size() > 1;
}

void TDynamicXYZPlanet::InsertCurrentPoint(TBodyScene& scene, const TCartesian& offset,
                                           double width, double height, double time)
{
    const TStaticXYZPlanet* table = Table();
    if (table == nullptr || !(time >= table->GetLifetimeStart() && time < table->GetLifetimeEnd()))
        return;
    STrajectoryDrawPoint point;
    ProjectTrajectoryPoint(scene, offset, TCartesian(mOrbitPlanePosition), point);
    point.time = time;
    point.current = true;
    const FPoint& p = point.windowPoint;
    if (!(point.projected && p.h >= 0.0 && p.h <= width && p.v >= 0.0 && p.v <= height))
        return;
    for (size_t i = 0; i + 1 < mPoints.size(); ++i) {
        if (mPoints[i].time < time && time < mPoints[i + 1].time) {
            mPoints.insert(mPoints.begin() + std::ptrdiff_t(i + 1), point);
            return;
        }
    }
}

void TDynamicXYZPlanet::Compact()
{
    std::erase_if(mPoints, [](const STrajectoryDrawPoint& p) { return p.removed; });
}

void TDynamicXYZPlanet::DropHiddenRuns()
{
    const size_t n = mPoints.size();
    for (size_t i = 0; i < n; ++i) {
        const bool hasBefore = i > 0;
        const bool hasAfter = i + 1 < n;
        if (mPoints[i].current || (hasBefore && mPoints[i - 1].current) ||
            (hasAfter && mPoints[i + 1].current))
            continue;
        if (!hasBefore && !hasAfter)
            continue;
        const bool outside = !mPoints[i].inside && (!hasBefore || !mPoints[i - 1].inside) &&
                             (!hasAfter || !mPoints[i + 1].inside);
        mPoints[i].removed = outside;
    }
    Compact();
}

void TDynamicXYZPlanet::MarkStrips()
{
    const size_t n = mPoints.size();
    for (size_t i = 0; i < n; ++i) {
        STrajectoryDrawPoint& point = mPoints[i];
        point.stripStart = i == 0 || (!point.inside && i + 1 < n && mPoints[i + 1].inside);
        point.stripEnd = i + 1 == n || (i > 0 && !point.inside && mPoints[i - 1].inside);
    }
}

void TDynamicXYZPlanet::DropClosePoints()
{
    if (mPoints.empty())
        return;
    size_t kept = 0;
    for (size_t next = 1; next < mPoints.size(); ++next) {
        const STrajectoryDrawPoint& a = mPoints[kept];
        STrajectoryDrawPoint& b = mPoints[next];
        const double dx = std::trunc(b.windowPoint.h) - std::trunc(a.windowPoint.h);
        const double dy = std::trunc(b.windowPoint.v) - std::trunc(a.windowPoint.v);
        if (std::fabs(dx) <= 1.0 && std::fabs(dy) <= 1.0 && !b.stripStart && !b.stripEnd &&
            !b.current)
            b.removed = true;
        else
            kept = next;
    }
    Compact();
}

void TDynamicXYZPlanet::DropStraightPoints()
{
    if (mPoints.size() < 3)
        return;
    size_t previous = 0;
    size_t at = 1;
    while (at + 1 < mPoints.size()) {
        size_t next = at + 1;
        STrajectoryDrawPoint& point = mPoints[at];
        if (mPoints[next].stripStart) {
            previous = next;
            at = next + 1;
            continue;
        }
        bool removed = false;
        if (!point.stripStart && !point.stripEnd && !point.current) {
            const double ax = mPoints[previous].windowPoint.h - point.windowPoint.h;
            const double ay = mPoints[previous].windowPoint.v - point.windowPoint.v;
            const double bx = mPoints[next].windowPoint.h - point.windowPoint.h;
            const double by = mPoints[next].windowPoint.v - point.windowPoint.v;
            const double lengths = std::hypot(ax, ay) * std::hypot(bx, by);
            if (lengths > 0.0 && (ax * bx + ay * by) / lengths < kStraightCosine) {
                point.removed = true;
                removed = true;
            }
        }
        if (!removed)
            previous = at;
        at = next;
    }
    Compact();
}

void TDynamicXYZPlanet::ShadeTrajectory(TBodyScene& scene, double time)
{
    if (mPoints.size() < 2 || mDisplay == nullptr)
        return;
    double least = 1e99;
    double greatest = 0.0;
    RGBColor base;
    // The inverted (trail) colour dark on light; the body's own on the screen.
    GetOrbitColour(base, scene.IsInvertedDrawing() ? 1 : 0);
    const bool dimFuture = mDisplay->GetMissionSettings().futureDimmed;
    for (STrajectoryDrawPoint& point : mPoints) {
        point.distance = point.position.Length();
        least = std::min(least, point.distance);
        greatest = std::max(greatest, point.distance);
        point.colour = TGLColour(base);
        if (dimFuture && point.time > time) {
            point.colour.red *= float(kFutureDimming);
            point.colour.green *= float(kFutureDimming);
            point.colour.blue *= float(kFutureDimming);
        }
    }
    const SKindOptions missions = mDisplay->GetKind(kMissionKind);
    const auto alpha = float(missions.level * missions.brightness * mOrbitShown.GetLevel());
    const double range = greatest - least;
    for (STrajectoryDrawPoint& point : mPoints) {
        double brightness = range > 0.0 ? 1.0 - (point.distance - least) / range : 1.0;
        brightness = std::clamp(brightness, 0.1, 1.0);
        point.colour.red *= float(brightness);
        point.colour.green *= float(brightness);
        point.colour.blue *= float(brightness);
        point.colour.alpha = alpha;
    }
}

void TDynamicXYZPlanet::DrawOrbit(TBodyScene& scene, int32_t)
{
    TOpenGLDrawer* drawer = scene.FindOpenGLDrawer();
    if (drawer == nullptr || mDisplay == nullptr)
        return;
    drawer->SetDrawMode(kTrajectoryDrawMode);
    drawer->DisableTexturing();
    const SPlanetHandlerSettings& handler = mDisplay->GetHandlerSettings();
    drawer->SetLineWidth((handler.orbitPenWidth + handler.orbitPenHeight) * 0.5f);
    if (BuildTrajectoryPoints(scene) && drawer->IsDrawing()) {
        bool open = false;
        for (const STrajectoryDrawPoint& point : mPoints) {
            bool closed = false;
            if (point.stripStart && point.stripEnd && open) {
                point.colour.Apply();
                glVertex2d(point.windowPoint.h, point.windowPoint.v);
                glEnd();
                open = false;
                closed = true;
                continue;
            }
            if (point.stripStart && !open) {
                glDisable(GL_LIGHTING);
                glBegin(GL_LINE_STRIP);
                open = true;
            }
            point.colour.Apply();
            glVertex2d(point.windowPoint.h, point.windowPoint.v);
            if (point.stripEnd && open && !closed) {
                glEnd();
                open = false;
            }
        }
        if (open)
            glEnd();
    }
    mPoints.clear();
    drawer->SetLineWidth(1.0f);
}
