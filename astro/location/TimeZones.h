#pragma once
// Time zones of Earth locations: the computer's zone, the zone estimated for a position, and
// the daylight flag of the home location.

#include <cstdint>

class LString;
struct TPolar;

// The computer's current offset from UTC in seconds (the daylight hour included while daylight
// time is in force), whether daylight time is in force, and the zone's current name.
void GetComputerTimeZone(int32_t& outSeconds, bool& outDaylight, LString& outName);
// The same at an instant (seconds since 1970 UTC), for tests.
void GetComputerTimeZoneAt(int64_t unixSeconds, int32_t& outSeconds, bool& outDaylight,
                           LString& outName);

// The standard offset (seconds east) for a position on the Earth: the zone of the nearest listed
// place within 800 km of it, else an estimate from the longitude with borders at the whole
// degrees 8, 23, 38, ... east and west.
int32_t TimeZoneForPosition(const TPolar& position);

// The home location's daylight flag; false when there is no home location.
bool GetHomeDaylightSaving();
