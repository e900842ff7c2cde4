#include "bodies/dynamic/ShadowGeometry.h"

#include "bodies/dynamic/MagnitudeLaws.h"
#include "astro/ApparentPlace.h"
#include "render/projection/TProjector.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Points more than about 29.5 degrees from the anti-solar direction are never in the shadow.
constexpr double kShadowConeCosine = -0.87;
// Nearer the axis the angle comes from the small-angle form, which keeps its precision.
constexpr double kSmallAngleCosine = -0.95;
// One AU over 385,000 km: the Moon's first test scales the bare scalar product by it.
constexpr double kMoonDistanceScale = 388.5654513246002;
constexpr int32_t kEquatorialOfDate = 5;

} // namespace

double UmbraRadiusBehind(double casterRadius, double sunRadius, double behind,
                         double casterSunDistance)
{
    return casterRadius - (sunRadius - casterRadius) * behind / casterSunDistance;
}

double PenumbraReachBehind(double casterRadius, double sunRadius, double receiverRadius,
                           double behind, double casterSunDistance)
{
    return casterRadius + (sunRadius + casterRadius + receiverRadius) * behind / casterSunDistance;
}

double DistanceFromSunLine(const TCartesian& point, const TCartesian& axis)
{
    const double pointLength = FlooredDistance(point.Length());
    const double axisLength = FlooredDistance(axis.Length());
    TCartesian cross;
    cross.SetCross(point, axis);
    return cross.Length() / (pointLength * axisLength) * pointLength;
}

bool ShadowDarkness(const TCartesian& heliocentric, const TCartesian& pointToBody,
                    double observerDistance, double baseRadius, bool isMoon,
                    double& outDarkness)
{
    outDarkness = 0.0;
    const double r = FlooredDistance(heliocentric.Length());
    const double delta = FlooredDistance(observerDistance);
    const double dot = heliocentric.Dot(pointToBody);
    if (isMoon && !(dot * kMoonDistanceScale <= kShadowConeCosine))
        return false;
    const double c = dot / (r * delta);
    if (!(c <= kShadowConeCosine))
        return false;

    const double offAngle = c < kSmallAngleCosine ? std::sqrt(std::fabs(2.0 * c + 2.0))
                                                  : std::numbers::pi - std::acos(std::max(c, -1.0));
    const double offAxis = offAngle * delta;
    const double umbra = UmbraRadiusBehind(baseRadius, kShadowSunRadius, delta, r);
    if (offAxis <= umbra)
        outDarkness = 1.0;
    else if (5.0 * umbra <= offAxis)
        outDarkness = 0.0;
    else
        outDarkness = 1.0 - (offAxis - umbra) / (4.0 * umbra);
    return umbra > offAxis;
}

bool ShadowFallsOnParent(const TCartesian& fromParent, const TCartesian& parentHeliocentric,
                         double parentBaseRadius, double moonAngularRadius, double sunRadius)
{
    const double distance = FlooredDistance(fromParent.Length());
    const double parentAngle = std::atan2(parentBaseRadius, distance);
    const double sunAngle = std::atan2(sunRadius, FlooredDistance(parentHeliocentric.Length()));
    TCartesian towardSun;
    NegateVector(towardSun, parentHeliocentric);
    const double separation = AngleBetween(fromParent, towardSun, false);
    return separation - parentAngle - moonAngularRadius < sunAngle;
}

