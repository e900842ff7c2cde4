#pragma once
// The 34 bodies the program carries in its planet data file, in the file's order: the Sun, each
// planet by its distance from the Sun (Pluto last), each followed by its moons by their distance
// from it. Each entry makes its body complete: identifiers, kind, catalogue codes, colours, name
// (string list 10011), physical and rotation data, magnitudes and element set in radians.

#include "bodies/builder/PlanetDataBuilder.h"

#include <vector>

// The built-in bodies for BuildPlanetDataFile.
std::vector<BuiltInBody> MakeBuiltInBodies();
