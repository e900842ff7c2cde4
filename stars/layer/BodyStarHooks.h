#pragma once
// The solar-system bodies drawn as star-like points take their size from the star appearance,
// so that planets, moons and asteroids blend with the star field.

void InstallBodyStarHooks();
// Empties what InstallBodyStarHooks filled.
void RemoveBodyStarHooks();
