#pragma once
// A polygon of float corners, filled or outlined through whichever back end the drawing port
// uses at that moment: the attached renderer (tessellated), GDI (when patterns are drawn as
// solid), or the media layer's polygon in its current port. A new polygon records the port's
// float pen moves until StopRecording, its destruction or the next polygon's construction.

#include "math/FColour.h"
#include "math/Points.h"

#include <cstdint>
#include <memory>
#include <vector>

class TPolygon;

// One corner as the tessellator takes it.
struct TTessellationVertex {
    double x = 0.0; // the point's h
    double y = 0.0; // the point's v
    double z = 0.0;
    TPolygon* owner = nullptr;
    int32_t index = 0; // 1-based index of the point
};

class TPolygon {
public:
    TPolygon();
    virtual ~TPolygon();
    TPolygon(const TPolygon&) = delete;
    TPolygon& operator=(const TPolygon&) = delete;

    // Appends the point unless it equals the last point added; the last point becomes it.
    void AddPoint(FPoint point);
    // Appends the point always.
    void AppendPoint(FPoint point);
    void StopRecording();
    bool IsRecording() const;

    // Nothing with fewer than 3 points, or with a point that is not finite.
    void Fill(const FColour& colour);
    // The lines 1-2, ..., (n-1)-n, then 1-n; nothing with fewer than 2 points.
    void Frame(const FColour& colour, float width);
    // The vertex records, forward or reversed; false when they cannot be had.
    bool PrepareTessellationVertices(bool forward);

    int32_t GetCount() const { return int32_t(mPoints.size()); }
    // Point i, counted from 1.
    const FPoint& GetPoint(int32_t index) const { return mPoints[size_t(index - 1)]; }
    const std::vector<FPoint>& GetPoints() const { return mPoints; }
    const FPoint& GetLastPoint() const { return mLastPoint; }
    const FColour& GetFillColour() const { return mFillColour; }
    const TTessellationVertex* GetTessellationVertices() const { return mVertices.get(); }
    int32_t GetTessellationVertexCount() const { return mVertexCount; }

private:
    bool AllFinite() const;
    void FillThroughGDI(const FColour& colour);
    void FillThroughMediaLayer(const FColour& colour);

    std::vector<FPoint> mPoints;
    FPoint mLastPoint;
    FColour mFillColour;
    std::unique_ptr<TTessellationVertex[]> mVertices;
    int32_t mVertexCount = 0;
};
