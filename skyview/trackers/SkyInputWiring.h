#pragma once
// What the program installs for the sky view's mouse: the trackers' overlay in the scene's
// frames, the tool keys through the tool state, and the elevation step of the wheel, of the sky
// view's raise and lower commands (6104, 6103) and of the tool bar's elevation buttons.

class TScene;

// The edition's highest elevation when there is no edition profile (metres).
constexpr double kDefaultHighestElevation = 4.730264840843531e19;

void InstallSkyViewInput();
void RemoveSkyViewInput();

// One step of the scene's observer up or down, between 0 and the edition's highest elevation and
// then within the location's own limits; nothing in a spaceship or without a location.
void StepObserverElevation(TScene& scene, bool up);
