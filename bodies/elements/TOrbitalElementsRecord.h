#pragma once
// The six orbital elements of a body at one time, as an element set fills them.

// a: semi-major axis in AU (the perihelion distance for open orbits of the simple set);
// e: eccentricity; i: inclination; L: mean longitude (left to the caller, who fills it from
// GetMeanLongitudeAt); varpi: longitude of perihelion (node + argument); node: longitude of the
// ascending node. Angles in radians. A new record holds 1, 0, 0, 0, 0, 0.
struct TOrbitalElementsRecord {
    double a = 1.0;
    double e = 0.0;
    double i = 0.0;
    double L = 0.0;
    double varpi = 0.0;
    double node = 0.0;
};

// The same record under the name the body code gives it.
using TElementRecord = TOrbitalElementsRecord;
