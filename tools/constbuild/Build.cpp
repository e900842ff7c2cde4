// The converter's whole run: the resources' key words, the boundaries, the names and their
// translations, the figures and asterisms on the records of Stars.ncd, and the outputs written
// all together.

#include "tools/constbuild/ConstBuild.h"
#include "tools/constbuild/JsonValue.h"

#include "foundation/streams/LDataStream.h"
#include "foundation/streams/TFastHandleStream.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "guides/constellations/ConstellationLookup.h"
#include "layers/catalogue/tests/EveryChunk.h"
#include "platform/powerplant/LException.h"
#include "platform/quicktime/MacMemory.h"
#include "platform/quicktime/MacResources.h"
#include "stars/catalogue/THTStarsDI.h"
#include "tools/rescomp/ResourceCompiler.h"
#include "tools/starbuild/StarSources.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

namespace constbuild {

namespace cl = constellations;
namespace fs = std::filesystem;

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr int16_t kFigureWords = 10117;
constexpr int16_t kConstellationFiles = 10046;
// A figure's vertex is its star's place within 5 arcseconds; an asterism's place is rounded, and
// some lie up to 5.5 arcseconds from their star: 10 arcseconds for those.
const double kSameStar = std::cos(5.0 / 3600.0 * kRadiansPerDegree);
const double kNearStar = std::cos(10.0 / 3600.0 * kRadiansPerDegree);

bool ReadText(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), {});
    return bool(in) || in.eof();
}

TCartesian Direction(double lonDegrees, double latDegrees)
{
    const double a = lonDegrees * kRadiansPerDegree, d = latDegrees * kRadiansPerDegree;
    return TCartesian(std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d));
}

// A d3 text in the program's bytes: its word separators (U+2005) become blanks.
bool ToProgramText(std::string utf8, std::string& out)
{
    const std::string separator = "\xE2\x80\x85";
    for (size_t at = utf8.find(separator); at != std::string::npos; at = utf8.find(separator, at))
        utf8.replace(at, separator.size(), " ");
    std::string error;
    return rescomp::Utf8ToWindows1252(utf8, out, error) && out.size() <= 255;
}

std::string FixedText(double value, int digits)
{
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, digits);
    return std::string(buffer, result.ptr);
}

LStr255 Word(int16_t list, int16_t item)
{
    return LStr255(list, item);
}

std::string WordText(int16_t list, int16_t item)
{
    return Word(list, item).ToStdString();
}

void Set(TValueList& list, const std::string& key, const std::string& value)
{
    list.SetString(LStr255(key.data(), uint8_t(key.size())),
                   LStr255(value.data(), uint8_t(value.size())), false);
}

// The value list's text form, as the program writes its files.
bool ValueListBytes(TValueList& list, std::string& out)
{
    TFastHandleStream text(64 * 1024);
    if (!list.Write(text, 10093, 7))
        return false;
    Handle data = text.GetDataHandle();
    out.assign(*data, size_t(text.GetLength()));
    return true;
}

std::string HexText(const uint8_t* bytes, size_t count)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

struct CatalogueStar
{
    TCartesian direction;
    int16_t magnitude = 0; // hundredths
    uint32_t hip = 0;
    uint8_t record[28];
};

