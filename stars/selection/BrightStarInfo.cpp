#include "stars/selection/BrightStarInfo.h"

#include "stars/appearance/TStarAppearance.h"
#include "stars/selection/THTSelection.h"

#include "foundation/text/DelimitedFields.h"
#include "foundation/text/DistanceFormat.h"

#include <charconv>
#include <cmath>

namespace {

constexpr int16_t kStarLabels = 10151;
constexpr int16_t kSharedTexts = 10007;
constexpr int16_t kCoordinateLabels = 10172;
constexpr int16_t kFieldLabels = 10084;
constexpr int16_t kUnknownItem = 28;
constexpr int16_t kNoNumberItem = 21;
constexpr int16_t kGreekLetterNames = 10057;
constexpr int16_t kCatalogueTexts = 10065;
constexpr int16_t kIdentifierTexts = 10060;
constexpr double kMetresPerLightYear = 9460529681687062.0;
constexpr uint8_t kAutomaticUnit = 1;

LStr255 Text(int16_t list, int16_t item) { return LStr255(list, item); }

// The template with its first "*" replaced by the number; the missing text without a number.
LStr255 FillTemplate(int16_t templateItem, bool present, double value, int32_t decimals)
{
    LStr255 text = Text(kStarLabels, templateItem);
    const uint8_t star = text.Find("*", 1, 1);
    if (star == 0)
        return text;
    if (!present)
        return Text(kSharedTexts, kUnknownItem);
    const LStr255 number = FixedNumberText(value, decimals);
    text.Replace(star, 1, number.Chars(), number.Length());
    return text;
}

// The second and third fields of the auxiliary text: the letter code and its suffix, the number.
LStr255 AuxField(const THTSelection& star, int32_t field)
{
    LStr255 value;
    int32_t position = 1;
    for (int32_t i = 1; i <= field; ++i)
        ReadTabField(star.GetAuxText(), position, value, false);
    return value;
}

} // namespace

StarPhysicalData ComputeStarPhysicalData(double colourIndex, double absoluteMagnitude)
{
    StarPhysicalData data;
    data.temperature = ColourIndexToTemperature(colourIndex);
    if (!(data.temperature > 0.0))
        return data;
    const double x = std::log10(data.temperature) - 4.0;
    data.bolometricCorrection = -8.499 * x * x * x * x + 13.421 * x * x * x - 8.131 * x * x - 3.901 * x - 0.438;
    data.luminosity = std::pow(10.0, (4.75 - (absoluteMagnitude + data.bolometricCorrection)) / 2.5);
    if (!(data.luminosity > 0.0))
        return data;
    data.radius = std::pow(10.0, (std::log10(data.luminosity) - 4.0 * std::log10(data.temperature / 5780.0)) / 2.0);
    data.measured = std::isfinite(data.luminosity) && std::isfinite(data.radius);
    return data;
}

int32_t DecimalsBySize(double value)
{
    if (value >= 10.0)
        return 0;
    if (value >= 1.0)
        return 1;
    return 2;
}

LStr255 FixedNumberText(double value, int32_t decimals)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
        return LStr255("-");
    *result.ptr = '\0';
    return LStr255(buffer);
}

const std::vector<uint16_t>& BrightStarInfoFieldIDs()
{
    static const std::vector<uint16_t> ids = {150, 155, 160, 165, 1300, 1301, 1320, 1325, 2500, 2505, 2510, 2710,
        2720, 2730, 2740, 2750, 7100, 7110, 7120};
    return ids;
}

