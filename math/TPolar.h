#pragma once
// A vector in spherical coordinates: longitude in [0, 2 pi) when computed from a vector,
// latitude in [-pi/2, pi/2], radius in the unit of the vector.

struct TCartesian;

struct TPolar
{
    double longitude = 0.0;
    double latitude = 0.0;
    double radius = 1.0;

    constexpr TPolar() = default;
    constexpr TPolar(double inLongitude, double inLatitude, double inRadius)
        : longitude(inLongitude), latitude(inLatitude), radius(inRadius)
    {
    }
    explicit TPolar(const TCartesian& v);

    // Radius 1; a latitude or longitude that is not a number becomes 0.
    void MakeUnit();

    bool operator==(const TPolar&) const = default;
};

inline constexpr TPolar kZeroPolar{0.0, 0.0, 0.0};
