#pragma once
// A grid of chunks over the sphere: nrows rows of equal latitude height (row 0 on the north pole)
// and ncols columns of equal longitude width (column 0 from longitude 0). The visible-range search
// flood-fills outwards from the chunk under the point of a window rectangle nearest the view's
// centre, projecting chunk corners with the view's projector. Column indices run over three
// copies of the grid (0 .. 3 ncols - 1; index k stands for column k mod ncols) so that a visible
// area across longitude 0 stays one unbroken run; polar rows 0 and nrows - 1 count as caps.

#include "math/Points.h"
#include "math/TCartesian.h"
#include "math/TPolar.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class LString;
class TGLColour;
class TGridLabelRenderer;
class TGridScene;
class TProjector;
class TRenderScene;
struct RGBColor;

struct TFillSpan {
    int32_t left;
    int32_t right;
    int32_t row;
    int32_t parentLeft;
    int32_t parentRight;
    int32_t direction;  // +1 or -1
};

// The fill's work stack. It grows as needed (up to a hard limit, past which pushes are dropped).
class TFillSpanStack {
public:
    explicit TFillSpanStack(int32_t initialCapacity);
    void Clear() { mSpans.clear(); }
    void Push(const TFillSpan& span);
    // False, and the span left as it was, when the stack is empty.
    bool Pop(TFillSpan& outSpan);
    // The spans next to the run of popped span S that ends at column index runEnd.
    void PushNeighbourSpans(const TFillSpan& span, int32_t runEnd);
    size_t GetCount() const { return mSpans.size(); }

private:
    std::vector<TFillSpan> mSpans;
};

// The empty visible range.
inline const TRect32 kEmptyChunkRange{2147483647, 2147483647, -2147483647, -2147483647};

class TChunkerBase {
public:
    // Counts a grid may have: the three column copies keep 16-bit bitmap rows.
    static constexpr int32_t kMaximumCount = 10922;

    virtual ~TChunkerBase();

    virtual bool IsChunkMarked(int32_t column, int32_t row) const = 0;
    virtual bool IsChunkVisible(int32_t column, int32_t row) const;
    virtual void MarkAllChunks() = 0;
    // The chunks of a latitude-longitude rectangle (first corner the northern one; columns from
    // longitude1 eastwards to longitude2), without any projection.
    virtual void MarkAngularRect(double latitude1, double latitude2, double longitude1,
                                 double longitude2) = 0;
    virtual void ClearChunks() = 0;
    virtual bool UnmarkChunk(int32_t column, int32_t row) = 0;
    virtual void CollapseReplicas();
    virtual void PrepareWindowCache();
    virtual void DisposeWindowCache();
    virtual bool IsSouthCapVisible() const { return mSouthCapVisible; }
    virtual bool IsNorthCapVisible() const { return mNorthCapVisible; }
    virtual int32_t GetColumnCount() const { return mColumnCount; }
    virtual int32_t GetRowCount() const { return mRowCount; }
    virtual bool GridPointToWindow(int32_t column, int32_t row, FPoint& outPoint) = 0;
    // outCell = {row, column}.
    virtual bool WindowToChunk(const FPoint& point, int32_t outCell[2]) = 0;
    virtual bool DirectionToWindow(const TCartesian& direction, FPoint& outPoint) = 0;
    virtual bool FindSeedChunk(TRect32& ioRect, int32_t outCell[2]) = 0;
    virtual void MarkChunk(int32_t column, int32_t row) = 0;

    // Finds and marks every chunk that touches the window rectangle in the projection; sets the
    // visible range and both cap flags. With resetCache the window-point cache is (re)started.
    void ComputeVisibleRange(TRenderScene& scene, const TRect32& windowRect, bool resetCache);
    void ComputeVisibleRange(TProjector& projector, const TRect32& windowRect, bool resetCache);
    void UseSceneProjector(TRenderScene& scene);
    void UseProjector(TProjector& projector) { mProjector = &projector; }
    TProjector* GetProjector() const { return mProjector; }

