#include "skyview/situation/TNearbySearch.h"

#include "layers/selection/TSelection.h"
#include "math/Points.h"
#include "skyview/selection/TSelectionList.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int32_t kPrincipalPlanets[] = {2, 3, 4, 6, 9, 17, 28, 34, 37};

double Squared(const TCartesian& v)
{
    return v.x * v.x + v.y * v.y + v.z * v.z;
}
} // namespace

TNearbySearch::TNearbySearch() = default;
TNearbySearch::~TNearbySearch() = default;

void TNearbySearch::Reset()
{
    mList.reset();
    mMagnitudes.clear();
    mLookForBodies = mLookForStars = mLookForGalaxies = false;
}

void TNearbySearch::Begin(const TCartesian& centreJ2000, const TCartesian& centreSupergalactic,
                          const TCartesian& observerJ2000, int32_t limit)
{
    Reset();
    mCentreJ2000 = centreJ2000;
    mCentreSupergalactic = centreSupergalactic;
    mLimit = limit;
    const TCartesian offset{centreJ2000.x - observerJ2000.x, centreJ2000.y - observerJ2000.y,
                            centreJ2000.z - observerJ2000.z};
    const double d = std::sqrt(Squared(offset));
    mInner = (0.05 * d) * (0.05 * d);
    mOuter = (0.7 * d) * (0.7 * d);
    mStarLimit = 32767;
    mGalaxyLimit = 327.67f;
    if (!std::isfinite(d))
        return;
    if (d < kBodyDistance)
        mLookForBodies = true;
    else if (d < kStarDistance)
        mLookForStars = true;
    else if (d < kGalaxyDistance)
        mLookForGalaxies = true;
    else
        return;
    mList = std::make_unique<TSelectionList>();
}

void TNearbySearch::OfferStar(int16_t magnitude, const TCartesian& parsecs, SelectionMaker make,
                              const void* record)
{
    const TCartesian v{parsecs.x * kAUPerParsec - mCentreJ2000.x,
                       parsecs.y * kAUPerParsec - mCentreJ2000.y,
                       parsecs.z * kAUPerParsec - mCentreJ2000.z};
    if (!InShell(Squared(v)) || !mList || make == nullptr)
        return;
    TSelection* star = make(record);
    if (star == nullptr)
        return;
    mList->Append(star);
    mMagnitudes.push_back(magnitude);
    if (mList->GetCount() <= mLimit)
        return;
    double largest = -32768.0;
    for (double m : mMagnitudes)
        largest = std::max(largest, m);
    for (int32_t i = mList->GetCount(); i >= 1; --i) {
        if (mMagnitudes[size_t(i - 1)] == largest) {
            delete mList->RemoveAt(i);
            mMagnitudes.erase(mMagnitudes.begin() + (i - 1));
        }
    }
    double remaining = -32768.0;
    for (double m : mMagnitudes)
        remaining = std::max(remaining, m);
    mStarLimit = int16_t(remaining);
}

void TNearbySearch::ConsiderGalaxy(float x, float y, float z, float magnitude, SelectionMaker make,
                                   const void* record)
{
    if (!mLookForGalaxies || record == nullptr || !(magnitude <= mGalaxyLimit) || !mList)
        return; // a NaN magnitude fails here too
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z) || !std::isfinite(magnitude))
        return;
    const TCartesian v{x * kAUPerLightYear - mCentreSupergalactic.x,
                       y * kAUPerLightYear - mCentreSupergalactic.y,
                       z * kAUPerLightYear - mCentreSupergalactic.z};
    if (InShell(Squared(v)) && make != nullptr) {
        if (TSelection* galaxy = make(record)) {
            mList->Append(galaxy);
            mMagnitudes.push_back(magnitude);
            if (mList->GetCount() > mLimit) {
                double largest = -32768.0;
                for (double m : mMagnitudes)
                    largest = std::max(largest, m);
                for (int32_t i = mList->GetCount(); i >= 1; --i) {
                    if (mMagnitudes[size_t(i - 1)] == largest) {
                        delete mList->RemoveAt(i);
                        mMagnitudes.erase(mMagnitudes.begin() + (i - 1));
                    }
                }
                double remaining = -32768.0;
                for (double m : mMagnitudes)
                    remaining = std::max(remaining, m);
                mGalaxyLimit = float(remaining);
            }
        }
    }
    // Stars are not searched while galaxies are: only the low 16 bits are kept.
    mStarLimit = int16_t(uint16_t(uint32_t(TruncateToInt32(double(mGalaxyLimit) * 100.0)) & 0xFFFF));
}

void TNearbySearch::ConsiderBody(int32_t identifier, double semiMajorAxis, SelectionMaker make,
                                 const void* record)
{
    if (!mLookForBodies || !mList || make == nullptr)
        return;
    if (std::find(std::begin(kPrincipalPlanets), std::end(kPrincipalPlanets), identifier) ==
        std::end(kPrincipalPlanets))
        return;
    if (!std::isfinite(semiMajorAxis) || !InShell(semiMajorAxis * semiMajorAxis))
        return;
    if (TSelection* body = make(record)) {
        mList->Append(body);
        mMagnitudes.push_back(0.0);
    }
}
