#pragma once
// The speed profile of a flight through space: it accelerates over the first half of the
// distance and brakes over the second, taking T = 3 ln(D) + 10 seconds (15 to 25) divided by the
// speed factor. No step moves more than 2 % of the starting distance or more than what is left.

class TFlightProfile
{
public:
    // A speed factor that is not a finite positive number counts as 1.
    TFlightProfile(double distanceAU, double speedFactor);

    // The distance to move in a frame of frameSeconds with remainingAU left to go.
    double Step(double frameSeconds, double remainingAU);
    bool IsFinished() const { return mRemainingTime <= 0.001; }

    double GetTotalTime() const { return mTotalTime; }
    double GetRemainingTime() const { return mRemainingTime; }
    double GetSpeed() const { return mSpeed; }

    static double SanitiseSpeedFactor(double factor);

private:
    double mTotalTime;
    double mRemainingTime;
    double mDistance;
    double mSpeed = 0.0;
    double mSpeedFactor;
};
