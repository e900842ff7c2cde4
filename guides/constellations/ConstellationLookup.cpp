// The constellation lookup over the raw blocks.

#include "guides/constellations/ConstellationLookup.h"

#include <cmath>

namespace constellations {

const double kB1875ToJ2000[3][3] = {
    {0.999535887967579, -0.027936484677687515, -0.012147484818542137},
    {0.027936484212026224, 0.9996096855027646, -0.0001697544940606479},
    {0.012147485749864712, -0.00016968185089979407, 0.999926201999153},
};

namespace {

int32_t LoadInt32(const uint8_t* p)
{
    return int32_t((uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) |
                   uint32_t(p[3]));
}

void StoreInt32(uint8_t* p, int32_t value)
{
    const uint32_t v = uint32_t(value);
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

// Whether the direction P (boundary frame) lies inside the polygon of the number.
bool IsInPolygon(const Blocks& blocks, const TCartesian& p, uint8_t number)
{
    int32_t count = 0;
    const uint8_t* vertices = GetPolygon(blocks, number, count);
    if (vertices == nullptr)
        return false;
    int sum = 0;
    TCartesian previous = ReadFixedVector(vertices + 12 * size_t(count - 1));
    for (int32_t i = 0; i < count; ++i) {
        const TCartesian vertex = ReadFixedVector(vertices + 12 * size_t(i));
        sum += EdgeCrossing(p, previous, vertex);
        previous = vertex;
    }
    if (sum == 4 || sum == -4)
        return true;
    if (sum == 0)
        return false;
    if (number == kOctans)
        return sum < 0;
    if (number == kUrsaMinor)
        return sum > 0;
    return true;
}

// A finite direction of unit length, or false for a zero or non-finite vector.
bool UnitDirection(const TCartesian& in, TCartesian& out)
{
    const double squared = in.x * in.x + in.y * in.y + in.z * in.z;
    if (!std::isfinite(squared) || squared < 1e-300)
        return false;
    out = in;
    if (std::fabs(squared - 1.0) > 1e-12) {
        const double scale = 1.0 / std::sqrt(squared);
        out = TCartesian(in.x * scale, in.y * scale, in.z * scale);
    }
    return true;
}

} // namespace

TCartesian ReadFixedVector(const uint8_t* bytes)
{
    constexpr double kScale = 1.0 / 2147483647.0;
    return TCartesian(LoadInt32(bytes) * kScale, LoadInt32(bytes + 4) * kScale,
                      LoadInt32(bytes + 8) * kScale);
}

void WriteFixedVector(const TCartesian& v, uint8_t* bytes)
{
    auto fixed = [](double c) {
        const double scaled = std::round(c * 2147483647.0);
        if (!(scaled > -2147483647.0))
            return int32_t(-2147483647);
        if (scaled >= 2147483647.0)
            return int32_t(2147483647);
        return int32_t(scaled);
    };
    StoreInt32(bytes, fixed(v.x));
    StoreInt32(bytes + 4, fixed(v.y));
    StoreInt32(bytes + 8, fixed(v.z));
}

TCartesian ToBoundaryFrame(const TCartesian& d)
{
    const auto& m = kB1875ToJ2000;
    return TCartesian(m[0][0] * d.x + m[1][0] * d.y + m[2][0] * d.z,
                      m[0][1] * d.x + m[1][1] * d.y + m[2][1] * d.z,
                      m[0][2] * d.x + m[1][2] * d.y + m[2][2] * d.z);
}

TCartesian FromBoundaryFrame(const TCartesian& d)
{
    const auto& m = kB1875ToJ2000;
    return TCartesian(m[0][0] * d.x + m[0][1] * d.y + m[0][2] * d.z,
                      m[1][0] * d.x + m[1][1] * d.y + m[1][2] * d.z,
                      m[2][0] * d.x + m[2][1] * d.y + m[2][2] * d.z);
}

bool CheckBlocks(const Blocks& blocks, std::string& outWhy)
{
    if (blocks.grid == nullptr || blocks.gridSize != kGridBytes) {
        outWhy = "the lookup grid is not " + std::to_string(kGridBytes) + " bytes";
        return false;
    }
    if (blocks.records == nullptr || blocks.recordsSize != kRecordsBytes) {
        outWhy = "the constellation records are not " + std::to_string(kRecordsBytes) + " bytes";
        return false;
    }
    if (blocks.boundaries == nullptr) {
        outWhy = "there are no boundaries";
        return false;
    }
    for (int n = 0; n < kCount; ++n) {
        const int64_t offset = LoadInt32(blocks.records + kRecordSize * size_t(n));
        if (offset < 0 || offset + 4 > int64_t(blocks.boundariesSize)) {
            outWhy =
                "the boundary of constellation " + std::to_string(n) + " lies outside its block";
            return false;
        }
        const int64_t count = LoadInt32(blocks.boundaries + offset);
        if (count < 3 || offset + 4 + 12 * count > int64_t(blocks.boundariesSize)) {
            outWhy =
                "the boundary of constellation " + std::to_string(n) + " has a bad vertex count";
            return false;
        }
    }
    for (size_t cell = 0; cell < size_t(kGridColumns) * kGridRows; ++cell) {
        const uint8_t* c = blocks.grid + cell * kCellSize;
        const int count = (c[0] << 8) | c[1];
        if (count > 3) {
            outWhy = "grid cell " + std::to_string(cell) + " lists more than four candidates";
            return false;
        }
        for (int i = 0; i <= count; ++i)
            if (c[2 + i] >= kCount) {
                outWhy = "grid cell " + std::to_string(cell) + " names no constellation";
                return false;
            }
    }
    return true;
}

GridCell GetGridCell(const uint8_t* grid, int column, int row)
{
    GridCell cell;
    if (grid == nullptr)
        return cell;
    column %= kGridColumns;
    if (column < 0)
        column += kGridColumns;
    row = row < 0 ? 0 : (row >= kGridRows ? kGridRows - 1 : row);
    const uint8_t* c = grid + kCellSize * (size_t(kGridRows) * size_t(column) + size_t(row));
    cell.count = c[1];
    for (int i = 0; i < 4; ++i)
        cell.candidates[i] = c[2 + i];
    return cell;
}

void GridCellOf(const TCartesian& d, int& outColumn, int& outRow)
{
    constexpr double kDegrees = 57.29577951308232;
    double longitude = (d.x == 0.0 && d.y == 0.0) ? 0.0 : std::atan2(d.y, d.x) * kDegrees;
    if (longitude < 0.0)
        longitude += 360.0;
    const double z = d.z > 1.0 ? 1.0 : (d.z < -1.0 ? -1.0 : d.z);
    const double latitude = std::atan2(z, std::sqrt(1.0 - z * z)) * kDegrees;
    int column = int(longitude * (kGridColumns / 360.0));
    if (column >= kGridColumns)
        column -= kGridColumns;
    if (column < 0)
        column = 0;
    int row = int(kGridRows * (0.5 - latitude / 180.0));
    outColumn = column;
    outRow = row < 0 ? 0 : (row >= kGridRows ? kGridRows - 1 : row);
}

int EdgeCrossing(const TCartesian& p, const TCartesian& a, const TCartesian& b)
{
    TCartesian q;
    if (std::fabs(a.z - b.z) < 0.000001) {
        // Along a parallel: where P's meridian meets A's parallel.
        const double pr = p.x * p.x + p.y * p.y;
        if (pr < 1e-30)
            return 0; // P at the frame's pole has no meridian
        const double k = std::sqrt((a.x * a.x + a.y * a.y) / pr);
        q = TCartesian(k * p.x, k * p.y, a.z);
        const double dAB = a.x * b.x + a.y * b.y;
        if (!(a.x * q.x + a.y * q.y > dAB && b.x * q.x + b.y * q.y > dAB))
            return 0;
    } else {
        // Along a meridian: where P's parallel meets A's meridian.
        const double ar = a.x * a.x + a.y * a.y;
        if (ar < 1e-30)
            return 0;
        const double k = std::sqrt((p.x * p.x + p.y * p.y) / ar);
        q = TCartesian(k * a.x, k * a.y, p.z);
        const double low = a.z < b.z ? a.z : b.z;
        const double high = a.z < b.z ? b.z : a.z;
        if (!(low < p.z && p.z < high))
            return 0;
    }
    const TCartesian e(b.x - a.x, b.y - a.y, b.z - a.z);
    const double side = (p.y * q.z - p.z * q.y) * e.x + (p.z * q.x - p.x * q.z) * e.y +
                        (p.x * q.y - p.y * q.x) * e.z;
    return side > 0.0 ? 1 : -1;
}

const uint8_t* GetPolygon(const Blocks& blocks, uint8_t number, int32_t& outCount)
{
    outCount = 0;
    if (number >= kCount || blocks.records == nullptr || blocks.boundaries == nullptr ||
        blocks.recordsSize < kRecordSize * (size_t(number) + 1))
        return nullptr;
    const int64_t offset = LoadInt32(blocks.records + kRecordSize * number);
    if (offset < 0 || offset + 4 > int64_t(blocks.boundariesSize))
        return nullptr;
    const int64_t count = LoadInt32(blocks.boundaries + offset);
    if (count < 3 || offset + 4 + 12 * count > int64_t(blocks.boundariesSize))
        return nullptr;
    outCount = int32_t(count);
    return blocks.boundaries + offset + 4;
}

bool IsInBoundary(const Blocks& blocks, const TCartesian& j2000, uint8_t number)
{
    TCartesian d;
    if (number >= kCount || !UnitDirection(j2000, d))
        return false;
    return IsInPolygon(blocks, ToBoundaryFrame(d), number);
}

uint8_t FindConstellationAt(const Blocks& blocks, const TCartesian& j2000)
{
    TCartesian d;
    if (blocks.grid == nullptr || blocks.gridSize < kGridBytes || !UnitDirection(j2000, d))
        return kNone;
    const TCartesian p = ToBoundaryFrame(d);
    int column = 0, row = 0;
    GridCellOf(p, column, row);
    const GridCell cell = GetGridCell(blocks.grid, column, row);
    if (cell.count > 3)
        return kNone;
    uint8_t answer = cell.candidates[cell.count];
    for (int i = 0; i < cell.count; ++i)
        if (IsInPolygon(blocks, p, cell.candidates[i])) {
            answer = cell.candidates[i];
            break;
        }
    return answer < kCount ? answer : kNone;
}

} // namespace constellations
