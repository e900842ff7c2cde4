#include "skyview/situation/TFlightProfile.h"

#include <algorithm>
#include <cmath>

double TFlightProfile::SanitiseSpeedFactor(double factor)
{
    return std::isfinite(factor) && factor > 0.0 ? factor : 1.0;
}

TFlightProfile::TFlightProfile(double distanceAU, double speedFactor)
    : mDistance(std::isfinite(distanceAU) && distanceAU > 0.0 ? distanceAU : 0.0),
      mSpeedFactor(SanitiseSpeedFactor(speedFactor))
{
    double total = mDistance > 0.0 ? 3.0 * std::log(mDistance) + 10.0 : 15.0;
    total = std::clamp(total, 15.0, 25.0);
    mTotalTime = total / mSpeedFactor;
    mRemainingTime = mTotalTime;
}

double TFlightProfile::Step(double frameSeconds, double remainingAU)
{
    if (!(frameSeconds > 0.0) || !std::isfinite(frameSeconds))
        return 0.0; // no time to step by
    const double scaled = frameSeconds * mSpeedFactor;
    if (!(remainingAU > 0.0) || !std::isfinite(remainingAU)) {
        // Nothing left to go: no move (and no 0/0 below), but the clock runs on, so the
        // profile still finishes in its time.
        mRemainingTime = std::clamp(mRemainingTime - scaled, 0.001, 100.0);
        return 0.0;
    }
    const double elapsed = mTotalTime - mRemainingTime;
    if (remainingAU > mDistance / 2.0) {
        if (mSpeed < 6.0 * mDistance / mTotalTime) {
            const double half = mTotalTime / 2.0;
            mSpeed = 6.0 * mDistance * elapsed * elapsed / (half * half * half);
        }
    } else {
        const double q = mSpeed * mRemainingTime / (4.0 * remainingAU);
        mSpeed -= 3.0 * mSpeed * frameSeconds * std::pow(q, 5) / mRemainingTime;
    }
    if (!std::isfinite(mSpeed))
        mSpeed = 0.0;
    mSpeed = std::clamp(mSpeed, 0.0, 1e20);
    double step = std::clamp(mSpeed * scaled, 0.0, remainingAU);
    step = std::clamp(step, 0.0, 0.02 * mDistance);
    mRemainingTime = std::clamp(mRemainingTime - scaled, 0.001, 100.0);
    return step;
}
