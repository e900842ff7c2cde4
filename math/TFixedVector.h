#pragma once
// Fixed-point forms of unit vectors and matrices as the catalogue files keep them: signed 32-bit
// integers with 2147483647 standing for 1.0.

#include <cstdint>

struct TCartesian;
class LStream;
class TValueList;
class LString;

struct TFixedVector
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;

    // Each component times 2147483647, truncated; components are clamped to [-1, 1] first.
    void SetFromCartesian(const TCartesian& v);

    // Stream and value-list forms; in nc_astro.
    void ReadFromStream(LStream& stream);
    void WriteToStream(LStream& stream) const;
    int32_t WriteValue(TValueList& list, const LString& key) const;
    bool ReadValue(const TValueList& list, const LString& key);

    bool operator==(const TFixedVector&) const = default;
};

struct TFixedMatrix
{
    int32_t m[9] = {2147483647, 0, 0, 0, 2147483647, 0, 0, 0, 2147483647};

    constexpr TFixedMatrix() = default;
    constexpr TFixedMatrix(int32_t m00, int32_t m01, int32_t m02, int32_t m10, int32_t m11,
                           int32_t m12, int32_t m20, int32_t m21, int32_t m22)
        : m{m00, m01, m02, m10, m11, m12, m20, m21, m22}
    {
    }
};

inline constexpr TFixedMatrix kHalfTurnFixedMatrix{-2147483647, 0, 0, 0,         -2147483647,
                                                   0,           0, 0, 2147483647};
// The galactic matrix, each element times 2147483647 rounded to the nearest integer.
extern const TFixedMatrix kGalacticFixedMatrix;
