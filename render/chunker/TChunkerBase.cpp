// The chunk grid's visible-range search: seed, scanline fill, clamp, one copy, cap flags.

#include "render/chunker/TChunkerBase.h"

#include "math/AngleMath.h"
#include "foundation/text/Clamps.h"
#include "platform/powerplant/LException.h"
#include "render/projection/SaturatingCast.h"
#include "render/projection/TProjector.h"
#include "render/projection/TRenderScene.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kInverseTwoPi = 0.15915494309189535;
constexpr double kInversePi = 0.3183098861837907;
// The span stack grows past its first capacity, but never beyond this many spans.
constexpr size_t kMaximumSpans = 1u << 20;
}  // namespace

// ---------------------------------------------------------------------------------------------
// Span stack

TFillSpanStack::TFillSpanStack(int32_t initialCapacity)
{
    mSpans.reserve(size_t(std::max(initialCapacity, 1)));
}

void TFillSpanStack::Push(const TFillSpan& span)
{
    if (mSpans.size() < kMaximumSpans)
        mSpans.push_back(span);
}

bool TFillSpanStack::Pop(TFillSpan& outSpan)
{
    if (mSpans.empty())
        return false;
    outSpan = mSpans.back();
    mSpans.pop_back();
    return true;
}

void TFillSpanStack::PushNeighbourSpans(const TFillSpan& span, int32_t runEnd)
{
    const int32_t ahead = span.row + span.direction, back = span.row - span.direction;
    Push({span.left, runEnd, ahead, span.left - 1, runEnd + 1, span.direction});
    if (runEnd > span.parentRight)
        Push({span.parentRight + 1, runEnd, back, span.left - 1, runEnd + 1, span.direction});
    if (span.left < span.parentLeft)
        Push({span.left, span.parentLeft - 1, back, span.left - 1, runEnd + 1, span.direction});
}

// ---------------------------------------------------------------------------------------------
// Construction

TChunkerBase::TChunkerBase(int32_t frame, int32_t columnCount, int32_t rowCount, void* owner)
    : mOwner(owner),
      mFrame(frame),
      mColumnCount(columnCount),
      mRowCount(rowCount),
      mColumnLimit(3 * columnCount),
      mSpanStack(Clamp(rowCount, 50, 500))
{
    if (columnCount < 1 || columnCount > kMaximumCount || rowCount < 1 ||
        rowCount > kMaximumCount)
        ThrowError(err_AssertFailed, "chunk grid counts out of range");
}

TChunkerBase::~TChunkerBase() = default;

// ---------------------------------------------------------------------------------------------
// Defaults of the virtual operations

bool TChunkerBase::IsChunkVisible(int32_t column, int32_t row) const
{
    if (row == 0)
        return IsNorthCapVisible();
    if (row == GetRowCount() - 1)
        return IsSouthCapVisible();
    return IsChunkMarked(column, row);
}

// Keeps each marked chunk once, preferring the middle copy.
void TChunkerBase::CollapseReplicas()
{
    const TRect32 range = mVisibleRange;
    if (range.IsEmpty())
        return;
    int32_t minimum = 2147483647, maximum = -2147483647 - 1;
    for (int32_t row = range.top; row < range.bottom; ++row) {
        for (int32_t column = range.left; column < range.right; ++column) {
            int32_t kept = mColumnCount + GridColumn(column);
            if (kept == column || !IsChunkMarked(kept, row))
                kept = column;
            if (!IsChunkMarked(kept, row))
                continue;
            maximum = std::max(maximum, kept);
            minimum = std::min(minimum, kept);
            const int32_t base = GridColumn(kept);
            for (int32_t copy = 0; copy < 3; ++copy) {
                const int32_t other = base + copy * mColumnCount;
                if (other != kept)
                    UnmarkChunk(other, row);
            }
        }
    }
    // Nothing but cap rows marked: the column range stays as the fill left it.
    if (maximum < minimum)
        return;
    mVisibleRange.left = minimum;
    mVisibleRange.right = maximum + 1;
}

void TChunkerBase::PrepareWindowCache() {}

void TChunkerBase::DisposeWindowCache() {}

// ---------------------------------------------------------------------------------------------
// The visible range

void TChunkerBase::ComputeVisibleRange(TRenderScene& scene, const TRect32& windowRect,
                                       bool resetCache)
{
    ComputeVisibleRange(scene.GetProjector(), windowRect, resetCache);
}

void TChunkerBase::UseSceneProjector(TRenderScene& scene)
{
    mProjector = &scene.GetProjector();
}

