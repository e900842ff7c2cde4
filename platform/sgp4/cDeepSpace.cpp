#include "platform/sgp4/cDeepSpace.h"

#include "platform/sgp4/Sgp4Constants.h"

#include <cmath>

namespace sgp4 {

namespace {

// Eccentricities and mean motions (radians per minute) of the Sun's and the Moon's orbits
// as the model uses them, and their perturbing strengths.
constexpr double kSolarEccentricity = 0.01675;
constexpr double kLunarEccentricity = 0.05490;
constexpr double kSolarMeanMotion = 1.19459e-5;
constexpr double kLunarMeanMotion = 1.5835218e-4;
constexpr double kSolarStrength = 2.9864797e-6;
constexpr double kLunarStrength = 4.7968065e-7;

// The Sun's orbit: sine and cosine of the obliquity and of its argument of perigee.
constexpr double kSolarSinInclination = 0.39785416;
constexpr double kSolarCosInclination = 0.91744867;
constexpr double kSolarCosPerigee = 0.1945905;
constexpr double kSolarSinPerigee = -0.98088458;

// Below this inclination (and above pi minus it) the node terms are left out.
constexpr double kSmallInclination = 5.2359877e-2;

// Tesseral-harmonic strengths and phases of the resonances.
constexpr double kQ22 = 1.7891679e-6;
constexpr double kQ31 = 2.1460748e-6;
constexpr double kQ33 = 2.2123015e-7;
constexpr double kRoot22 = 1.7891679e-6;
constexpr double kRoot32 = 3.7393792e-7;
constexpr double kRoot44 = 7.3636953e-9;
constexpr double kRoot52 = 1.1428639e-7;
constexpr double kRoot54 = 2.1765803e-9;
constexpr double kFasx2 = 0.13130908;
constexpr double kFasx4 = 2.8843198;
constexpr double kFasx6 = 0.37448087;
constexpr double kG22 = 5.7686396;
constexpr double kG32 = 0.95240898;
constexpr double kG44 = 1.8014998;
constexpr double kG52 = 1.0508330;
constexpr double kG54 = 4.4108898;

// The resonance integrator's step (minutes) and half its square.
constexpr double kResonanceStep = 720.0;
constexpr double kResonanceHalfStepSquared = 259200.0;

// The perturbing body's direction terms for one body (Sun or Moon) in the satellite's orbit.
struct sBodyTerms
{
    double s1, s2, s3, s4, s5, s6, s7;
    double z1, z2, z3, z11, z12, z13, z21, z22, z23, z31, z32, z33;
};

// The perturbing body's orbit relative to the satellite's, as sines and cosines.
struct sBodyOrbit
{
    double cosPerigee, sinPerigee, cosInclination, sinInclination, cosNode, sinNode;
    double strength;
};

// The satellite's orbit at the epoch.
struct sSatelliteOrbit
{
    double cosInclination, sinInclination, cosPerigee, sinPerigee;
    double eccentricity, eccentricitySquared, betaSquared, beta;
    double inverseMeanMotion;
};

sBodyTerms ComputeBodyTerms(const sBodyOrbit& body, const sSatelliteOrbit& sat)
{
    const double a1 =
        body.cosPerigee * body.cosNode + body.sinPerigee * body.cosInclination * body.sinNode;
    const double a3 =
        -body.sinPerigee * body.cosNode + body.cosPerigee * body.cosInclination * body.sinNode;
    const double a7 =
        -body.cosPerigee * body.sinNode + body.sinPerigee * body.cosInclination * body.cosNode;
    const double a8 = body.sinPerigee * body.sinInclination;
    const double a9 =
        body.sinPerigee * body.sinNode + body.cosPerigee * body.cosInclination * body.cosNode;
    const double a10 = body.cosPerigee * body.sinInclination;
    const double a2 = sat.cosInclination * a7 + sat.sinInclination * a8;
    const double a4 = sat.cosInclination * a9 + sat.sinInclination * a10;
    const double a5 = -sat.sinInclination * a7 + sat.cosInclination * a8;
    const double a6 = -sat.sinInclination * a9 + sat.cosInclination * a10;

    const double x1 = a1 * sat.cosPerigee + a2 * sat.sinPerigee;
    const double x2 = a3 * sat.cosPerigee + a4 * sat.sinPerigee;
    const double x3 = -a1 * sat.sinPerigee + a2 * sat.cosPerigee;
    const double x4 = -a3 * sat.sinPerigee + a4 * sat.cosPerigee;
    const double x5 = a5 * sat.sinPerigee;
    const double x6 = a6 * sat.sinPerigee;
    const double x7 = a5 * sat.cosPerigee;
    const double x8 = a6 * sat.cosPerigee;

    const double e2 = sat.eccentricitySquared;
    sBodyTerms t;
    t.z31 = 12.0 * x1 * x1 - 3.0 * x3 * x3;
    t.z32 = 24.0 * x1 * x2 - 6.0 * x3 * x4;
    t.z33 = 12.0 * x2 * x2 - 3.0 * x4 * x4;
    t.z1 = 3.0 * (a1 * a1 + a2 * a2) + t.z31 * e2;
    t.z2 = 6.0 * (a1 * a3 + a2 * a4) + t.z32 * e2;
    t.z3 = 3.0 * (a3 * a3 + a4 * a4) + t.z33 * e2;
    t.z11 = -6.0 * a1 * a5 + e2 * (-24.0 * x1 * x7 - 6.0 * x3 * x5);
    t.z12 =
        -6.0 * (a1 * a6 + a3 * a5) + e2 * (-24.0 * (x2 * x7 + x1 * x8) - 6.0 * (x3 * x6 + x4 * x5));
    t.z13 = -6.0 * a3 * a6 + e2 * (-24.0 * x2 * x8 - 6.0 * x4 * x6);
    t.z21 = 6.0 * a2 * a5 + e2 * (24.0 * x1 * x5 - 6.0 * x3 * x7);
    t.z22 =
        6.0 * (a4 * a5 + a2 * a6) + e2 * (24.0 * (x2 * x5 + x1 * x6) - 6.0 * (x4 * x7 + x3 * x8));
    t.z23 = 6.0 * a4 * a6 + e2 * (24.0 * x2 * x6 - 6.0 * x4 * x8);
    t.z1 = t.z1 + t.z1 + sat.betaSquared * t.z31;
    t.z2 = t.z2 + t.z2 + sat.betaSquared * t.z32;
    t.z3 = t.z3 + t.z3 + sat.betaSquared * t.z33;

    t.s3 = body.strength * sat.inverseMeanMotion;
    t.s2 = -0.5 * t.s3 / sat.beta;
    t.s4 = t.s3 * sat.beta;
    t.s1 = -15.0 * sat.eccentricity * t.s4;
    t.s5 = x1 * x3 + x2 * x4;
    t.s6 = x2 * x3 + x1 * x4;
    t.s7 = x2 * x4 - x1 * x3;
    return t;
}

// The long-period variation of one body: phase f of its mean anomaly m and eccentricity e.
struct sPhase
{
    double f2, f3, sinF;
};

sPhase BodyPhase(double meanAnomaly, double eccentricity)
{
    const double f = meanAnomaly + 2.0 * eccentricity * std::sin(meanAnomaly);
    const double sinF = std::sin(f);
    return {0.5 * sinF * sinF - 0.25, -0.5 * sinF * std::cos(f), sinF};
}

} // namespace

cDeepSpace::cDeepSpace(const sDeepSpaceEpoch& epoch) : mEpoch(epoch)
{
    sSatelliteOrbit sat;
    sat.cosInclination = std::cos(epoch.inclination);
    sat.sinInclination = std::sin(epoch.inclination);
    sat.cosPerigee = std::cos(epoch.argumentOfPerigee);
    sat.sinPerigee = std::sin(epoch.argumentOfPerigee);
    sat.eccentricity = epoch.eccentricity;
    sat.eccentricitySquared = epoch.eccentricity * epoch.eccentricity;
    sat.betaSquared = 1.0 - sat.eccentricitySquared;
    sat.beta = std::sqrt(sat.betaSquared);
    sat.inverseMeanMotion = 1.0 / epoch.meanMotion;
    const double cosNode = std::cos(epoch.node);
    const double sinNode = std::sin(epoch.node);

    // The Moon's orbit at the epoch: its node moves along the ecliptic.
    const double day = epoch.epochDaysSince1950 + 18261.5;
    const double lunarNode = std::fmod(4.5236020 - 9.2422029e-4 * day, kTwoPi);
    const double sinLunarNode = std::sin(lunarNode);
    const double cosLunarNode = std::cos(lunarNode);
    const double cosLunarInclination = 0.91375164 - 0.03568096 * cosLunarNode;
    const double sinLunarInclination = std::sqrt(1.0 - cosLunarInclination * cosLunarInclination);
    const double sinLunarNodeEq = 0.089683511 * sinLunarNode / sinLunarInclination;
    const double cosLunarNodeEq = std::sqrt(1.0 - sinLunarNodeEq * sinLunarNodeEq);
    const double lunarLongitude = 5.8351514 + 0.0019443680 * day;
    double lunarPerigee =
        std::atan2(0.39785416 * sinLunarNode / sinLunarInclination,
                   cosLunarNodeEq * cosLunarNode + 0.91744867 * sinLunarNodeEq * sinLunarNode);
    lunarPerigee = lunarLongitude + lunarPerigee - lunarNode;

    const sBodyOrbit sun = {kSolarCosPerigee,     kSolarSinPerigee, kSolarCosInclination,
                            kSolarSinInclination, cosNode,          sinNode,
                            kSolarStrength};
    const sBodyOrbit moon = {std::cos(lunarPerigee),
                             std::sin(lunarPerigee),
                             cosLunarInclination,
                             sinLunarInclination,
                             cosLunarNodeEq * cosNode + sinLunarNodeEq * sinNode,
                             sinNode * cosLunarNodeEq - cosNode * sinLunarNodeEq,
                             kLunarStrength};
    const sBodyTerms s = ComputeBodyTerms(sun, sat);
    const sBodyTerms l = ComputeBodyTerms(moon, sat);

    mMoonMeanAnomaly = std::fmod(4.7199672 + 0.22997150 * day - lunarLongitude, kTwoPi);
    mSunMeanAnomaly = std::fmod(6.2565837 + 0.017201977 * day, kTwoPi);

    // Long-period coefficients.
    const double e2 = sat.eccentricitySquared;
    mSolarE2 = 2.0 * s.s1 * s.s6;
    mSolarE3 = 2.0 * s.s1 * s.s7;
    mSolarI2 = 2.0 * s.s2 * s.z12;
    mSolarI3 = 2.0 * s.s2 * (s.z13 - s.z11);
    mSolarL2 = -2.0 * s.s3 * s.z2;
    mSolarL3 = -2.0 * s.s3 * (s.z3 - s.z1);
    mSolarL4 = -2.0 * s.s3 * (-21.0 - 9.0 * e2) * kSolarEccentricity;
    mSolarGh2 = 2.0 * s.s4 * s.z32;
    mSolarGh3 = 2.0 * s.s4 * (s.z33 - s.z31);
    mSolarGh4 = -18.0 * s.s4 * kSolarEccentricity;
    mSolarH2 = -2.0 * s.s2 * s.z22;
    mSolarH3 = -2.0 * s.s2 * (s.z23 - s.z21);
    mLunarE2 = 2.0 * l.s1 * l.s6;
    mLunarE3 = 2.0 * l.s1 * l.s7;
    mLunarI2 = 2.0 * l.s2 * l.z12;
    mLunarI3 = 2.0 * l.s2 * (l.z13 - l.z11);
    mLunarL2 = -2.0 * l.s3 * l.z2;
    mLunarL3 = -2.0 * l.s3 * (l.z3 - l.z1);
    mLunarL4 = -2.0 * l.s3 * (-21.0 - 9.0 * e2) * kLunarEccentricity;
    mLunarGh2 = 2.0 * l.s4 * l.z32;
    mLunarGh3 = 2.0 * l.s4 * (l.z33 - l.z31);
    mLunarGh4 = -18.0 * l.s4 * kLunarEccentricity;
    mLunarH2 = -2.0 * l.s2 * l.z22;
    mLunarH3 = -2.0 * l.s2 * (l.z23 - l.z21);

    // Secular rates: solar part, then the lunar part added.
    const bool nearEquatorial =
        epoch.inclination < kSmallInclination || epoch.inclination > kPi - kSmallInclination;
    const double sinI = sat.sinInclination, cosI = sat.cosInclination;
    const double solarE = s.s1 * kSolarMeanMotion * s.s5;
    const double solarI = s.s2 * kSolarMeanMotion * (s.z11 + s.z13);
    const double solarM = -kSolarMeanMotion * s.s3 * (s.z1 + s.z3 - 14.0 - 6.0 * e2);
    const double solarGh = s.s4 * kSolarMeanMotion * (s.z31 + s.z33 - 6.0);
    double solarH = -kSolarMeanMotion * s.s2 * (s.z21 + s.z23);
    if (nearEquatorial)
        solarH = 0.0;
    if (sinI != 0.0)
        solarH = solarH / sinI;
    const double solarG = solarGh - cosI * solarH;

    mEccentricityRate = solarE + l.s1 * kLunarMeanMotion * l.s5;
    mInclinationRate = solarI + l.s2 * kLunarMeanMotion * (l.z11 + l.z13);
    mMeanAnomalyRate = solarM - kLunarMeanMotion * l.s3 * (l.z1 + l.z3 - 14.0 - 6.0 * e2);
    const double lunarGh = l.s4 * kLunarMeanMotion * (l.z31 + l.z33 - 6.0);
    double lunarH = -kLunarMeanMotion * l.s2 * (l.z21 + l.z23);
    if (nearEquatorial)
        lunarH = 0.0;
    mPerigeeRate = solarG + lunarGh;
    mNodeRate = solarH;
    if (sinI != 0.0) {
        mPerigeeRate = mPerigeeRate - cosI / sinI * lunarH;
        mNodeRate = mNodeRate + lunarH / sinI;
    }

    InitResonance(epoch, cosI, sinI, e2);
}

void cDeepSpace::InitResonance(const sDeepSpaceEpoch& epoch, double cosI, double sinI,
                               double eccentricitySquared)
{
    const double n = epoch.meanMotion;
    const double e = epoch.eccentricity;
    if (n < 0.0052359877 && n > 0.0034906585)
        mResonance = RES_SYNCHRONOUS;
    else if (n >= 8.26e-3 && n <= 9.24e-3 && e >= 0.5)
        mResonance = RES_HALF_DAY;
    else
        return;

    const double theta = std::fmod(epoch.siderealTimeAtEpoch, kTwoPi);
    const double aOverN = std::pow(n / EarthXke(), kTwoThirds);

    if (mResonance == RES_HALF_DAY) {
        // Eccentricity functions of the 12-hour resonance, fitted in two ranges.
        const double e2 = eccentricitySquared;
        const double e3 = e * e2;
        const double g201 = -0.306 - (e - 0.64) * 0.440;
        double g211, g310, g322, g410, g422, g520;
        if (e <= 0.65) {
            g211 = 3.616 - 13.2470 * e + 16.2900 * e2;
            g310 = -19.302 + 117.3900 * e - 228.4190 * e2 + 156.5910 * e3;
            g322 = -18.9068 + 109.7927 * e - 214.6334 * e2 + 146.5816 * e3;
            g410 = -41.122 + 242.6940 * e - 471.0940 * e2 + 313.9530 * e3;
            g422 = -146.407 + 841.8800 * e - 1629.014 * e2 + 1083.4350 * e3;
            g520 = -532.114 + 3017.977 * e - 5740.032 * e2 + 3708.2760 * e3;
        } else {
            g211 = -72.099 + 331.819 * e - 508.738 * e2 + 266.724 * e3;
            g310 = -346.844 + 1582.851 * e - 2415.925 * e2 + 1246.113 * e3;
            g322 = -342.585 + 1554.908 * e - 2366.899 * e2 + 1215.972 * e3;
            g410 = -1052.797 + 4758.686 * e - 7193.992 * e2 + 3651.957 * e3;
            g422 = -3581.690 + 16178.110 * e - 24462.770 * e2 + 12422.520 * e3;
            if (e > 0.715)
                g520 = -5149.66 + 29936.92 * e - 54087.36 * e2 + 31324.56 * e3;
            else
                g520 = 1464.74 - 4664.75 * e + 3763.64 * e2;
        }
        double g533, g521, g532;
        if (e < 0.7) {
            g533 = -919.22770 + 4988.6100 * e - 9064.7700 * e2 + 5542.21 * e3;
            g521 = -822.71072 + 4568.6173 * e - 8491.4146 * e2 + 5337.524 * e3;
            g532 = -853.66600 + 4690.2500 * e - 8624.7700 * e2 + 5341.4 * e3;
        } else {
            g533 = -37995.780 + 161616.52 * e - 229838.20 * e2 + 109377.94 * e3;
            g521 = -51752.104 + 218913.95 * e - 309468.16 * e2 + 146349.42 * e3;
            g532 = -40023.880 + 170470.89 * e - 242699.48 * e2 + 115605.82 * e3;
        }

        // Inclination functions.
        const double cosI2 = cosI * cosI;
        const double sinI2 = sinI * sinI;
        const double f220 = 0.75 * (1.0 + 2.0 * cosI + cosI2);
        const double f221 = 1.5 * sinI2;
        const double f321 = 1.875 * sinI * (1.0 - 2.0 * cosI - 3.0 * cosI2);
        const double f322 = -1.875 * sinI * (1.0 + 2.0 * cosI - 3.0 * cosI2);
        const double f441 = 35.0 * sinI2 * f220;
        const double f442 = 39.3750 * sinI2 * sinI2;
        const double f522 = 9.84375 * sinI *
                            (sinI2 * (1.0 - 2.0 * cosI - 5.0 * cosI2) +
                             0.33333333 * (-2.0 + 4.0 * cosI + 6.0 * cosI2));
        const double f523 = sinI * (4.92187512 * sinI2 * (-2.0 - 4.0 * cosI + 10.0 * cosI2) +
                                    6.56250012 * (1.0 + 2.0 * cosI - 3.0 * cosI2));
        const double f542 =
            29.53125 * sinI * (2.0 - 8.0 * cosI + cosI2 * (-12.0 + 8.0 * cosI + 10.0 * cosI2));
        const double f543 =
            29.53125 * sinI * (-2.0 - 8.0 * cosI + cosI2 * (12.0 + 8.0 * cosI - 10.0 * cosI2));

        double strength = 3.0 * n * n * aOverN * aOverN;
        double temp = strength * kRoot22;
        mD2201 = temp * f220 * g201;
        mD2211 = temp * f221 * g211;
        strength = strength * aOverN;
        temp = strength * kRoot32;
        mD3210 = temp * f321 * g310;
        mD3222 = temp * f322 * g322;
        strength = strength * aOverN;
        temp = 2.0 * strength * kRoot44;
        mD4410 = temp * f441 * g410;
        mD4422 = temp * f442 * g422;
        strength = strength * aOverN;
        temp = strength * kRoot52;
        mD5220 = temp * f522 * g520;
        mD5232 = temp * f523 * g532;
        temp = 2.0 * strength * kRoot54;
        mD5421 = temp * f542 * g521;
        mD5433 = temp * f543 * g533;
        mResonanceLongitudeAtEpoch =
            std::fmod(epoch.meanAnomaly + epoch.node + epoch.node - theta - theta, kTwoPi);
        mResonanceRateOffset = epoch.meanAnomalyRate + mMeanAnomalyRate +
                               2.0 * (epoch.nodeRate + mNodeRate - kEarthRotationRadPerMinute) -
                               epoch.meanMotion;
    } else {
        // The 24-hour (synchronous) resonance.
        const double e2 = eccentricitySquared;
        const double g200 = 1.0 + e2 * (-2.5 + 0.8125 * e2);
        const double g310 = 1.0 + 2.0 * e2;
        const double g300 = 1.0 + e2 * (-6.0 + 6.60937 * e2);
        const double f220 = 0.75 * (1.0 + cosI) * (1.0 + cosI);
        const double f311 = 0.9375 * sinI * sinI * (1.0 + 3.0 * cosI) - 0.75 * (1.0 + cosI);
        double f330 = 1.0 + cosI;
        f330 = 1.875 * f330 * f330 * f330;
        const double strength = 3.0 * n * n * aOverN * aOverN;
        mDel2 = 2.0 * strength * f220 * g200 * kQ22;
        mDel3 = 3.0 * strength * f330 * g300 * kQ33 * aOverN;
        mDel1 = strength * f311 * g310 * kQ31 * aOverN;
        mResonanceLongitudeAtEpoch =
            std::fmod(epoch.meanAnomaly + epoch.node + epoch.argumentOfPerigee - theta, kTwoPi);
        mResonanceRateOffset = epoch.meanAnomalyRate + (epoch.perigeeRate + epoch.nodeRate) -
                               kEarthRotationRadPerMinute + mMeanAnomalyRate + mPerigeeRate +
                               mNodeRate - epoch.meanMotion;
    }
}

void cDeepSpace::ComputeResonanceRates(sResonanceStep& io) const
{
    const double longitude = io.longitude;
    if (mResonance == RES_SYNCHRONOUS) {
        io.motionRate = mDel1 * std::sin(longitude - kFasx2) +
                        mDel2 * std::sin(2.0 * (longitude - kFasx4)) +
                        mDel3 * std::sin(3.0 * (longitude - kFasx6));
        io.longitudeRate = io.motion + mResonanceRateOffset;
        const double motionRate2 = mDel1 * std::cos(longitude - kFasx2) +
                                   2.0 * mDel2 * std::cos(2.0 * (longitude - kFasx4)) +
                                   3.0 * mDel3 * std::cos(3.0 * (longitude - kFasx6));
        io.motionRate2 = motionRate2 * io.longitudeRate;
        return;
    }
    const double omega = mEpoch.argumentOfPerigee + mEpoch.perigeeRate * io.minutes;
    const double omega2 = omega + omega;
    const double longitude2 = longitude + longitude;
    io.motionRate =
        mD2201 * std::sin(omega2 + longitude - kG22) + mD2211 * std::sin(longitude - kG22) +
        mD3210 * std::sin(omega + longitude - kG32) + mD3222 * std::sin(-omega + longitude - kG32) +
        mD4410 * std::sin(omega2 + longitude2 - kG44) + mD4422 * std::sin(longitude2 - kG44) +
        mD5220 * std::sin(omega + longitude - kG52) + mD5232 * std::sin(-omega + longitude - kG52) +
        mD5421 * std::sin(omega + longitude2 - kG54) +
        mD5433 * std::sin(-omega + longitude2 - kG54);
    io.longitudeRate = io.motion + mResonanceRateOffset;
    const double motionRate2 =
        mD2201 * std::cos(omega2 + longitude - kG22) + mD2211 * std::cos(longitude - kG22) +
        mD3210 * std::cos(omega + longitude - kG32) + mD3222 * std::cos(-omega + longitude - kG32) +
        mD5220 * std::cos(omega + longitude - kG52) + mD5232 * std::cos(-omega + longitude - kG52) +
        2.0 * (mD4410 * std::cos(omega2 + longitude2 - kG44) +
               mD4422 * std::cos(longitude2 - kG44) + mD5421 * std::cos(omega + longitude2 - kG54) +
               mD5433 * std::cos(-omega + longitude2 - kG54));
    io.motionRate2 = motionRate2 * io.longitudeRate;
}

void cDeepSpace::ApplySecularTerms(double t, sMeanElements& io) const
{
    io.eccentricity += mEccentricityRate * t;
    io.inclination += mInclinationRate * t;
    io.argumentOfPerigee += mPerigeeRate * t;
    io.node += mNodeRate * t;
    io.meanAnomaly += mMeanAnomalyRate * t;
    if (mResonance == RES_NONE)
        return;

    // Integrates the resonant mean longitude and mean motion from the epoch in fixed steps
    // towards t, then steps the remaining part by its Taylor series.
    const double theta =
        std::fmod(mEpoch.siderealTimeAtEpoch + t * kEarthRotationRadPerMinute, kTwoPi);
    const double step = t > 0.0 ? kResonanceStep : -kResonanceStep;
    sResonanceStep state;
    bool resumed = false;
    {
        // Steps from the epoch to t pass through every whole step between, so a kept step on
        // t's side of the epoch (or the epoch itself) and not beyond t is where they would be.
        std::lock_guard lock(mResonanceMutex);
        const sResonanceStep& kept = mLastResonanceStep;
        if (kept.valid && (kept.minutes == 0.0 || (kept.minutes > 0.0) == (t > 0.0)) &&
            std::fabs(kept.minutes) <= std::fabs(t)) {
            state = kept;
            resumed = true;
        }
    }
    if (!resumed) {
        state.minutes = 0.0;
        state.longitude = mResonanceLongitudeAtEpoch;
        state.motion = mEpoch.meanMotion;
        state.valid = true;
        ComputeResonanceRates(state);
    }
    bool stepped = !resumed;
    while (std::fabs(t - state.minutes) >= kResonanceStep) {
        state.longitude = state.longitude + state.longitudeRate * step +
                          state.motionRate * kResonanceHalfStepSquared;
        state.motion =
            state.motion + state.motionRate * step + state.motionRate2 * kResonanceHalfStepSquared;
        state.minutes = state.minutes + step;
        ComputeResonanceRates(state);
        stepped = true;
    }
    if (stepped) {
        std::lock_guard lock(mResonanceMutex);
        mLastResonanceStep = state;
    }

    const double remaining = t - state.minutes;
    const double longitude = state.longitude, motion = state.motion;
    const double motionRate = state.motionRate, motionRate2 = state.motionRate2;
    const double longitudeRate = state.longitudeRate;
    const double meanMotion =
        motion + motionRate * remaining + motionRate2 * remaining * remaining * 0.5;
    const double meanLongitude =
        longitude + longitudeRate * remaining + motionRate * remaining * remaining * 0.5;
    if (mResonance == RES_SYNCHRONOUS)
        io.meanAnomaly = meanLongitude - io.node - io.argumentOfPerigee + theta;
    else
        io.meanAnomaly = meanLongitude - 2.0 * io.node + 2.0 * theta;
    io.meanMotion = mEpoch.meanMotion + (meanMotion - mEpoch.meanMotion);
}

void cDeepSpace::ApplyLongPeriodTerms(double t, sMeanElements& io) const
{
    const sPhase sun = BodyPhase(mSunMeanAnomaly + kSolarMeanMotion * t, kSolarEccentricity);
    const double solarE = mSolarE2 * sun.f2 + mSolarE3 * sun.f3;
    const double solarI = mSolarI2 * sun.f2 + mSolarI3 * sun.f3;
    const double solarL = mSolarL2 * sun.f2 + mSolarL3 * sun.f3 + mSolarL4 * sun.sinF;
    const double solarGh = mSolarGh2 * sun.f2 + mSolarGh3 * sun.f3 + mSolarGh4 * sun.sinF;
    const double solarH = mSolarH2 * sun.f2 + mSolarH3 * sun.f3;
    const sPhase moon = BodyPhase(mMoonMeanAnomaly + kLunarMeanMotion * t, kLunarEccentricity);
    const double lunarE = mLunarE2 * moon.f2 + mLunarE3 * moon.f3;
    const double lunarI = mLunarI2 * moon.f2 + mLunarI3 * moon.f3;
    const double lunarL = mLunarL2 * moon.f2 + mLunarL3 * moon.f3 + mLunarL4 * moon.sinF;
    const double lunarGh = mLunarGh2 * moon.f2 + mLunarGh3 * moon.f3 + mLunarGh4 * moon.sinF;
    const double lunarH = mLunarH2 * moon.f2 + mLunarH3 * moon.f3;

    const double pe = solarE + lunarE;
    const double pinc = solarI + lunarI;
    const double pl = solarL + lunarL;
    double pgh = solarGh + lunarGh;
    double ph = solarH + lunarH;

    io.inclination += pinc;
    io.eccentricity += pe;
    const double sinI = std::sin(io.inclination);
    const double cosI = std::cos(io.inclination);
    if (io.inclination >= 0.2) {
        ph = ph / sinI;
        pgh = pgh - cosI * ph;
        io.argumentOfPerigee += pgh;
        io.node += ph;
        io.meanAnomaly += pl;
        return;
    }

    // Lyddane's form: the node and perigee corrections through the components of the pole.
    const double sinNode = std::sin(io.node);
    const double cosNode = std::cos(io.node);
    double alpha = sinI * sinNode;
    double beta = sinI * cosNode;
    alpha += ph * cosNode + pinc * cosI * sinNode;
    beta += -ph * sinNode + pinc * cosI * cosNode;
    io.node = std::fmod(io.node, kTwoPi);
    double longitude = io.meanAnomaly + io.argumentOfPerigee + cosI * io.node;
    longitude += pl + pgh - pinc * io.node * sinI;
    const double oldNode = io.node;
    io.node = std::atan2(alpha, beta);
    if (std::fabs(oldNode - io.node) > kPi) {
        if (io.node < oldNode)
            io.node += kTwoPi;
        else
            io.node -= kTwoPi;
    }
    io.meanAnomaly += pl;
    io.argumentOfPerigee = longitude - io.meanAnomaly - cosI * io.node;
}

} // namespace sgp4
