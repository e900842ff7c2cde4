// The postal-code table converter.

#include "tools/postalbuild/PostalBuild.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace postalbuild {

namespace {

constexpr size_t kRecordText = 25;

// The number after "name": within the object [from, end); NaN when absent.
double NumberField(const std::string& text, size_t from, size_t end, const char* name)
{
    const std::string key = std::string("\"") + name + "\":";
    const size_t at = text.find(key, from);
    if (at == std::string::npos || at >= end)
        return std::nan("");
    const char* start = text.c_str() + at + key.size();
    char* stop = nullptr;
    const double value = std::strtod(start, &stop);
    return stop == start ? std::nan("") : value;
}

} // namespace

std::string FormatRecord(const std::string& zip, double latitude, double longitude)
{
    if (zip.size() != 5)
        return {};
    for (char c : zip)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return {};
    if (!(std::fabs(latitude) <= 90.0) || !(std::fabs(longitude) <= 180.0))
        return {};
    char text[64];
    const int n = std::snprintf(text, sizeof text, "U%s %.4f %.4f", zip.c_str(), latitude, longitude);
    if (n < 0 || size_t(n) > kRecordText)
        return {};
    std::string record(text, size_t(n));
    record.resize(kRecordText, ' ');
    return record + "\n";
}

std::string BuildTable(const std::string& codesText, SCounts& counts)
{
    counts = SCounts();
    std::map<std::string, std::string> records; // ordered by the code's bytes
    const std::string key = "\"zip\":\"";
    for (size_t at = codesText.find(key); at != std::string::npos; at = codesText.find(key, at + 1)) {
        ++counts.read;
        const size_t zipStart = at + key.size();
        const size_t zipEnd = codesText.find('"', zipStart);
        size_t objectEnd = codesText.find('}', zipStart);
        if (zipEnd == std::string::npos || objectEnd == std::string::npos) {
            ++counts.skipped;
            break;
        }
        const std::string zip = codesText.substr(zipStart, zipEnd - zipStart);
        const std::string record = FormatRecord(zip, NumberField(codesText, zipEnd, objectEnd, "latitude"),
                                                NumberField(codesText, zipEnd, objectEnd, "longitude"));
        if (record.empty() || !records.emplace(zip, record).second)
            ++counts.skipped;
    }
    std::string table;
    for (const auto& entry : records)
        table += entry.second;
    return table;
}

} // namespace postalbuild
