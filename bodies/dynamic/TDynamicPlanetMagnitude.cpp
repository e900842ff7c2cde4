// The apparent magnitude of a body as the situation's observer sees it, with the eclipse state
// that goes with it: the planets' expressions for observers on the Earth, the illuminated
// fraction for everything else, comets by their own law, the Sun with its eclipse state.

#include "bodies/dynamic/TDynamicPlanet.h"

#include "bodies/dynamic/BodyObserver.h"
#include "bodies/dynamic/BodySituation.h"
#include "bodies/dynamic/MagnitudeLaws.h"
#include "bodies/dynamic/TDynamicSunPlanet.h"
#include "astro/TLocalizer.h"
#include "astro/TTime.h"

namespace {

constexpr int32_t kSaturnIdentifier = 17;

// The planets' expressions hold for an observer standing on the Earth (below 10,000 km).
bool ObserverOnEarth(TBodySituation& situation)
{
    TBodyObserver* observer = situation.GetObserver();
    return observer != nullptr && observer->IsOnEarth() &&
           observer->GetElevation() < kPlanetExpressionCeiling;
}

// A moon of a planet (its parent's parent is the Sun) dims in its planet's shadow.
uint8_t ApplyShadowOfParent(TDynamicPlanet& body, double& ioMagnitude)
{
    TDynamicPlanet* parent = body.GetParentBody();
    TDynamicPlanet* grandparent = parent != nullptr ? parent->GetParentBody() : nullptr;
    if (grandparent == nullptr || grandparent->GetIdentifier() != kSunIdentifier ||
        parent->GetDescription() == nullptr)
        return kNotEclipsed;
    SParentShadowInput input;
    input.heliocentric = body.GetAbsolutePosition();
    input.parentHeliocentric = parent->GetAbsolutePosition();
    input.distanceFromParent = body.GetRelativePositionField().Length();
    input.parentBaseRadius = parent->GetBaseRadius();
    input.parentShadowLength = parent->GetDescription()->GetShadowLength();
    input.radius = body.GetRadius();
    input.sizeFactor = body.GetSizeFactor();
    return ApplyParentShadow(input, ioMagnitude);
}

} // namespace

int16_t TDynamicPlanet::ComputeMagnitude(uint8_t& eclipseState)
{
    if (mSituation == nullptr || mDescription == nullptr) {
        eclipseState = kNotEclipsed;
        return kMagnitudeNotComputed;
    }
    if (mObserverStamp != mSituation->GetChangeStamp())
        UpdateApparentPosition(0.0);
    if (mMagnitude != kMagnitudeNotComputed) {
        eclipseState = mEclipseState;
        return mMagnitude;
    }

    uint8_t state = kNotEclipsed;
    const double absolute = mDescription->GetAbsoluteMagnitude();
    const double delta = mDistance;
    const double r = mAbsolutePosition.Length();
    double m = 0.0;
    if (mDescription->GetKind() == kBodyComet) {
        m = CometMagnitude(absolute, mDescription->GetCometMagnitudeSlope(), r, delta);
    } else {
        const double cosPhase = PhaseCosine(mAbsolutePosition, mObserverVector, r, delta);
        const int32_t identifier = GetIdentifier();
        double ringSine = 0.0;
        if (identifier == kSaturnIdentifier) {
            const double t = mSituation->GetTime().GetCenturiesTT();
            TCartesian pole(mDescription->GetPoleDirection(t));
            if (mLocalizer != nullptr)
                mLocalizer->ConvertVector(kFrameJ2000, kFrameOfDate, pole, pole);
            ringSine = RingTiltSine(mObserverVector, pole);
        }
        const bool expressions =
            identifier < kFirstBodyWithoutExpression && ObserverOnEarth(*mSituation);
        if (!expressions ||
            !PlanetMagnitudeExpression(identifier, r, delta, cosPhase, ringSine, m)) {
            m = IlluminatedFractionMagnitude(absolute, r, delta, cosPhase);
            state = ApplyShadowOfParent(*this, m);
        }
    }
    mMagnitude = MagnitudeToHundredths(m);
    mEclipseState = state;
    eclipseState = state;
    return mMagnitude;
}

int16_t TDynamicSunPlanet::ComputeMagnitude(uint8_t& eclipseState)
{
    if (mSituation == nullptr || mDescription == nullptr) {
        eclipseState = kNotEclipsed;
        return kMagnitudeNotComputed;
    }
    UpdateApparentPosition(0.0);
    TPolar centralPoint;
    mEclipseState = uint8_t(ComputeSolarEclipse(centralPoint));
    eclipseState = mEclipseState;
    if (mMagnitude != kMagnitudeNotComputed)
        return mMagnitude;
    mMagnitude = MagnitudeToHundredths(SunMagnitude(mDescription->GetAbsoluteMagnitude(), mDistance));
    return mMagnitude;
}
