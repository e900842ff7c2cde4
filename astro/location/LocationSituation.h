#pragma once
// What a location needs of the situation that holds it (the situation implements it): its time,
// its frame converter, its broadcaster, its current location and the bodies of its tree.

#include <cstdint>

class LBroadcaster;
class LString;
class TLocalizer;
class TLocation;
class TSituationPlanet;
class TTime;

class TLocationSituation
{
public:
    virtual ~TLocationSituation() = default;

    virtual TTime& GetTime() = 0;
    virtual TLocalizer& GetLocalizer() = 0;
    virtual LBroadcaster& GetBroadcaster() = 0;

    virtual TLocation* GetLocation() = 0;
    // Takes the location (null: none) and adopts the caller's reference. The old location is
    // dropped in this order: the situation clears its pointer, stops listening, calls the old
    // location's SetSituation(null) and then releases it.
    virtual void SetLocation(TLocation* location) = 0;

    // The body with the identifier, or null.
    virtual TSituationPlanet* FindPlanet(int32_t identifier) = 0;
    // The body whose display name equals the text; the Earth when none.
    virtual TSituationPlanet* FindPlanetByName(const LString& name) = 0;
    // Whether the solar-system layer draws the geometric horizon: its planet and horizon
    // options on and the horizon style 1.
    virtual bool IsGeometricHorizonShown() = 0;
    // The level (0 to 1) of the sky background's daylight switch; 1 when there is no background.
    virtual double GetDaylightLevel() { return 1.0; }
    // Whether the sky background's daylight switch is on or still fading.
    virtual bool IsDaylightOn() { return true; }
    // A count that advances whenever the situation's location, time or daylight flag changes;
    // caches of the location compare it with the count they were filled at.
    virtual int32_t GetChangeCounter() const { return 0; }
};