    // The chunk of a direction (radians): rows clamped, a negative column moved up one turn;
    // a longitude of a turn or more gives a column of ncols or more. NaN gives chunk (0, 0).
    void AngleToChunk(double longitude, double latitude, int32_t outCell[2]) const;
    // The chunk holding a direction of the grid's frame, always in the first copy.
    void DirectionToChunk(const TCartesian& direction, int32_t outCell[2]) const;
    void GridPointToPolar(const int32_t gridPoint[2], TPolar& outPolar) const;
    void GridPointToDirection(const int32_t gridPoint[2], TCartesian& outDirection) const;
    bool ChunkTouchesWindow(int32_t row, int32_t column);
    bool SegmentCrossesWindow(const FPoint& a, const FPoint& b) const;
    // The slope along the longer axis: true (shallow) for dv/dh, false (steep) for dh/dv; equal
    // spans are shallow with +1 when dh and dv have the same sign (zero counting as positive).
    // The clipped pen steps its crossings with it too.
    static bool GetSegmentSlope(const FPoint& a, const FPoint& b, double& outSlope);
    bool IsChunkFillable(int32_t column, int32_t row);
    void FloodFillFrom(int32_t column, int32_t row);
    bool IsNorthCapChunk(int32_t column) const;
    bool IsSouthCapChunk(int32_t column) const;
    // Grid-line spacing (in chunks) of a grid style at the projector's scale.
    void GetGridLineSteps(uint8_t style, int32_t& outMeridianStep, int32_t& outParallelStep,
                          int32_t& outPolarMeridianStep, int32_t& outNearPolarMeridianStep,
                          int32_t& outNearPolarFactor) const;
    // For a table sorted in descending order, the last index i with table[i] >= x (0 when x lies
    // above every entry from index 1 on).
    static uint32_t FindDescendingIndex(double x, const double* table, uint32_t count);

    // Coordinate grids over the marked chunks (the visible range must be computed for the
    // scene). Meridians and parallels are drawn as arcs split into pieces about 43 and 38 pixels
    // long, each line labelled at most once where it meets the frame; the colour passed by
    // reference is scaled by alpha and takes alpha. Styles: 0 no label, 1 right ascension,
    // 2 declination, 3 angle, 4 azimuth, 5-18 fixed words (FormatCoordinateByStyle).
    void DrawGrid(TGridScene& scene, TGridLabelRenderer* renderer, bool directLongitudes,
                  int32_t meridianStyle, int32_t parallelStyle, int32_t zeroMeridianStyle,
                  int32_t equatorStyle, bool skipEquator, bool skipZeroMeridian,
                  TGLColour& ioColour, double alpha);
    void DrawZeroMeridian(TGridScene& scene, TGridLabelRenderer* renderer, int32_t style,
                          TGLColour colour, double alpha);
    void DrawEquator(TGridScene& scene, TGridLabelRenderer* renderer, int32_t style,
                     TGLColour colour, double alpha);
    void DrawMeridianCircle(TGridScene& scene, TGridLabelRenderer* renderer, int32_t style,
                            TGLColour& ioColour, double alpha, double longitude, bool bothHalves);
    void DrawParallelCircle(TGridScene& scene, TGridLabelRenderer* renderer, int32_t style,
                            TGLColour& ioColour, double alpha, double latitude);
    void DrawParallelSegment(TGridScene& scene, TGridLabelRenderer* renderer, int32_t style,
                             const TPolar& a, const TPolar& b, const TGLColour& colour);
    void DrawMeridianSegment(TGridScene& scene, TGridLabelRenderer* renderer, int32_t style,
                             bool directLongitudes, const TPolar& a, const TPolar& b,
                             const TGLColour& colour);
    // One straight piece (through the attached OpenGL drawer, else the drawing port's pen),
    // then the label attempt when the line has none yet.
    void DrawGridPiece(TGridScene& scene, TGridLabelRenderer* renderer, const FPoint& point1,
                       bool projected1, const FPoint& point2, bool projected2, double value,
                       int32_t style, const TGLColour& colour);
    void PlaceGridLabel(TGridScene& scene, TGridLabelRenderer* renderer, const FPoint& point1,
                        const FPoint& point2, const FPoint& labelPoint, double value,
                        int32_t style);
    bool IsLineLabelled() const { return mLineLabelled; }
    void SetLineLabelled(bool labelled) { mLineLabelled = labelled; }
    // Pieces of a segment whose ends lie distance pixels apart (3 when an end did not project),
    // at most kMaximumGridPieces.
    static int32_t CountParallelPieces(double distance, double deltaLongitude, bool bothProjected);
    static int32_t CountMeridianPieces(double distance, bool bothProjected);
    static constexpr int32_t kMaximumGridPieces = 256;

