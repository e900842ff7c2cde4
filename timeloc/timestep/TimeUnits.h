#pragma once
// The program-wide list of time units that the time-step controls offer (their menu command is
// 2000 + the unit's position) and that the time-unit dialog edits: steps with a name and a length
// in days, in ascending order of length. The preferences carry them: a list that holds the count
// replaces the units, one without it leaves them as they are; an empty list takes the built-in
// units (second, minute, hour, sidereal day, day, the sidereal month in the advanced editions,
// synodic month, year).

#include "astro/TTimeStep.h"

#include <memory>
#include <vector>

class TValueList;

using TTimeUnitList = std::vector<std::unique_ptr<TTimeStep>>;
extern TTimeUnitList gTimeUnitList;

// At most this many stored units are read (the menu commands 2001-2100).
constexpr int32_t kMaxStoredTimeUnits = 100;

void LoadTimeUnits(const TValueList* preferences);
void SaveTimeUnits(TValueList* preferences);
// The built-in units, appended in their table order (the caller sorts).
void AddBuiltInTimeUnits(TTimeUnitList& list);
// Ascending by length, equal lengths in the order they came.
void SortTimeUnits(TTimeUnitList& list);
