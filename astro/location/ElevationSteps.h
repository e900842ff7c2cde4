#pragma once
// The speed law of continuous elevation changes (keys, drags and flights): proportional to the
// present elevation within fixed limits.

// Metres a second, negative when descending: 2 x the elevation (taken within 1 m and about 14
// billion light years), at least 8 and at most 1.3244741554361888e25, times the application's
// climb or descent factor.
double ComputeElevationSpeed(double elevation, bool climbing);
// Climbing: elevation >= target; descending: elevation <= target; false when either is not a
// number.
bool IsElevationReached(double elevation, bool climbing, double target);
