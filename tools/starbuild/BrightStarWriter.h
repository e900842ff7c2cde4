#pragma once
// Writes a bright-star catalogue file (kind 10) from a list of stars: 28-byte records in the chunks
// of a meta-chunked grid, brightest first in each chunk, the auxiliary texts of the named stars,
// the nearby-star table (every star with a known parallax) and the fast-moving table. The output
// is the same bytes for the same stars.

#include <cstdint>
#include <string>
#include <vector>

namespace starbuild {

struct StarEntry {
    double rightAscension = 0; // radians, J2000
    double declination = 0;    // radians, J2000
    double magnitude = 0;      // V
    bool hasColour = false;
    double colourIndex = 0;    // B-V
    double pmRA = 0;           // mas/yr, times cos(dec)
    double pmDec = 0;          // mas/yr
    double parallax = 0;       // mas; not above 0: unknown
    int variability = 0;       // 0 none, 1 < 0.06 mag, 2 0.06-0.6, 3 > 0.6
    bool multiple = false;
    uint32_t hip = 0;          // 0: none
    // The name fields of the auxiliary text (all empty: no auxiliary record).
    std::string properName;
    std::string letter;        // letter code (96 + Greek index) and its suffix
    std::string flamsteed;
    int constellation = 0;     // 1-88 in the order of string list 10055, 0: none
};

struct WriteCounts {
    int32_t stars = 0;
    int32_t named = 0;
    int32_t nearby = 0;
    int32_t fast = 0;
};

// The record fields.
uint32_t MagnitudeCode(double magnitude);
int16_t MotionCode(double milliarcsecondsPerYear);
uint16_t ParallaxWord(double milliarcseconds);
// The auxiliary text of the star with its eight-byte identifier tail, at most 255 bytes; empty
// for a star without names.
std::string AuxiliaryText(const StarEntry& star);

// The proper-motion sum above which a star is repeated in the fast-moving table (mas/yr).
constexpr double kFastMotionThreshold = 200.0;

// Writes the file at path (which must not exist); false with the reason in outError.
bool WriteBrightStarFile(const std::vector<StarEntry>& stars, const std::string& path, WriteCounts& outCounts,
    std::string& outError);

// The number index beside the star file: entry n (16 bytes, four big-endian floats) for catalogue
// number n = 0 .. 120499: 0, the J2000 right ascension and declination in degrees and the V
// magnitude; -999.0 as the magnitude of a number without a star (entry 0 too). Of two stars
// with one number the brighter is entered. Written at path (which must not exist); false with the
// reason in outError.
constexpr int32_t kNumberIndexEntries = 120500;
bool WriteNumberIndexFile(const std::vector<StarEntry>& stars, const std::string& path, std::string& outError);

} // namespace starbuild
