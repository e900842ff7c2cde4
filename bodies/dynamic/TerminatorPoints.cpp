// The terminator of a body and which of its poles is dark, for the maps of the location dialog.

#include "bodies/dynamic/TDynamicPlanet.h"

#include "bodies/dynamic/BodySituation.h"

#include <cmath>

namespace {

constexpr double kTwoPi = 6.283185307179586;

} // namespace

void TDynamicPlanet::GetTerminatorPoints(std::vector<TCartesian>& ioPoints, int32_t count,
                                         double extraRadius)
{
    if (count < 1)
        return;
    if (mSituation != nullptr && mObserverStamp != mSituation->GetChangeStamp())
        UpdateApparentPosition(0.0);
    TMatrix orientation;
    GetCurrentOrientation(orientation);
    // The Sun's direction from the body, in the body-fixed frame (pointing away from the Sun).
    TCartesian sun;
    sun.SetInverseRotated(orientation, mAbsolutePosition);
    if (!(sun.Length() > 0.0))
        sun = TCartesian(1.0, 0.0, 0.0);
    sun.Normalize();
    TCartesian a;
    a.SetCross(TCartesian(0.0, 0.0, 1.0), sun);
    if (a.Length() == 0.0)
        a.SetCross(TCartesian(1.0, 0.0, 0.0), sun);
    a.SetLength(GetBaseRadius() + extraRadius);
    // b completes the circle: a turned a quarter about the Sun's direction.
    TCartesian b;
    b.SetCross(sun, a);
    ioPoints.reserve(ioPoints.size() + size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        const double angle = kTwoPi * i / count;
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        TCartesian point(a.x * c + b.x * s, a.y * c + b.y * s, a.z * c + b.z * s);
        ApplyFlattening(point);
        TCartesian turned;
        turned.SetRotated(orientation, point);
        ioPoints.push_back(turned);
    }
}

bool TDynamicPlanet::IsNorthPoleDark()
{
    if (mSituation != nullptr && mObserverStamp != mSituation->GetChangeStamp())
        UpdateApparentPosition(0.0);
    TMatrix orientation;
    GetCurrentOrientation(orientation);
    TCartesian pole;
    pole.SetRotated(orientation, TCartesian(0.0, 0.0, GetRadius()));
    const double lengths = pole.Length() * mAbsolutePosition.Length();
    if (!(lengths > 0.0))
        return false;
    return pole.Dot(mAbsolutePosition) / lengths > 0.0;
}
