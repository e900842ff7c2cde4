#pragma once
// The program-wide feature word: bits the application sets at start-up (1: colour drawing is
// available) and drawing code asks about.

#include <cstdint>

constexpr uint32_t kFeatureColourDrawing = 1;

// Sets (on) or clears the bits of the mask.
void SetEnvironmentFeature(uint32_t mask, bool on);
// True when every bit of the mask is set.
bool HasEnvironmentFeature(uint32_t mask);
