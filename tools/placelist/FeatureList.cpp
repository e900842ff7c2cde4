// Marker files to feature place lists.

#include "tools/placelist/FeatureList.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace placelist {

namespace {

std::string Lower(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

std::string FeatureTypeOfHeading(const std::string& heading)
{
    const std::string text = Lower(heading);
    const struct {
        const char* word;
        const char* type;
    } kinds[] = {{"mountain", "Mons"},  {"vallis", "Vallis"},     {"crater", "Crater"}, {"terra", "Terra"},
                 {"plateau", "Planum"}, {"planitia", "Planitia"}, {"dunes", "Dunes"},   {"landing", "Landing site"}};
    for (const auto& kind : kinds)
        if (text.find(kind.word) != std::string::npos)
            return kind.type;
    return {};
}

std::string FeatureLines(const std::string& markers, bool westLongitudes, const std::string& defaultType,
                         size_t& outCount, size_t& outSkipped)
{
    outCount = 0;
    outSkipped = 0;
    std::string type = defaultType;
    std::string lines;
    std::istringstream in(markers);
    std::string line;
    while (std::getline(in, line)) {
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos)
            continue;
        if (line[first] == '#') {
            // A heading starts with a letter; a commented-out marker with a number.
            if (first + 1 < line.size() && std::isalpha(static_cast<unsigned char>(line[first + 1]))) {
                const std::string kind = FeatureTypeOfHeading(line.substr(first + 1));
                if (!kind.empty())
                    type = kind;
            }
            continue;
        }
        const size_t open = line.find('"');
        const size_t close = open == std::string::npos ? open : line.find('"', open + 1);
        std::string numbers = line.substr(0, open);
        for (char& c : numbers)
            if (c == ',')
                c = ' ';
        char* end = nullptr;
        const double latitude = std::strtod(numbers.c_str(), &end);
        char* end2 = nullptr;
        double longitude = std::strtod(end, &end2);
        const std::string name = close == std::string::npos ? std::string() : line.substr(open + 1, close - open - 1);
        if (end == numbers.c_str() || end2 == end || name.empty() || name.find('\t') != std::string::npos ||
            !(std::fabs(latitude) <= 90.0) || !(std::fabs(longitude) <= 360.0)) {
            ++outSkipped;
            continue;
        }
        if (westLongitudes)
            longitude = -longitude;
        longitude -= 360.0 * std::floor((longitude + 180.0) / 360.0);
        const bool pole = name.size() >= 4 && name.compare(name.size() - 4, 4, "Pole") == 0;
        char angles[64];
        std::snprintf(angles, sizeof angles, "%.3f\t%.3f\t", latitude, longitude == -0.0 ? 0.0 : longitude);
        lines += name + "\t" + (pole ? std::string("Pole") : type) + "\t" + angles + "\r\n";
        ++outCount;
    }
    return lines;
}

} // namespace placelist