    // The latitude-longitude grid straight through the projected grid points, labelled where
    // meridians cross every fourth parallel, the zero meridian and equator in the highlight
    // colour and an arrowhead at each pole; lines through gClippedPen.
    void DrawLabelledGrid(TGridScene& scene, const RGBColor& lineColour,
                          const RGBColor& highlightColour, uint8_t style, bool signedHours,
                          bool labels, bool allLines, bool zeroMeridian, bool equator);
    // The number an intersection label shows for a column: hours from the zero meridian at
    // column ncols / 2, -12 .. 11 when signed, else 1 .. 24.
    int32_t GetHourLabelNumber(int32_t column, bool signedHours) const;
    // The whole degrees of a row's latitude, truncated toward zero.
    int32_t GetDegreeLabelNumber(int32_t row) const;

    // {top row, first column index, one past the last row, one past the last column index}.
    const TRect32& GetVisibleRange() const { return mVisibleRange; }
    int32_t GetFrame() const { return mFrame; }
    int32_t GetColumnLimit() const { return mColumnLimit; }
    void* GetOwner() const { return mOwner; }
    const FRect& GetWindowRect() const { return mWindowRect; }
    bool IsSeedMarked() const { return mSeedMarked; }

protected:
    // Counts outside 1..kMaximumCount raise asrt.
    TChunkerBase(int32_t frame, int32_t columnCount, int32_t rowCount, void* owner);

    // The seed note and the widening of the range that every grid's MarkChunk performs.
    void NoteMarked(int32_t column, int32_t row);
    void SetCapFlags(bool north, bool south)
    {
        mNorthCapVisible = north;
        mSouthCapVisible = south;
    }
    void SetVisibleRange(const TRect32& range) { mVisibleRange = range; }
    // The seed chunk of the current search (column in the middle copy); not yet marked.
    void SetSeed(int32_t row, int32_t column)
    {
        mSeedMarked = false;
        mSeedRow = row;
        mSeedColumn = column;
    }
    bool IsInVisibleRange(int32_t column, int32_t row) const
    {
        return mVisibleRange.top <= row && row < mVisibleRange.bottom &&
               mVisibleRange.left <= column && column < mVisibleRange.right;
    }
    // The shared forms of the virtual operations for grids that go through the projector.
    bool ProjectorWindowToChunk(const FPoint& point, int32_t outCell[2]);
    bool ProjectorDirectionToWindow(const TCartesian& direction, FPoint& outPoint);
    bool ProjectorFindSeedChunk(TRect32& ioRect, int32_t outCell[2]);
    // Column index modulo ncols for any index (negative ones too).
    int32_t GridColumn(int32_t column) const
    {
        const int32_t c = column % mColumnCount;
        return c < 0 ? c + mColumnCount : c;
    }

private:
    void* mOwner;  // not owned; the grid never uses it
    TRect32 mVisibleRange = kEmptyChunkRange;
    TProjector* mProjector = nullptr;  // not owned
    int32_t mFrame;
    int32_t mColumnCount;
    int32_t mRowCount;
    int32_t mColumnLimit;
    bool mNorthCapVisible = false;
    bool mSouthCapVisible = false;
    FRect mWindowRect;
    bool mSeedMarked = false;
    int32_t mSeedRow = 0;
    int32_t mSeedColumn = 0;
    TFillSpanStack mSpanStack;
    bool mLineLabelled = false;
};
