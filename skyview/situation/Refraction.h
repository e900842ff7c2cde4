#pragma once
// Atmospheric refraction for an observer on the Earth: Saemundsson's formula scaled for the
// pressure and temperature of a standard atmosphere at the observer's elevation.

// Raises a true altitude (radians) by the refraction at an elevation in metres. False (the
// altitude untouched) when the correction does not apply: elevation below 0 or above 43000 m,
// altitude at or below -1 degree, or an apparent altitude that would stay below the horizon.
bool RefractAltitude(double& ioAltitude, double elevationMetres);

// The pressure and temperature factor f at an elevation (0.98640 at sea level).
double RefractionFactor(double elevationMetres);