bool MakeBrightStarInfoRow(const THTSelection& star, uint16_t fieldID, std::vector<StarInfoRow>& ioRows)
{
    const HTStarRecord& record = star.GetRecord();
    StarInfoRow row;
    row.fieldID = fieldID;
    bool known = false;
    const double bv = record.GetColourIndex(known);
    double absolute = 0.0;
    const bool hasAbsolute = record.GetAbsoluteMagnitude(absolute);
    StarPhysicalData physical;
    if (known && hasAbsolute)
        physical = ComputeStarPhysicalData(bv, absolute);
    const LStr255 unknown = Text(kSharedTexts, kUnknownItem);
    int32_t catalogue = 0, region = 0, inRegion = 0, component = 0;
    record.GetIdentifiers(star.GetAuxText(), catalogue, region, inRegion, component);
    auto fixed = [&](int16_t section, const LStr255& label, const LStr255& value) {
        row.section = section;
        row.label = label;
        row.value = value;
        ioRows.push_back(row);
        return true;
    };
    auto live = [&](int16_t section, const LStr255& label) {
        row.section = section;
        row.label = label;
        row.live = true;
        ioRows.push_back(row);
        return true;
    };
    switch (fieldID) {
    case 150: {
        const LStr255 letter = AuxField(star, 2);
        if (letter.Length() == 0)
            return false;
        LStr255 name = Text(kGreekLetterNames, int16_t(int32_t(letter[1]) - 96));
        if (name.Length() == 0)
            return false;
        if (letter.Length() > 1)
            name.AppendString(letter.SubString(2));
        return fixed(0, Text(kStarLabels, 2), name);
    }
    case 155: {
        const LStr255 number = AuxField(star, 3);
        if (number.Length() == 0)
            return false;
        return fixed(0, Text(kStarLabels, 3), number);
    }
    case 160:
        return fixed(0, Text(kStarLabels, 1), catalogue != 0 ? LStr255(catalogue) : Text(kSharedTexts, kNoNumberItem));
    case 165: {
        if (region == 0 || inRegion == 0)
            return fixed(0, Text(kStarLabels, 5), Text(kSharedTexts, kNoNumberItem));
        const LStr255 separator = Text(kIdentifierTexts, 2);
        LStr255 text = Text(kCatalogueTexts, 2);
        text.AppendString(LStr255(region));
        text.AppendString(separator);
        text.AppendString(LStr255(inRegion));
        text.AppendString(separator);
        text.AppendString(LStr255(component));
        return fixed(0, Text(kStarLabels, 5), text);
    }
    case 1300:
        return live(4, Text(kSharedTexts, 70));
    case 1301: {
        double lightYears = 0.0;
        if (!record.GetDistance(lightYears))
            return false;
        LStr255 text;
        FormatDistance(lightYears * kMetresPerLightYear, 0, text, kAutomaticUnit);
        return fixed(4, Text(kSharedTexts, 69), text);
    }
    case 1320:
        return fixed(4, Text(kStarLabels, 7), FillTemplate(14, true, record.GetProperMotionRA() / 1000.0, 4));
    case 1325:
        return fixed(4, Text(kStarLabels, 8), FillTemplate(14, true, record.GetProperMotionDec() / 1000.0, 4));
    case 2500: {
        const int32_t c = record.GetVariabilityClass();
        return fixed(6, Text(kStarLabels, 6), Text(kSharedTexts, int16_t(c >= 1 && c <= 7 ? 32 + c : 33)));
    }
    case 2505:
        return fixed(6, Text(kSharedTexts, 64),
            FillTemplate(12, physical.measured, physical.radius, DecimalsBySize(physical.radius)));
    case 2510: {
        const int16_t item = int16_t(42 + (record.IsMultiple() ? 1 : 0) + (record.GetSecondMultiplicityFlag() ? 2 : 0));
        return fixed(6, Text(kStarLabels, 13), Text(kSharedTexts, item));
    }
    case 2710:
        return fixed(6, Text(kStarLabels, 17), FillTemplate(11, physical.measured, absolute, 2));
    case 2720: {
        bool ok = false;
        LStr255 estimate;
        if (physical.measured)
            estimate = record.EstimateSpectralClass(physical.luminosity, ok);
        return fixed(6, Text(kStarLabels, 18), physical.measured && ok ? estimate : unknown);
    }
    case 2730:
        return fixed(6, Text(kStarLabels, 15), FillTemplate(9, known, double(record.GetTemperature()), 0));
    case 2740:
        return fixed(6, Text(kStarLabels, 4), known ? FixedNumberText(bv, 2) : unknown);
    case 2750:
        return fixed(6, Text(kStarLabels, 16),
            FillTemplate(10, physical.measured, physical.luminosity, DecimalsBySize(physical.luminosity)));
    case 7100:
    case 7110:
    case 7120:
        return live(4, Text(kCoordinateLabels, int16_t(4 + (fieldID - 7100) / 10)));
    case 9999:
        return fixed(0, Text(kFieldLabels, 32), Text(kSharedTexts, 90));
    default:
        return false;
    }
}
