// The boundary table into the constellation blocks: cells, one traced loop per region, the lookup
// grid, and the check of the written blocks with the program's own lookup.

#include "tools/constbuild/ConstBuild.h"

#include "guides/constellations/ConstellationLookup.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <sstream>

namespace constbuild {

namespace cl = constellations;

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;

bool ReadNumber(const std::string& line, size_t& at, double& out)
{
    while (at < line.size() && line[at] == ' ')
        ++at;
    const char* begin = line.data() + at;
    const auto result = std::from_chars(begin, line.data() + line.size(), out);
    if (result.ec != std::errc() || result.ptr == begin)
        return false;
    at += size_t(result.ptr - begin);
    return at < line.size() && line[at] == ' ';
}

TCartesian Direction(double raHours, double decDegrees)
{
    const double a = raHours * 15.0 * kRadiansPerDegree;
    const double d = decDegrees * kRadiansPerDegree;
    return TCartesian(std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d));
}

void PutBE32(std::vector<uint8_t>& out, size_t at, int32_t value)
{
    const uint32_t v = uint32_t(value);
    out[at] = uint8_t(v >> 24);
    out[at + 1] = uint8_t(v >> 16);
    out[at + 2] = uint8_t(v >> 8);
    out[at + 3] = uint8_t(v);
}

// A uniform double in [0, 1) from the engine's bits (the same on every platform).
double Uniform(std::mt19937_64& engine)
{
    return double(engine() >> 11) * (1.0 / 9007199254740992.0);
}

// The region's outline as grid steps: direction 0 east, 1 north, 2 west, 3 south.
struct Step
{
    int fromColumn, fromRow, direction;
};

} // namespace

uint8_t NumberOfItem(int item, double raHours)
{
    if (item <= 75)
        return uint8_t(item - 1);
    if (item == 76)
        return raHours < 16.5 ? 75 : 76;
    return uint8_t(item);
}

bool ReadStrips(const std::string& text, const std::vector<std::string>& abbreviations,
                std::vector<Strip>& outStrips, std::string& outError)
{
    outStrips.clear();
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find_first_not_of(' ') == std::string::npos ||
            line[line.find_first_not_of(' ')] == '#')
            continue;
        Strip strip;
        size_t at = 0;
        const bool numbers = ReadNumber(line, at, strip.raLow) &&
                             ReadNumber(line, at, strip.raHigh) &&
                             ReadNumber(line, at, strip.decLow);
        const std::string abbreviation =
            numbers ? line.substr(line.find_first_not_of(' ', at)) : std::string();
        const auto found = std::find(abbreviations.begin(), abbreviations.end(), abbreviation);
        if (!numbers || found == abbreviations.end() ||
            !(strip.raLow >= 0 && strip.raLow < strip.raHigh && strip.raHigh <= 24 &&
              strip.decLow >= -90 && strip.decLow <= 90)) {
            outError = "line " + std::to_string(lineNumber) + " is no boundary strip: " + line;
            return false;
        }
        strip.item = int(found - abbreviations.begin()) + 1;
        outStrips.push_back(strip);
    }
    if (outStrips.empty()) {
        outError = "the table holds no strip";
        return false;
    }
    return true;
}

uint8_t FirstMatch(const std::vector<Strip>& strips, double raHours, double decDegrees)
{
    for (const Strip& s : strips)
        if (decDegrees >= s.decLow && s.raLow <= raHours && raHours < s.raHigh)
            return NumberOfItem(s.item, raHours);
    return cl::kNone;
}

