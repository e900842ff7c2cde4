// Building the deep-sky user text catalogue from its public sources, and converting it.

#include "tools/deepskybuild/DeepSkyBuild.h"

#include "tools/constbuild/JsonValue.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/files/LFileStream.h"
#include "foundation/strings/LString.h"
#include "layers/catalogue/TChunkedConverter.h"
#include "layers/catalogue/TCustomConverter.h"
#include "layers/selection/ObjectTypes.h"
#include "platform/powerplant/FourCharCode.h"
#include "platform/powerplant/LException.h"
#include "platform/quicktime/Files.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>

#ifdef NC_HAVE_SQLITE3
#include <sqlite3.h>
#endif

namespace deepsky {

namespace {

using constbuild::JsonValue;

// The eight catalogue prefixes: type numbers 1-7 by id prefix; 8 takes every other id.
struct Prefix {
    const char* id;
    const char* typeName;
};
constexpr Prefix kPrefixes[7] = {{"NGC", "NGC "}, {"IC", "IC "}, {"PGC", "PGC "}, {"LDN", "LDN "}, {"LBN", "LBN "},
    {"B", "B "}, {"Sh2", "Sh2 "}};

// The eight styles: d3 types, object-type code and colour.
struct Style {
    std::set<std::string> types;
    OSType code;
    double red, green, blue;
};
const Style& StyleAt(int32_t index)
{
    static const Style kStyles[8] = {
        {{"bn", "en", "rn", "sfr"}, FourCC("NDxx"), 0.4, 1.0, 0.55},
        {{"oc"}, FourCC("KOxx"), 1.0, 0.93, 0.4},
        {{"gc"}, FourCC("KGxx"), 1.0, 0.73, 0.27},
        {{"snr"}, FourCC("ONxx"), 0.87, 0.53, 1.0},
        {{"pn"}, FourCC("NPxx"), 0.4, 0.87, 1.0},
        {{"g", "s", "s0", "sd", "i", "e"}, FourCC("Gxxx"), 1.0, 0.45, 0.45},
        {{"gg"}, FourCC("GCxx"), 0.8, 0.4, 0.4},
        {{"dn"}, FourCC("Ndxx"), 0.55, 0.55, 0.55},
    };
    return kStyles[index];
}

int32_t StyleOfType(const std::string& type)
{
    for (int32_t i = 0; i < 8; ++i)
        if (StyleAt(i).types.count(type) != 0)
            return i;
    return 1;  // an unknown type draws as a cluster of stars
}

std::string Keyword(int16_t item) { return LStr255(10052, item).ToStdString(); }

std::string Text(const JsonValue* value)
{
    if (value == nullptr)
        return {};
    if (value->IsString())
        return value->text;
    if (value->IsNumber()) {
        char buffer[32];
        auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value->number);
        return error == std::errc() ? std::string(buffer, end) : std::string();
    }
    return {};
}

// A whole non-negative decimal number, the only form a catalogue number takes.
bool WholeNumber(const std::string& text, int32_t& outNumber)
{
    if (text.empty() || text.size() > 9)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    outNumber = std::stoi(text);
    return true;
}

void TypeAndNumber(const std::string& id, int32_t& outType, int32_t& outNumber)
{
    for (int32_t i = 0; i < 7; ++i) {
        const std::string prefix = std::string(kPrefixes[i].id) + " ";
        if (id.compare(0, prefix.size(), prefix) == 0 && WholeNumber(id.substr(prefix.size()), outNumber)) {
            outType = i + 1;
            return;
        }
    }
    outType = 8;
    outNumber = 0;
}

// The number text as the text catalogue writes it: the shortest form that reads back exactly.
std::string Number(double value)
{
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

// "AxB" or "A" in arc-minutes; "-" for a size not given (read back as absent).
void Sizes(const std::string& dim, std::string& outFirst, std::string& outSecond)
{
    outFirst = outSecond = "-";
    if (dim.empty())
        return;
    const std::size_t x = dim.find('x');
    auto positive = [](const std::string& text) {
        double value = 0.0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        return (error == std::errc() && end == text.data() + text.size() && value > 0.0) ? text : std::string("-");
    };
    outFirst = positive(dim.substr(0, x));
    if (x != std::string::npos)
        outSecond = positive(dim.substr(x + 1));
}

bool ParseSource(const std::string& text, const char* what, JsonValue& out, std::string& outError)
{
    std::string error;
    if (!constbuild::ParseJson(text, out, error)) {
        outError = std::string(what) + " does not read as JSON (" + error + ")";
        return false;
    }
    return true;
}

void HeaderLines(std::ostringstream& out, int32_t count)
{
    const std::string m = Keyword(1);
    auto line = [&](int16_t item, const std::string& values) { out << m << '\t' << Keyword(item) << '\t' << values << "\r\n"; };
    line(3, kCatalogueName);
    line(11, "Deep-sky objects to magnitude 14 of the Saguaro Astronomy Club database 8.1 and the SEDS Messier "
             "list as npm d3-celestial 0.7.35 gives them (BSD-3-Clause); position angles of OpenNGC (CC BY-SA 4.0).");
    line(4, std::to_string(count));
    line(5, "12");
    line(6, "8000");
    line(24, "4000");
    line(2, "2000");
    for (int32_t i = 0; i < 8; ++i)
        line(9, std::to_string(i + 1) + "\t" + (i < 7 ? std::string(kPrefixes[i].typeName) : std::string()));
    const int16_t titles[8] = {0, 0, 0, 0, 13, 14, 15, 0};
    const char* plain[8] = {"Name", "Also", "Class", "B-V", nullptr, nullptr, nullptr, "Opacity"};
    for (int32_t i = 0; i < 8; ++i)
        line(8, std::to_string(i + 1) + "\t" + (titles[i] != 0 ? Keyword(titles[i]) : std::string(plain[i])));
    for (int32_t i = 0; i < 8; ++i) {
        const Style& style = StyleAt(i);
        line(10, std::to_string(i) + "\t" + Number(style.red) + "\t" + Number(style.green) + "\t" + Number(style.blue));
        LStr255 typeName;
        GetObjectTypeName(style.code, typeName);
        line(7, std::to_string(i) + "\t" + typeName.ToStdString());
    }
}

} // namespace

std::string DesignationOfIdentifier(const std::string& identifier)
{
    std::string prefix;
    if (identifier.compare(0, 3, "NGC") == 0)
        prefix = "NGC";
    else if (identifier.compare(0, 2, "IC") == 0)
        prefix = "IC";
    else
        return {};
    std::size_t at = prefix.size();
    std::size_t digits = at;
    while (digits < identifier.size() && identifier[digits] >= '0' && identifier[digits] <= '9')
        ++digits;
    if (digits == at)
        return {};
    std::size_t first = identifier.find_first_not_of('0', at);
    std::string number = (first == std::string::npos || first >= digits) ? "0" : identifier.substr(first, digits - first);
    return prefix + " " + number + identifier.substr(digits);
}

std::map<std::string, double> ReadPositionAngles(const std::string& openNgcPath, std::string& outWarning)
{
    std::map<std::string, double> angles;
#ifdef NC_HAVE_SQLITE3
    sqlite3* database = nullptr;
    if (sqlite3_open_v2(openNgcPath.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        outWarning = openNgcPath + ": cannot be opened; the ellipses stand north-south";
        sqlite3_close(database);
        return angles;
    }
    sqlite3_stmt* statement = nullptr;
    const char* query = "SELECT catalog_identifier, position_angle FROM cat WHERE position_angle IS NOT NULL";
    if (sqlite3_prepare_v2(database, query, -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* id = sqlite3_column_text(statement, 0);
            if (id == nullptr || sqlite3_column_type(statement, 1) == SQLITE_NULL)
                continue;
            const double angle = sqlite3_column_double(statement, 1);
            const std::string designation = DesignationOfIdentifier(reinterpret_cast<const char*>(id));
            if (!designation.empty() && std::isfinite(angle))
                angles.emplace(designation, angle);
        }
    } else {
        outWarning = openNgcPath + ": has no table of position angles; the ellipses stand north-south";
    }
    sqlite3_finalize(statement);
    sqlite3_close(database);
#else
    outWarning = openNgcPath + ": not read (built without SQLite); the ellipses stand north-south";
#endif
    return angles;
}

bool WriteCatalogueText(const std::string& dsosJson, const std::string& namesJson, const std::string& messierJson,
    const std::map<std::string, double>& angles, std::string& outText, std::string& outNameLines, Counts& outCounts,
    std::string& outError)
{
    JsonValue dsos, names, messier;
    if (!ParseSource(dsosJson, "the deep-sky list", dsos, outError) ||
        !ParseSource(namesJson, "the deep-sky names", names, outError) ||
        !ParseSource(messierJson, "the Messier list", messier, outError))
        return false;
    const JsonValue* features = dsos.Find("features");
    if (features == nullptr || !features->IsArray()) {
        outError = "the deep-sky list holds no features";
        return false;
    }
    // The Messier list's common names, for the objects the name list does not name.
    std::map<std::string, std::string> messierNames;
    if (const JsonValue* list = messier.Find("features"); list != nullptr && list->IsArray())
        for (const JsonValue& feature : list->items)
            if (const JsonValue* properties = feature.Find("properties")) {
                const std::string desig = Text(properties->Find("desig"));
                const std::string alt = Text(properties->Find("alt"));
                if (!desig.empty() && !alt.empty())
                    messierNames.emplace(desig, alt);
            }
    std::ostringstream lines;
    std::ostringstream nameLines;
    outCounts = Counts();
    for (const JsonValue& feature : features->items) {
        ++outCounts.read;
        const std::string id = Text(feature.Find("id"));
        const JsonValue* properties = feature.Find("properties");
        const JsonValue* geometry = feature.Find("geometry");
        const JsonValue* coordinates = geometry != nullptr ? geometry->Find("coordinates") : nullptr;
        if (properties == nullptr || coordinates == nullptr || !coordinates->IsArray() || coordinates->items.size() < 2 ||
            !coordinates->items[0].IsNumber() || !coordinates->items[1].IsNumber()) {
            outCounts.leftOut.push_back(id + ": no position");
            continue;
        }
        const double lon = coordinates->items[0].number, lat = coordinates->items[1].number;
        if (!(lat >= -90.0 && lat <= 90.0) || !(lon >= -180.0 && lon <= 180.0)) {
            outCounts.leftOut.push_back(id + ": position out of range (" + Number(lon) + ", " + Number(lat) + ")");
            continue;
        }
        const std::string desig = Text(properties->Find("desig"));
        const std::string type = Text(properties->Find("type"));
        std::string magnitude = Text(properties->Find("mag"));
        const int32_t style = StyleOfType(type);
        std::string opacity;
        if (style == 7) {
            opacity = magnitude == "999" ? std::string() : magnitude;
            magnitude.clear();
        } else if (magnitude == "999") {
            magnitude.clear();
        }
        int32_t typeNumber = 8, number = 0;
        TypeAndNumber(id, typeNumber, number);
        std::string properName;
        if (const JsonValue* entry = names.Find(id))
            properName = Text(entry->Find("name"));
        const bool messierObject = desig.compare(0, 2, "M ") == 0;
        if (properName.empty() && messierObject)
            if (auto found = messierNames.find(desig); found != messierNames.end())
                properName = found->second;
        std::string name;
        std::string also;
        if (messierObject) {
            name = desig;
            also = desig != id ? id : std::string();
        } else {
            name = typeNumber == 8 ? id : properName;
            also = desig != id ? desig : std::string();
        }
        std::string first, second;
        Sizes(Text(properties->Find("dim")), first, second);
        std::string angle = "-";
        if (auto found = angles.find(id); found != angles.end())
            angle = Number(found->second);
        const std::string line = std::to_string(number) + "\t" + std::to_string(typeNumber) + "\t" + magnitude + "\t" +
            std::to_string(style) + "\t" + Number(lon) + "\t" + Number(lat) + "\t" + name + "\t" + properName + "\t" +
            also + "\t" + Text(properties->Find("morph")) + "\t" + Text(properties->Find("bv")) + "\t" + first + "\t" +
            second + "\t" + angle + "\t" + opacity + "\t";
        if (line.size() >= 255) {
            outCounts.leftOut.push_back(id + ": its line would have 255 characters or more");
            continue;
        }
        lines << line << "\r\n";
        ++outCounts.written;
        if (!properName.empty())
            nameLines << properName << '\t' << (typeNumber == 8 ? id : std::string(kPrefixes[typeNumber - 1].typeName) +
                std::to_string(number)) << "\r\n";
    }
    std::ostringstream text;
    HeaderLines(text, outCounts.written);
    text << lines.str();
    outText = text.str();
    outNameLines = nameLines.str();
    return true;
}

bool ConvertCatalogue(const std::string& textPath, const std::string& target, std::string& outError)
{
    FSSpec source{}, output{};
    if (PathToFSSpec(textPath.c_str(), source, false) != noErr) {
        outError = textPath + ": missing";
        return false;
    }
    if (PathToFSSpecAllowMissing(target.c_str(), output) == noErr)
        FSpDelete(&output);
    std::string alertText;
    TChunkedConverter::SetErrorAlert(
        [&](const std::string& message, const std::string& explanation) { alertText = message + " " + explanation; });
    LFileStream stream(source);
    try {
        stream.OpenDataFork(fsRdPerm);
    } catch (const LException&) {
        outError = textPath + ": cannot be opened";
        return false;
    }
    TCustomConverter converter(stream);
    converter.SetHandlerID(kHandlerID);
    converter.SetExtensionFlag(true);
    bool built = false;
    try {
        built = converter.Convert(target);
    } catch (const LException& e) {
        ReportConverterError(e.GetErrorCode(), 0);
    }
    TChunkedConverter::SetErrorAlert(nullptr);
    if (!built)
        outError = alertText.empty() ? std::string("the conversion failed") : alertText;
    return built;
}

} // namespace deepsky
