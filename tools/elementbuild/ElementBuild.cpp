// The element-file converter.

#include "tools/elementbuild/ElementBuild.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include <zlib.h>

namespace {

// ---- Text ----

// UTF-8 to Windows-1252, the program's character set; characters it lacks become "?".
std::string ToWindows1252(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        uint32_t code = c;
        size_t length = 1;
        if (c >= 0xF0)
            length = 4, code = c & 0x07;
        else if (c >= 0xE0)
            length = 3, code = c & 0x0F;
        else if (c >= 0xC0)
            length = 2, code = c & 0x1F;
        for (size_t k = 1; k < length && i + k < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += length;
        switch (code) {
        case 0x2018:
            out += '\x91';
            continue;
        case 0x2019:
            out += '\x92';
            continue;
        case 0x201C:
            out += '\x93';
            continue;
        case 0x201D:
            out += '\x94';
            continue;
        case 0x2013:
            out += '\x96';
            continue;
        case 0x2014:
            out += '\x97';
            continue;
        default:
            break;
        }
        out += (code < 0x80 || (code >= 0xA0 && code < 0x100)) ? char(code) : '?';
    }
    return out;
}

std::string Trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return std::string(text);
}

// Puts text at the 0-based column of the record, cut to width; true when it was cut.
bool PutText(std::string& record, size_t column, size_t width, const std::string& text)
{
    record.replace(column, std::min(width, text.size()), text.substr(0, width));
    return text.size() > width;
}

// Puts the formatted number right-aligned in its columns; false when it does not fit or is not
// finite.
bool PutNumber(std::string& record, size_t column, size_t width, const char* format, double value)
{
    if (!std::isfinite(value))
        return false;
    char text[64];
    const int length = std::snprintf(text, sizeof text, format, value);
    if (length <= 0 || size_t(length) > width)
        return false;
    record.replace(column + width - size_t(length), size_t(length), text);
    return true;
}

// The number right-aligned in its columns with as many decimals (up to maxDecimals) as fit.
bool PutFittingNumber(std::string& record, size_t column, size_t width, int maxDecimals,
                      double value)
{
    for (int decimals = maxDecimals; decimals >= 0; --decimals) {
        char format[16];
        std::snprintf(format, sizeof format, "%%%zu.%df", width, decimals);
        if (PutNumber(record, column, width, format, value))
            return true;
    }
    return false;
}

bool Member(const JsonValue& object, const char* key, double& out)
{
    const JsonValue* value = object.Find(key);
    return value != nullptr && GetJsonNumber(*value, out);
}

std::string MemberText(const JsonValue& object, const char* key)
{
    const JsonValue* value = object.Find(key);
    return value != nullptr && value->IsString() ? value->text : std::string();
}

void CalendarOfJulian(double julianDate, int32_t& year, int32_t& month, int32_t& day)
{
    const double z = std::floor(julianDate + 0.5);
    double a = z;
    if (z >= 2299161.0) {
        const double alpha = std::floor((z - 1867216.25) / 36524.25);
        a = z + 1.0 + alpha - std::floor(alpha / 4.0);
    }
    const double b = a + 1524.0;
    const double c = std::floor((b - 122.1) / 365.25);
    const double d = std::floor(365.25 * c);
    const double e = std::floor((b - d) / 30.6001);
    day = int32_t(b - d - std::floor(30.6001 * e));
    month = int32_t(e < 14.0 ? e - 1.0 : e - 13.0);
    year = int32_t(month > 2 ? c - 4716.0 : c - 4715.0);
}

// The comet's name and designation from the MPC's designation-and-name text.
void SplitCometName(const std::string& full, std::string& outName, std::string& outDesignation)
{
    outName = full;
    outDesignation.clear();
    // "D (N)"
    if (!full.empty() && full.back() == ')') {
        const size_t open = full.rfind(" (");
        if (open != std::string::npos) {
            outDesignation = full.substr(0, open);
            outName = full.substr(open + 2, full.size() - open - 3);
            return;
        }
    }
    // "NNNP/N", "NNNP-XX/N" (periodic, defunct and interstellar numbers)
    const size_t slash = full.find('/');
    if (slash == std::string::npos || slash == 0)
        return;
    size_t digits = 0;
    while (digits < slash && std::isdigit(static_cast<unsigned char>(full[digits])))
        ++digits;
    if (digits == 0 || digits >= slash ||
        std::string_view("PDI").find(full[digits]) == std::string_view::npos)
        return;
    const size_t rest = digits + 1;
    if (rest != slash && full[rest] != '-')
        return;
    outDesignation = full.substr(0, slash);
    outName = full.substr(slash + 1);
}

struct CometRecord
{
    double magnitude = 0.0;
    std::string fullName;
    std::string line;
};

} // namespace

