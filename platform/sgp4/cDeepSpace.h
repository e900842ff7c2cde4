#pragma once
// The deep-space part of the propagator (SDP4): lunar and solar secular and long-period terms,
// and the resonances of 12-hour and 24-hour orbits with the Earth's tesseral harmonics.

#include <mutex>

namespace sgp4 {

// The mean elements at the epoch and the near-Earth secular rates that the deep-space terms
// start from. Angles in radians, rates in radians per minute.
struct sDeepSpaceEpoch
{
    double epochDaysSince1950;
    double siderealTimeAtEpoch; // Greenwich sidereal angle at the epoch
    double eccentricity;
    double inclination;
    double node;
    double argumentOfPerigee;
    double meanAnomaly;
    double meanMotion; // the mean motion with the Kozai correction removed
    double meanAnomalyRate;
    double nodeRate;
    double perigeeRate;
};

// The mean elements being carried to a time, changed in place by the deep-space terms.
struct sMeanElements
{
    double eccentricity;
    double inclination;
    double node;
    double argumentOfPerigee;
    double meanAnomaly;
    double meanMotion;
};

class cDeepSpace
{
public:
    explicit cDeepSpace(const sDeepSpaceEpoch& epoch);
    cDeepSpace(const cDeepSpace&) = delete;
    cDeepSpace& operator=(const cDeepSpace&) = delete;

    // Adds the lunar-solar secular rates and, for a resonant orbit, integrates the resonance
    // from the epoch to minutesSinceEpoch (steps of 720 minutes; a later call goes on from the
    // last whole step, with results identical to a run from the epoch; safe on several threads).
    // ioElements holds the elements with the near-Earth secular terms applied; its mean motion is
    // set afresh.
    void ApplySecularTerms(double minutesSinceEpoch, sMeanElements& ioElements) const;

    // Adds the lunar-solar long-period terms to the elements. Below 0.2 radians of inclination
    // node and perigee are corrected through the Lyddane form, which stays regular near zero.
    void ApplyLongPeriodTerms(double minutesSinceEpoch, sMeanElements& ioElements) const;

    bool IsResonant() const { return mResonance != RES_NONE; }

private:
    enum eResonance
    {
        RES_NONE,
        RES_SYNCHRONOUS,
        RES_HALF_DAY
    };

    void InitResonance(const sDeepSpaceEpoch& epoch, double cosInclination, double sinInclination,
                       double eccentricitySquared);

    sDeepSpaceEpoch mEpoch;

    // Long-period coefficients: solar (s...) and lunar (l...) for eccentricity, inclination,
    // mean longitude, perigee and node, and the two bodies' mean anomalies at the epoch.
    double mSolarE2, mSolarE3, mSolarI2, mSolarI3, mSolarL2, mSolarL3, mSolarL4;
    double mSolarGh2, mSolarGh3, mSolarGh4, mSolarH2, mSolarH3;
    double mLunarE2, mLunarE3, mLunarI2, mLunarI3, mLunarL2, mLunarL3, mLunarL4;
    double mLunarGh2, mLunarGh3, mLunarGh4, mLunarH2, mLunarH3;
    double mSunMeanAnomaly, mMoonMeanAnomaly;

    // Secular rates of the lunar-solar terms, per minute.
    double mEccentricityRate, mInclinationRate, mMeanAnomalyRate, mPerigeeRate, mNodeRate;

    // Resonance.
    eResonance mResonance = RES_NONE;
    double mDel1 = 0, mDel2 = 0, mDel3 = 0;
    double mD2201 = 0, mD2211 = 0, mD3210 = 0, mD3222 = 0, mD4410 = 0, mD4422 = 0;
    double mD5220 = 0, mD5232 = 0, mD5421 = 0, mD5433 = 0;
    double mResonanceLongitudeAtEpoch = 0; // xlamo
    double mResonanceRateOffset = 0;       // xfact

    // The integrator's last whole step (time from the epoch, mean longitude, mean motion) with
    // the rates there: a later time on the same side of the epoch goes on from it instead of
    // from the epoch, with the very same steps, and a time within the step needs no new rates;
    // an earlier one starts again from the epoch. Guarded for callers on several threads.
    struct sResonanceStep
    {
        bool valid = false;
        double minutes = 0.0;
        double longitude = 0.0;
        double motion = 0.0;
        double motionRate = 0.0;
        double motionRate2 = 0.0;
        double longitudeRate = 0.0;
    };
    // Sets the rates of io's longitude and motion at its time.
    void ComputeResonanceRates(sResonanceStep& io) const;

    mutable std::mutex mResonanceMutex;
    mutable sResonanceStep mLastResonanceStep;
};

} // namespace sgp4