void TChunkerBase::ComputeVisibleRange(TProjector& projector, const TRect32& windowRect,
                                       bool resetCache)
{
    SetCapFlags(false, false);
    mWindowRect.SetFromRect32(windowRect);
    // One column, or rows that are all caps: the whole grid (the fill could never see a mark).
    if (mColumnCount == 1 || mRowCount <= 2) {
        MarkAllChunks();
        return;
    }
    if (resetCache)
        PrepareWindowCache();
    UseProjector(projector);
    ClearChunks();
    TRect32 seedRect = windowRect;
    int32_t seed[2] = {0, 0};
    if (!FindSeedChunk(seedRect, seed))
        return;
    try {
        FloodFillFrom(seed[1], seed[0]);
    } catch (const LException& failure) {
        // A grid that refuses more marks (the sparse grid's limit) stands for the whole sphere
        // rather than failing the frame.
        if (failure.GetErrorCode() != err_AssertFailed)
            throw;
        MarkAllChunks();
        return;
    }
    mVisibleRange.left = std::max(mVisibleRange.left, 0);
    mVisibleRange.right = std::min(mVisibleRange.right, mColumnLimit);
    mVisibleRange.top = std::max(mVisibleRange.top, 0);
    mVisibleRange.bottom = std::min(mVisibleRange.bottom, mRowCount);
    CollapseReplicas();
    SetCapFlags(mVisibleRange.top == 0, mVisibleRange.bottom == mRowCount);
}

// ---------------------------------------------------------------------------------------------
// Chunks of angles, directions and grid points

void TChunkerBase::AngleToChunk(double longitude, double latitude, int32_t outCell[2]) const
{
    int32_t column = SaturatingTrunc(mColumnCount * longitude * kInverseTwoPi,
                                     -kMaximumCount * 4, kMaximumCount * 4, 0);
    if (column < 0)
        column += mColumnCount;
    int32_t row = SaturatingTrunc(mRowCount * (0.5 - latitude * kInversePi), -1, mRowCount, 0);
    if (row >= mRowCount)
        row = mRowCount - 1;
    if (row < 0)
        row = 0;
    outCell[0] = row;
    outCell[1] = column;
}

void TChunkerBase::DirectionToChunk(const TCartesian& direction, int32_t outCell[2]) const
{
    const double longitude = Atan2Positive(direction.y, direction.x);
    const double latitude = std::atan2(direction.z, std::hypot(direction.x, direction.y));
    AngleToChunk(longitude, latitude, outCell);
    // Rounding can carry a longitude just below a turn to column ncols: wrap it.
    outCell[1] = GridColumn(outCell[1]);
}

void TChunkerBase::GridPointToPolar(const int32_t gridPoint[2], TPolar& outPolar) const
{
    outPolar = TPolar(gridPoint[1] * nc::kTwoPi / mColumnCount,
                      nc::kHalfPi - gridPoint[0] * nc::kPi / mRowCount, 1.0);
}

void TChunkerBase::GridPointToDirection(const int32_t gridPoint[2], TCartesian& outDirection) const
{
    TPolar polar;
    GridPointToPolar(gridPoint, polar);
    outDirection = TCartesian(polar);
}

// ---------------------------------------------------------------------------------------------
// Window tests

bool TChunkerBase::ChunkTouchesWindow(int32_t row, int32_t column)
{
    const int32_t c0 = GridColumn(column), c1 = GridColumn(column + 1);
    const int32_t corners[4][2] = {{c0, row}, {c1, row}, {c1, row + 1}, {c0, row + 1}};
    FPoint points[4];
    bool anyInFront = false;
    for (int i = 0; i < 4; ++i) {
        const bool inFront = GridPointToWindow(corners[i][0], corners[i][1], points[i]);
        if (inFront && mWindowRect.top <= points[i].v && points[i].v < mWindowRect.bottom &&
            mWindowRect.left <= points[i].h && points[i].h < mWindowRect.right)
            return true;
        anyInFront = anyInFront || inFront;
    }
    if (!anyInFront)
        return false;
    for (int i = 0; i < 4; ++i) {
        if (SegmentCrossesWindow(points[i], points[(i + 1) % 4]))
            return true;
    }
    return false;
}

bool TChunkerBase::GetSegmentSlope(const FPoint& a, const FPoint& b, double& outSlope)
{
    const double dv = double(b.v) - a.v, dh = double(b.h) - a.h;
    if (std::fabs(dh) > std::fabs(dv)) {
        outSlope = dv / dh;
        return true;
    }
    if (std::fabs(dh) < std::fabs(dv)) {
        outSlope = dh / dv;
        return false;
    }
    outSlope = ((dh >= 0.0) == (dv >= 0.0)) ? 1.0 : -1.0;
    return true;
}