bool GetJsonNumber(const JsonValue& value, double& out)
{
    if (value.IsNumber()) {
        if (!std::isfinite(value.number))
            return false;
        out = value.number;
        return true;
    }
    if (!value.IsString())
        return false;
    const std::string& text = value.text;
    std::string_view number = Trimmed(text) == text ? std::string_view(text) : std::string_view();
    if (number.empty())
        return false;
    if (number.front() == '+')
        number.remove_prefix(1);
    double parsed = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), parsed);
    if (result.ec != std::errc() || result.ptr != number.data() + number.size() ||
        !std::isfinite(parsed))
        return false;
    out = parsed;
    return true;
}

JsonValue ParseJson(std::string_view text)
{
    JsonValue value;
    std::string error;
    if (!constbuild::ParseJson(std::string(text), value, error))
        throw std::runtime_error("JSON: " + error);
    return value;
}

double CalendarJulianDate(int32_t year, int32_t month, double day)
{
    if (month <= 2) {
        year -= 1;
        month += 12;
    }
    const bool gregorian =
        year > 1582 || (year == 1582 && (month > 10 || (month == 10 && day >= 15.0)));
    const double a = std::floor(year / 100.0);
    const double b = gregorian ? 2.0 - a + std::floor(a / 4.0) : 0.0;
    return std::floor(365.25 * (year + 4716)) + std::floor(30.6001 * (month + 1)) + day + b -
           1524.5;
}

std::string BuildCometFile(const JsonValue& comets, ElementBuildCounts& counts)
{
    if (!comets.IsArray())
        throw std::runtime_error("the comet list is not an array");
    std::vector<CometRecord> records;
    for (const JsonValue& comet : comets.items) {
        ++counts.read;
        double q = 0, e = 0, peri = 0, node = 0, incl = 0, year = 0, month = 0, day = 0, h = 0,
               g = 0;
        if (!Member(comet, "Perihelion_dist", q) || !Member(comet, "e", e) ||
            !Member(comet, "Peri", peri) || !Member(comet, "Node", node) ||
            !Member(comet, "i", incl) || !Member(comet, "Year_of_perihelion", year) ||
            !Member(comet, "Month_of_perihelion", month) ||
            !Member(comet, "Day_of_perihelion", day) || !Member(comet, "H", h) ||
            !Member(comet, "G", g)) {
            ++counts.refused;
            continue;
        }
        CometRecord record;
        record.magnitude = h;
        std::string name;
        std::string designation;
        SplitCometName(ToWindows1252(Trimmed(MemberText(comet, "Designation_and_name"))), name,
                       designation);
        record.fullName = designation.empty() ? name : name + " (" + designation + ")";
        std::string& line = record.line;
        line.assign(164, ' ');
        bool cut = PutText(line, 5, 28, name);
        bool fits =
            PutNumber(line, 34, 5, "%5.1f", h) && PutNumber(line, 48, 9, "%9.7f", e) &&
            PutNumber(line, 58, 11, "%11.8f", q) && PutNumber(line, 70, 11, "%11.6f", node) &&
            PutNumber(line, 82, 9, "%9.5f", peri) && PutNumber(line, 92, 9, "%9.5f", incl) &&
            PutNumber(line, 102, 14, "%14.6f",
                      CalendarJulianDate(int32_t(year), int32_t(month), day)) &&
            PutNumber(line, 129, 6, "%6.2f", 2.5 * g);
        double epochYear = 0, epochMonth = 0, epochDay = 0;
        if (fits && Member(comet, "Epoch_year", epochYear) &&
            Member(comet, "Epoch_month", epochMonth) && Member(comet, "Epoch_day", epochDay))
            fits = PutNumber(line, 117, 11, "%11.1f",
                             CalendarJulianDate(int32_t(epochYear), int32_t(epochMonth), epochDay));
        if (!fits) {
            ++counts.refused;
            continue;
        }
        cut = PutText(line, 136, 13, designation) || cut;
        const std::string reference = ToWindows1252(MemberText(comet, "Ref"));
        PutText(line, 150, 14, reference);
        counts.cut += cut;
        records.push_back(std::move(record));
    }
    std::stable_sort(records.begin(), records.end(),
                     [](const CometRecord& a, const CometRecord& b) {
                         if (a.magnitude != b.magnitude)
                             return a.magnitude < b.magnitude;
                         return a.fullName < b.fullName;
                     });
    std::string file;
    for (const CometRecord& record : records) {
        file += record.line;
        file += "\r\n";
    }
    counts.written = int32_t(records.size());
    return file;
}

