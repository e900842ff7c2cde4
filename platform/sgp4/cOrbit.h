#pragma once
// The orbit of an Earth satellite from its two-line element set: SGP4 for near-Earth orbits,
// SDP4 (with lunar-solar terms and the 12- and 24-hour resonances) for periods of 225 minutes
// and more, in the revised form of the model with WGS-72 constants. States are in the TEME
// frame (true equator, mean equinox of the epoch), km and km/s.

#include "platform/sgp4/cTle.h"

#include <array>
#include <memory>

namespace sgp4 {
class cDeepSpace;
}

// Raised by cOrbit::GetState for a satellite that has come down below the Earth's surface.
constexpr ExceptionCode err_SatelliteDecayed = ExceptionCode(FourCC("decy"));
// Raised by cOrbit::GetState when the elements carried to the time no longer form an orbit.
constexpr ExceptionCode err_OrbitInvalid = ExceptionCode(FourCC("orbE"));

struct cTemeState
{
    std::array<double, 3> positionKm{};
    std::array<double, 3> velocityKmPerSec{};
};

class cOrbit
{
public:
    // Why a propagation failed; the numbers are the model's published error codes.
    enum eError
    {
        ERR_NONE = 0,
        ERR_MEAN_ECCENTRICITY = 1,      // mean eccentricity outside -0.001 to 1
        ERR_MEAN_MOTION = 2,            // mean motion not above zero
        ERR_PERTURBED_ECCENTRICITY = 3, // eccentricity after the lunar-solar terms outside 0 to 1
        ERR_SEMI_LATUS_RECTUM = 4,      // negative semi-latus rectum
        ERR_DECAYED = 6,                // the satellite lies below the Earth's surface
        ERR_OUT_OF_RANGE = 7 // not one of the model's codes: the time is not finite or lies
                             // more than 1e8 minutes (190 years) from the epoch, or the state
                             // came out not finite
    };

    explicit cOrbit(const cTle& tle);
    cOrbit(const cOrbit& other);
    cOrbit& operator=(const cOrbit& other);
    ~cOrbit();

    // Starts over from a new element set; the orbit then propagates from it.
    void SetTle(const cTle& tle);
    const cTle& GetTle() const { return mTle; }

    // The epoch of the element set as a Julian date (UT).
    double GetEpochJulianDate() const { return mTle.GetEpochJulianDate(); }

    // True when the period is 225 minutes or more (SDP4).
    bool IsDeepSpace() const { return mDeepSpace != nullptr; }

    // The period in minutes from the mean motion with the Kozai correction removed.
    double GetPeriodMinutes() const;

    // The error of the state at the epoch: ERR_NONE for a usable set.
    eError GetEpochError() const { return mEpochError; }

    // The state at minutesSinceEpoch (negative before the epoch). Returns ERR_NONE and fills
    // outState, or the error; for ERR_DECAYED outState holds the state below the surface, for
    // the other errors it is left as it was. Never raises.
    eError Propagate(double minutesSinceEpoch, cTemeState& outState) const;

    // The same, raising err_SatelliteDecayed or err_OrbitInvalid instead of returning an error.
    cTemeState GetState(double minutesSinceEpoch) const;

private:
    void Initialise();

    cTle mTle;
    std::unique_ptr<sgp4::cDeepSpace> mDeepSpace;
    eError mEpochError = ERR_NONE;

    // Mean elements at the epoch (radians, radians per minute).
    double mEccentricity, mInclination, mNode, mArgumentOfPerigee, mMeanAnomaly;
    double mMeanMotion; // with the Kozai correction removed
    double mBstar;

    // Secular and drag coefficients of the near-Earth model.
    bool mSimplifiedDrag; // perigee below 220 km, or deep space: the higher drag terms are left out
    double mEta, mCosInclination, mSinInclination;
    double mCon41, mX1mth2, mX7thm1;
    double mMeanAnomalyRate, mPerigeeRate, mNodeRate;
    double mCc1, mCc4, mCc5, mD2, mD3, mD4;
    double mT2cof, mT3cof, mT4cof, mT5cof;
    double mOmgcof, mXmcof, mNodecf, mDelmo, mSinMeanAnomaly;
    double mXlcof, mAycof;
};
