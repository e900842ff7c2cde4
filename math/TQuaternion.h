#pragma once
// A unit quaternion (x, y, z vector part, w scalar part): the step between a rotation matrix and
// its axis and angle.

struct TCartesian;
struct TMatrix;

struct TQuaternion
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double w = 1.0;

    TQuaternion() = default;
    explicit TQuaternion(const TMatrix& matrix);

    // Writes the normalised axis and returns the angle in the sense of TMatrix(axis, angle), so
    // that the matrix built from the two is the one the quaternion came from.
    double GetAxisAngle(TCartesian& outAxis) const;
};
