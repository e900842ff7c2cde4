#include "stars/layer/SituationStarSkyHost.h"

#include "astro/TTime.h"
#include "layers/framework/SkyBackground.h"
#include "skyview/situation/TSituation.h"

double SituationStarSkyHost::GetCenturiesTT() const { return mSituation.GetTime().GetCenturiesTT(); }

TCartesian SituationStarSkyHost::GetObserverPosition() const { return mSituation.GetObserverPositionJ2000(); }

TCartesian SituationStarSkyHost::GetAberration() const { return mSituation.GetAberrationVector(); }

int32_t SituationStarSkyHost::GetSkyBackgroundLimit() const
{
    const SkyBackground* background = mSituation.GetSkyBackground();
    return background != nullptr ? background->GetSkyMagnitude() : StarSkyHost::GetSkyBackgroundLimit();
}