bool BuildBoundaries(const std::vector<Strip>& strips, const std::vector<TCartesian>& labelPoints,
                     const std::vector<bool>& zodiac, BoundaryBlocks& outBlocks,
                     BoundaryCounts& outCounts, std::string& outError)
{
    if (labelPoints.size() != size_t(cl::kCount) || zodiac.size() != size_t(cl::kCount)) {
        outError = "89 label points and zodiac flags are needed";
        return false;
    }
    std::set<double> raSet{0.0, 24.0}, decSet{-90.0, 90.0};
    for (const Strip& s : strips) {
        raSet.insert(s.raLow);
        raSet.insert(s.raHigh);
        decSet.insert(s.decLow);
    }
    const std::vector<double> ra(raSet.begin(), raSet.end()), dec(decSet.begin(), decSet.end());
    const int columns = int(ra.size()) - 1, rows = int(dec.size()) - 1;
    std::vector<uint8_t> cells(size_t(columns) * size_t(rows));
    auto cell = [&](int c, int r) -> uint8_t& {
        return cells[size_t(((c % columns) + columns) % columns) * size_t(rows) + size_t(r)];
    };
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            cell(c, r) = FirstMatch(strips, 0.5 * (ra[size_t(c)] + ra[size_t(c) + 1]),
                                    0.5 * (dec[size_t(r)] + dec[size_t(r) + 1]));
            if (cell(c, r) >= cl::kCount) {
                outError = "a cell of the table belongs to no constellation";
                return false;
            }
        }

    outBlocks = BoundaryBlocks();
    outBlocks.records.assign(cl::kRecordsBytes, 0);
    outCounts = BoundaryCounts();
    for (int n = 0; n < cl::kCount; ++n) {
        // The outline with the region on the left, in the (RA eastward, Dec northward) plane.
        std::map<std::pair<int, int>, std::vector<int>> from;
        std::vector<Step> steps;
        for (int c = 0; c < columns; ++c)
            for (int r = 0; r < rows; ++r) {
                if (cell(c, r) != n)
                    continue;
                if (r > 0 && cell(c, r - 1) != n)
                    steps.push_back({c, r, 0});
                if (cell(c + 1, r) != n)
                    steps.push_back({(c + 1) % columns, r, 1});
                if (r < rows - 1 && cell(c, r + 1) != n)
                    steps.push_back({(c + 1) % columns, r + 1, 2});
                if (cell(c - 1, r) != n)
                    steps.push_back({c, r + 1, 3});
            }
        if (steps.empty()) {
            outError = "constellation " + std::to_string(n) + " has no region";
            return false;
        }
        for (size_t i = 0; i < steps.size(); ++i) {
            auto& list = from[{steps[i].fromColumn, steps[i].fromRow}];
            list.push_back(int(i));
            if (list.size() > 1) {
                outError = "the region of constellation " + std::to_string(n) +
                           " touches itself at a corner";
                return false;
            }
        }
        auto next = [&](const Step& s) {
            static const int dc[4] = {1, 0, -1, 0}, dr[4] = {0, 1, 0, -1};
            const auto it =
                from.find({((s.fromColumn + dc[s.direction]) % columns + columns) % columns,
                           s.fromRow + dr[s.direction]});
            return it == from.end() ? -1 : it->second.front();
        };
        std::vector<int> loop{0};
        for (int at = next(steps[0]); at != 0; at = next(steps[size_t(at)])) {
            if (at < 0 || loop.size() > steps.size()) {
                outError = "the outline of constellation " + std::to_string(n) + " does not close";
                return false;
            }
            loop.push_back(at);
        }
        if (loop.size() != steps.size()) {
            outError = "constellation " + std::to_string(n) + " has more than one boundary loop";
            return false;
        }
        // Runs of one direction, starting at a corner.
        size_t first = 0;
        while (first < loop.size() &&
               steps[size_t(loop[first])].direction ==
                   steps[size_t(loop[(first + loop.size() - 1) % loop.size()])].direction)
            ++first;
        if (first == loop.size())
            first = 0; // one parallel all round (a cap): any step starts it
        struct Run
        {
            int column, row, direction, length;
        };
        std::vector<Run> runs;
        for (size_t k = 0; k < loop.size(); ++k) {
            const Step& s = steps[size_t(loop[(first + k) % loop.size()])];
            if (!runs.empty() && runs.back().direction == s.direction)
                ++runs.back().length;
            else
                runs.push_back({s.fromColumn, s.fromRow, s.direction, 1});
        }
        // The corner with the lowest row, then column, comes first.
        const auto lowest =
            std::min_element(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
                return std::make_pair(a.row, a.column) < std::make_pair(b.row, b.column);
            });
        std::rotate(runs.begin(), lowest, runs.end());
        // Vertices (RA hours, Dec degrees); parallels longer than 60 degrees in equal pieces.
        std::vector<std::pair<double, double>> vertices;
        for (const Run& run : runs) {
            const double startRA = ra[size_t(run.column)], startDec = dec[size_t(run.row)];
            vertices.push_back({startRA, startDec});
            if (run.direction != 0 && run.direction != 2)
                continue;
            const int end = run.direction == 0 ? run.column + run.length : run.column - run.length;
            double span = 0.0;
            for (int c = std::min(run.column, end); c < std::max(run.column, end); ++c) {
                const int k = ((c % columns) + columns) % columns;
                span += ra[size_t(k) + 1] - ra[size_t(k)];
            }
            const int pieces = int(std::ceil(span / 4.0 - 1e-9));
            for (int p = 1; p < pieces; ++p) {
                double at = startRA + (run.direction == 0 ? 1.0 : -1.0) * span * p / pieces;
                at = std::fmod(at + 48.0, 24.0);
                vertices.push_back({at, startDec});
            }
        }
        if (n == cl::kOctans)
            std::reverse(vertices.begin(), vertices.end());
        const size_t offset = outBlocks.boundaries.size();
        outBlocks.boundaries.resize(offset + 4 + 12 * vertices.size());
        PutBE32(outBlocks.boundaries, offset, int32_t(vertices.size()));
        for (size_t v = 0; v < vertices.size(); ++v)
            cl::WriteFixedVector(Direction(vertices[v].first, vertices[v].second),
                                 outBlocks.boundaries.data() + offset + 4 + 12 * v);
        uint8_t* record = outBlocks.records.data() + cl::kRecordSize * size_t(n);
        PutBE32(outBlocks.records, cl::kRecordSize * size_t(n), int32_t(offset));
        cl::WriteFixedVector(labelPoints[size_t(n)], record + cl::kLabelOffset);
        record[cl::kZodiacOffset] = zodiac[size_t(n)] ? 1 : 0;
        ++outCounts.regions;
        outCounts.vertices += int(vertices.size());
    }

    // The grid: every number whose region overlaps the 6 x 4 degree cell with positive area.
    outBlocks.grid.assign(cl::kGridBytes, cl::kNone);
    for (int c = 0; c < cl::kGridColumns; ++c)
        for (int r = 0; r < cl::kGridRows; ++r) {
            const double raLow = c * 0.4, raHigh = (c + 1) * 0.4;
            const double decHigh = 90.0 - 4.0 * r, decLow = decHigh - 4.0;
            std::set<uint8_t> candidates;
            for (int i = 0; i < columns; ++i) {
                if (!(ra[size_t(i)] < raHigh - 1e-9 && ra[size_t(i) + 1] > raLow + 1e-9))
                    continue;
                for (int j = 0; j < rows; ++j)
                    if (dec[size_t(j)] < decHigh - 1e-9 && dec[size_t(j) + 1] > decLow + 1e-9)
                        candidates.insert(cell(i, j));
            }
            if (candidates.empty() || candidates.size() > 4) {
                outError = "grid cell (" + std::to_string(c) + ", " + std::to_string(r) + ") has " +
                           std::to_string(candidates.size()) + " candidates";
                return false;
            }
            uint8_t* out = outBlocks.grid.data() +
                           cl::kCellSize * (size_t(cl::kGridRows) * size_t(c) + size_t(r));
            out[0] = 0;
            out[1] = uint8_t(candidates.size() - 1);
            size_t k = 2;
            for (uint8_t number : candidates)
                out[k++] = number;
            ++outCounts.cellsByCount[candidates.size() - 1];
        }
    return true;
}

