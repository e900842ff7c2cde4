// The place-list line format, the code page conversion and the zone rule.

#include "tools/placelist/PlaceList.h"

#include <glib.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>

namespace placelist {
namespace {

// The characters of Windows-1252's bytes 0x80 to 0x9F (0 where the byte is unused).
constexpr gunichar kHighBlock[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int ByteOf(gunichar c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return int(c);
    for (int i = 0; i < 32; ++i)
        if (kHighBlock[i] != 0 && kHighBlock[i] == c)
            return 0x80 + i;
    return -1;
}

bool HasLineBreakOrTab(const std::string& text)
{
    return text.find_first_of("\t\r\n") != std::string::npos;
}

} // namespace

std::optional<std::string> ToWindows1252(const std::string& utf8)
{
    if (!g_utf8_validate(utf8.data(), gssize(utf8.size()), nullptr))
        return std::nullopt;
    std::string out;
    for (const char* p = utf8.data(); p < utf8.data() + utf8.size(); p = g_utf8_next_char(p)) {
        const gunichar c = g_utf8_get_char(p);
        int byte = ByteOf(c);
        if (byte < 0) {
            gchar one[8] = {};
            g_unichar_to_utf8(c, one);
            gchar* decomposed = g_utf8_normalize(one, -1, G_NORMALIZE_NFD);
            if (decomposed != nullptr) {
                byte = ByteOf(g_utf8_get_char(decomposed));
                g_free(decomposed);
            }
        }
        out.push_back(byte < 0 ? '?' : char(byte));
    }
    return out;
}

std::optional<int32_t> StandardOffsetSeconds(const std::string& zone)
{
    GTimeZone* tz = g_time_zone_new_identifier(zone.c_str());
    if (tz == nullptr)
        return std::nullopt;
    int32_t smallest = 0;
    bool first = true;
    for (int month : {1, 7}) {
        GDateTime* utc = g_date_time_new_utc(2025, month, 15, 12, 0, 0.0);
        const gint64 instant = g_date_time_to_unix(utc);
        g_date_time_unref(utc);
        const gint interval = g_time_zone_find_interval(tz, G_TIME_TYPE_UNIVERSAL, instant);
        const int32_t offset = g_time_zone_get_offset(tz, interval);
        if (first || offset < smallest)
            smallest = offset;
        first = false;
    }
    g_time_zone_unref(tz);
    return smallest;
}

const char* SizeClass(uint32_t population)
{
    if (population >= 1000000)
        return "City over 1 million";
    if (population >= 100000)
        return "City over 100,000";
    return "Town";
}

bool FormatPlaceLine(const SCity& city, std::string& outLine, std::string& outError)
{
    for (const std::string* field : {&city.name, &city.region, &city.country, &city.zone}) {
        if (HasLineBreakOrTab(*field)) {
            outError = "a field holds a tab or a line break";
            return false;
        }
    }
    if (city.name.empty()) {
        outError = "a place without a name";
        return false;
    }
    if (!std::isfinite(city.latitude) || !std::isfinite(city.longitude) ||
        std::fabs(city.latitude) > 90.0 || std::fabs(city.longitude) > 180.0) {
        outError = "coordinates out of range";
        return false;
    }
    const std::optional<int32_t> offset = StandardOffsetSeconds(city.zone);
    if (!offset) {
        outError = "a zone the zone database does not know: " + city.zone;
        return false;
    }
    const auto name = ToWindows1252(city.name);
    const auto country = ToWindows1252(city.country);
    const auto region = ToWindows1252(city.region);
    if (!name || !country || !region) {
        outError = "text that is not UTF-8";
        return false;
    }
    char numbers[128];
    std::snprintf(numbers, sizeof numbers, "%.5f\t%.5f\t%.2f\t", city.latitude, city.longitude,
                  *offset / 3600.0);
    outLine = *name + "\t" + *country + "\t" + numbers + *region + "\t" + SizeClass(city.population) +
              "\t" + std::to_string(city.population) + "\t\r\n";
    if (outLine.size() > 255 + 2) {
        outError = "a line over 255 bytes";
        return false;
    }
    return true;
}

void SortByPopulation(std::vector<SCity>& cities)
{
    std::stable_sort(cities.begin(), cities.end(), [](const SCity& a, const SCity& b) {
        return a.population > b.population;
    });
}

} // namespace placelist
