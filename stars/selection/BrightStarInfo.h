#pragma once
// The information rows of a bright star: its designations, distance and proper motion, and the
// physical data derived from its colour and absolute magnitude (temperature, bolometric
// correction, luminosity, radius, estimated class), each row a field id, a section, a label and a
// value (or a live value the selection gives each time it is shown).

#include "foundation/strings/LString.h"

#include <cstdint>
#include <vector>

class THTSelection;

struct StarPhysicalData {
    bool measured = false;       // colour index and absolute magnitude both known
    double temperature = 0.0;    // K
    double bolometricCorrection = 0.0;
    double luminosity = 0.0;     // solar units
    double radius = 0.0;         // solar units
};

// T from B-V; BC from x = log10 T - 4; L = 10^((4.75 - (M + BC)) / 2.5);
// R = 10^((log10 L - 4 log10(T / 5780)) / 2).
StarPhysicalData ComputeStarPhysicalData(double colourIndex, double absoluteMagnitude);
// 0 decimals from 10 on, 1 from 1 on, else 2.
int32_t DecimalsBySize(double value);
// The number in fixed notation with the decimals, in the C locale.
LStr255 FixedNumberText(double value, int32_t decimals);

struct StarInfoRow {
    uint16_t fieldID = 0;
    int16_t section = 0;
    LStr255 label;
    LStr255 value;
    bool live = false; // the value comes from the selection each time the row is shown
};

// The ids a bright star offers, in ascending order (9999 only when asked for by the text drawn
// beside the object).
const std::vector<uint16_t>& BrightStarInfoFieldIDs();
// Appends the row of the field id; false (nothing appended) for an id that is not a bright
// star's own, or a row that the star has not (no letter, no number designation, no parallax).
bool MakeBrightStarInfoRow(const THTSelection& star, uint16_t fieldID, std::vector<StarInfoRow>& ioRows);
