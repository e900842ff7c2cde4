#include "stars/catalogue/StarDescriptionLine.h"

#include "stars/catalogue/HTStarRecord.h"

#include "foundation/strings/LString.h"
#include "math/TCartesian.h"
#include "math/TFixedVector.h"
#include "math/TPolar.h"

#include <charconv>
#include <cstring>
#include <string>

namespace {

constexpr int16_t kDescriptionTexts = 10081;
constexpr int16_t kSeparatorItem = 8;
constexpr int16_t kCatalogueTexts = 10065;
constexpr int16_t kRegionPrefixItem = 2;
constexpr int16_t kIdentifierTexts = 10060;
constexpr int16_t kJoinerItem = 2;
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr std::size_t kCapacity = 255;

// Fixed-point with the given decimals, the nearest such value; no exponent, grouping or locale.
std::string Fixed(double value, int decimals)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return result.ec == std::errc() ? std::string(text, result.ptr) : std::string("0");
}

std::string Text(const LString& s)
{
    return std::string(reinterpret_cast<const char*>(s.ConstTextPtr() + 1), s.Length());
}

} // namespace

void FormatStarDescriptionLine(const HTStarRecord& record, const LString& auxText, const LString& label,
    unsigned char outLine[256])
{
    int32_t catalogue = 0, region = 0, numberInRegion = 0, component = 0;
    record.GetIdentifiers(auxText, catalogue, region, numberInRegion, component);
    const std::string joiner = Text(LStr255(kIdentifierTexts, kJoinerItem));

    TFixedVector fixed;
    record.GetFixedDirection(fixed);
    TCartesian direction;
    direction.SetFromFixed(fixed);
    const TPolar polar(direction);
    double longitude = polar.longitude * kDegreesPerRadian;
    if (longitude < 0.0)
        longitude += 360.0;
    bool colourKnown = false;
    const double colourIndex = record.GetColourIndex(colourKnown);

    const std::string fields[] = {
        Text(label),
        Text(LStr255(kCatalogueTexts, kRegionPrefixItem)) + std::to_string(region) + joiner +
            std::to_string(numberInRegion) + joiner + std::to_string(component),
        std::to_string(catalogue),
        Fixed(longitude, 6),
        Fixed(polar.latitude * kDegreesPerRadian, 6),
        Fixed(record.GetMagnitude() / 100.0, 2),
        Fixed(record.GetParallax(), 1),
        Fixed(colourKnown ? colourIndex : -99.0, 3),
        Fixed(record.GetProperMotionDec(), 2),
        Fixed(record.GetProperMotionRA(), 2),
        std::to_string(record.GetVariabilityCode()),
        record.GetSecondMultiplicityFlag() ? "1" : "0",
    };
    const std::string separator = Text(LStr255(kDescriptionTexts, kSeparatorItem));
    std::string line;
    auto append = [&line](const std::string& piece) { line.append(piece, 0, kCapacity - line.size()); };
    for (std::size_t i = 0; i < std::size(fields) && line.size() < kCapacity; ++i) {
        if (i > 0)
            append(separator);
        append(fields[i]);
    }
    outLine[0] = static_cast<unsigned char>(line.size());
    std::memcpy(outLine + 1, line.data(), line.size());
}
