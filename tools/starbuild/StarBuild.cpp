#include "tools/starbuild/StarBuild.h"

#include "tools/starbuild/StarSources.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace starbuild {

namespace {

bool ReadText(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

bool TooManyBad(int64_t bad, int64_t total) { return bad < 0 || bad * 100 > total; }

} // namespace

int BuildStarFile(const BuildInputs& inputs, std::ostream& out)
{
    std::string dat, celestialText, namesText;
    if (!ReadText(inputs.starsDat, dat) || !ReadText(inputs.celestialStars, celestialText) ||
        !ReadText(inputs.celestialNames, namesText)) {
        out << "nc-build-stars: a source cannot be read\n";
        return 2;
    }
    std::vector<SourceStar> stars;
    int64_t dataLines = 0, skipped = 0;
    std::istringstream lines(dat);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        ++dataLines;
        std::optional<SourceStar> star = ParseStarsDatLine(line);
        if (star)
            stars.push_back(std::move(*star));
        else
            ++skipped;
    }
    out << "stars.dat: " << dataLines << " lines read, " << skipped << " skipped\n";
    if (dataLines == 0 || TooManyBad(skipped, dataLines)) {
        out << "nc-build-stars: stars.dat has too many bad lines; the old file is kept\n";
        return 1;
    }
    int32_t badStars = 0, badNames = 0;
    std::vector<CelestialStar> celestial = ParseCelestialStars(celestialText, badStars);
    std::map<uint32_t, CelestialNames> names = ParseCelestialNames(namesText, badNames);
    out << "stars.14.json: " << celestial.size() << " stars, " << badStars << " skipped\n";
    out << "starnames.json: " << names.size() << " entries, " << badNames << " skipped\n";
    if (celestial.empty() || TooManyBad(badStars, int64_t(celestial.size()) + badStars) ||
        TooManyBad(badNames, int64_t(names.size()) + badNames)) {
        out << "nc-build-stars: the d3-celestial data is damaged; the old file is kept\n";
        return 1;
    }
    MatchCounts matches;
    CrossMatch(stars, celestial, names, matches);
    out << "cross-match: " << matches.matched << " matched, " << matches.unmatched << " unmatched, "
        << matches.ambiguous << " ambiguous\n";
    std::vector<StarEntry> entries;
    entries.reserve(stars.size());
    for (const SourceStar& s : stars)
        entries.push_back(s.entry);
    std::string temporary = inputs.output + ".tmp";
    std::error_code ec;
    std::filesystem::remove(temporary, ec);
    WriteCounts counts;
    std::string error;
    if (!WriteBrightStarFile(entries, temporary, counts, error)) {
        std::filesystem::remove(temporary, ec);
        out << "nc-build-stars: the file could not be written: " << error << "\n";
        return 1;
    }
    std::filesystem::rename(temporary, inputs.output, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        out << "nc-build-stars: " << inputs.output << " could not be replaced\n";
        return 1;
    }
    // The number index beside it, replaced the same way.
    const std::string numbers = (std::filesystem::path(inputs.output).parent_path() / kNumberIndexName).string();
    const std::string numbersTemporary = numbers + ".tmp";
    std::filesystem::remove(numbersTemporary, ec);
    if (!WriteNumberIndexFile(entries, numbersTemporary, error)) {
        std::filesystem::remove(numbersTemporary, ec);
        out << "nc-build-stars: " << error << "\n";
        return 1;
    }
    std::filesystem::rename(numbersTemporary, numbers, ec);
    if (ec) {
        std::filesystem::remove(numbersTemporary, ec);
        out << "nc-build-stars: " << numbers << " could not be replaced\n";
        return 1;
    }
    out << "wrote " << inputs.output << ": " << counts.stars << " stars, " << counts.named << " named, "
        << counts.nearby << " nearby, " << counts.fast << " fast-moving\n";
    return 0;
}

} // namespace starbuild
