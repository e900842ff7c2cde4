#pragma once
// Angle constants and the range reductions that every angle of the program goes through.
// All angles are radians.

namespace nc {
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 6.28318530717958647692;
inline constexpr double kHalfPi = 1.57079632679489661923;
inline constexpr double kDegreesPerRadian = 57.29577951308232;
inline constexpr double kRadiansPerDegree = kPi / 180.0;
inline constexpr double kArcsecondsPerRadian = 206264.80624709636;
} // namespace nc

// The angle of the point (x, y) in [0, 2 pi); note the argument order. (0, 0) and NaN give 0,
// and a result that rounds up to 2 pi is given as 0.
double Atan2Positive(double y, double x);

// The angle reduced to [0, 2 pi) (exactly, for any finite angle); NaN for NaN and infinities.
double NormalizeAngle(double angle);

// The angle reduced to [-pi, pi) (exactly, for any finite angle); NaN for NaN and infinities.
double NormalizeAngleSigned(double angle);

// a - floor(a / (pi / 2)) * (pi / 2), in [0, pi / 2).
double ReduceQuarterTurn(double angle);
