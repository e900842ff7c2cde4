#pragma once
// Registers the sky view's classes with the class registry and the options registry (once, at
// start-up, after the layers' classes).

void RegisterSkyviewClasses();

// Lets every situation find the current scene and the scenes that show it (once, at start-up).
void InstallSceneFinders();
