// Spherical coordinates from and to vectors.

#include "math/TPolar.h"

#include "math/AngleMath.h"
#include "math/TCartesian.h"

#include <cmath>

TPolar::TPolar(const TCartesian& v)
{
    radius = v.Length();
    if (v.z == 0.0 || radius == 0.0) {
        latitude = 0.0;
    } else {
        double q = v.z / radius;
        // |q| can exceed 1 by a rounding step; keep the latitude a number.
        if (q > 1.0)
            q = 1.0;
        else if (q < -1.0)
            q = -1.0;
        latitude = std::atan2(q, std::sqrt(1.0 - q * q));
    }
    longitude = Atan2Positive(v.y, v.x);
}

void TPolar::MakeUnit()
{
    radius = 1.0;
    if (std::isnan(latitude))
        latitude = 0.0;
    if (std::isnan(longitude))
        longitude = 0.0;
}
