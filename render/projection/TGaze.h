#pragma once
// The direction a sky view looks in, in the view's base frame, with the rotation from the base
// frame into view coordinates (z along the view axis, x towards the bottom and y towards the left
// of the unmirrored window). Every change is announced to the gaze's listeners.

#include "math/TMatrix.h"
#include "math/TPolar.h"
#include "platform/powerplant/LBroadcaster.h"

#include <cstdint>

struct TCartesian;

// Messages broadcast through a gaze (no data).
constexpr MessageT msg_GazeScaleChanged = 10004;
constexpr MessageT msg_GazeDirectionChanged = 10005;
constexpr MessageT msg_GazeMoved = 10010;
constexpr MessageT msg_GazeOrientationChanged = 10014;

class TGaze : public LBroadcaster {
public:
    // Latitude and longitude in radians; the latitude is clamped to [-pi/2, pi/2].
    TGaze(double latitude, double longitude);
    ~TGaze() override;

    // The latitude and the longitude from which the view matrix is built.
    virtual void GetMatrixAngles(double& outLatitude, double& outLongitude) = 0;
    // May narrow the latitude used for the matrix; nothing here.
    virtual void ConstrainLatitude(double& ioLatitude);

    // Nothing happens when p has exactly the stored latitude and longitude. Otherwise the
    // longitude is reduced to [0, 2 pi), a NaN angle becomes 0, and 10005 (and with notify 10010)
    // is broadcast.
    void SetDirection(const TPolar& direction, bool notify);
    // A zero vector counts as (0, 0, 1); a vector along the pole keeps the longitude.
    void SetDirectionVector(const TCartesian& direction, bool notify);
    void GetDirection(TPolar& outDirection) const { outDirection = mDirection; }
    void GetDirectionVector(TCartesian& outDirection) const;
    double GetLatitude() const { return mDirection.latitude; }
    double GetLongitude() const { return mDirection.longitude; }
    void NotifyMoved();

    // Rebuilds the matrix when it is out of date, then copies it.
    void GetMatrix(TMatrix& outMatrix);
    bool IsMatrixDirty() const { return mMatrixDirty; }
    // Marks the matrix out of date (the projector does so when its scale changes).
    void MarkMatrixDirty();
    // Grows with every change that makes the matrix out of date, so that a cache built from the
    // matrix can tell it is old even after someone else rebuilt the matrix.
    uint32_t GetChangeCount() const { return mChangeCount; }

private:
    void RecomputeMatrix();

    bool mMatrixDirty = true;
    TPolar mDirection;
    TMatrix mMatrix;
    uint32_t mChangeCount = 0;
};
