#pragma once
// What a body of a situation reads of the situation's observer: where it stands (a Sun-centred
// position in the equator and equinox of date, AU), on which body, and how high. The situation
// answers it from its location; tests fake it.

#include <cstdint>

struct TCartesian;

class TBodyObserver
{
public:
    virtual ~TBodyObserver() = default;

    // The observer's Sun-centred position in frame 5 (AU).
    virtual void GetPosition(TCartesian& out) = 0;
    // The identifier of the body the observer stands on; 0 when on none.
    virtual int32_t GetBodyID() = 0;
    // True when the observer stands on the Earth.
    virtual bool IsOnEarth() = 0;
    // The observer's height above the body's surface, metres.
    virtual double GetElevation() = 0;
    // True when the Sun is above the observer's horizon.
    virtual bool IsDaylight() { return false; }
    // A Julian date (UT) turned into the local time of the observer's place (unchanged for a
    // place that is on no planet).
    virtual double ToLocalTime(double julianDate) { return julianDate; }
};
