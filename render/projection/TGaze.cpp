// The view direction and its matrix.

#include "render/projection/TGaze.h"

#include "math/AngleMath.h"
#include "math/TCartesian.h"
#include "foundation/text/Clamps.h"

#include <cmath>

TGaze::TGaze(double latitude, double longitude)
{
    // mDirection starts as TPolar() so the first comparison below sees a defined value.
    ClampDouble(&latitude, -nc::kHalfPi, nc::kHalfPi);
    SetDirection(TPolar(longitude, latitude, 1.0), true);
}

TGaze::~TGaze() = default;

void TGaze::ConstrainLatitude(double& /*ioLatitude*/) {}

void TGaze::SetDirection(const TPolar& direction, bool notify)
{
    if (direction.latitude == mDirection.latitude && direction.longitude == mDirection.longitude)
        return;
    mDirection = direction;
    mDirection.longitude = NormalizeAngle(mDirection.longitude);
    mDirection.MakeUnit();
    MarkMatrixDirty();
    BroadcastMessage(msg_GazeDirectionChanged);
    if (notify)
        BroadcastMessage(msg_GazeMoved);
}

void TGaze::SetDirectionVector(const TCartesian& direction, bool notify)
{
    TCartesian unit = direction;
    unit.Normalize();
    TPolar polar;
    if (std::fabs(unit.x) < 1e-9 && std::fabs(unit.y) < 1e-9) {
        polar = TPolar(mDirection.longitude, unit.z > 0.0 ? nc::kHalfPi : -nc::kHalfPi, 1.0);
    } else {
        polar = TPolar(unit);
    }
    polar.MakeUnit();
    SetDirection(polar, notify);
}

void TGaze::GetDirectionVector(TCartesian& outDirection) const
{
    outDirection = TCartesian(mDirection);
}

void TGaze::NotifyMoved()
{
    BroadcastMessage(msg_GazeMoved);
}

void TGaze::GetMatrix(TMatrix& outMatrix)
{
    if (mMatrixDirty)
        RecomputeMatrix();
    outMatrix = mMatrix;
}

void TGaze::MarkMatrixDirty()
{
    mMatrixDirty = true;
    ++mChangeCount;
}

// Rows: the view x, y and z axes in the base frame. y points towards increasing longitude
// (drawn to the left), x towards decreasing latitude (drawn downwards), z along the view axis.
void TGaze::RecomputeMatrix()
{
    double latitude = 0.0;
    double longitude = 0.0;
    GetMatrixAngles(latitude, longitude);
    const double sinLat = std::sin(latitude), cosLat = std::cos(latitude);
    const double sinLon = std::sin(longitude), cosLon = std::cos(longitude);
    mMatrix = TMatrix(cosLon * sinLat, sinLon * sinLat, -cosLat,
                      -sinLon, cosLon, 0.0,
                      cosLon * cosLat, sinLon * cosLat, sinLat);
    mMatrixDirty = false;
}
