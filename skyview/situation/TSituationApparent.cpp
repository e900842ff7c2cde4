// The situation's apparent places: the observer's motion for the aberration of every direction
// of date, and the observer's place for the stars' parallax.

#include "skyview/situation/TSituation.h"

#include "astro/ApparentPlace.h"
#include "astro/TTime.h"
#include "astro/TLocalizer.h"
#include "astro/location/TLocation.h"
#include "astro/location/TPlanetLocation.h"
#include "bodies/dynamic/ObserverVelocity.h"
#include "bodies/dynamic/TDynamicPlanet.h"
#include "skyview/situation/TSituationBodies.h"

const TCartesian& TSituation::GetAberrationVector()
{
    const int32_t stamp = mBodies->GetChangeStamp();
    if (stamp == mAberrationStamp)
        return mAberration;
    mAberrationStamp = stamp;
    mAberration = TCartesian();
    auto* body = mLocation != nullptr ? dynamic_cast<TDynamicPlanet*>(mLocation->GetDynamicPlanet()) : nullptr;
    TCartesian velocity;
    if (body != nullptr && ComputeBarycentricVelocity(body, GetTime(), velocity))
        mAberration = TCartesian(velocity.x / kLightAUPerDay, velocity.y / kLightAUPerDay, velocity.z / kLightAUPerDay);
    return mAberration;
}

TCartesian TSituation::GetObserverPositionJ2000()
{
    TCartesian position;
    // A location on no body yet has no place in the solar system: the Sun's centre stands in.
    if (mLocation != nullptr && (mLocation->GetDynamicPlanet() != nullptr || dynamic_cast<TPlanetLocation*>(mLocation) == nullptr))
        mLocation->GetPosition(kFrameJ2000, position);
    return position;
}
