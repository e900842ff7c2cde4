// Chunk grids: the visible-range search against a brute-force test of every chunk (views at the
// poles, across longitude 0 and at wide fields), the polar caps, the column copies, and the
// angle and rectangle operations.

#include "render/chunker/TChunker.h"
#include "render/chunker/TSparseChunker.h"

#include "math/AngleMath.h"
#include "platform/powerplant/LException.h"
#include "render/projection/TAngularFisheyeProjector.h"
#include "render/projection/TFlatProjector.h"
#include "render/projection/TProjectorHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <utility>

namespace {

constexpr double kDeg = nc::kRadiansPerDegree;
constexpr int32_t kFrame = 4;

// A host whose standard angle is home, so that wide fields are not clamped.
class WideHost : public TProjectorHost {
public:
    bool IsHomeStandardAngle() const override { return true; }
};

using ChunkSet = std::set<std::pair<int32_t, int32_t>>;  // {row, grid column}

// Every chunk one of whose interior sample points projects in front and inside the window
// (shrunk by a margin, since the search tests straight edges between projected corners).
ChunkSet BruteForceVisible(const TChunkerBase& grid, TProjector& projector, const TRect32& window)
{
    const int32_t ncols = grid.GetColumnCount(), nrows = grid.GetRowCount();
    const double margin = 2.0;
    ChunkSet visible;
    for (int32_t row = 0; row < nrows; ++row) {
        for (int32_t column = 0; column < ncols; ++column) {
            bool seen = false;
            for (int i = 0; i <= 8 && !seen; ++i) {
                for (int j = 0; j <= 8 && !seen; ++j) {
                    const double longitude = (column + (j + 0.5) / 9.5) * nc::kTwoPi / ncols;
                    const double latitude = nc::kHalfPi - (row + (i + 0.5) / 9.5) * nc::kPi / nrows;
                    FPoint point;
                    if (!projector.SkyToWindowF(kFrame, TCartesian(TPolar(longitude, latitude, 1.0)),
                                                point))
                        continue;
                    seen = point.v >= window.top + margin && point.v < window.bottom - margin &&
                           point.h >= window.left + margin && point.h < window.right - margin;
                }
            }
            if (seen)
                visible.insert({row, column});
        }
    }
    return visible;
}

// The chunks the grid reports, each grid column at most once per row.
ChunkSet ReportedVisible(const TChunkerBase& grid)
{
    const TRect32& range = grid.GetVisibleRange();
    const int32_t ncols = grid.GetColumnCount(), nrows = grid.GetRowCount();
    ChunkSet reported;
    for (int32_t row = range.top; row < range.bottom; ++row) {
        for (int32_t column = range.left; column < range.right; ++column) {
            const bool polar = row == 0 || row == nrows - 1;
            if (polar ? grid.IsChunkVisible(column, row) : grid.IsChunkMarked(column, row)) {
                const bool added = reported.insert({row, column % ncols}).second;
                EXPECT_TRUE(added || polar) << "chunk kept twice: " << row << " " << column;
            }
        }
    }
    return reported;
}

struct View {
    const char* name;
    bool fisheye;
    double latitude, longitude;  // of the gaze, frame 4 (the identity host's base frame)
    double fieldDegrees;
};

class VisibleRangeTest : public ::testing::TestWithParam<View> {};

TEST_P(VisibleRangeTest, MatchesBruteForce)
{
    const View& view = GetParam();
    WideHost host;
    std::unique_ptr<TProjector> projector;
    if (view.fisheye)
        projector = std::make_unique<TAngularFisheyeProjector>(600.0f, 800.0f, view.latitude,
                                                               view.longitude, &host);
    else
        projector = std::make_unique<TFlatProjector>(600.0f, 800.0f, view.latitude,
                                                     view.longitude, &host);
    projector->Initialise(view.fieldDegrees * kDeg, view.fieldDegrees * kDeg);
    FPoint settle;
    projector->SkyToWindowF(kFrame, TCartesian(1.0, 0.0, 0.0), settle);
    const TRect32 window(0, 0, 600, 800);

    for (auto [ncols, nrows] : {std::pair{72, 36}, std::pair{60, 45}}) {
        const TOwnedChunkGridTables tables(ncols, nrows);
        TChunker grid(kFrame, ncols, nrows, tables.GetTables(), nullptr);
        TChunker cached(kFrame, ncols, nrows, tables.GetTables(), nullptr);
        TSparseChunker sparse(kFrame, ncols, nrows, nullptr);
        grid.ComputeVisibleRange(*projector, window, false);
        cached.ComputeVisibleRange(*projector, window, true);
        sparse.ComputeVisibleRange(*projector, window, false);

        const ChunkSet expected = BruteForceVisible(grid, *projector, window);
        const ChunkSet reported = ReportedVisible(grid);
        const ChunkSet reportedCached = ReportedVisible(cached);
        ASSERT_FALSE(expected.empty()) << view.name;
        for (const auto& chunk : expected) {
            EXPECT_TRUE(reported.count(chunk)) << view.name << " " << ncols << ": row "
                                               << chunk.first << " column " << chunk.second;
            EXPECT_TRUE(reportedCached.count(chunk)) << view.name << " " << ncols;
        }
        // The bitmap grid and the sparse grid find the same chunks.
        EXPECT_EQ(ReportedVisible(sparse), reported) << view.name;
        EXPECT_EQ(sparse.GetVisibleRange().top, grid.GetVisibleRange().top);
        EXPECT_EQ(sparse.GetVisibleRange().bottom, grid.GetVisibleRange().bottom);
        EXPECT_TRUE(sparse.IsSorted());
        // One copy: the column range never spans more than the grid.
        const TRect32& range = grid.GetVisibleRange();
        EXPECT_LE(range.right - range.left, ncols) << view.name;
        EXPECT_GE(range.left, 0);
        EXPECT_LE(range.right, 3 * ncols);
        EXPECT_EQ(grid.IsNorthCapVisible(), range.top == 0);
        EXPECT_EQ(grid.IsSouthCapVisible(), range.bottom == nrows);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Views, VisibleRangeTest,
    ::testing::Values(View{"north pole", false, nc::kHalfPi, 0.0, 60.0},
                      View{"south pole wide", false, -nc::kHalfPi, 1.0, 170.0},
                      View{"seam", false, 0.2, 0.0, 40.0},
                      View{"seam behind", false, -0.1, 6.2, 25.0},
                      View{"standard field", false, 0.5, 3.0, 191.0},
                      View{"fisheye wide", true, 0.9, 4.0, 180.0},
                      View{"narrow", false, 0.3, 1.0, 3.0}),
    [](const ::testing::TestParamInfo<View>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (c == ' ')
                c = '_';
        return name;
    });

struct GridFixture : ::testing::Test {
    GridFixture()
        : projector(600.0f, 800.0f, 0.0, 0.0, &host), tables(60, 45),
          grid(kFrame, 60, 45, tables.GetTables(), nullptr)
    {
        projector.Initialise(40.0 * kDeg, 40.0 * kDeg);
    }
    WideHost host;
    TFlatProjector projector;
    TOwnedChunkGridTables tables;
    TChunker grid;
};

TEST_F(GridFixture, WindowInsideOneChunkMarksTheSeed)
{
    projector.SetFieldOfView(0.01 * kDeg, 0.01 * kDeg, true);
    projector.SetGazePolar(kFrame, TPolar(3.0 * kDeg + 0.01, 2.0 * kDeg, 1.0), false);
    grid.ComputeVisibleRange(projector, TRect32(290, 390, 310, 410), false);
    const TRect32& range = grid.GetVisibleRange();
    EXPECT_EQ(range.bottom - range.top, 1);
    EXPECT_EQ(range.right - range.left, 1);
    EXPECT_TRUE(grid.IsChunkMarked(range.left, range.top));
    EXPECT_EQ(range.left % 60, 0);
}

TEST_F(GridFixture, SeamStaysOneRun)
{
    // A narrow view across longitude 0: grid columns 59 and 0 (and neighbours) in one run.
    projector.SetFieldOfView(8.0 * kDeg, 8.0 * kDeg, true);
    projector.SetGazePolar(kFrame, TPolar(0.0, 10.0 * kDeg, 1.0), false);
    grid.ComputeVisibleRange(projector, TRect32(0, 0, 600, 800), false);
    const TRect32& range = grid.GetVisibleRange();
    std::set<int32_t> columns;
    for (int32_t column = range.left; column < range.right; ++column)
        for (int32_t row = range.top; row < range.bottom; ++row)
            if (grid.IsChunkMarked(column, row))
                columns.insert(column);
    EXPECT_EQ(int32_t(columns.size()), range.right - range.left);
    EXPECT_TRUE(columns.count(range.left) && columns.count(range.right - 1));
    std::set<int32_t> gridColumns;
    for (int32_t column : columns)
        gridColumns.insert(column % 60);
    EXPECT_TRUE(gridColumns.count(59) && gridColumns.count(0));
}

TEST_F(GridFixture, NorthPoleCap)
{
    projector.SetGazePolar(kFrame, TPolar(0.0, 80.0 * kDeg, 1.0), false);
    grid.ComputeVisibleRange(projector, TRect32(0, 0, 600, 800), false);
    const TRect32& range = grid.GetVisibleRange();
    ASSERT_EQ(range.top, 0);
    EXPECT_TRUE(grid.IsNorthCapVisible());
    int32_t markedInCapRow = 0;
    for (int32_t column = 0; column < 180; ++column) {
        EXPECT_TRUE(grid.IsChunkVisible(column, 0));
        if (grid.IsChunkMarked(column, 0)) {
            ++markedInCapRow;
            EXPECT_EQ(column % 60, 0);
            EXPECT_GE(column, range.left);
            EXPECT_LT(column, range.left + 60);
        }
    }
    EXPECT_EQ(markedInCapRow, 1);
}

TEST_F(GridFixture, SeedOutsideTheDrawableAreaMarksNothing)
{
    // A window far outside the drawable disc.
    grid.ComputeVisibleRange(projector, TRect32(20000, 20000, 20100, 20100), false);
    EXPECT_TRUE(grid.GetVisibleRange().IsEmpty());
    EXPECT_FALSE(grid.IsNorthCapVisible());
    EXPECT_FALSE(grid.IsSouthCapVisible());
}

TEST_F(GridFixture, WindowPointCache)
{
    grid.ComputeVisibleRange(projector, TRect32(0, 0, 600, 800), false);
    EXPECT_FALSE(grid.HasWindowCache());
    grid.ComputeVisibleRange(projector, TRect32(0, 0, 600, 800), true);
    ASSERT_TRUE(grid.HasWindowCache());
    // A visible grid point comes back from the cache, truncated, even after the view moved.
    const int32_t row = 22, column = 0;
    FPoint first, second;
    ASSERT_TRUE(grid.GridPointToWindow(column, row, first));
    projector.SetGazePolar(kFrame, TPolar(1.0, 0.0, 1.0), false);
    ASSERT_TRUE(grid.GridPointToWindow(column, row, second));
    EXPECT_EQ(second.v, std::trunc(first.v));
    EXPECT_EQ(second.h, std::trunc(first.h));
    // A reset drops the old points.
    grid.ComputeVisibleRange(projector, TRect32(0, 0, 600, 800), true);
    FPoint fresh;
    const bool inFront = grid.GridPointToWindow(column, row, fresh);
    FPoint direct;
    const int32_t gridPoint[2] = {row, column};
    TCartesian direction;
    grid.GridPointToDirection(gridPoint, direction);
    EXPECT_EQ(projector.SkyToWindowF(kFrame, direction, direct), inFront);
    ASSERT_TRUE(inFront);
    grid.GridPointToWindow(column, row, fresh);
    EXPECT_EQ(fresh.v, std::trunc(direct.v));
    EXPECT_EQ(fresh.h, std::trunc(direct.h));
}

TEST(ChunkGridTest, AnglesToChunks)
{
    const TOwnedChunkGridTables tables(60, 45);
    TChunker grid(kFrame, 60, 45, tables.GetTables(), nullptr);
    struct Row { double longitude, latitude; int32_t row, column; };
    const Row rows[] = {
        {0.0, nc::kHalfPi, 0, 0},          {0.0, -nc::kHalfPi, 44, 0},
        {-1e-4, 0.0, 22, 0},               {-nc::kPi, 0.0, 22, 30},
        {nc::kTwoPi, 0.1, 21, 60},         {1.0, 2.0, 0, 9},
        {std::nan(""), std::nan(""), 0, 0},
    };
    for (const Row& row : rows) {
        int32_t cell[2];
        grid.AngleToChunk(row.longitude, row.latitude, cell);
        EXPECT_EQ(cell[0], row.row) << row.longitude << " " << row.latitude;
        EXPECT_EQ(cell[1], row.column) << row.longitude << " " << row.latitude;
    }
    // Directions always land in the first copy; slightly long vectors give no NaN.
    int32_t cell[2];
    grid.DirectionToChunk(TCartesian(1.0, -1e-17, 0.0), cell);
    EXPECT_EQ(cell[1], 0);
    grid.DirectionToChunk(TCartesian(0.0, 0.0, 1.0000001), cell);
    EXPECT_EQ(cell[0], 0);
    grid.DirectionToChunk(TCartesian(0.0, 0.0, -1.0000001), cell);
    EXPECT_EQ(cell[0], 44);
}

TEST(ChunkGridTest, AngularRectangles)
{
    const TOwnedChunkGridTables tables(60, 45);
    TChunker grid(kFrame, 60, 45, tables.GetTables(), nullptr);
    // Across longitude 0: from column 58 eastwards to column 1.
    grid.MarkAngularRect(10.0 * kDeg, 0.0, 58.5 * 6.0 * kDeg, 1.5 * 6.0 * kDeg);
    TRect32 range = grid.GetVisibleRange();
    EXPECT_EQ(range.left, 58);
    EXPECT_EQ(range.right, 1 + 60 + 1);
    EXPECT_EQ(range.bottom - range.top, 3);
    for (int32_t column = 58; column < 62; ++column)
        EXPECT_TRUE(grid.IsChunkMarked(column, range.top + 1));
    EXPECT_FALSE(grid.IsChunkMarked(57, range.top + 1));

    // Several turns are reduced; a whole turn or more is the whole ring.
    grid.MarkAngularRect(10.0 * kDeg, 0.0, 5.0 * nc::kTwoPi + 0.1, 5.0 * nc::kTwoPi + 0.2);
    range = grid.GetVisibleRange();
    EXPECT_EQ(range.left, 0);
    EXPECT_EQ(range.right, 2);
    grid.MarkAngularRect(10.0 * kDeg, 0.0, 0.0, nc::kTwoPi);
    range = grid.GetVisibleRange();
    EXPECT_EQ(range.right - range.left, 60);

    // The first corner is the northern one; the other way round the range is empty.
    grid.MarkAngularRect(0.0, 10.0 * kDeg, 0.1, 0.2);
    EXPECT_TRUE(grid.GetVisibleRange().IsEmpty());
    EXPECT_FALSE(grid.IsNorthCapVisible());
}

TEST(ChunkGridTest, OneColumnMarksEverythingWithoutTheProjector)
{
    const TOwnedChunkGridTables tables(1, 10);
    TChunker grid(kFrame, 1, 10, tables.GetTables(), nullptr);
    TFlatProjector projector(600.0f, 800.0f, 0.0, 0.0, nullptr);
    grid.ComputeVisibleRange(projector, TRect32(0, 0, 600, 800), false);
    const TRect32& range = grid.GetVisibleRange();
    EXPECT_TRUE(range.Equal(TRect32(0, 0, 10, 1)));
    EXPECT_TRUE(grid.IsNorthCapVisible() && grid.IsSouthCapVisible());
    EXPECT_EQ(grid.GetProjector(), nullptr);
}

TEST(ChunkGridTest, BadCountsAndTables)
{
    const TOwnedChunkGridTables tables(4, 4);
    for (auto [ncols, nrows] : {std::pair{0, 4}, std::pair{4, -1}, std::pair{10923, 4},
                                std::pair{4, 20000}}) {
        try {
            TChunker grid(kFrame, ncols, nrows, tables.GetTables(), nullptr);
            ADD_FAILURE() << ncols << " x " << nrows << " accepted";
        } catch (const LException& failure) {
            EXPECT_EQ(failure.GetErrorCode(), err_AssertFailed);
        }
    }
    try {
        TChunker grid(kFrame, 4, 4, TChunkGridTables{}, nullptr);
        ADD_FAILURE() << "grid without tables accepted";
    } catch (const LException& failure) {
        EXPECT_EQ(failure.GetErrorCode(), err_NilPointer);
    }
}

TEST(ChunkGridTest, GridLineSteps)
{
    const TOwnedChunkGridTables tables(72, 36);
    TChunker grid(kFrame, 72, 36, tables.GetTables(), nullptr);
    TFlatProjector projector(600.0f, 800.0f, 0.0, 0.0, nullptr);
    grid.UseProjector(projector);
    struct Row { uint8_t style; double scale; int32_t steps[5]; };
    const Row rows[] = {
        {6, 1200.0, {1, 1, 1, 1, 0}}, {6, 800.0, {1, 1, 12, 6, 1}}, {6, 500.0, {3, 2, 12, 6, 1}},
        {5, 1e12, {6, 4, 12, 12, 1}}, {7, 10.0, {6, 4, 12, 12, 1}}, {2, 10.0, {1, 1, 36, 6, 4}},
        {9, 2000.0, {-1, -1, -1, -1, -1}},
    };
    for (const Row& row : rows) {
        projector.SetScale(row.scale);
        int32_t steps[5] = {-1, -1, -1, -1, -1};
        grid.GetGridLineSteps(row.style, steps[0], steps[1], steps[2], steps[3], steps[4]);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(steps[i], row.steps[i]) << int(row.style) << " " << row.scale << " " << i;
    }
}

TEST(ChunkGridTest, DescendingSearchAndSlopes)
{
    const double table[] = {10.0, 8.0, 6.0, 4.0, 2.0};
    struct Row { double x; uint32_t count, index; };
    for (const Row& row : {Row{9.0, 5, 0}, Row{8.0, 5, 1}, Row{5.0, 5, 2}, Row{1.0, 5, 4},
                           Row{11.0, 5, 0}, Row{std::nan(""), 5, 4}, Row{1.0, 1, 0},
                           Row{1.0, 0, 0}})
        EXPECT_EQ(TChunkerBase::FindDescendingIndex(row.x, table, row.count), row.index) << row.x;

    double slope = 0.0;
    EXPECT_TRUE(TChunkerBase::GetSegmentSlope(FPoint{0, 0}, FPoint{1, 2}, slope));
    EXPECT_DOUBLE_EQ(slope, 0.5);
    EXPECT_FALSE(TChunkerBase::GetSegmentSlope(FPoint{0, 0}, FPoint{-2, 1}, slope));
    EXPECT_DOUBLE_EQ(slope, -0.5);
    EXPECT_TRUE(TChunkerBase::GetSegmentSlope(FPoint{3, 3}, FPoint{3, 3}, slope));
    EXPECT_DOUBLE_EQ(slope, 1.0);
}

}  // namespace
