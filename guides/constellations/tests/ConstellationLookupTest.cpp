// The constellation lookup over raw blocks: the boundary matrix, the grid cell's clamp, the
// crossings at the frame's pole, the checks of damaged blocks and the answers for bad vectors.

#include "guides/constellations/ConstellationLookup.h"

#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace cl = constellations;

namespace {

void PutBE32(std::vector<uint8_t>& bytes, size_t at, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + size_t(i)] = uint8_t(uint32_t(value) >> (24 - 8 * i));
}

// A sky of two regions: constellation 1 south of the boundary frame's equator, 0 north of it
// (a grid with two candidates on the equator's rows), each polygon a band of four vertices.
struct TwoRegions
{
    std::vector<uint8_t> boundaries, records, grid;
    cl::Blocks blocks;
    TwoRegions()
    {
        records.assign(cl::kRecordsBytes, 0);
        grid.assign(cl::kGridBytes, 0);
        // Region 0: dec 0..+10 from RA 0h to 3h (counter-clockwise seen from outside: region on the
        // left).
        auto polygon = [&](int number, const std::vector<std::pair<double, double>>& corners) {
            const size_t offset = boundaries.size();
            boundaries.resize(offset + 4 + 12 * corners.size());
            PutBE32(boundaries, offset, int32_t(corners.size()));
            for (size_t i = 0; i < corners.size(); ++i) {
                const double a = corners[i].first * M_PI / 12.0,
                             d = corners[i].second * M_PI / 180.0;
                cl::WriteFixedVector(
                    TCartesian(std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d)),
                    boundaries.data() + offset + 4 + 12 * i);
            }
            PutBE32(records, cl::kRecordSize * size_t(number), int32_t(offset));
        };
        polygon(0, {{0.0, 0.0}, {3.0, 0.0}, {3.0, 10.0}, {0.0, 10.0}});
        polygon(1, {{0.0, -10.0}, {3.0, -10.0}, {3.0, 0.0}, {0.0, 0.0}});
        for (int n = 2; n < cl::kCount; ++n)
            PutBE32(records, cl::kRecordSize * size_t(n), 0);
        for (int c = 0; c < cl::kGridColumns; ++c)
            for (int r = 0; r < cl::kGridRows; ++r) {
                uint8_t* cell = grid.data() + cl::kCellSize * size_t(cl::kGridRows * c + r);
                cell[1] = 1; // two candidates everywhere
                cell[2] = 0;
                cell[3] = 1;
                cell[4] = cell[5] = 100;
            }
        blocks = {boundaries.data(), boundaries.size(), records.data(),
                  records.size(),    grid.data(),       grid.size()};
    }
};

TCartesian J2000(double raHours, double decDegrees)
{
    const double a = raHours * M_PI / 12.0, d = decDegrees * M_PI / 180.0;
    return cl::FromBoundaryFrame(
        TCartesian(std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d)));
}

} // namespace

TEST(ConstellationLookupTest, BoundaryMatrixIsTheRotationFromB1875)
{
    const TCartesian pole = cl::FromBoundaryFrame(TCartesian(0, 0, 1));
    EXPECT_DOUBLE_EQ(pole.x, -0.012147484818542137);
    EXPECT_DOUBLE_EQ(pole.y, -0.0001697544940606479);
    EXPECT_DOUBLE_EQ(pole.z, 0.999926201999153);
    const auto& m = cl::kB1875ToJ2000;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const double dot = m[i][0] * m[j][0] + m[i][1] * m[j][1] + m[i][2] * m[j][2];
            EXPECT_NEAR(dot, i == j ? 1.0 : 0.0, 1e-9);
        }
}

TEST(ConstellationLookupTest, GridCellsAreTakenModuloAndClamped)
{
    std::vector<uint8_t> grid(cl::kGridBytes, 0);
    grid[cl::kCellSize * (45 * 59 + 44) + 2] = 7; // column 59, row 44
    grid[cl::kCellSize * 0 + 1] = 2;              // column 0, row 0: count 2
    const struct
    {
        int column, row;
        uint8_t count, first;
    } cases[] = {{59, 44, 0, 7},   {-1, 44, 0, 7}, {119, 99, 0, 7},
                 {59, 1000, 0, 7}, {0, -5, 2, 0},  {60, 0, 2, 0}};
    for (const auto& c : cases) {
        const cl::GridCell cell = cl::GetGridCell(grid.data(), c.column, c.row);
        EXPECT_EQ(cell.count, c.count) << c.column << ", " << c.row;
        EXPECT_EQ(cell.candidates[0], c.first) << c.column << ", " << c.row;
    }
    int column = -1, row = -1;
    cl::GridCellOf(TCartesian(0, 0, 1), column, row);
    EXPECT_EQ(row, 0);
    cl::GridCellOf(TCartesian(0, 0, -1), column, row);
    EXPECT_EQ(row, 44);
    cl::GridCellOf(TCartesian(1, 0, 0), column, row);
    EXPECT_EQ(column, 0);
    cl::GridCellOf(TCartesian(std::cos(-1e-9), std::sin(-1e-9), 0), column, row);
    EXPECT_EQ(column, 59);
}

