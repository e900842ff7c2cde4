#pragma once
// The observer's elevation in steps (the wheel with Control, the location tool with "e"): one
// frame's worth of the continuous elevation speed, so a step grows with the height and with the
// frame time; Shift makes it ten times larger, Control ten times smaller; never below a metre.

class TLocation;

// Metres of one step at the elevation (metres) and frame time (seconds), negative down.
double GetElevationStep(double elevation, bool up, double frameSeconds, bool shift, bool control);
// One step of the location's elevation, clamped to [minimum, maximum] metres.
void ChangeObserverElevation(TLocation& location, bool up, double frameSeconds, double minimum, double maximum,
                             bool shift, bool control);
