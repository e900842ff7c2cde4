#pragma once
// What the program installs for the sky view's mouse: the trackers' overlay in the scene's
// frames, the tool keys through the tool state, and the wheel's elevation step.

void InstallSkyViewInput();
void RemoveSkyViewInput();
