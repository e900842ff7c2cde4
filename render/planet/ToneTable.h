#pragma once
// The program-wide values of the planet-surface shading: the tone table of the software mapper
// (a curve that lifts most tones and darkens only the deepest, by a contrast strength) and the
// shading ambient, the brightness added to each colour channel of a shaded surface.

#include <array>
#include <cstdint>

// Rebuilds the tone table for the strength limited to [0, 1]; the strength is kept as given.
void BuildToneTable(double strength);
const std::array<uint8_t, 256>& GetToneTable();
// The strength last given to BuildToneTable (-1 before the first call).
double GetToneStrength();

void SetShadingAmbient(double ambient);
// 0 until set.
double GetShadingAmbient();