// Every record of the bright-star file, read through the catalogue's own checked readers.
bool ReadCatalogue(const std::string& path, std::vector<CatalogueStar>& out, std::string& outError)
{
    std::string text;
    if (!ReadText(path, text) || text.size() < 1000) {
        outError = path + " cannot be read";
        return false;
    }
    std::vector<uint8_t> bytes(text.begin(), text.end());
    try {
        LDataStream headerStream(bytes.data(), int32_t(bytes.size()));
        THTHeader header(headerStream);
        THTStarsDI item(std::make_unique<LDataStream>(bytes.data(), int32_t(bytes.size())),
                        std::string(), header);
        TAuxillaryData* aux = item.GetAuxData();
        if (aux == nullptr || aux->Open() != 0) {
            outError = path + " has no readable auxiliary names";
            return false;
        }
        class Collector : public TChunkActionMixin
        {
        public:
            void Take(const uint8_t* records, int32_t length, TChunkedLayer*)
            {
                for (int32_t i = 0; i + 28 <= length; i += 28) {
                    HTStarRecord r;
                    std::memcpy(&r, records + i, 28);
                    CatalogueStar star;
                    r.GetDirection(star.direction);
                    star.magnitude = r.GetMagnitude();
                    LStr255 auxText;
                    if (r.HasAuxiliaryRecord())
                        r.GetAuxiliaryText(auxText, *item);
                    int32_t catalogue = 0, region = 0, inRegion = 0, component = 0;
                    r.GetIdentifiers(auxText, catalogue, region, inRegion, component);
                    star.hip = catalogue > 0 && component == 1 ? uint32_t(catalogue) : 0;
                    std::memcpy(star.record, records + i, 28);
                    stars->push_back(star);
                }
            }
            THTStarsDI* item = nullptr;
            std::vector<CatalogueStar>* stars = nullptr;
        } collector;
        collector.item = &item;
        collector.stars = &out;
        TChunkGridTables tables;
        item.GetGridTables(tables);
        EveryChunk chunker(item, tables);
        item.ForEachVisibleChunk(nullptr, chunker, static_cast<ChunkAction>(&Collector::Take),
                                 &collector);
    } catch (const LException& e) {
        outError =
            path + " is refused by the catalogue reader (" + std::to_string(e.GetErrorCode()) + ")";
        return false;
    }
    if (out.empty()) {
        outError = path + " holds no star";
        return false;
    }
    return true;
}

// Places sorted by declination for the searches within 5 arcseconds.
class PlaceIndex
{
public:
    void Add(const TCartesian& direction, int32_t index)
    {
        mEntries.push_back({direction.z, direction, index});
    }
    void Sort()
    {
        std::sort(mEntries.begin(), mEntries.end(), [](const Entry& a, const Entry& b) {
            return a.z < b.z || (a.z == b.z && a.index < b.index);
        });
    }
    // The indexes within the angle (given by its cosine) of the direction.
    std::vector<int32_t> Near(const TCartesian& d, double cosine = kSameStar) const
    {
        std::vector<int32_t> found;
        const double margin = 3e-5;
        auto it = std::lower_bound(mEntries.begin(), mEntries.end(), d.z - margin,
                                   [](const Entry& e, double z) { return e.z < z; });
        for (; it != mEntries.end() && it->z <= d.z + margin; ++it)
            if (it->direction.Dot(d) >= cosine)
                found.push_back(it->index);
        return found;
    }

private:
    struct Entry
    {
        double z;
        TCartesian direction;
        int32_t index;
    };
    std::vector<Entry> mEntries;
};

struct Figure
{
    std::string name, secondName;
    int number = -1;                                // -1: no constellation
    std::vector<std::pair<int32_t, int32_t>> lines; // catalogue indexes
    bool hasCentre = false;
    double centreLon = 0, centreLat = 0;
};

struct FigureCounts
{
    int figures = 0, segments = 0, dropped = 0, bad = 0;
    std::set<int32_t> stars;
};

// The text of a point: the record key with the record's digits, then "HIP <n>".
std::string PointText(const CatalogueStar& star)
{
    return WordText(kFigureWords, 16) + HexText(star.record, 28) + " HIP " +
           std::to_string(star.hip);
}

