// Shadows between the bodies of a situation: whether a moon's shadow falls on its planet, how
// dark a point lies in a body's shadow, the shadow records drawn on a body this frame, the
// Sun's solar-eclipse state for the Earth, and the angular radius these tests measure with.

#include "bodies/dynamic/TDynamicPlanet.h"

#include "bodies/draw/BodyScene.h"
#include "bodies/dynamic/BodyObserver.h"
#include "bodies/dynamic/BodySituation.h"
#include "bodies/dynamic/MagnitudeLaws.h"
#include "bodies/dynamic/SBodyShadow.h"
#include "bodies/dynamic/ShadowGeometry.h"
#include "bodies/dynamic/TDynamicSunPlanet.h"
#include "bodies/planets/BodyServices.h"
#include "astro/TTime.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int32_t kMoonIdentifier = 5;
// Within a metre of the surface counts as inside.
constexpr double kInsideScale = 1.0000156785520544;
constexpr double kOneMetre = 6.684587124055793e-12;
constexpr double kSmallAngle = 0.001;
constexpr double kVeryCloseRatio = 0.999;

// The Sun's radius as its description gives it; the cones' constant without a Sun.
double SunRadiusOf(TBodySituation* situation)
{
    TDynamicPlanet* sun = situation != nullptr ? situation->FindPlanet(kSunIdentifier) : nullptr;
    return sun != nullptr && sun->GetBaseRadius() > 0.0 ? sun->GetBaseRadius() : kShadowSunRadius;
}

} // namespace

double TDynamicPlanet::GetAngularRadius(double distance, double sizeFactor)
{
    mVeryClose = true;
    if (!(GetRadius() * kInsideScale + kOneMetre <= distance))
        return std::numbers::pi / 2.0;
    const double y = GetBaseRadius() * sizeFactor / distance;
    const double angle =
        y < kSmallAngle ? y : std::atan2(y, std::sqrt(std::max(0.0, 1.0 - y * y)));
    if (y < kVeryCloseRatio)
        mVeryClose = false;
    return angle;
}

bool TDynamicPlanet::ComputeParentShadow()
{
    TDynamicPlanet* parent = GetParentBody();
    if (parent == nullptr || parent->GetIdentifier() == kSunIdentifier)
        return false;
    UpdateApparentPosition(0.0);
    const double moonAngle = GetAngularRadius(mRelativePosition.Length(), 1.0);
    return ShadowFallsOnParent(mRelativePosition, parent->mAbsolutePosition,
                               parent->GetBaseRadius(), moonAngle, SunRadiusOf(mSituation));
}

// The point's vector to the body is taken without light time: the body's Sun-centred position
// less the point's.
bool TDynamicPlanet::GetShadowFactor(double& darkness, const TCartesian& point)
{
    darkness = 0.0;
    UpdateApparentPosition(0.0);
    TCartesian pointToBody;
    SubtractVectors(pointToBody, mAbsolutePosition, point);
    return ShadowDarkness(mAbsolutePosition, pointToBody, mDistance, GetBaseRadius(),
                          GetIdentifier() == kMoonIdentifier, darkness);
}

void TDynamicPlanet::CollectShadows(TArray<SBodyShadow>& out, bool outline)
{
    TDynamicPlanet* parent = GetParentBody();
    if (parent != nullptr && parent->GetIdentifier() != kSunIdentifier)
        AddShadowFrom(*parent, true, out, outline);
    const int32_t count = CountChildren();
    for (int32_t index = 1; index <= count; ++index)
        if (auto* child = dynamic_cast<TDynamicPlanet*>(GetChild(index)))
            AddShadowFrom(*child, false, out, outline);
}

void TDynamicPlanet::AddShadowFrom(TDynamicPlanet& caster, bool casterIsParent,
                                   TArray<SBodyShadow>& out, bool outline)
{
    TProjector* projector = mDrawScene != nullptr ? &mDrawScene->GetProjector() : nullptr;
    if (projector == nullptr || caster.mDescription == nullptr || mSituation == nullptr)
        return;
    // A moon the frame did not prepare (too faint to draw) still casts its shadow from where it
    // is now, not from where it was last computed.
    const int32_t stamp = mSituation->GetChangeStamp();
    if (!IsCurrent(stamp))
        UpdateApparentPosition(0.0);
    if (!caster.IsCurrent(stamp))
        caster.UpdateApparentPosition(0.0);

    SShadowInput input;
    input.casterHeliocentric = caster.mAbsolutePosition;
    input.casterBaseRadius = caster.GetBaseRadius();
    input.casterShadowLength = caster.mDescription->GetShadowLength();
    input.receiverHeliocentric = mAbsolutePosition;
    input.receiverObserverVector = mObserverVector;
    input.receiverRadius = GetRadius();
    input.sizeFactor = mSizeFactor;
    input.observerAberration = mAberration;
    input.axisLength =
        casterIsParent ? mRelativePosition.Length() : caster.mRelativePosition.Length();
    const int32_t receiver = GetIdentifier();
    input.receiverIsEarthOrMoon = receiver == kEarthIdentifier || receiver == kMoonIdentifier;
    input.outline = outline;
    // The Earth, farther from the Sun than the Moon, still shades the Moon's outline for an
    // observer standing on the Earth.
    if (receiver == kMoonIdentifier && caster.GetIdentifier() == kEarthIdentifier && outline) {
        TBodyObserver* observer = mSituation->GetObserver();
        input.fartherCasterAllowed = observer != nullptr &&
                                     observer->GetBodyID() == kEarthIdentifier &&
                                     observer->GetElevation() < kPlanetExpressionCeiling;
    }

    SBodyShadow shadow;
    if (!BuildShadowRecord(input, *projector, shadow))
        return;
    shadow.caster = &caster;
    shadow.receiver = this;
    out.AddItem(shadow);
}

uint8_t TDynamicSunPlanet::GetEclipseState()
{
    TPolar centralPoint;
    return uint8_t(ComputeSolarEclipse(centralPoint));
}

int16_t TDynamicSunPlanet::ComputeSolarEclipse(TPolar& centralPoint)
{
    UpdateApparentPosition(0.0);
    TDynamicPlanet* moon = FindDynamicByID(kMoonIdentifier);
    TDynamicPlanet* earth = FindDynamicByID(kEarthIdentifier);
    if (moon == nullptr || earth == nullptr || mSituation == nullptr) {
        mEclipseState = kNotEclipsed;
        return kNotEclipsed;
    }
    SSolarEclipseInput input;
    input.partialSomewhere = moon->ComputeParentShadow();
    const double now = mSituation->GetTime().GetCenturiesTT();
    moon->GetPositionAt(input.moonHeliocentric, 0.0, &now);
    earth->GetPositionAt(input.earthHeliocentric, 0.0, &now);
    input.moonRadius = moon->GetBaseRadius();
    input.earthRadius = earth->GetBaseRadius();
    input.sunRadius = GetBaseRadius();
    earth->GetOrientationAt(input.earthOrientation, now);
    const int16_t state = SolarEclipseState(input, centralPoint);
    mEclipseState = uint8_t(state);
    return state;
}
