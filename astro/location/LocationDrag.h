#pragma once
// The observer's elevation in steps.
// - The location tool's drag with "e": one frame's worth of the continuous elevation speed, so a
//   step grows with the height and with the frame time; Shift makes it ten times larger, Control
//   ten times smaller; never below a metre (GetElevationStep).
// - The wheel with Control, the sky view's raise and lower commands and the tool bar's elevation
//   buttons: the location's own step (TLocation::ComputeElevationStep: twice the elevation a
//   second up, once down, Shift four times larger, Control four times smaller; from below the
//   surface one step up to 1 m), pinned to the caller's bounds and then to the location's limits
//   (ChangeObserverElevation).

class TLocation;
class TLocationView;

// Metres of one step at the elevation (metres) and frame time (seconds), negative down.
double GetElevationStep(double elevation, bool up, double frameSeconds, bool shift, bool control);
// One step of the location's elevation at the frame time, pinned to [lowest, highest] metres and
// then to the location's own limits; a step that gives no finite number changes nothing. The view
// (may be null) lets a location on a body keep the horizon where it was.
void ChangeObserverElevation(TLocation& location, bool up, double frameSeconds, double lowest, double highest,
                             TLocationView* view);
