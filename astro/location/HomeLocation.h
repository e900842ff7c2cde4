#pragma once
// The program's one home location: an Earth location held (owned) in one place, filled at
// start-up from the preferences or the computer's zone, set by the location dialog's home
// control, copied for every new situation and written back to the preferences.

class TLocation;
class TPlanetLocation;
class TValueList;

// Fills the holder at start-up. A preferences record naming a planet location on the Earth
// gives the home location (with the computer's zone when the automatic zone is on); otherwise
// (no record at all included) it comes from the computer's zone and, in editions that ask, the
// first-run prompt runs.
void InitHomeLocation(TValueList* preferences);
// Makes a copy of the location the home location. A location that is not a planet location is
// refused: nothing changes (false).
bool SetDefaultPlanetLocation(TLocation* location);
// A new copy owned by the caller; raises 'nilP' when there is no home location.
TPlanetLocation* GetDefaultPlanetLocation();
// Writes the home location's record when it was set since the program started.
void WriteHomeLocation(TValueList* preferences);
// A preference list applied later (a dialog's changes, a dome message) reaches the home
// location only when it carries a planet location record (the kind key); true when it did.
bool ReadHomeLocationFromPreferences(TValueList& preferences);

// The held object itself, for readers that never keep the pointer; null before start-up.
TPlanetLocation* GetHomeLocationInPlace();
bool IsHomeLocationSet();
// Empties the holder (program end).
void DisposeHomeLocation();
