#pragma once
// The program-wide list of fixed fields of view (zoom levels) that the field-of-view menu offers
// and its dialog edits: angles in radians with their names, narrowest first; and the switch that
// lists the user's equipment in that menu. The preferences carry both: a list that holds the
// count replaces the levels, one without it leaves them; an empty list takes the defaults (90°
// down to 0.25°, and 180° and 120° in the editions with zoom presets).

#include "framework/units/TUnit.h"

#include <memory>
#include <vector>

class TValueList;

using TZoomLevelList = std::vector<std::unique_ptr<TUnit>>;
extern TZoomLevelList gZoomLevels;
extern bool gShowEquipmentInFieldMenu;

// At most this many stored levels are read.
constexpr int32_t kMaxStoredZoomLevels = 100;

void LoadZoomLevels(const TValueList& preferences);
void SaveZoomLevels(TValueList& preferences);
// Appends one level named after its angle in its largest whole unit ("30°", "15′").
void AddDefaultZoomLevel(TZoomLevelList& list, double angle);
void AddDefaultZoomLevels(TZoomLevelList& list);
