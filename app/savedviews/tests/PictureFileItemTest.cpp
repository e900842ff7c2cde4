// Picture rows: the fit of a generated picture to its box, a damaged frame treated as no picture,
// and the row height limit.

#include "app/savedviews/TPictureFileItem.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

PicHandle Picture(int32_t width, int32_t height)
{
    std::vector<uint32_t> pixels(size_t(width) * size_t(height), 0x00FF8000u);
    return NewRawPicture(pixels.data(), width, height, width * 4);
}

TEST(PictureFileItem, ThePictureFitsItsBoxWithItsProportions)
{
    struct Case {
        int32_t width, height;
        int16_t maxWidth, maxHeight;
        int16_t expectedWidth, expectedHeight;
    };
    const std::vector<Case> cases{
        {400, 100, 190, 150, 190, 47},  // wide: the width limits
        {100, 400, 30, 150, 30, 121},   // tall: the height first, then the width limits
        {50, 50, 100, 80, 80, 80},      // square: the height first
        {1000, 200, 190, 20, 100, 20},  // wide but the height limits
    };
    for (const Case& c : cases) {
        TPictureFileItem row(FSSpec{}, Picture(c.width, c.height));
        row.mOwned = false;
        int16_t w = -1;
        int16_t h = -1;
        ASSERT_TRUE(row.FitPictureSize(c.maxWidth, c.maxHeight, w, h)) << c.width << "x" << c.height;
        EXPECT_EQ(c.expectedWidth, w) << c.width << "x" << c.height;
        EXPECT_EQ(c.expectedHeight, h) << c.width << "x" << c.height;
    }
}

TEST(PictureFileItem, NoPictureOrNoRoomLeavesTheSizeAndTheRowIsAtMost194High)
{
    TPictureFileItem none(FSSpec{}, nullptr);
    none.mOwned = false;
    int16_t w = 7;
    int16_t h = 9;
    EXPECT_FALSE(none.FitPictureSize(190, 150, w, h));
    EXPECT_EQ(7, w);
    EXPECT_EQ(9, h);

    TPictureFileItem big(FSSpec{}, Picture(3000, 3000));
    big.mOwned = false;
    EXPECT_FALSE(big.FitPictureSize(190, 0, w, h));  // a name taller than the limit: no room
    EXPECT_FALSE(big.FitPictureSize(-5, 100, w, h));
    const TRect16 frame{0, 0, 20, 400};
    EXPECT_EQ(194, big.GetRowHeight(frame)); // limited by the height: exactly the limit
    EXPECT_LT(none.GetRowHeight(frame), 194);
}

TEST(PictureFileItem, ThePictureIsDrawnCentredAboveTheNameWithinItsRow)
{
    for (const auto& [width, height] : {std::pair{400, 100}, std::pair{100, 400}, std::pair{37, 23}}) {
        TPictureFileItem row(FSSpec{}, Picture(width, height));
        row.mOwned = false;
        const TRect16 frame{0, 0, 0, 215};
        const TRect16 rect{30, 0, int16_t(30 + row.GetRowHeight(frame)), 215};
        TRect16 picture{};
        ASSERT_TRUE(row.GetPictureRect(rect, picture)) << width << "x" << height;
        EXPECT_GE(picture.top, rect.top + 10) << width << "x" << height;
        EXPECT_LE(picture.bottom, rect.bottom - 2) << "the name's block stays below";
        // Centred across: equal room left and right, or one pixel more to the right.
        const int leftRoom = picture.left - 7;
        const int rightRoom = 215 - 7 - picture.right;
        EXPECT_GE(rightRoom - leftRoom, 0) << width << "x" << height;
        EXPECT_LE(rightRoom - leftRoom, 1) << width << "x" << height;
        EXPECT_NEAR(double(picture.right - picture.left) / (picture.bottom - picture.top), double(width) / height, 0.1);
    }
    TPictureFileItem none(FSSpec{}, nullptr);
    none.mOwned = false;
    TRect16 picture{};
    EXPECT_FALSE(none.GetPictureRect(TRect16{0, 0, 40, 200}, picture));
}

} // namespace
