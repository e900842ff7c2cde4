#pragma once
// The named features of other bodies (the Moon, Mars) as place lists in the short order: name,
// type, latitude and east longitude in degrees, each followed by a tab, CR LF. Made from marker
// files: "latitude longitude "Name" options" lines under "#heading" lines that give the type;
// other comment lines and blank lines are passed over.

#include <cstddef>
#include <string>

namespace placelist {

// The type a marker heading names ("#Mountains (all 18)" → "Mons"), or an empty text for a
// heading of no known kind.
std::string FeatureTypeOfHeading(const std::string& heading);

// The place lines of a marker file. westLongitudes: the file counts longitudes west (Mars), so
// east = −west, reduced to [−180°, 180°). Features before any heading take defaultType; names
// ending in "Pole" are poles. skipped counts the lines that name no feature.
std::string FeatureLines(const std::string& markers, bool westLongitudes, const std::string& defaultType,
                         size_t& outCount, size_t& outSkipped);

} // namespace placelist
