// How a body stands against its parent for the situation's observer: its elongation from the
// parent, transits across the parent's disc, occultations behind it, eclipses of the Sun, and
// eclipses by the parent's shadow. Angular radii are true sizes (size factor 1).

#include "bodies/dynamic/TDynamicPlanet.h"

#include "bodies/dynamic/BodyObserver.h"
#include "bodies/dynamic/BodySituation.h"
#include "astro/TLocalizer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSmallAngle = 0.001;

} // namespace

double TDynamicPlanet::GetElongationFromParent()
{
    UpdateApparentPosition(0.0);
    TDynamicPlanet* parent = GetParentBody();
    if (parent == nullptr)
        return 0.0;
    TCartesian a = parent->mObserverVector;
    TCartesian b = mObserverVector;
    if (mLocalizer != nullptr) {
        mLocalizer->ConvertVector(kFrameOfDate, kFrameEcliptic, a, a);
        mLocalizer->ConvertVector(kFrameOfDate, kFrameEcliptic, b, b);
    }
    a.z = 0.0;
    b.z = 0.0;
    return AngleBetween(a, b, true);
}

namespace {

// The discs of body and parent overlap as the observer sees them.
bool DiscsOverlap(TDynamicPlanet& body, TDynamicPlanet& parent)
{
    const double parentAngle = parent.GetAngularRadius(parent.GetObserverDistance(), 1.0);
    const double bodyAngle = body.GetAngularRadius(body.GetObserverDistance(), 1.0);
    const double separation =
        AngleBetween(body.GetObserverVector(), parent.GetObserverVector(), false);
    return parentAngle + bodyAngle > separation;
}

} // namespace

bool TDynamicPlanet::IsInFrontOfParent()
{
    UpdateApparentPosition(0.0);
    TDynamicPlanet* parent = GetParentBody();
    if (parent == nullptr || mDistance > parent->mDistance)
        return false;
    return DiscsOverlap(*this, *parent);
}

bool TDynamicPlanet::IsBehindParent()
{
    UpdateApparentPosition(0.0);
    TDynamicPlanet* parent = GetParentBody();
    if (parent == nullptr || mDistance < parent->mDistance)
        return false;
    return DiscsOverlap(*this, *parent);
}

// Only a body between the observer and the Sun, at least as far from the observer as from the
// Sun, is reported (so the Moon seen from the Earth never is). A body behind the Sun (farther
// from the observer than the Sun is) covers nothing, whatever the directions say.
bool TDynamicPlanet::IsEclipsingSun()
{
    UpdateApparentPosition(0.0);
    if (mSituation == nullptr)
        return false;
    TCartesian observer;
    if (TBodyObserver* location = mSituation->GetObserver())
        location->GetPosition(observer);
    const double observerSunDistance = observer.Length();
    const double r = mAbsoluteDistance;
    if (r > observerSunDistance || r > mDistance || !(mDistance < observerSunDistance))
        return false;
    TDynamicPlanet* sun = mSituation->FindPlanet(kSunIdentifier);
    const double sunRadius = sun != nullptr ? sun->GetBaseRadius() : 0.0;
    const double y = std::min(sunRadius / observerSunDistance, 1.0);
    const double sunAngle = y < kSmallAngle ? y : std::asin(y);
    const double bodyAngle = GetAngularRadius(mDistance, 1.0);
    TCartesian towardSun;
    NegateVector(towardSun, observer);
    return sunAngle + bodyAngle > AngleBetween(mObserverVector, towardSun, false);
}

uint8_t TDynamicPlanet::GetEclipseState()
{
    uint8_t state = kNotEclipsed;
    ComputeMagnitude(state);
    return state;
}

bool TDynamicPlanet::IsEclipsed()
{
    bool deep = false;
    return IsEclipsedWithDepth(deep);
}

bool TDynamicPlanet::IsEclipsedWithDepth(bool& outDeep)
{
    outDeep = false;
    TDynamicPlanet* parent = GetParentBody();
    if (parent == nullptr || parent->GetIdentifier() == kSunIdentifier)
        return false;
    const uint8_t state = GetEclipseState();
    outDeep = state >= kPartlyInUmbra;
    return state != kNotEclipsed;
}
