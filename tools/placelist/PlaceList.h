#pragma once
// The Earth's place list as the program reads it, made from a city list with zone names: one
// line a place, its fields each followed by a tab (name, country, latitude, longitude in
// decimal degrees with 5 decimals, the zone's standard offset in hours with 2 decimals, region,
// the place's type — its size class — and its population), CR LF at the end, Windows-1252 text.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace placelist {

struct SCity
{
    std::string name;    // UTF-8
    std::string region;  // UTF-8
    std::string country; // UTF-8
    std::string zone;    // a zone name of the zone database
    uint32_t population = 0;
    double latitude = 0.0;  // degrees
    double longitude = 0.0; // degrees
};

// UTF-8 to Windows-1252: a character the code page lacks becomes its base letter (canonical
// decomposition), else "?". Invalid UTF-8 gives no value.
std::optional<std::string> ToWindows1252(const std::string& utf8);

// The standard offset of a zone in seconds: the smaller UTC offset of 2025-01-15 and
// 2025-07-15, 12:00 UTC. No value for a zone the zone database does not know.
std::optional<int32_t> StandardOffsetSeconds(const std::string& zone);

// The type of a place by its population: "City over 1 million", "City over 100,000" or "Town".
const char* SizeClass(uint32_t population);

// One line of the list, or an error text: fields holding tab, CR or LF, coordinates out of
// range or not numbers, an unknown zone, a line over 255 bytes.
bool FormatPlaceLine(const SCity& city, std::string& outLine, std::string& outError);

// Largest population first; equal populations keep their order.
void SortByPopulation(std::vector<SCity>& cities);

} // namespace placelist
