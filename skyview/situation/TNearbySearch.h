#pragma once
// The objects near a guide layer's centre, kept for each frame: by the centre's distance from
// the observer the search looks for bodies (below 1000 AU), stars (up to about 5,000 light-years)
// or galaxies (up to about 400 million light-years), accepts those inside a shell around the
// centre (between 5 % and 70 % of that distance) and keeps only the brightest few. The offers
// come from the inner drawing loops, so the flag and magnitude tests come first.

#include "math/TCartesian.h"

#include <cstdint>
#include <memory>
#include <vector>

class TSelection;
class TSelectionList;

class TNearbySearch
{
public:
    // Makes the selection of an offered object (null when it cannot be made).
    using SelectionMaker = TSelection* (*)(const void* record);

    static constexpr double kBodyDistance = 1000.0;
    static constexpr double kStarDistance = 316198674.48476493;
    static constexpr double kGalaxyDistance = 25295893958781.195;
    static constexpr double kAUPerParsec = 206264.80625115347;
    static constexpr double kAUPerLightYear = 63239.73489695299;

    TNearbySearch();
    ~TNearbySearch();
    TNearbySearch(const TNearbySearch&) = delete;
    TNearbySearch& operator=(const TNearbySearch&) = delete;

    // The centre in frame 4 and in frame 7, and the observer's position in frame 4 (AU).
    void Begin(const TCartesian& centreJ2000, const TCartesian& centreSupergalactic,
               const TCartesian& observerJ2000, int32_t limit);
    void Reset();

    // A star of the bright-star drawing: magnitude in hundredths, position in parsecs, frame 4.
    void ConsiderStar(int16_t magnitude, const TCartesian& parsecs, SelectionMaker make,
                      const void* record)
    {
        if (!mLookForStars || magnitude > mStarLimit)
            return;
        OfferStar(magnitude, parsecs, make, record);
    }
    // A galaxy: position in light-years in frame 7, magnitude; non-finite values are refused.
    void ConsiderGalaxy(float x, float y, float z, float magnitude, SelectionMaker make,
                        const void* record);
    // A body by identifier (only the principal planets count) and its orbit's semi-major axis.
    void ConsiderBody(int32_t identifier, double semiMajorAxis, SelectionMaker make,
                      const void* record);

    bool IsLookingForBodies() const { return mLookForBodies; }
    bool IsLookingForStars() const { return mLookForStars; }
    bool IsLookingForGalaxies() const { return mLookForGalaxies; }
    int16_t GetStarLimit() const { return mStarLimit; }
    float GetGalaxyLimit() const { return mGalaxyLimit; }
    // Null while no search runs.
    const TSelectionList* GetList() const { return mList.get(); }

private:
    void OfferStar(int16_t magnitude, const TCartesian& parsecs, SelectionMaker make,
                   const void* record);
    bool InShell(double squared) const { return mInner < squared && squared < mOuter; }

    std::unique_ptr<TSelectionList> mList;
    std::vector<double> mMagnitudes; // beside each listed object (hundredths for stars)
    TCartesian mCentreJ2000;
    TCartesian mCentreSupergalactic;
    double mInner = 0.0;
    double mOuter = 0.0;
    int16_t mStarLimit = 32767;
    float mGalaxyLimit = 327.67f;
    int32_t mLimit = 3;
    bool mLookForBodies = false;
    bool mLookForStars = false;
    bool mLookForGalaxies = false;
};
