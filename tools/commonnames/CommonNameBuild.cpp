#include "tools/commonnames/CommonNameBuild.h"

#include "tools/rescomp/ResourceCompiler.h"
#include "tools/starbuild/StarSources.h"

#include <sstream>

namespace commonnames {

namespace {

constexpr std::size_t kLineLimit = 255;

// d3 writes a thin space (U+2009) in some designations; the program's text has none.
std::string PlainSpaces(std::string text)
{
    const std::string thin = "\xE2\x80\x89";
    for (std::size_t at = text.find(thin); at != std::string::npos; at = text.find(thin, at))
        text.replace(at, thin.size(), " ");
    return text;
}

// One line in Windows-1252, or false (the name is counted as left out).
bool AddLine(const std::string& key, const std::string& target, std::string& ioText, Counts& ioCounts)
{
    std::string bytes;
    std::string error;
    const std::string line = PlainSpaces(key) + "\t" + PlainSpaces(target);
    if (key.empty() || target.empty() || !rescomp::Utf8ToWindows1252(line, bytes, error) || bytes.size() > kLineLimit) {
        ioCounts.leftOut.push_back(key + " (" + target + ")");
        return false;
    }
    ioText += bytes + "\r\n";
    return true;
}

} // namespace

bool WriteIndexLines(const std::string& starNamesJson, const std::string& deepSkyLines, std::string& outText,
                     Counts& outCounts, std::string& outError)
{
    outText.clear();
    outCounts = Counts();
    int32_t bad = 0;
    const auto names = starbuild::ParseCelestialNames(starNamesJson, bad);
    if (bad < 0) {
        outError = "the star names do not read as JSON";
        return false;
    }
    for (const auto& [hip, entry] : names)
        if (!entry.name.empty() && AddLine(entry.name, "HIP " + std::to_string(hip), outText, outCounts))
            ++outCounts.stars;
    std::istringstream lines(deepSkyLines);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        const std::size_t tab = line.find('\t');
        if (AddLine(line.substr(0, tab), tab == std::string::npos ? std::string() : line.substr(tab + 1), outText,
                    outCounts))
            ++outCounts.deepSky;
    }
    return true;
}

} // namespace commonnames
