#include "bodies/dynamic/TDynamicDataPlanet.h"

#include "astro/TLocalizer.h"
#include "math/WholeNumbers.h"

#include <cmath>

int32_t AccuracyInArcseconds(double accuracy)
{
    // A request that is not a number is taken as the coarsest.
    return TruncateToWhole<int32_t>(accuracy * kArcsecondsPerRadian,
                                    std::numeric_limits<int32_t>::max());
}

void TDynamicDataPlanet::UpdateForTime(double accuracy)
{
    // Beyond 80 centuries, or without a usable series, the element set gives the position.
    if (!(std::fabs(mComputeTime) <= 80.0) || !HasSeries()) {
        RecomputeFromElements(accuracy);
        return;
    }
    mSeriesAccuracy = accuracy;
    if (mComputeTime == mComputedTime && mOrbitAccuracy <= accuracy)
        return;
    if (mComputeTime != mComputedTime) {
        ResetComputation(mComputeTime);
        mSeriesAccuracy = accuracy;
        ResetSeriesLevel();
    } else {
        RestoreSeriesLevel();
    }
    ChooseSeriesLevel(accuracy);
    ComputeOrbitPosition();
    UpdateOrbitPosition();
}

void TDynamicDataPlanet::UpdateOrbitPosition()
{
    TCartesian v(mOrbitPlanePosition);
    if (mLocalizer != nullptr)
        mLocalizer->EclipticToEquatorialOfDate(v);
    mRelativePosition = v;
}
