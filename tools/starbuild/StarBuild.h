#pragma once
// The whole build of the bright-star file: read the sources, cross-match, write a temporary file
// beside the target and put it in the target's place. A source with more than 1% bad lines or
// entries fails the build and leaves the old file alone.

#include <ostream>
#include <string>

namespace starbuild {

struct BuildInputs {
    std::string starsDat;      // kstars-data stars.dat
    std::string celestialStars; // d3-celestial data/stars.14.json
    std::string celestialNames; // d3-celestial data/starnames.json
    std::string output;
};

// The number index's name beside the star file (string list 10065 item 6).
constexpr const char* kNumberIndexName = "StarNumbers.dat";

// 0 on success; the counts read, skipped, matched and unmatched go to out.
int BuildStarFile(const BuildInputs& inputs, std::ostream& out);

} // namespace starbuild
