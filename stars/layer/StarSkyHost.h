#pragma once
// What the star layer asks of its situation beyond the layer machinery: the time shown, the
// observer's place, the sky background's limiting magnitude and whether the view is moving. The
// situation installs its own; until then the layer asks the default one (J2000, at the Sun, no
// dimming, still).

#include "math/TCartesian.h"

#include <cstdint>

struct HTStarRecord;

class StarSkyHost {
public:
    virtual ~StarSkyHost() = default;
    // Julian centuries of dynamical time from J2000.
    virtual double GetCenturiesTT() const { return 0.0; }
    // The observer in astronomical units, J2000 equatorial, from the Sun.
    virtual TCartesian GetObserverPosition() const { return TCartesian(); }
    // The observer's barycentric velocity over the speed of light, J2000 equatorial: the annual
    // aberration every star's direction gets once.
    virtual TCartesian GetAberration() const { return TCartesian(); }
    // Hundredths: 1000 means no dimming and no cap.
    virtual int32_t GetSkyBackgroundLimit() const { return 1000; }
    // A view-scroll drag or a flowing time is under way and the view jumped by more than its size
    // since the last frame.
    virtual bool HasViewJumped() const { return false; }
    // The situation collects the stars around a point in space (positions in parsecs).
    virtual bool CollectsNearbyStars() const { return false; }
    virtual void OfferNearbyStar(const HTStarRecord& record, const TCartesian& positionParsecs)
    {
        (void)record, (void)positionParsecs;
    }
};

// The host every star layer starts with.
StarSkyHost& DefaultStarSkyHost();
