#pragma once
// The solar-system handler's settings in the preferences value list: each setting's key (an item
// of a string list), its type and the range a stored value must lie in, in the order they are
// written. A stored value that is not finite or lies outside its range keeps the setting as it
// is and is reported once on standard error.

#include "bodies/draw/BodyDisplaySettings.h"

#include <cstdint>

class TValueList;

constexpr double kDefaultShadingFloor = 1.0 / 31.0;
constexpr double kDefaultSurfaceContrast = 0.4;

// Also reads the rendering base's shading floor and surface-image contrast (their defaults when
// their keys are missing) and writes them in their place.
void ReadPlanetHandlerSettings(TValueList& values, SPlanetHandlerSettings& settings);
void WritePlanetHandlerSettings(TValueList& values, const SPlanetHandlerSettings& settings);
// The rendering base's two values at their defaults: the contrast (its tone table rebuilt), then
// the shading floor.
void ResetRenderingValues();
// Forgets which keys were reported (tests).
void ForgetReportedPlanetSettings();
