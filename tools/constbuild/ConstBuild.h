#pragma once
// The constellation data converter: the IAU boundaries (CDS VI/42, 1987), the names, label
// points and figures of npm d3-celestial, and the records of the built Stars.ncd become the
// resources 'CoD2' 0-4, the source of string list 9500, the two figure-set files and the
// constellation names' translation tables. Every step fails loudly: the outputs are all written
// or none is.

#include "math/TCartesian.h"

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace constbuild {

// One line of the boundary table: RA from raLow to raHigh (hours, B1875), north of decLow.
struct Strip
{
    double raLow = 0, raHigh = 0, decLow = 0;
    int item = 0; // 1-based item of string list 10055
};

// The constellation number of an item of list 10055 at a right ascension (Serpens: Caput west of
// 16.5 h, Cauda east of it).
uint8_t NumberOfItem(int item, double raHours);

// The whole table, strictly: every data line holds three numbers in range and a known
// abbreviation; comments (#) and blank lines are skipped. False with the line in outError.
bool ReadStrips(const std::string& text, const std::vector<std::string>& abbreviations,
                std::vector<Strip>& outStrips, std::string& outError);
// The official first-match rule: the first strip with dec >= decLow and raLow <= ra < raHigh.
uint8_t FirstMatch(const std::vector<Strip>& strips, double raHours, double decDegrees);

struct BoundaryCounts
{
    int regions = 0, vertices = 0;
    int cellsByCount[4] = {0, 0, 0, 0};
    int directionsChecked = 0;
};

struct BoundaryBlocks
{
    std::vector<uint8_t> boundaries, records, grid;
};

// The regions traced from the strips (one loop each), the records with the label points (J2000
// unit vectors, by number) and zodiac flags, and the lookup grid.
bool BuildBoundaries(const std::vector<Strip>& strips, const std::vector<TCartesian>& labelPoints,
                     const std::vector<bool>& zodiac, BoundaryBlocks& outBlocks,
                     BoundaryCounts& outCounts, std::string& outError);
// The program's lookup on the written blocks against the first-match rule: seeded random
// directions in every cell of more than one candidate and over the whole sky, and every label
// point in its own constellation.
bool CheckBoundaries(const BoundaryBlocks& blocks, const std::vector<Strip>& strips,
                     const std::vector<TCartesian>& labelPoints, int uniformDirections,
                     BoundaryCounts& ioCounts, std::string& outError);

// The paths of the inputs and outputs.
struct Paths
{
    std::string boundaryTable, celestialData, starFile, resources, generated, dataFolder;
};

// Everything, printing the counts to out; false (outputs untouched) with the reason on err.
bool BuildAll(const Paths& paths, std::ostream& out, std::ostream& err);

} // namespace constbuild
