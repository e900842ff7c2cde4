#pragma once
// The observer's elevation in steps (the wheel with Control, the location tool with "e"): a
// step grows with the height above the surface; Shift makes it ten times larger, Control ten
// times smaller; never below a metre.

class TLocation;

// Metres of one step at the elevation (metres), up or down (negative).
double GetElevationStep(double elevation, bool up, bool shift, bool control);
// One step of the location's elevation, clamped to [minimum, maximum] metres.
void ChangeObserverElevation(TLocation& location, bool up, double minimum, double maximum, bool shift,
                             bool control);
