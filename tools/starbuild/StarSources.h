#pragma once
// Reading the public star sources: the fixed columns of the bright-star list of the Debian
// kstars-data package (stars.dat) and the HIP numbers, places and names of the npm d3-celestial
// package (stars.14.json, starnames.json); the cross-match that gives each star its HIP number.

#include "tools/starbuild/BrightStarWriter.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace starbuild {

struct SourceStar {
    StarEntry entry;
    std::string genitive; // "alp CMa", "alp1Cen"
    std::string longName;
};

// One data line of stars.dat, or nothing for a line that is not one.
std::optional<SourceStar> ParseStarsDatLine(const std::string& line);

struct CelestialStar {
    uint32_t hip = 0;
    double rightAscension = 0; // radians
    double declination = 0;
    double magnitude = 0;
};

struct CelestialNames {
    std::string name, bayer, flamsteed, constellation;
};

// The features of stars.14.json; bad features are counted and skipped.
std::vector<CelestialStar> ParseCelestialStars(const std::string& json, int32_t& outBad);
std::map<uint32_t, CelestialNames> ParseCelestialNames(const std::string& json, int32_t& outBad);

// 1-24 for a Greek letter's three-letter abbreviation ("alp") or its UTF-8 letter, 0 otherwise.
int GreekIndex(const std::string& text);
// 1-88 for an IAU abbreviation, in the order of string list 10055; 0 otherwise.
int ConstellationIndex(const std::string& abbreviation);

struct MatchCounts {
    int32_t matched = 0, unmatched = 0, ambiguous = 0;
};

// Gives every star the HIP number of the nearest d3 star within 2 arcseconds and 0.5 mag; a d3 star
// that two stars reach goes to the nearer one. Then fills the name fields from both sources.
void CrossMatch(std::vector<SourceStar>& stars, const std::vector<CelestialStar>& celestial,
    const std::map<uint32_t, CelestialNames>& names, MatchCounts& outCounts);

} // namespace starbuild