bool CheckBoundaries(const BoundaryBlocks& blocks, const std::vector<Strip>& strips,
                     const std::vector<TCartesian>& labelPoints, int uniformDirections,
                     BoundaryCounts& ioCounts, std::string& outError)
{
    cl::Blocks raw;
    raw.boundaries = blocks.boundaries.data();
    raw.boundariesSize = blocks.boundaries.size();
    raw.records = blocks.records.data();
    raw.recordsSize = blocks.records.size();
    raw.grid = blocks.grid.data();
    raw.gridSize = blocks.grid.size();
    if (!cl::CheckBlocks(raw, outError))
        return false;
    std::mt19937_64 engine(1875);
    auto check = [&](double raHours, double decDegrees) {
        const uint8_t expected = FirstMatch(strips, raHours, decDegrees);
        const uint8_t found =
            cl::FindConstellationAt(raw, cl::FromBoundaryFrame(Direction(raHours, decDegrees)));
        ++ioCounts.directionsChecked;
        if (found == expected)
            return true;
        std::ostringstream text;
        text.precision(10);
        text << "the lookup gives " << int(found) << " at RA " << raHours << " h, Dec "
             << decDegrees << " (B1875), the table " << int(expected);
        outError = text.str();
        return false;
    };
    for (int c = 0; c < cl::kGridColumns; ++c)
        for (int r = 0; r < cl::kGridRows; ++r) {
            if (cl::GetGridCell(raw.grid, c, r).count == 0)
                continue;
            const double zHigh = std::sin((90.0 - 4.0 * r) * kRadiansPerDegree);
            const double zLow = std::sin((86.0 - 4.0 * r) * kRadiansPerDegree);
            for (int k = 0; k < 200; ++k) {
                const double raHours = (c + Uniform(engine)) * 0.4;
                const double z = zLow + (zHigh - zLow) * Uniform(engine);
                if (!check(raHours, std::asin(z) / kRadiansPerDegree))
                    return false;
            }
        }
    for (int k = 0; k < uniformDirections; ++k) {
        const double raHours = 24.0 * Uniform(engine);
        const double z = 2.0 * Uniform(engine) - 1.0;
        if (!check(raHours, std::asin(z) / kRadiansPerDegree))
            return false;
    }
    for (int n = 0; n < cl::kCount; ++n)
        if (cl::FindConstellationAt(raw, labelPoints[size_t(n)]) != n) {
            outError = "the label point of constellation " + std::to_string(n) + " lies outside it";
            return false;
        }
    return true;
}

} // namespace constbuild