// The set's value list: its name and switch, then one record per figure with its lines, centre
// and extent (the largest angle from the centre to a star of the figure, rounded up).
void WriteFigureSet(TValueList& list, const std::string& setName,
                    const std::vector<Figure>& figures, const std::vector<CatalogueStar>& catalogue)
{
    Set(list, WordText(kFigureWords, 11), setName);
    Set(list, WordText(kFigureWords, 17), "Yes");
    for (size_t f = 0; f < figures.size(); ++f) {
        const Figure& figure = figures[f];
        const std::string prefix = std::to_string(f + 1);
        Set(list, prefix + WordText(kFigureWords, 4), figure.name);
        if (!figure.secondName.empty())
            Set(list, prefix + WordText(kFigureWords, 13), figure.secondName);
        if (figure.number >= 0)
            Set(list, prefix + WordText(kFigureWords, 14), std::to_string(figure.number));
        // The centre as the reader will take it: from the written texts.
        std::string lonText, latText;
        TCartesian centre;
        if (figure.hasCentre) {
            lonText = FixedText(std::fmod(figure.centreLon + 360.0, 360.0), 4);
            latText = FixedText(figure.centreLat, 4);
        } else {
            TCartesian sum(0, 0, 0);
            for (const auto& [a, b] : figure.lines) {
                for (int32_t end : {a, b}) {
                    sum.x += catalogue[size_t(end)].direction.x;
                    sum.y += catalogue[size_t(end)].direction.y;
                    sum.z += catalogue[size_t(end)].direction.z;
                }
            }
            const double lon = std::atan2(sum.y, sum.x) / kRadiansPerDegree;
            const double lat = std::atan2(sum.z, std::hypot(sum.x, sum.y)) / kRadiansPerDegree;
            lonText = FixedText(std::fmod(lon + 360.0, 360.0), 6);
            latText = FixedText(lat, 6);
        }
        double lon = 0, lat = 0;
        std::from_chars(lonText.data(), lonText.data() + lonText.size(), lon);
        std::from_chars(latText.data(), latText.data() + latText.size(), lat);
        centre = Direction(lon, lat);
        double extent = 0.0;
        for (const auto& [a, b] : figure.lines)
            for (int32_t end : {a, b}) {
                const TCartesian& v = catalogue[size_t(end)].direction;
                const TCartesian cross(centre.y * v.z - centre.z * v.y,
                                       centre.z * v.x - centre.x * v.z,
                                       centre.x * v.y - centre.y * v.x);
                const double angle =
                    std::atan2(std::sqrt(cross.Dot(cross)), centre.Dot(v)) / kRadiansPerDegree;
                extent = std::max(extent, angle);
            }
        extent = std::ceil(extent * 10000.0 - 1e-9) / 10000.0;
        Set(list, prefix + WordText(kFigureWords, 9), lonText);
        Set(list, prefix + WordText(kFigureWords, 10), latText);
        Set(list, prefix + WordText(kFigureWords, 8), FixedText(extent, 4));
        for (size_t m = 0; m < figure.lines.size(); ++m) {
            const auto& [a, b] = figure.lines[m];
            Set(list, prefix + WordText(kFigureWords, 7) + std::to_string(m + 1),
                "0, " + PointText(catalogue[size_t(a)]) + ", " + PointText(catalogue[size_t(b)]));
        }
    }
}

// The segments of a d3 MultiLineString, each end found by the finder (-1: no star).
template <typename Finder>
bool ReadSegments(const JsonValue& feature, Finder find,
                  std::vector<std::pair<int32_t, int32_t>>& ioLines, FigureCounts& counts)
{
    const JsonValue* geometry = feature.Find("geometry");
    const JsonValue* lines = geometry != nullptr ? geometry->Find("coordinates") : nullptr;
    if (lines == nullptr || !lines->IsArray())
        return false;
    for (const JsonValue& line : lines->items) {
        std::vector<int32_t> ends;
        for (const JsonValue& point : line.items) {
            if (!point.IsArray() || point.items.size() < 2 || !point.items[0].IsNumber() ||
                !point.items[1].IsNumber())
                return false;
            ends.push_back(find(Direction(point.items[0].number, point.items[1].number)));
        }
        for (size_t i = 1; i < ends.size(); ++i) {
            ++counts.segments;
            if (ends[i - 1] < 0 || ends[i] < 0) {
                ++counts.dropped;
                continue;
            }
            ioLines.push_back({ends[i - 1], ends[i]});
            counts.stars.insert(ends[i - 1]);
            counts.stars.insert(ends[i]);
        }
    }
    return true;
}