bool BuildShadowRecord(const SShadowInput& in, TProjector& projector, SBodyShadow& out)
{
    const double s = in.sizeFactor;
    const double casterRadius = in.casterBaseRadius * s;
    if (!(casterRadius >= kMinimumCasterRadius))
        return false;
    double axis = in.axisLength;
    if (!(axis <= 2.0 * in.casterShadowLength))
        return false;
    const double r = FlooredDistance(in.receiverHeliocentric.Length());
    const double rc = FlooredDistance(in.casterHeliocentric.Length());
    if (rc > r && !in.fartherCasterAllowed)
        return false;

    const double offAxis = DistanceFromSunLine(in.receiverHeliocentric, in.casterHeliocentric);
    const double rr = in.receiverRadius;
    const double sunRadius = kShadowSunRadius * s;
    if (rr > offAxis)
        axis = std::sqrt(std::fabs(axis * axis - offAxis * offAxis)) -
               std::sqrt(rr * rr - offAxis * offAxis);

    double umbra = UmbraRadiusBehind(casterRadius, sunRadius, axis, rc);
    const double penumbra = PenumbraReachBehind(casterRadius, sunRadius, rr, axis, rc);
    bool hasUmbra = true;
    if (umbra < 0.0) {
        if (umbra < -casterRadius / 100.0)
            hasUmbra = false;
        umbra = 0.0;
    }

    if (in.receiverIsEarthOrMoon) {
        if (!in.outline && penumbra + rr < 0.9 * offAxis)
            return false;
    } else if (umbra + rr < 0.9 * offAxis) {
        return false;
    }

    TCartesian observer;
    SubtractVectors(observer, in.receiverHeliocentric, in.receiverObserverVector);
    TCartesian shadowPoint = in.casterHeliocentric;
    shadowPoint.Scale((rc + axis) / rc);
    TCartesian view;
    SubtractVectors(view, shadowPoint, observer);
    const double viewLength = FlooredDistance(view.Length());
    view.Normalize();
    ApplyAnnualAberration(view, in.observerAberration);

    const double scale = projector.GetScale();
    FPoint centre{};
    if (!projector.SkyToWindowF(kEquatorialOfDate, view, centre))
        return false;

    out.centre = centre;
    out.umbraRadius = umbra * scale / viewLength;
    out.penumbraRadius = penumbra * scale / viewLength;
    out.hasUmbra = hasUmbra;
    out.shown = true;
    out.depth = umbra > rr ? std::clamp(1.0 - (offAxis + rr - umbra) / umbra, 0.0, 1.0) : 0.0;
    out.total = offAxis + rr < umbra;
    return true;
}

namespace {

// The nearer point where the ray from origin along the unit direction meets the sphere;
// false when it misses or the sphere lies behind.
bool IntersectSphere(const TCartesian& origin, const TCartesian& direction,
                     const TCartesian& centre, double radius, TCartesian& outHit)
{
    TCartesian toCentre;
    SubtractVectors(toCentre, centre, origin);
    const double along = toCentre.Dot(direction);
    const double missSquared = toCentre.Dot(toCentre) - along * along;
    const double halfChordSquared = radius * radius - missSquared;
    if (!(halfChordSquared >= 0.0))
        return false;
    const double t = along - std::sqrt(halfChordSquared);
    if (t < 0.0)
        return false;
    outHit = direction;
    outHit.Scale(t);
    AddVectors(outHit, outHit, origin);
    return true;
}

} // namespace

int16_t SolarEclipseState(const SSolarEclipseInput& in, TPolar& outCentralPoint)
{
    int16_t state = in.partialSomewhere ? 2 : 0;
    const double earthDistance = FlooredDistance(in.earthHeliocentric.Length());
    const double moonDistance = FlooredDistance(in.moonHeliocentric.Length());
    const double axisMiss =
        DistanceFromSunLine(in.earthHeliocentric, in.moonHeliocentric) - in.earthRadius;
    const double umbra =
        in.sunRadius - earthDistance * (in.sunRadius - in.moonRadius) / moonDistance;
    // The Earth must lie ahead of the Moon along the shadow's axis: at a full moon the line from
    // the Sun through the Moon passes the Earth too, on the sunward side.
    TCartesian moonToEarth;
    SubtractVectors(moonToEarth, in.earthHeliocentric, in.moonHeliocentric);
    if (!(moonToEarth.Dot(in.moonHeliocentric) > 0.0) || !(axisMiss < umbra))
        return state;

    state = 3;
    TCartesian axis = in.moonHeliocentric;
    axis.Normalize();
    TCartesian hit;
    if (IntersectSphere(in.moonHeliocentric, axis, in.earthHeliocentric, in.earthRadius, hit)) {
        TCartesian fromCentre;
        SubtractVectors(fromCentre, hit, in.earthHeliocentric);
        TCartesian bodyFixed;
        bodyFixed.SetInverseRotated(in.earthOrientation, fromCentre);
        outCentralPoint = TPolar(bodyFixed);
        const double umbraLength =
            in.sunRadius * moonDistance / (in.sunRadius - in.moonRadius) - moonDistance;
        TCartesian moonToHit;
        SubtractVectors(moonToHit, hit, in.moonHeliocentric);
        if (umbraLength < moonToHit.Length())
            state = 4;
    }
    return state;
}
