#include "skyview/situation/Refraction.h"

#include <cmath>

namespace {
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRadiansPerDegree = 0.017453292519943295;

double Temperature(double elevationMetres)
{
    return 15.04 - 0.00649 * elevationMetres;
}
} // namespace

double RefractionFactor(double elevationMetres)
{
    const double t = Temperature(elevationMetres);
    const double p = 101.29 * std::pow((t + 273.1) / 288.08, 5.256);
    return (p * 10.0 / 1010.0) * (283.0 / (273.0 + t));
}

bool RefractAltitude(double& ioAltitude, double elevationMetres)
{
    if (!(elevationMetres >= 0.0 && elevationMetres <= 43000.0) || !std::isfinite(ioAltitude))
        return false;
    const double a = ioAltitude * kDegreesPerRadian;
    if (!(a > -1.0))
        return false;
    const double r = 1.02 / std::tan((a + 10.3 / (a + 5.11)) * kRadiansPerDegree);
    if (ioAltitude + r / 60.0 * kRadiansPerDegree < 0.0)
        return false;
    if (!(Temperature(elevationMetres) > -273.1))
        return false;
    ioAltitude += r * RefractionFactor(elevationMetres) / 60.0 * kRadiansPerDegree;
    return true;
}