bool ReadJsonFile(const std::string& path, JsonValue& out, std::string& outError)
{
    std::string text;
    if (!ReadText(path, text)) {
        outError = path + " cannot be read";
        return false;
    }
    if (!ParseJson(text, out, outError)) {
        outError = path + ": " + outError;
        return false;
    }
    const JsonValue* features = out.Find("features");
    if (features == nullptr || !features->IsArray()) {
        outError = path + " has no feature list";
        return false;
    }
    return true;
}

std::string Property(const JsonValue& feature, const char* key)
{
    const JsonValue* properties = feature.Find("properties");
    const JsonValue* value = properties != nullptr ? properties->Find(key) : nullptr;
    return value != nullptr && value->IsString() ? value->text : std::string();
}

bool WriteAll(const std::vector<std::pair<fs::path, std::string>>& outputs, std::string& outError)
{
    std::vector<fs::path> temporaries;
    auto removeTemporaries = [&] {
        std::error_code ignored;
        for (const fs::path& t : temporaries)
            fs::remove(t, ignored);
    };
    for (const auto& [path, bytes] : outputs) {
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        fs::path temporary = path;
        temporary += ".tmp";
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        temporaries.push_back(temporary);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out.flush()) {
            outError = "cannot write " + temporary.string();
            removeTemporaries();
            return false;
        }
    }
    for (size_t i = 0; i < outputs.size(); ++i) {
        std::error_code ec;
        fs::rename(temporaries[i], outputs[i].first, ec);
        if (ec) {
            outError = "cannot replace " + outputs[i].first.string() + ": " + ec.message();
            removeTemporaries();
            return false;
        }
    }
    return true;
}

std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

} // namespace

