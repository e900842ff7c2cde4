// The spectral type and luminosity class of a bright star estimated from its B-V colour and its
// luminosity: the class from the main-sequence band or the luminosity, the type from that class's
// table of intrinsic colours.

#include "stars/catalogue/HTStarRecord.h"

#include "foundation/strings/LString.h"

#include <cmath>
#include <iterator>

namespace {

struct ClassRow {
    const char* type;
    double colour; // intrinsic B-V
};

constexpr ClassRow kMainSequence[] = {
    {"O5", -0.33}, {"O7", -0.32}, {"O9", -0.31}, {"B0", -0.30}, {"B1", -0.26}, {"B2", -0.24}, {"B3", -0.20},
    {"B5", -0.17}, {"B6", -0.15}, {"B7", -0.13}, {"B8", -0.11}, {"B9", -0.07}, {"A0", -0.02}, {"A1", 0.01},
    {"A2", 0.05}, {"A3", 0.08}, {"A5", 0.15}, {"A7", 0.20}, {"A8", 0.25}, {"F0", 0.30}, {"F2", 0.35},
    {"F5", 0.44}, {"F8", 0.52}, {"G0", 0.58}, {"G2", 0.63}, {"G5", 0.68}, {"G8", 0.74}, {"K0", 0.81},
    {"K1", 0.86}, {"K2", 0.91}, {"K3", 0.96}, {"K5", 1.15}, {"K7", 1.33}, {"M0", 1.40}, {"M1", 1.46},
    {"M2", 1.49}, {"M3", 1.51}, {"M4", 1.54}, {"M5", 1.64}, {"M6", 1.73}, {"M7", 1.80}, {"M8", 1.93},
};
constexpr ClassRow kGiants[] = {
    {"O5", -0.32}, {"O8", -0.31}, {"B0", -0.29}, {"B1", -0.26}, {"B2", -0.24}, {"B3", -0.20}, {"B5", -0.17},
    {"B6", -0.15}, {"B7", -0.13}, {"B8", -0.11}, {"B9", -0.07}, {"A0", -0.03}, {"A1", 0.01}, {"A2", 0.05},
    {"A3", 0.08}, {"A5", 0.15}, {"A7", 0.22}, {"A8", 0.25}, {"F0", 0.30}, {"F2", 0.35}, {"F5", 0.43},
    {"F8", 0.54}, {"G0", 0.65}, {"G2", 0.77}, {"G5", 0.86}, {"G8", 0.94}, {"K0", 1.00}, {"K1", 1.07},
    {"K2", 1.16}, {"K3", 1.27}, {"K5", 1.50}, {"K7", 1.53}, {"M0", 1.56}, {"M1", 1.58}, {"M2", 1.60},
    {"M3", 1.61}, {"M4", 1.62}, {"M5", 1.63}, {"M6", 1.52}, {"M7", 1.50},
};
constexpr ClassRow kBrightGiants[] = {
    {"O5", -0.32}, {"O8", -0.31}, {"B0", -0.29}, {"B1", -0.26}, {"B2", -0.23}, {"B3", -0.20}, {"B5", -0.16},
    {"B6", -0.14}, {"B7", -0.12}, {"B8", -0.10}, {"B9", -0.07}, {"A0", -0.03}, {"A1", 0.01}, {"A2", 0.03},
    {"A3", 0.07}, {"A5", 0.11}, {"A7", 0.16}, {"A8", 0.18}, {"F0", 0.25}, {"F2", 0.30}, {"F5", 0.38},
    {"F8", 0.58}, {"G0", 0.71}, {"G2", 0.81}, {"G5", 0.89}, {"G8", 0.99}, {"K0", 1.08}, {"K1", 1.14},
    {"K2", 1.29}, {"K3", 1.40}, {"K5", 1.49}, {"K7", 1.57}, {"M0", 1.58}, {"M1", 1.59}, {"M3", 1.60},
};
constexpr ClassRow kSupergiantsIb[] = {
    {"O5", -0.32}, {"O7", -0.31}, {"O8", -0.29}, {"O9", -0.28}, {"B0", -0.24}, {"B1", -0.20}, {"B2", -0.18},
    {"B3", -0.14}, {"B5", -0.10}, {"B6", -0.08}, {"B7", -0.06}, {"B8", -0.04}, {"B9", -0.03}, {"A0", -0.01},
    {"A1", 0.03}, {"A2", 0.04}, {"A3", 0.06}, {"A5", 0.09}, {"A7", 0.13}, {"A8", 0.14}, {"F0", 0.19},
    {"F2", 0.23}, {"F5", 0.33}, {"F8", 0.56}, {"G0", 0.76}, {"G2", 0.86}, {"G5", 1.00}, {"G8", 1.14},
    {"K0", 1.20}, {"K1", 1.24}, {"K2", 1.33}, {"K3", 1.46}, {"K5", 1.59}, {"K7", 1.61}, {"M0", 1.64},
    {"M1", 1.68}, {"M3", 1.69}, {"M4", 1.75},
};
constexpr ClassRow kSupergiantsIa[] = {
    {"O5", -0.31}, {"O8", -0.29}, {"O9", -0.27}, {"B0", -0.23}, {"B1", -0.19}, {"B2", -0.16}, {"B3", -0.12},
    {"B5", -0.08}, {"B6", -0.06}, {"B7", -0.04}, {"B8", -0.02}, {"B9", 0.00}, {"A0", 0.02}, {"A1", 0.02},
    {"A2", 0.03}, {"A3", 0.05}, {"A5", 0.09}, {"A7", 0.12}, {"A8", 0.14}, {"F0", 0.17}, {"F2", 0.22},
    {"F5", 0.31}, {"F8", 0.56}, {"G0", 0.75}, {"G2", 0.87}, {"G5", 1.03}, {"G8", 1.17}, {"K0", 1.25},
    {"K1", 1.32}, {"K2", 1.36}, {"K3", 1.46}, {"K5", 1.60}, {"K7", 1.63}, {"M0", 1.67}, {"M1", 1.69},
    {"M2", 1.71}, {"M4", 1.76},
};

struct ClassTable {
    const ClassRow* rows;
    std::size_t count;
    const char* suffix;
};

template <std::size_t N> constexpr ClassTable Table(const ClassRow (&rows)[N], const char* suffix)
{
    return {rows, N, suffix};
}

// From the cool end: the first type whose colour is not redder than the star's.
LStr255 Scan(const ClassTable& table, double colourIndex)
{
    for (std::size_t i = table.count; i-- > 0;) {
        if (table.rows[i].colour <= colourIndex) {
            LStr255 text(table.rows[i].type);
            text.AppendString(LStr255(table.suffix));
            return text;
        }
    }
    return LStr255();
}

} // namespace

LStr255 HTStarRecord::EstimateSpectralClass(double luminosity, bool& ok) const
{
    ok = true;
    bool known = false;
    const double bv = GetColourIndex(known);
    if (!known) {
        ok = false;
        return LStr255();
    }
    const double lower = 0.806 - 2.806 * bv;
    const double upper = 3.056 - 2.806 * bv;
    // A luminosity of 0 or below has no logarithm worth the name: it fits no class.
    const double lg = luminosity > 0.0 ? std::log10(luminosity) : std::nan("");
    if (lower <= lg && lg <= upper)
        return Scan(Table(kMainSequence, " V"), bv);
    if (luminosity >= 30000.0)
        return Scan(Table(kSupergiantsIa, " Ia"), bv);
    if (luminosity >= 3370.0)
        return Scan(Table(kSupergiantsIb, " Ib"), bv);
    if (luminosity >= 560.0)
        return Scan(Table(kBrightGiants, " II"), bv);
    if (luminosity >= 0.01)
        return Scan(Table(kGiants, " III"), bv);
    return LStr255("Undefined");
}
