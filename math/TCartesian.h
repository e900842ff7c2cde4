#pragma once
// The program's three-dimensional vector: a direction on the sky (normally a unit vector) or a
// position (in its owner's unit). The frame is never stored; the caller knows it.

#include <cstdint>

struct TPolar;
struct TMatrix;
struct TFixedVector;
class TValueList;
class LString;

struct TCartesian
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    constexpr TCartesian() = default;
    constexpr TCartesian(double inX, double inY, double inZ) : x(inX), y(inY), z(inZ) {}
    // x = r cos(lat) cos(lon), y = r cos(lat) sin(lon), z = r sin(lat).
    explicit TCartesian(const TPolar& polar);

    double Dot(const TCartesian& other) const { return y * other.y + x * other.x + z * other.z; }
    // this = a x b; neither operand may be this vector.
    void SetCross(const TCartesian& a, const TCartesian& b);
    void Scale(double factor);
    double Length() const;
    // Divides by the length; a zero vector becomes (0, 0, 1).
    void Normalize();
    // Scales to the given length; a zero vector becomes (0, 0, length).
    void SetLength(double length);
    // The bisecting direction of two unit vectors: a + b normalised.
    void SetNormalizedSum(const TCartesian& a, const TCartesian& b);
    // this = t a + (1 - t) b.
    void SetLerp(double t, const TCartesian& a, const TCartesian& b);
    // this = a + t (b - a): the opposite sense of t from SetLerp.
    void SetInterpolated(double t, const TCartesian& a, const TCartesian& b);
    // Relative closeness: the summed component differences under 1e-14 of the summed magnitudes.
    bool IsClose(const TCartesian& other) const;
    // 1/2 for +x/-x, 3/4 for +y/-y, 5/6 for +z/-z when exactly one component reaches tolerance
    // in magnitude, else 0.
    uint8_t GetAxisCode(double tolerance) const;
    // A unit vector perpendicular to this one.
    void GetPerpendicular(TCartesian& out) const;

    // this = M v and this = transpose(M) v; v may be this vector.
    void SetRotated(const TMatrix& matrix, const TCartesian& v);
    void SetInverseRotated(const TMatrix& matrix, const TCartesian& v);
    // The direction the fraction t (clamped to [0, 1], NaN as 0.5) of the way from a to b along
    // their great circle; a unit vector.
    void SetSlerp(double t, const TCartesian& a, const TCartesian& b);
    // Each component from its fixed-point integer (2147483647 stands for 1).
    void SetFromFixed(const TFixedVector& fixed);

    // The value-list text form "x, y, z" ("%.15e" each). These live in nc_astro,
    // the part of this library that stands on the foundation's value lists.
    int32_t WriteValue(TValueList& list, const LString& key) const;
    int32_t WriteValueRes(TValueList& list, int16_t listId, int16_t index) const;
    bool ReadValue(const TValueList& list, const LString& key);
    bool ReadValueRes(const TValueList& list, int16_t listId, int16_t index);

    bool operator==(const TCartesian&) const = default;
};

inline constexpr TCartesian kZeroCartesian{0.0, 0.0, 0.0};

// out = a + b, a - b, -v; out may be an operand. Each returns out.
TCartesian& AddVectors(TCartesian& out, const TCartesian& a, const TCartesian& b);
TCartesian& SubtractVectors(TCartesian& out, const TCartesian& a, const TCartesian& b);
TCartesian& NegateVector(TCartesian& out, const TCartesian& v);
double DotProduct(const TCartesian& a, const TCartesian& b);

// The angle between two directions (need not be unit) in [0, pi]; with isSigned, negated when
// the z component of a x b is negative, giving (-pi, pi].
double AngleBetween(const TCartesian& a, const TCartesian& b, bool isSigned);

// The position angle at from of the great circle towards to, from the frame's pole towards
// increasing longitude, in [0, 2 pi). Built on the local east/north basis at from, so targets
// on either side read correctly also where from lies on the equator; NaN gives 0.
double ComputePositionAngle(const TCartesian& from, const TCartesian& to);
