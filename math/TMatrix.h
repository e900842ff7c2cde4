#pragma once
// A 3x3 rotation between coordinate frames: nine doubles in row order, element (r, c) at 3r + c,
// applied to column vectors (v' = M v). A matrix taking frame A to frame B is applied as
// vB = M vA; its transpose takes the coordinates back.

#include <cstdint>

struct TCartesian;
class TValueList;

struct TMatrix
{
    double m[9] = {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0};

    // The identity (a matrix always holds a usable rotation).
    constexpr TMatrix() = default;
    constexpr TMatrix(double m00, double m01, double m02, double m10, double m11, double m12,
                      double m20, double m21, double m22)
        : m{m00, m01, m02, m10, m11, m12, m20, m21, m22}
    {
    }
    // a, b and c become the columns: for an orthonormal basis, takes basis coordinates outward.
    TMatrix(const TCartesian& a, const TCartesian& b, const TCartesian& c);
    // The frame rotation by angle about axis (a vector turns by -angle, right-hand rule).
    TMatrix(const TCartesian& axis, double angle);
    // Rotation about a coordinate axis; see SetAxisRotation.
    TMatrix(double angle, uint8_t axisCode);
    // The rotation turning a towards b by angle; the identity when a and b are parallel.
    TMatrix(const TCartesian& a, const TCartesian& b, double angle);
    // The product A B; either may be the matrix being built.
    TMatrix(const TMatrix& a, const TMatrix& b);

    double operator()(int row, int column) const { return m[3 * row + column]; }

    // Code 0: z, rows (c, s, 0), (-s, c, 0), (0, 0, 1); code 1: y, rows (c, 0, s), (0, 1, 0),
    // (-s, 0, c); code 2: x, rows (1, 0, 0), (0, c, s), (0, -s, c). Other codes change nothing.
    void SetAxisRotation(double angle, uint8_t axisCode);
    // this = transpose(M); M may be this matrix.
    void SetTranspose(const TMatrix& matrix);
    void ToFloats(float outElements[9]) const;
    // The summed element differences under 1e-9 of this matrix's summed magnitudes. A zero
    // matrix is close to nothing.
    bool IsClose(const TMatrix& other) const;

    // The value-list text form (nine "%.12e" values); in nc_astro. ReadValue leaves
    // the matrix as it was unless all nine values are present and finite.
    void WriteValue(TValueList& list, int16_t listId, int16_t index) const;
    void ReadValue(const TValueList& list, int16_t listId, int16_t index);
};

inline constexpr TMatrix kIdentityMatrix{};
inline constexpr TMatrix kHalfTurnMatrix{-1.0, 0.0, 0.0, 0.0, -1.0, 0.0, 0.0, 0.0, 1.0};
// Galactic to J2000 equatorial coordinates (applied with SetRotated).
inline constexpr TMatrix kGalacticMatrix{-0.0548755475575, 0.49411049741,   -0.867665538968,
                                         -0.873437132627,  -0.444829318414, -0.198076897393,
                                         -0.483834946288,  0.746981717994,  0.455984703943};

// out = A B written directly; out must be neither A nor B.
TMatrix& MultiplyMatrices(TMatrix& out, const TMatrix& a, const TMatrix& b);
// out = M v; out must not be v.
TCartesian& RotateVector(TCartesian& out, const TMatrix& matrix, const TCartesian& v);
// out = A turned towards B by at most maximumAngle; true when the remaining turn was smaller than
// the maximum (out then equals B up to rounding). out may be A.
bool TurnMatrixToward(const TMatrix& a, const TMatrix& b, double maximumAngle, TMatrix& out);
