#pragma once
// What the horizons give the rest of the program at start-up: the horizon options every planet
// layer and the solar-system handler own, the ground drawn under an observer on a body, the
// ground that hides what lies below it, the scenes' and the sky background's questions about
// the horizon, and the scenery finder of the scenery folder.

// Fills the slots; before the layer handlers are made.
void InstallHorizonServices();
// The scenery finder (the start-up's managers step): scans the scenery folder once and answers
// the locations' scenery look-ups.
void MakeSceneryFinder();
// The preferences reset: the horizon edit mode left without a situation (nothing is asked), and,
// when the factory copy of the default scenery file was restored, that scenery read again.
void LeaveHorizonEditing();
void ResetSceneries(bool restored);
// Empties what InstallHorizonServices and MakeSceneryFinder filled.
void RemoveHorizonServices();
