#pragma once
// The VSOP87D series of the eight planets as the npm package astronomia writes them (one
// JavaScript module a planet: L, B and R, each an object of powers "0" to "5" holding rows
// [A, B, C]), read strictly and turned into the planet data file builder's two inputs.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vsop87 {

// Raised for text that is not the expected form, with the planet, the line and what is wrong.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using Term = std::array<double, 3>; // A, B (radians), C (radians per Julian millennium)

struct PlanetSeries {
    // series[variable][power]: variables L, B, R; powers 0 to 5.
    std::array<std::array<std::vector<Term>, 6>, 3> series;
};

// The planets in file order: mercury ... neptune (as in the module names).
extern const std::array<const char*, 8> kPlanetNames;
// The term counts of the full VSOP87D series: [planet][variable][power].
extern const int32_t kSeriesCounts[8][3][6];

// Reads one module. The package merges some highest powers into the power below with a row
// [NaN, NaN, NaN] between them: such a row closes the current power and the rows after it
// belong to the next. A NaN row anywhere else (first or last in its array, beyond power 5, or
// with any number finite), a non-finite number, a malformed or stray token, or a name other
// than planetName raise FormatError.
PlanetSeries ParsePlanetModule(std::string_view text, const char* planetName);

// Raises FormatError unless every count equals kSeriesCounts for the planet (0 to 7).
void CheckSeriesCounts(const PlanetSeries& series, int planet);

// The series index: slot n (1 to 8) at byte 72 n, slot 0 zeros; 18 little-endian int16 pairs
// (first term number in the term file, count), L0 ... L5, B0 ... B5, R0 ... R5. An empty
// series has the running term number and count 0. 648 bytes.
std::vector<uint8_t> MakeSeriesIndex(const std::array<PlanetSeries, 8>& planets);
// The term file: every term as three big-endian doubles A, B, C, planet by planet, each
// planet's 18 series in index order.
std::vector<uint8_t> MakeTermFile(const std::array<PlanetSeries, 8>& planets);

} // namespace vsop87
