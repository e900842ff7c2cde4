// Stars drawn pixel by pixel into the off-screen environment: squares whose pixels receive light
// in proportion to the area they cover, the shade table of grey levels, and the prepared icons of
// the largest stars.
#include "render/offscreen/TScreenEnvironment.h"

#include "render/colour/TGLColour.h"
#include "render/offscreen/PixelFormats.h"
#include "render/offscreen/SoftwareRaster.h"
#include "render/offscreen/StarShading.h"

#include <algorithm>
#include <new>

TStarIcon gStarIcons[kStarIconCount];

namespace {

constexpr int32_t kCoverageKnee = 8519;
constexpr int32_t kKneeIntensity = 3 * kCoverageKnee;
constexpr int32_t kUpperSlope = int32_t(int64_t(65536) * (65536 - kKneeIntensity) / (65536 - kCoverageKnee));

} // namespace

int32_t CoverageToIntensity(int32_t coverage)
{
    if (coverage < kCoverageKnee)
        return 3 * coverage;
    return ((((coverage - kCoverageKnee) >> 8) * kUpperSlope) >> 8) + kKneeIntensity;
}

int StarIconIndexForClass(int32_t sizeClass)
{
    if (sizeClass < 0 || sizeClass >= 11)
        return 4;
    if (sizeClass <= 7)
        return 0;
    return sizeClass - 7;
}

void LoadStarIcons()
{
    for (int i = 0; i < kStarIconCount; ++i) {
        TStarIcon& slot = gStarIcons[i];
        if (slot.icon != nullptr)
            continue;
        slot.icon = GetCIcon(int16_t(kFirstStarIconID + i));
        if (slot.icon != nullptr) {
            slot.width = int16_t((*slot.icon)->bounds.right - (*slot.icon)->bounds.left);
            slot.halfWidth = int16_t(slot.width / 2);
        }
    }
}

void TScreenEnvironment::BuildShadeTable()
{
    if (mShadeTable == nullptr) {
        mShadeTable.reset(new (std::nothrow) TStarShadeTable);
        if (mShadeTable == nullptr)
            return;
    }
    TStarShadeTable& table = *mShadeTable;
    table.white = ColourToPixel(RGBColor{65535, 65535, 65535});
    for (uint32_t i = 0; i < 24; ++i) {
        const auto g = uint16_t(i * 65535u / 24u);
        table.levelPixels[i] = ColourToPixel(RGBColor{g, g, g});
    }
    for (int i = 24; i < 27; ++i)
        table.levelPixels[i] = table.white;
    if (GetDepth() == 8) {
        const CTabHandle colours =
            mPixMap != nullptr && *mPixMap != nullptr ? (*mPixMap)->pmTable : nullptr;
        for (int j = 0; j < 256; ++j) {
            RGBColor c{0, 0, 0};
            if (colours != nullptr && j <= (*colours)->ctSize)
                c = (*colours)->ctTable[j].rgb;
            table.levelOfIndex[j] =
                uint8_t((uint32_t(c.red) + c.green + c.blue) * 24u / 196605u);
        }
        for (uint8_t i = 0; i < 24; ++i)
            table.levelOfIndex[table.levelPixels[i] & 0xFF] = i;
        table.levelOfIndex[table.white & 0xFF] = 24;
    }
    mShadeTableValid = true;
}

void TScreenEnvironment::BlendPixel(int16_t x, int16_t y, int32_t coverage, uint32_t pixel)
{
    if (mShadeTable == nullptr)
        return;
    const TStarShadeTable& table = *mShadeTable;
    switch (mDepthShift) {
    case 0: {
        if (coverage >= 65536) {
            SetPixel(x, y, table.white);
            return;
        }
        // A pixel outside the image is skipped, as SetPixel does.
        if (PixelOffset(x, y) < 0)
            return;
        uint8_t* address = nullptr;
        const uint32_t index = GetPixel(x, y, &address);
        if (address == nullptr)
            return;
        const int32_t level = table.levelOfIndex[index & 0xFF] + CoverageLevel(coverage);
        *address = uint8_t(level < 24 ? table.levelPixels[level] : table.white);
        return;
    }
    case 1: {
        if (coverage >= 65536) {
            AddPixel(x, y, pixel);
            return;
        }
        auto dimmed = uint16_t(pixel);
        ScalePixel16(uint32_t(CoverageToIntensity(coverage)), dimmed, GetPixelFormat());
        if (dimmed != 0)
            AddPixel(x, y, dimmed);
        return;
    }
    default: {
        if (coverage >= 65536) {
            AddPixel(x, y, pixel);
            return;
        }
        uint32_t dimmed = pixel;
        ScalePixel32(uint32_t(CoverageToIntensity(coverage)), dimmed);
        if (dimmed != 0)
            AddPixel(x, y, dimmed);
        return;
    }
    }
}

