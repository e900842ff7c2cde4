#pragma once
// The three-dimensional horizon drawer of a location's scenery file.

class T3DHorizonDrawer;
class TPlanetLocation;

// The drawer of the location's scenery when it is a scenery file of the folder; null otherwise.
// isDefault (may be null) tells whether that file is the default scenery.
T3DHorizonDrawer* GetHorizonDrawer(const TPlanetLocation& location, bool* isDefault = nullptr);