namespace {
// In double, as the crossing steps below work.
int Outcode(const FRect& rect, double v, double h)
{
    return LineOutcode<double>(rect.top, rect.left, rect.bottom, rect.right, v, h);
}
}  // namespace

bool TChunkerBase::SegmentCrossesWindow(const FPoint& a, const FPoint& b) const
{
    if (!std::isfinite(a.v) || !std::isfinite(a.h) || !std::isfinite(b.v) || !std::isfinite(b.h))
        return false;
    const FRect& rect = mWindowRect;
    double av = a.v, ah = a.h, bv = b.v, bh = b.h;
    int codeA = Outcode(rect, av, ah), codeB = Outcode(rect, bv, bh);
    double slope = 0.0;
    const bool shallow = GetSegmentSlope(a, b, slope);
    const double dvdh = shallow ? slope : 1.0 / slope;
    const double dhdv = shallow ? 1.0 / slope : slope;
    for (int pass = 0; pass < 8; ++pass) {
        if ((codeA | codeB) == 0)
            return true;
        if ((codeA & codeB) != 0)
            return false;
        const int code = codeA != 0 ? codeA : codeB;
        double v, h;
        if (code & 8) {
            v = rect.bottom;
            h = ah + (v - av) * dhdv;
        } else if (code & 4) {
            v = rect.top;
            h = ah + (v - av) * dhdv;
        } else if (code & 2) {
            h = rect.right;
            v = av + (h - ah) * dvdh;
        } else {
            h = rect.left;
            v = av + (h - ah) * dvdh;
        }
        if (codeA != 0) {
            av = v;
            ah = h;
            codeA = Outcode(rect, av, ah);
        } else {
            bv = v;
            bh = h;
            codeB = Outcode(rect, bv, bh);
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// The fill

bool TChunkerBase::IsChunkFillable(int32_t column, int32_t row)
{
    if (!mSeedMarked && row == mSeedRow && column == mSeedColumn)
        return true;
    if (column < 0 || column >= mColumnLimit || row < 0 || row >= mRowCount)
        return false;
    if (IsChunkMarked(column, row))
        return false;
    return ChunkTouchesWindow(row, column);
}

void TChunkerBase::FloodFillFrom(int32_t seedColumn, int32_t seedRow)
{
    const int32_t maxColumn = mColumnLimit - 1;
    mSpanStack.Clear();

    int32_t x = seedColumn;
    while (IsChunkFillable(x, seedRow) && x >= 0) {
        MarkChunk(x, seedRow);
        --x;
    }
    const int32_t left = x;
    x = seedColumn + 1;
    while (IsChunkFillable(x, seedRow) && x <= maxColumn) {
        MarkChunk(x, seedRow);
        ++x;
    }
    const int32_t right = x;
    mSpanStack.Push({left, right, seedRow + 1, left, right, +1});
    mSpanStack.Push({left, right, seedRow - 1, left, right, -1});

    TFillSpan span{};
    while (mSpanStack.Pop(span)) {
        if (span.row < 0 || span.row > mRowCount - 1)
            continue;
        int32_t i = span.left + 1;
        bool inRun = IsChunkFillable(span.left, span.row);
        if (inRun) {
            MarkChunk(span.left, span.row);
            --span.left;
            while (IsChunkFillable(span.left, span.row) && span.left >= 0) {
                MarkChunk(span.left, span.row);
                --span.left;
            }
        }
        while (i <= maxColumn) {
            if (inRun) {
                if (IsChunkFillable(i, span.row)) {
                    MarkChunk(i, span.row);
                } else {
                    mSpanStack.PushNeighbourSpans(span, i - 1);
                    inRun = false;
                }
            } else {
                if (i > span.right)
                    break;
                if (IsChunkFillable(i, span.row)) {
                    MarkChunk(i, span.row);
                    inRun = true;
                    span.left = i;
                }
            }
            ++i;
        }
        if (inRun)
            mSpanStack.PushNeighbourSpans(span, i - 1);
    }
}

void TChunkerBase::NoteMarked(int32_t column, int32_t row)
{
    if (!mSeedMarked && row == mSeedRow && column == mSeedColumn)
        mSeedMarked = true;
    if (column >= mVisibleRange.right)
        mVisibleRange.right = column + 1;
    if (column < mVisibleRange.left)
        mVisibleRange.left = column;
    if (row >= mVisibleRange.bottom)
        mVisibleRange.bottom = row + 1;
    if (row < mVisibleRange.top)
        mVisibleRange.top = row;
}

bool TChunkerBase::IsNorthCapChunk(int32_t column) const
{
    return GridColumn(column) == 0 && mNorthCapVisible &&
           int64_t(column) < int64_t(mVisibleRange.left) + mColumnCount;
}

bool TChunkerBase::IsSouthCapChunk(int32_t column) const
{
    return GridColumn(column) == 0 && mSouthCapVisible &&
           int64_t(column) < int64_t(mVisibleRange.left) + mColumnCount;
}

// ---------------------------------------------------------------------------------------------
// Seeds and window points through the projector

bool TChunkerBase::ProjectorWindowToChunk(const FPoint& point, int32_t outCell[2])
{
    outCell[0] = outCell[1] = 0;
    if (mProjector == nullptr || !mProjector->IsWindowPointInside(point))
        return false;
    TCartesian direction;
    mProjector->WindowToSkyUnchecked(mFrame, point, direction);
    DirectionToChunk(direction, outCell);
    outCell[1] = std::clamp(outCell[1], 0, mColumnCount - 1);
    return true;
}

bool TChunkerBase::ProjectorDirectionToWindow(const TCartesian& direction, FPoint& outPoint)
{
    if (mProjector == nullptr)
        return false;
    return mProjector->SkyToWindowF(mFrame, direction, outPoint);
}

namespace {
// The coordinate of a side of the rectangle nearest the centre, or the centre itself when it
// lies strictly between the sides.
int32_t SeedCoordinate(int32_t low, int32_t high, float centre)
{
    if (double(low) < centre && centre < double(high))
        return SaturatingTrunc(centre, low, high, low);
    const int64_t toLow = SaturatingTrunc(double(low) - centre, -2147483647, 2147483647, 0);
    const int64_t toHigh = SaturatingTrunc(double(high) - centre, -2147483647, 2147483647, 0);
    return (toLow < 0 ? -toLow : toLow) < (toHigh < 0 ? -toHigh : toHigh) ? low : high;
}
}  // namespace

bool TChunkerBase::ProjectorFindSeedChunk(TRect32& ioRect, int32_t outCell[2])
{
    if (mProjector == nullptr)
        return false;
    ioRect.top += 1;
    ioRect.left += 1;
    ioRect.bottom -= 1;
    ioRect.right -= 1;
    FPoint centre;
    mProjector->GetCentre(centre);
    const int32_t h = SeedCoordinate(ioRect.left, ioRect.right, centre.h);
    const int32_t v = SeedCoordinate(ioRect.top, ioRect.bottom, centre.v);
    if (!WindowToChunk(FPoint{float(v), float(h)}, outCell))
        return false;
    outCell[1] += mColumnCount;
    mVisibleRange = TRect32(outCell[0], outCell[1], outCell[0] + 1, outCell[1] + 1);
    SetSeed(outCell[0], outCell[1]);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Grid-line steps and the descending search

void TChunkerBase::GetGridLineSteps(uint8_t style, int32_t& outMeridianStep,
                                    int32_t& outParallelStep, int32_t& outPolarMeridianStep,
                                    int32_t& outNearPolarMeridianStep,
                                    int32_t& outNearPolarFactor) const
{
    if (style != 7 && mProjector != nullptr) {
        // Compared in double: the scale of a wide window at the narrowest field exceeds int32.
        const double scale = std::trunc(mProjector->GetScale());
        if (style >= 5 && scale < 700.0)
            style = 4;
        else if (style >= 4 && scale < 1200.0)
            style = 3;
    }
    static const int32_t kSteps[8][5] = {
        {0, 0, 0, 0, 0},   {3, 2, 12, 6, 1}, {1, 1, 36, 6, 4}, {1, 1, 12, 6, 1},
        {3, 2, 12, 6, 1},  {6, 4, 12, 12, 1}, {1, 1, 1, 1, 0},  {6, 4, 12, 12, 1},
    };
    if (style < 1 || style > 7)
        return;
    outMeridianStep = kSteps[style][0];
    outParallelStep = kSteps[style][1];
    outPolarMeridianStep = kSteps[style][2];
    outNearPolarMeridianStep = kSteps[style][3];
    outNearPolarFactor = kSteps[style][4];
}

uint32_t TChunkerBase::FindDescendingIndex(double x, const double* table, uint32_t count)
{
    uint32_t low = 0, high = count;
    while (high - low > 1) {
        const uint32_t middle = (low + high) / 2;
        if (x > table[middle])
            high = middle;
        else
            low = middle;
    }
    return count == 0 ? 0 : low;
}