bool BuildAll(const Paths& paths, std::ostream& out, std::ostream& err)
{
    auto fail = [&](const std::string& why) {
        err << "nc-build-constellations: " << why << "; the old outputs are kept\n";
        return false;
    };
    // The key words come from the resources' own sources.
    static std::vector<uint8_t> resourceBytes;
    {
        std::vector<ResourceFileEntry> entries;
        std::vector<std::string> errors;
        std::string error;
        if (!rescomp::CompileResourceFolder(paths.resources, entries, errors) ||
            !BuildResourceFile(entries, resourceBytes, error) ||
            OpenResourceFileFromMemory(resourceBytes.data(), resourceBytes.size()) != noErr)
            return fail("the resources in " + paths.resources + " do not compile");
    }
    std::vector<std::string> abbreviations;
    for (int16_t i = 1; i <= 88; ++i)
        abbreviations.push_back(WordText(10055, i));

    std::string error, table;
    std::vector<Strip> strips;
    if (!ReadText(paths.boundaryTable, table))
        return fail(paths.boundaryTable + " cannot be read");
    if (!ReadStrips(table, abbreviations, strips, error))
        return fail(paths.boundaryTable + ": " + error);
    out << "strips: " << strips.size() << "\n";

    // Names, genitives and label points, in our numbering (Serpens twice, Caput first).
    JsonValue constellationsJson;
    if (!ReadJsonFile(paths.celestialData + "/constellations.json", constellationsJson, error))
        return fail(error);
    const std::vector<JsonValue>& features = constellationsJson.Find("features")->items;
    if (features.size() != size_t(cl::kCount))
        return fail("constellations.json holds " + std::to_string(features.size()) +
                    " features, not 89");
    static const std::set<std::string> zodiacNames = {"Ari", "Tau", "Gem", "Cnc", "Leo", "Vir",
                                                      "Lib", "Sco", "Sgr", "Cap", "Aqr", "Psc"};
    std::vector<TCartesian> labelPoints;
    std::vector<bool> zodiac;
    std::vector<std::string> names, genitives;
    for (int n = 0; n < cl::kCount; ++n) {
        const JsonValue& feature = features[size_t(n)];
        const JsonValue* id = feature.Find("id");
        const int item = n <= 75 ? n + 1 : n;
        const JsonValue* geometry = feature.Find("geometry");
        const JsonValue* point = geometry != nullptr ? geometry->Find("coordinates") : nullptr;
        std::string name, genitive;
        if (id == nullptr || !id->IsString() || id->text != abbreviations[size_t(item - 1)] ||
            point == nullptr || !point->IsArray() || point->items.size() < 2 ||
            !point->items[0].IsNumber() || !point->items[1].IsNumber() ||
            !ToProgramText(Property(feature, "name"), name) ||
            !ToProgramText(Property(feature, "gen"), genitive) || name.empty())
            return fail("constellations.json: feature " + std::to_string(n + 1) +
                        " is not constellation " + abbreviations[size_t(item - 1)]);
        labelPoints.push_back(Direction(point->items[0].number, point->items[1].number));
        const double raHours = std::fmod(point->items[0].number + 360.0, 360.0) / 15.0;
        if (item == 76 && NumberOfItem(item, raHours) != n)
            return fail("constellations.json: the two parts of Serpens are not Caput, then Cauda");
        zodiac.push_back(zodiacNames.count(id->text) != 0);
        names.push_back(name);
        genitives.push_back(genitive);
    }

    BoundaryBlocks blocks;
    BoundaryCounts counts;
    if (!BuildBoundaries(strips, labelPoints, zodiac, blocks, counts, error) ||
        !CheckBoundaries(blocks, strips, labelPoints, 100000, counts, error))
        return fail(error);
    out << "regions: " << counts.regions << ", vertices: " << counts.vertices << "\n";
    out << "grid cells with 1, 2, 3, 4 candidates: " << counts.cellsByCount[0] << ", "
        << counts.cellsByCount[1] << ", " << counts.cellsByCount[2] << ", "
        << counts.cellsByCount[3] << "\n";
    out << "directions checked: " << counts.directionsChecked << "\n";

    std::vector<std::pair<fs::path, std::string>> outputs;
    const fs::path generated(paths.generated), data(paths.dataFolder);
    outputs.push_back({generated / "CoD2" / "0.bin",
                       std::string(blocks.boundaries.begin(), blocks.boundaries.end())});
    outputs.push_back(
        {generated / "CoD2" / "1.bin", std::string(blocks.records.begin(), blocks.records.end())});
    outputs.push_back(
        {generated / "CoD2" / "2.bin", std::string(blocks.grid.begin(), blocks.grid.end())});
    outputs.push_back({generated / "CoD2" / "3.bin", std::string(4, '\0')});
    outputs.push_back({generated / "CoD2" / "4.bin", std::string(4, '\0')});

    // String list 9500: the name and the genitive of each number. The source is UTF-8.
    std::string list =
        "# List 9500: the constellations' names and genitives (items 2n+1 and 2n+2 of number n),\n"
        "# made by tools/constbuild from npm d3-celestial 0.7.35.\n";
    for (int n = 0; n < cl::kCount; ++n) {
        std::string name, genitive, error1252;
        (void)error1252;
        // Back to UTF-8 for the source: the names are Windows-1252 here.
        auto toUtf8 = [](const std::string& bytes) {
            std::string s;
            for (unsigned char c : bytes) {
                if (c < 0x80) {
                    s += char(c);
                } else if (c >= 0xA0) {
                    s += char(0xC0 | (c >> 6));
                    s += char(0x80 | (c & 0x3F));
                } else {
                    s += "?";
                }
            }
            return s;
        };
        list += std::to_string(2 * n + 1) + " " + Quoted(toUtf8(names[size_t(n)])) + "\n";
        list += std::to_string(2 * n + 2) + " " + Quoted(toUtf8(genitives[size_t(n)])) + "\n";
    }
    outputs.push_back({generated / "STR#" / "9500.txt", list});

    // The translations of the languages whose 89 names all fit the program's character set.
    const std::string translationBase = WordText(kConstellationFiles, 8);
    const fs::path translations = data / WordText(10093, 18);
    int languages = 0;
    for (const auto& [code, file] :
         std::vector<std::pair<std::string, std::string>>{{"de", "de"},
                                                          {"es", "es"},
                                                          {"fr", "fr"},
                                                          {"it", "it"},
                                                          {"fi", "fi"},
                                                          {"ee", "et"},
                                                          {"sw", "sw"}}) {
        TValueList table1;
        bool whole = true;
        for (int n = 0; n < cl::kCount && whole; ++n) {
            std::string translated;
            whole = ToProgramText(Property(features[size_t(n)], code.c_str()), translated) &&
                    !translated.empty();
            if (whole)
                Set(table1, names[size_t(n)] + "_" + names[size_t(n)], translated);
        }
        std::string bytes;
        if (!whole) {
            out << "translations: " << file << " left out (a name does not fit)\n";
            continue;
        }
        if (!ValueListBytes(table1, bytes))
            return fail("the translation table " + file + " cannot be written");
        outputs.push_back({translations / (translationBase + "-" + file + ".txt"), bytes});
        ++languages;
    }
    out << "translation tables: " << languages << "\n";

    // The stars: the records of Stars.ncd, the HIP places of d3.
    std::vector<CatalogueStar> catalogue;
    if (!ReadCatalogue(paths.starFile, catalogue, error))
        return fail(error);
    std::string starsText;
    if (!ReadText(paths.celestialData + "/stars.14.json", starsText))
        return fail("stars.14.json cannot be read");
    int32_t badStars = 0;
    const std::vector<starbuild::CelestialStar> celestial =
        starbuild::ParseCelestialStars(starsText, badStars);
    PlaceIndex celestialPlaces, cataloguePlaces;
    for (size_t i = 0; i < celestial.size(); ++i) {
        const double a = celestial[i].rightAscension, d = celestial[i].declination;
        celestialPlaces.Add(
            TCartesian(std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d)),
            int32_t(i));
    }
    std::map<uint32_t, int32_t> byHip;
    for (size_t i = 0; i < catalogue.size(); ++i) {
        if (catalogue[i].magnitude < 700)
            cataloguePlaces.Add(catalogue[i].direction, int32_t(i));
        if (catalogue[i].hip == 0)
            continue;
        auto [it, inserted] = byHip.try_emplace(catalogue[i].hip, int32_t(i));
        if (!inserted && catalogue[i].magnitude < catalogue[size_t(it->second)].magnitude)
            it->second = int32_t(i);
    }
    celestialPlaces.Sort();
    cataloguePlaces.Sort();
    out << "catalogue stars: " << catalogue.size() << ", d3 stars: " << celestial.size() << "\n";
    // A figure's vertex: the brightest d3 star at the place, by its HIP number.
    auto figureStar = [&](const TCartesian& place) {
        int32_t best = -1;
        for (int32_t i : celestialPlaces.Near(place))
            if (best < 0 || celestial[size_t(i)].magnitude < celestial[size_t(best)].magnitude)
                best = i;
        if (best < 0)
            return int32_t(-1);
        const auto it = byHip.find(celestial[size_t(best)].hip);
        return it == byHip.end() ? int32_t(-1) : it->second;
    };
    // An asterism's vertex: the brightest catalogue star brighter than V 7 at the place.
    auto asterismStar = [&](const TCartesian& place) {
        int32_t best = -1;
        for (int32_t i : cataloguePlaces.Near(place, kNearStar))
            if (best < 0 || catalogue[size_t(i)].magnitude < catalogue[size_t(best)].magnitude)
                best = i;
        return best >= 0 && catalogue[size_t(best)].hip != 0 ? best : int32_t(-1);
    };

    JsonValue linesJson, asterismsJson;
    if (!ReadJsonFile(paths.celestialData + "/constellations.lines.json", linesJson, error) ||
        !ReadJsonFile(paths.celestialData + "/asterisms.json", asterismsJson, error))
        return fail(error);
    const std::vector<JsonValue>& lineFeatures = linesJson.Find("features")->items;
    if (lineFeatures.size() != size_t(cl::kCount))
        return fail("constellations.lines.json holds " + std::to_string(lineFeatures.size()) +
                    " figures, not 89");
    std::vector<Figure> figures;
    FigureCounts figureCounts;
    for (int n = 0; n < cl::kCount; ++n) {
        const JsonValue* id = lineFeatures[size_t(n)].Find("id");
        const int item = n <= 75 ? n + 1 : n;
        if (id == nullptr || !id->IsString() || id->text != abbreviations[size_t(item - 1)])
            return fail("constellations.lines.json: figure " + std::to_string(n + 1) + " is not " +
                        abbreviations[size_t(item - 1)]);
        Figure figure;
        figure.name = names[size_t(n)];
        figure.secondName = genitives[size_t(n)];
        figure.number = n;
        const JsonValue* point = features[size_t(n)].Find("geometry")->Find("coordinates");
        figure.hasCentre = true;
        figure.centreLon = point->items[0].number;
        figure.centreLat = point->items[1].number;
        if (!ReadSegments(lineFeatures[size_t(n)], figureStar, figure.lines, figureCounts))
            ++figureCounts.bad;
        figures.push_back(figure);
    }
    FigureCounts asterismCounts;
    std::vector<Figure> asterisms;
    for (const JsonValue& feature : asterismsJson.Find("features")->items) {
        const JsonValue* properties = feature.Find("properties");
        const JsonValue* p = properties != nullptr ? properties->Find("p") : nullptr;
        std::string name;
        if (p == nullptr || !p->IsNumber() || !ToProgramText(Property(feature, "n"), name) ||
            name.empty()) {
            ++asterismCounts.bad;
            continue;
        }
        if (p->number > 5)
            continue; // the pointer lines
        auto same = std::find_if(asterisms.begin(), asterisms.end(),
                                 [&](const Figure& f) { return f.name == name; });
        if (same == asterisms.end()) {
            asterisms.push_back(Figure());
            same = asterisms.end() - 1;
            same->name = name;
            const JsonValue* loc = properties->Find("loc");
            if (loc != nullptr && loc->IsArray() && loc->items.size() >= 2 &&
                loc->items[0].IsNumber() && loc->items[1].IsNumber() &&
                !(loc->items[0].number == 0 && loc->items[1].number == 0)) {
                same->hasCentre = true;
                same->centreLon = loc->items[0].number;
                same->centreLat = loc->items[1].number;
            }
        }
        if (!ReadSegments(feature, asterismStar, same->lines, asterismCounts))
            ++asterismCounts.bad;
    }
    for (const FigureCounts* c : {&figureCounts, &asterismCounts}) {
        if (c->dropped * 100 > c->segments)
            return fail("more than 1% of the segments find no star (" + std::to_string(c->dropped) +
                        ")");
        if (c->bad * 100 > int(asterismsJson.Find("features")->items.size()))
            return fail("more than 1% of the d3 features are bad (" + std::to_string(c->bad) + ")");
    }
    int figureLines = 0, asterismLines = 0;
    for (const Figure& f : figures)
        figureLines += int(f.lines.size());
    for (const Figure& f : asterisms)
        asterismLines += int(f.lines.size());
    out << "figures: " << figures.size() << " with " << figureLines << " lines on "
        << figureCounts.stars.size() << " stars; dropped " << figureCounts.dropped
        << ", bad features " << figureCounts.bad << "\n";
    out << "asterisms: " << asterisms.size() << " with " << asterismLines << " lines on "
        << asterismCounts.stars.size() << " stars; dropped " << asterismCounts.dropped
        << ", bad features " << asterismCounts.bad << "\n";

    const fs::path figuresFolder = data / WordText(kConstellationFiles, 4);
    TValueList figureSet, asterismSet;
    WriteFigureSet(figureSet, WordText(kConstellationFiles, 5), figures, catalogue);
    WriteFigureSet(asterismSet, "Asterisms", asterisms, catalogue);
    std::string figureBytes, asterismBytes;
    if (!ValueListBytes(figureSet, figureBytes) || !ValueListBytes(asterismSet, asterismBytes))
        return fail("a figure set cannot be written");
    outputs.push_back({figuresFolder / (WordText(kConstellationFiles, 5) + ".txt"), figureBytes});
    outputs.push_back({figuresFolder / "Asterisms.txt", asterismBytes});

    if (!WriteAll(outputs, error))
        return fail(error);
    out << "written: " << outputs.size() << " files\n";
    return true;
}

} // namespace constbuild