void TScreenEnvironment::ShadePixel(int16_t x, int16_t y, int32_t coverage)
{
    if (mShadeTable == nullptr)
        return;
    const TStarShadeTable& table = *mShadeTable;
    if (coverage >= 65536) {
        SetPixel(x, y, table.white);
        return;
    }
    if (mDepthShift == 0) {
        BlendPixel(x, y, coverage, 0);
        return;
    }
    const int32_t level = CoverageLevel(coverage);
    if (level >= 24)
        SetPixel(x, y, table.white);
    else
        AddPixel(x, y, table.levelPixels[level]);
}

void TScreenEnvironment::DrawCoverageSquare(int32_t size, int32_t v, int32_t h, uint32_t pixel)
{
    if (mKind != kOffscreen || mPixMap == nullptr || *mPixMap == nullptr)
        return;
    const int64_t half = size >> 1;
    const int64_t vTop = int64_t(v) - half, vBottom = int64_t(v) + half;
    const int64_t hLeft = int64_t(h) - half, hRight = int64_t(h) + half;
    // Only the rows and columns inside the image: a huge star or one far outside costs nothing.
    const Rect& bounds = (*mPixMap)->bounds;
    const int64_t firstRow = std::max<int64_t>(vTop >> 8, bounds.top);
    const int64_t lastRow = std::min<int64_t>(vBottom >> 8, int64_t(bounds.bottom) - 1);
    const int64_t firstColumn = std::max<int64_t>(hLeft >> 8, bounds.left);
    const int64_t lastColumn = std::min<int64_t>(hRight >> 8, int64_t(bounds.right) - 1);
    for (int64_t r = firstRow; r <= lastRow; ++r) {
        const int64_t rowShare = std::min<int64_t>(vBottom - 256 * r, 256) - std::max<int64_t>(vTop - 256 * r, 0);
        for (int64_t c = firstColumn; c <= lastColumn; ++c) {
            const int64_t columnShare =
                std::min<int64_t>(hRight - 256 * c, 256) - std::max<int64_t>(hLeft - 256 * c, 0);
            const auto coverage = int32_t(rowShare * columnShare);
            if (pixel != 0)
                BlendPixel(int16_t(c), int16_t(r), coverage, pixel);
            else
                ShadePixel(int16_t(c), int16_t(r), coverage);
        }
    }
}

void TScreenEnvironment::DrawStar(int32_t s, int32_t v, int32_t h, const TGLColour* colour)
{
    if (mKind != kOffscreen)
        return;
    if (!mShadeTableValid)
        BuildShadeTable();
    if (mShadeTable == nullptr)
        return;
    uint32_t p = 0;
    if (colour != nullptr) {
        RGBColor rgb{0, 0, 0};
        colour->GetRGBColor(&rgb);
        p = ColourToPixel(rgb);
    }
    if (s < 1024) {
        DrawCoverageSquare(s, v, h, p);
        return;
    }
    // A central square, and against each of its sides a square of a quarter of its side on the
    // axis flanked by two of a sixth: right, top, bottom, left.
    const int32_t c = s - (s >> 3) - (s >> 4);
    const int32_t q = c >> 2;
    const int32_t t = c / 6;
    const int32_t d1 = (c >> 1) + (q >> 1);
    const int32_t d2 = (q >> 1) - (t >> 1);
    const int32_t d3 = (q >> 1) + (t >> 1);
    const int32_t e = q + t;
    const int64_t V = v, H = h;
    auto square = [&](int32_t side, int64_t cv, int64_t ch) {
        // Centres beyond the 32-bit range lie far outside any image.
        if (cv < INT32_MIN || cv > INT32_MAX || ch < INT32_MIN || ch > INT32_MAX)
            return;
        DrawCoverageSquare(side, int32_t(cv), int32_t(ch), p);
    };
    square(c, V, H);
    square(q, V, H + d1);
    square(t, V + d3, H + d1 - d2);
    square(t, V + d3 - e, H + d1 - d2);
    square(q, V - d1, H);
    square(t, V - d1 + d2, H + d3);
    square(t, V - d1 + d2, H + d3 - e);
    square(q, V + d1, H);
    square(t, V + d1 - d2, H + d3);
    square(t, V + d1 - d2, H + d3 - e);
    square(q, V, H - d1);
    square(t, V + d3, H - d1 + d2);
    square(t, V + d3 - e, H - d1 + d2);
}

void TScreenEnvironment::DrawStarIcon(Point centre, int32_t sizeClass)
{
    const TStarIcon& icon = gStarIcons[StarIconIndexForClass(sizeClass)];
    if (icon.icon == nullptr)
        return;
    Rect rect;
    rect.top = int16_t(centre.v - icon.halfWidth);
    rect.left = int16_t(centre.h - icon.halfWidth);
    rect.bottom = int16_t(rect.top + icon.width);
    rect.right = int16_t(rect.left + icon.width);
    PlotCIcon(&rect, icon.icon);
}