std::string BuildAsteroidFile(const JsonValue& query, const std::set<std::string>& leftOut,
                              ElementBuildCounts& counts)
{
    const JsonValue* fields = query.Find("fields");
    const JsonValue* data = query.Find("data");
    if (fields == nullptr || data == nullptr || !fields->IsArray() ||
        !data->IsArray())
        throw std::runtime_error("the asteroid list has no fields and data");
    auto column = [&](const char* name) {
        for (size_t n = 0; n < fields->items.size(); ++n)
            if (fields->items[n].text == name)
                return n;
        throw std::runtime_error(std::string("the asteroid list has no field ") + name);
    };
    const size_t fullName = column("full_name"), hColumn = column("H"),
                 diameterColumn = column("diameter"), epochColumn = column("epoch_mjd"),
                 eColumn = column("e"), aColumn = column("a"), iColumn = column("i"),
                 nodeColumn = column("om"), argumentColumn = column("w"),
                 anomalyColumn = column("ma");
    std::string file;
    for (const JsonValue& row : data->items) {
        ++counts.read;
        auto number = [&](size_t n, double& out) {
            return n < row.items.size() && GetJsonNumber(row.items[n], out);
        };
        const std::string full =
            fullName < row.items.size() ? ToWindows1252(Trimmed(row.items[fullName].text)) : "";
        // "N Name (designation)", "N (designation)" or "(designation)".
        size_t digits = 0;
        while (digits < full.size() && std::isdigit(static_cast<unsigned char>(full[digits])))
            ++digits;
        const std::string numberText = digits > 0 ? full.substr(0, digits) : "0";
        std::string rest = Trimmed(std::string_view(full).substr(digits));
        std::string name = rest;
        const size_t open = rest.find('(');
        if (open == 0) {
            const size_t close = rest.find(')');
            name = rest.substr(1, close == std::string::npos ? std::string::npos : close - 1);
        } else if (open != std::string::npos) {
            name = Trimmed(rest.substr(0, open));
        }
        if (leftOut.count(name) != 0) {
            ++counts.leftOut;
            continue;
        }
        double h = 0, mjd = 0, e = 0, a = 0, incl = 0, node = 0, argument = 0, anomaly = 0;
        if (name.empty() || !number(hColumn, h) || !number(epochColumn, mjd) ||
            !number(eColumn, e) || !number(aColumn, a) || !number(iColumn, incl) ||
            !number(nodeColumn, node) || !number(argumentColumn, argument) ||
            !number(anomalyColumn, anomaly) || !(e >= 0.0 && e < 1.0) || !(a > 0.0)) {
            ++counts.refused;
            continue;
        }
        std::string record(266, ' ');
        bool fits = numberText.size() <= 6;
        if (fits)
            record.replace(6 - numberText.size(), numberText.size(), numberText);
        const bool cut = PutText(record, 7, 19, name);
        int32_t year = 0, month = 0, day = 0;
        CalendarOfJulian(mjd + 2400000.5, year, month, day);
        char epoch[16];
        std::snprintf(epoch, sizeof epoch, "%04d%02d%02d", year, month, day);
        fits = fits && std::string_view(epoch).size() == 8 &&
               PutNumber(record, 41, 6, "%6.2f", h) &&
               PutFittingNumber(record, 115, 10, 7, anomaly) &&
               PutFittingNumber(record, 126, 10, 7, argument) &&
               PutFittingNumber(record, 137, 10, 7, node) &&
               PutFittingNumber(record, 148, 9, 6, incl) &&
               PutFittingNumber(record, 158, 10, 8, e) && PutFittingNumber(record, 169, 12, 9, a);
        double diameter = 0.0;
        if (fits && number(diameterColumn, diameter) && diameter > 0.0)
            fits = PutNumber(record, 59, 5, diameter < 1000.0 ? "%5.1f" : "%5.0f", diameter);
        if (!fits) {
            ++counts.refused;
            continue;
        }
        record.replace(106, 8, epoch);
        counts.cut += cut;
        ++counts.written;
        file += record;
        file += '\n';
    }
    return file;
}

std::set<std::string> ReadQuotedNames(std::string_view text)
{
    std::set<std::string> names;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty() || line.front() == '#')
            continue;
        const size_t open = line.find('"');
        const size_t close = open == std::string_view::npos ? open : line.find('"', open + 1);
        if (close != std::string_view::npos)
            names.insert(std::string(line.substr(open + 1, close - open - 1)));
    }
    return names;
}

std::string ReadGzipFile(const std::string& path)
{
    gzFile file = gzopen(path.c_str(), "rb");
    if (file == nullptr)
        throw std::runtime_error("cannot read " + path);
    std::string text;
    char buffer[65536];
    int count = 0;
    while ((count = gzread(file, buffer, sizeof buffer)) > 0)
        text.append(buffer, size_t(count));
    const bool failed = count < 0;
    gzclose(file);
    if (failed)
        throw std::runtime_error(path + " is not a readable gzip file");
    return text;
}
