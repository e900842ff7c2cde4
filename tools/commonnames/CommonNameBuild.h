#pragma once
// The common-name index builder: the IAU proper names of npm d3-celestial's star names (target
// "HIP n") and the deep-sky builder's common-name lines (target "M 45", "NGC 224") become the
// data folder's index, one "key<tab>target" line a name in Windows-1252, CR LF, sorted by the
// program's own sort so that the look-up's binary search finds every line.

#include <cstdint>
#include <string>
#include <vector>

namespace commonnames {

struct Counts {
    int32_t stars = 0;
    int32_t deepSky = 0;
    std::vector<std::string> leftOut; // names Windows-1252 cannot write, or lines without a target
};

// The unsorted lines of the index (each with CR LF) from the star names' JSON and the deep-sky
// name lines (UTF-8, "name<tab>target", any line ends). False with a message when the JSON does
// not read.
bool WriteIndexLines(const std::string& starNamesJson, const std::string& deepSkyLines, std::string& outText,
                     Counts& outCounts, std::string& outError);

} // namespace commonnames
