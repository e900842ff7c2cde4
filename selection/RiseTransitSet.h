#pragma once
// Rise, transit and set of any selection for the observer of a situation. Objects fixed on the sky
// may take the closed form (observers on the Earth only); everything else is found by a search
// over trial dates in the rise and set code's own work situation, a situation made like the
// default one, never shown, that no one else uses. Times are Julian dates in universal time,
// anchored at the situation's date (no calendar day). Main thread, one call at a time: a call made
// while a search runs (from a listener of the work situation) answers status 1.

#include <cstdint>

class TSelection;
class TSituation;
struct SRiseTransitSet;

// The value of a time that a status leaves undefined: the edition's last supported Julian date.
double NoRiseSetTime();

// The whole computation: the status 0-5 and the three times (see SRiseTransitSet). The horizon
// altitude is in radians, kObjectsOwnHorizon for the observer's horizon line; the search clamps
// a given one to [0, pi/2]. Neither the caller's situation nor any other but the work situation
// changes.
int32_t ComputeRiseTransitSet(const TSelection& object, TSituation* situation, double horizonAltitude, bool quick,
                              SRiseTransitSet& outTimes);
// The search anchored at julianDate rather than the situation's date (the scene's keys).
int32_t ComputeRiseTransitSetFrom(const TSelection& object, TSituation* situation, double julianDate,
                                  double horizonAltitude, SRiseTransitSet& outTimes);
// The closed form for an object fixed on the sky, on the situation itself (nothing changes):
// status 0, 2 or 3, or 1 with the times untouched off a planet location or off the Earth.
int32_t ComputeFixedRiseTransitSet(const TSelection& object, TSituation* situation, double horizonAltitude,
                                   SRiseTransitSet& ioTimes);

// The object's geometric altitude (radians) at the Julian date in the situation, whose time is
// moved there (clamped to the edition's range); 0.0, the time untouched, off a planet location.
double GetAltitudeAt(const TSelection& object, TSituation& situation, double julianDate);
// The horizon line of the observer (radians): 34 arcminutes of refraction on the Earth, none
// elsewhere, lowered by the dip of the horizon for the observer's elevation; 0.0 off a body.
double GetRiseSetHorizonAltitude(TSituation* situation);
// The shortest time (days) in which the object can go round the observer's sky; 0 off a body.
double GetApparentDayLength(const TSelection& object, TSituation& situation);

// The work situation, made on first use from the program's layer handlers.
TSituation* GetRiseSetWorkSituation();
// The work situation with the caller's place and the date (the same situation is used as it is);
// null while a search runs in it.
TSituation* TakeOverWorkSituation(TSituation& caller, double julianDate);
// Deletes it (the program's end, and tests whose handler list goes).
void DeleteRiseSetWorkSituation();
