// The sparse grid's modes and limits, and the one-bit mask.

#include "render/chunker/TBitMap.h"
#include "render/chunker/TSparseChunker.h"

#include "math/AngleMath.h"
#include "platform/powerplant/LException.h"
#include "render/projection/TFlatProjector.h"
#include "render/projection/TProjectorHost.h"

#include <gtest/gtest.h>

namespace {

constexpr double kDeg = nc::kRadiansPerDegree;

class WideHost : public TProjectorHost {
public:
    bool IsHomeStandardAngle() const override { return true; }
};

TEST(SparseChunkerTest, EntryLimit)
{
    TSparseChunker grid(4, 360, 180, nullptr);
    for (int32_t i = 0; i < 10000; ++i)
        grid.MarkChunk(360 + i % 360, 1 + i / 360);
    EXPECT_EQ(grid.GetEntryCount(), 10000u);
    grid.MarkChunk(400, 100);  // the 10001st is still taken
    try {
        grid.MarkChunk(401, 100);
        ADD_FAILURE() << "mark beyond the limit accepted";
    } catch (const LException& failure) {
        EXPECT_EQ(failure.GetErrorCode(), err_AssertFailed);
    }
    EXPECT_EQ(grid.GetEntryCount(), 10001u);
    // The range was widened before the refusal.
    EXPECT_EQ(grid.GetVisibleRange().bottom, 101);
}

TEST(SparseChunkerTest, TooManyChunksFallBackToTheWholeGrid)
{
    WideHost host;
    TFlatProjector projector(1000.0f, 1000.0f, 0.3, 0.0, &host);
    projector.Initialise(kStandardProjectionAngle, kStandardProjectionAngle);
    TSparseChunker grid(4, 1440, 720, nullptr);
    EXPECT_NO_THROW(grid.ComputeVisibleRange(projector, TRect32(0, 0, 1000, 1000), false));
    EXPECT_TRUE(grid.IsWholeGrid());
    EXPECT_TRUE(grid.IsChunkVisible(5, 300));
}

TEST(SparseChunkerTest, WholeGridMode)
{
    TSparseChunker grid(4, 36, 18, nullptr);
    grid.MarkAllChunks();
    EXPECT_TRUE(grid.UnmarkChunk(5, 5));
    EXPECT_TRUE(grid.IsChunkMarked(5, 5));
    EXPECT_TRUE(grid.IsNorthCapVisible() && grid.IsSouthCapVisible());
    EXPECT_TRUE(grid.GetVisibleRange().Equal(TRect32(0, 0, 18, 36)));

    // Marking forgets the whole grid: only the new chunk is marked.
    grid.MarkChunk(40, 7);
    EXPECT_FALSE(grid.IsWholeGrid());
    EXPECT_TRUE(grid.IsChunkMarked(40, 7));
    EXPECT_FALSE(grid.IsChunkMarked(5, 5));
    EXPECT_TRUE(grid.GetVisibleRange().Equal(TRect32(7, 40, 8, 41)));
    EXPECT_TRUE(grid.UnmarkChunk(40, 7));
    EXPECT_FALSE(grid.IsChunkMarked(40, 7));
    EXPECT_FALSE(grid.UnmarkChunk(40, 7));
}

TEST(SparseChunkerTest, CapRowsInListMode)
{
    TSparseChunker grid(4, 36, 18, nullptr);
    WideHost host;
    TFlatProjector projector(600.0f, 800.0f, nc::kHalfPi, 0.0, &host);
    projector.Initialise(60.0 * kDeg, 60.0 * kDeg);
    grid.ComputeVisibleRange(projector, TRect32(0, 0, 600, 800), false);
    ASSERT_TRUE(grid.IsNorthCapVisible());
    EXPECT_FALSE(grid.UnmarkChunk(1, 0));
    EXPECT_TRUE(grid.IsNorthCapVisible());
    EXPECT_TRUE(grid.UnmarkChunk(0, 0));
    EXPECT_FALSE(grid.IsNorthCapVisible());
}

TEST(SparseChunkerTest, RectangleMode)
{
    TSparseChunker grid(4, 36, 18, nullptr);
    grid.MarkAngularRect(nc::kHalfPi, 60.0 * kDeg, 350.0 * kDeg, 15.0 * kDeg);
    EXPECT_TRUE(grid.IsRectangleMode());
    const TRect32& range = grid.GetVisibleRange();
    EXPECT_EQ(range.top, 0);
    EXPECT_EQ(range.left, 35);
    EXPECT_EQ(range.right, 36 + 1 + 1);
    // The polar row counts as marked inside the rectangle, but its cap flag stays off.
    EXPECT_TRUE(grid.IsChunkMarked(35, 0));
    EXPECT_FALSE(grid.IsChunkVisible(35, 0));
    EXPECT_TRUE(grid.IsChunkVisible(36, 2));
    EXPECT_FALSE(grid.IsChunkMarked(34, 2));
    EXPECT_TRUE(grid.UnmarkChunk(36, 1));
    EXPECT_TRUE(grid.IsChunkMarked(36, 1));
}

TEST(BitMapTest, LayoutAndBits)
{
    for (int32_t width = 1; width <= 16; ++width)
        EXPECT_EQ(TBitMap(width, 3).GetRowBytes(), 2) << width;
    EXPECT_EQ(TBitMap(17, 3).GetRowBytes(), 4);

    TBitMap bits(20, 4);
    EXPECT_EQ(bits.GetBounds(), (TRect16{0, 0, 4, 20}));
    bits.SetBit(0, 0, true);
    EXPECT_EQ(bits.GetBits()[0], 0x80);
    bits.SetBit(9, 1, true);
    EXPECT_EQ(bits.GetBits()[bits.GetRowBytes() + 1], 0x40);
    EXPECT_TRUE(bits.GetBit(9, 1));
    EXPECT_FALSE(bits.GetBit(8, 1));
    bits.SetBit(9, 1, false);
    EXPECT_FALSE(bits.GetBit(9, 1));
    bits.Clear();
    EXPECT_FALSE(bits.GetBit(0, 0));

    try {
        TBitMap tooLarge(-1, 5);
        ADD_FAILURE() << "negative width accepted";
    } catch (const LException& failure) {
        EXPECT_EQ(failure.GetErrorCode(), err_NilPointer);
    }
}

}  // namespace