TEST(ConstellationLookupTest, CrossingsAtTheFramePoleCountNothing)
{
    const TCartesian pole(0, 0, 1);
    const TCartesian a(std::cos(0.1), 0.0, std::sin(0.1)), b(0.0, std::cos(0.1), std::sin(0.1));
    EXPECT_EQ(cl::EdgeCrossing(pole, a, b), 0); // a parallel edge: the pole has no meridian
    const TCartesian onAxis(0, 0, 1), below(std::cos(0.2), 0, std::sin(0.2));
    EXPECT_EQ(cl::EdgeCrossing(TCartesian(std::cos(0.5), 0, std::sin(0.5)), onAxis, below), 0);
    // An ordinary meridian edge is crossed by the parallel through P, by the side it passes.
    const TCartesian south(1, 0, -0.1), north(1, 0, 0.1);
    const TCartesian p(std::cos(-0.1), std::sin(-0.1), 0.0);
    EXPECT_EQ(std::abs(cl::EdgeCrossing(p, south, north)), 1);
    EXPECT_EQ(cl::EdgeCrossing(p, south, north), -cl::EdgeCrossing(p, north, south));
}

TEST(ConstellationLookupTest, FindsTheRegionOfADirectionAndNoneForBadVectors)
{
    TwoRegions sky;
    std::string why;
    ASSERT_TRUE(cl::CheckBlocks(sky.blocks, why)) << why;
    EXPECT_EQ(cl::FindConstellationAt(sky.blocks, J2000(1.5, 5.0)), 0);
    EXPECT_EQ(cl::FindConstellationAt(sky.blocks, J2000(1.5, -5.0)), 1);
    EXPECT_TRUE(cl::IsInBoundary(sky.blocks, J2000(1.5, 5.0), 0));
    EXPECT_FALSE(cl::IsInBoundary(sky.blocks, J2000(1.5, -5.0), 0));
    EXPECT_FALSE(cl::IsInBoundary(sky.blocks, J2000(1.5, 5.0), 89));
    // A vector of any length gives the answer of its direction.
    const TCartesian d = J2000(1.5, 5.0);
    EXPECT_EQ(cl::FindConstellationAt(sky.blocks, TCartesian(3 * d.x, 3 * d.y, 3 * d.z)), 0);
    const double nan = std::numeric_limits<double>::quiet_NaN(),
                 inf = std::numeric_limits<double>::infinity();
    for (const TCartesian& bad : {TCartesian(0, 0, 0), TCartesian(nan, 0, 1), TCartesian(inf, 0, 0),
                                  TCartesian(1e-200, 0, 0)})
        EXPECT_EQ(cl::FindConstellationAt(sky.blocks, bad), cl::kNone);
}

TEST(ConstellationLookupTest, DamagedBlocksAreRefused)
{
    struct Case
    {
        const char* what;
        void (*damage)(TwoRegions&);
    };
    const Case cases[] = {
        {"short grid", [](TwoRegions& s) { s.blocks.gridSize -= 6; }},
        {"short records", [](TwoRegions& s) { s.blocks.recordsSize -= 1; }},
        {"negative offset", [](TwoRegions& s) { PutBE32(s.records, 0, -4); }},
        {"offset past the end",
         [](TwoRegions& s) { PutBE32(s.records, 0, int32_t(s.boundaries.size())); }},
        {"count past the end", [](TwoRegions& s) { PutBE32(s.boundaries, 0, 1000000); }},
        {"two vertices", [](TwoRegions& s) { PutBE32(s.boundaries, 0, 2); }},
        {"negative count", [](TwoRegions& s) { PutBE32(s.boundaries, 0, -3); }},
        {"count 4", [](TwoRegions& s) { s.grid[1] = 4; }},
        {"candidate 89", [](TwoRegions& s) { s.grid[3] = 89; }},
    };
    for (const Case& c : cases) {
        TwoRegions sky;
        c.damage(sky);
        std::string why;
        EXPECT_FALSE(cl::CheckBlocks(sky.blocks, why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
        // The free functions never read outside a block, checked or not.
        cl::FindConstellationAt(sky.blocks, J2000(1.5, 5.0));
    }
    // An unused candidate byte may hold anything.
    TwoRegions sky;
    sky.grid[5] = 200;
    std::string why;
    EXPECT_TRUE(cl::CheckBlocks(sky.blocks, why)) << why;
}
