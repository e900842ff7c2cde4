#include "platform/sgp4/cOrbit.h"

#include "platform/sgp4/Sgp4Constants.h"
#include "platform/sgp4/cDeepSpace.h"

#include <cmath>

using namespace sgp4;

namespace {

// Orbits of this period (minutes) and longer are deep-space orbits.
constexpr double kDeepSpacePeriodMinutes = 225.0;

// Guards the division by 1 + cos i for orbits of 180 degrees inclination.
constexpr double kRetrogradeGuard = 1.5e-12;

// Farthest time from the epoch (minutes) that is propagated; it bounds the resonance steps.
constexpr double kLongestSpanMinutes = 1.0e8;

// Greenwich mean sidereal angle (radians) at a Julian date of UT1 (IAU 1982).
double GreenwichSiderealAngle(double julianDateUt1)
{
    const double t = (julianDateUt1 - 2451545.0) / 36525.0;
    double seconds = -6.2e-6 * t * t * t + 0.093104 * t * t +
                     (876600.0 * 3600.0 + 8640184.812866) * t + 67310.54841;
    double angle = std::fmod(seconds * (kPi / 180.0) / 240.0, kTwoPi);
    if (angle < 0.0)
        angle += kTwoPi;
    return angle;
}

// The factor of the long-period mean-longitude term, with the guard for i = 180 degrees.
double LongitudeCoefficient(double sinI, double cosI)
{
    const double denominator =
        std::fabs(cosI + 1.0) > kRetrogradeGuard ? 1.0 + cosI : kRetrogradeGuard;
    return -0.25 * kJ3OverJ2 * sinI * (3.0 + 5.0 * cosI) / denominator;
}

} // namespace

cOrbit::cOrbit(const cTle& tle) : mTle(tle)
{
    Initialise();
}

cOrbit::cOrbit(const cOrbit& other) : mTle(other.mTle)
{
    Initialise();
}

cOrbit& cOrbit::operator=(const cOrbit& other)
{
    if (this != &other)
        SetTle(other.mTle);
    return *this;
}

cOrbit::~cOrbit() = default;

void cOrbit::SetTle(const cTle& tle)
{
    mTle = tle;
    Initialise();
}

double cOrbit::GetPeriodMinutes() const
{
    return kTwoPi / mMeanMotion;
}

void cOrbit::Initialise()
{
    const double xke = EarthXke();
    mEccentricity = mTle.GetField(cTle::FLD_ECCENTRICITY);
    mInclination = mTle.GetField(cTle::FLD_INCLINATION, cTle::U_RADIANS);
    mNode = mTle.GetField(cTle::FLD_RIGHT_ASCENSION, cTle::U_RADIANS);
    mArgumentOfPerigee = mTle.GetField(cTle::FLD_ARGUMENT_OF_PERIGEE, cTle::U_RADIANS);
    mMeanAnomaly = mTle.GetField(cTle::FLD_MEAN_ANOMALY, cTle::U_RADIANS);
    mBstar = mTle.GetField(cTle::FLD_BSTAR);
    const double kozaiMeanMotion = mTle.GetField(cTle::FLD_MEAN_MOTION) / kRevPerDayPerRadPerMinute;
    const double epochDays = mTle.GetEpochDaysSince1950();

    // The mean motion and semi-major axis without the Kozai correction.
    const double e = mEccentricity;
    const double eccentricitySquared = e * e;
    const double omeosq = 1.0 - eccentricitySquared;
    const double rteosq = std::sqrt(omeosq);
    const double cosI = std::cos(mInclination);
    const double cosI2 = cosI * cosI;
    const double ak = std::pow(xke / kozaiMeanMotion, kTwoThirds);
    const double d1 = 0.75 * kJ2 * (3.0 * cosI2 - 1.0) / (rteosq * omeosq);
    double del = d1 / (ak * ak);
    const double adel = ak * (1.0 - del * del - del * (1.0 / 3.0 + 134.0 * del * del / 81.0));
    del = d1 / (adel * adel);
    mMeanMotion = kozaiMeanMotion / (1.0 + del);
    const double ao = std::pow(xke / mMeanMotion, kTwoThirds);
    const double sinI = std::sin(mInclination);
    const double po = ao * omeosq;
    const double con42 = 1.0 - 5.0 * cosI2;
    mCon41 = -con42 - cosI2 - cosI2;
    const double posq = po * po;
    const double perigeeRadius = ao * (1.0 - e);
    mCosInclination = cosI;
    mSinInclination = sinI;

    // The atmosphere's density parameters: s = 78 km above the surface, lowered for a low
    // perigee (156 km and less, held at 20 km below 98 km).
    mSimplifiedDrag = perigeeRadius < 220.0 / kEarthRadiusKm + 1.0;
    double sfour = 78.0 / kEarthRadiusKm + 1.0;
    double qzms24 = std::pow((120.0 - 78.0) / kEarthRadiusKm, 4.0);
    const double perigeeKm = (perigeeRadius - 1.0) * kEarthRadiusKm;
    if (perigeeKm < 156.0) {
        sfour = perigeeKm - 78.0;
        if (perigeeKm < 98.0)
            sfour = 20.0;
        qzms24 = std::pow((120.0 - sfour) / kEarthRadiusKm, 4.0);
        sfour = sfour / kEarthRadiusKm + 1.0;
    }

    // Drag coefficients.
    const double n = mMeanMotion;
    const double pinvsq = 1.0 / posq;
    const double tsi = 1.0 / (ao - sfour);
    mEta = ao * e * tsi;
    const double etasq = mEta * mEta;
    const double eeta = e * mEta;
    const double psisq = std::fabs(1.0 - etasq);
    const double coef = qzms24 * std::pow(tsi, 4.0);
    const double coef1 = coef / std::pow(psisq, 3.5);
    const double cc2 = coef1 * n *
                       (ao * (1.0 + 1.5 * etasq + eeta * (4.0 + etasq)) +
                        0.375 * kJ2 * tsi / psisq * mCon41 * (8.0 + 3.0 * etasq * (8.0 + etasq)));
    mCc1 = mBstar * cc2;
    double cc3 = 0.0;
    if (e > 1.0e-4)
        cc3 = -2.0 * coef * tsi * kJ3OverJ2 * n * sinI / e;
    mX1mth2 = 1.0 - cosI2;
    mCc4 = 2.0 * n * coef1 * ao * omeosq *
           (mEta * (2.0 + 0.5 * etasq) + e * (0.5 + 2.0 * etasq) -
            kJ2 * tsi / (ao * psisq) *
                (-3.0 * mCon41 * (1.0 - 2.0 * eeta + etasq * (1.5 - 0.5 * eeta)) +
                 0.75 * mX1mth2 * (2.0 * etasq - eeta * (1.0 + etasq)) *
                     std::cos(2.0 * mArgumentOfPerigee)));
    mCc5 = 2.0 * coef1 * ao * omeosq * (1.0 + 2.75 * (etasq + eeta) + eeta * etasq);

    // Secular rates from J2 and J4.
    const double cosI4 = cosI2 * cosI2;
    const double temp1 = 1.5 * kJ2 * pinvsq * n;
    const double temp2 = 0.5 * temp1 * kJ2 * pinvsq;
    const double temp3 = -0.46875 * kJ4 * pinvsq * pinvsq * n;
    mMeanAnomalyRate = n + 0.5 * temp1 * rteosq * mCon41 +
                       0.0625 * temp2 * rteosq * (13.0 - 78.0 * cosI2 + 137.0 * cosI4);
    mPerigeeRate = -0.5 * temp1 * con42 + 0.0625 * temp2 * (7.0 - 114.0 * cosI2 + 395.0 * cosI4) +
                   temp3 * (3.0 - 36.0 * cosI2 + 49.0 * cosI4);
    const double xhdot1 = -temp1 * cosI;
    mNodeRate =
        xhdot1 + (0.5 * temp2 * (4.0 - 19.0 * cosI2) + 2.0 * temp3 * (3.0 - 7.0 * cosI2)) * cosI;
    mOmgcof = mBstar * cc3 * std::cos(mArgumentOfPerigee);
    mXmcof = 0.0;
    if (e > 1.0e-4)
        mXmcof = -kTwoThirds * coef * mBstar / eeta;
    mNodecf = 3.5 * omeosq * xhdot1 * mCc1;
    mT2cof = 1.5 * mCc1;
    mXlcof = LongitudeCoefficient(sinI, cosI);
    mAycof = -0.5 * kJ3OverJ2 * sinI;
    mDelmo = std::pow(1.0 + mEta * std::cos(mMeanAnomaly), 3.0);
    mSinMeanAnomaly = std::sin(mMeanAnomaly);
    mX7thm1 = 7.0 * cosI2 - 1.0;

    mDeepSpace.reset();
    if (kTwoPi / mMeanMotion >= kDeepSpacePeriodMinutes) {
        mSimplifiedDrag = true;
        sDeepSpaceEpoch epoch;
        epoch.epochDaysSince1950 = epochDays;
        epoch.siderealTimeAtEpoch = GreenwichSiderealAngle(epochDays + 2433281.5);
        epoch.eccentricity = mEccentricity;
        epoch.inclination = mInclination;
        epoch.node = mNode;
        epoch.argumentOfPerigee = mArgumentOfPerigee;
        epoch.meanAnomaly = mMeanAnomaly;
        epoch.meanMotion = mMeanMotion;
        epoch.meanAnomalyRate = mMeanAnomalyRate;
        epoch.nodeRate = mNodeRate;
        epoch.perigeeRate = mPerigeeRate;
        mDeepSpace = std::make_unique<cDeepSpace>(epoch);
    }

    mD2 = mD3 = mD4 = mT3cof = mT4cof = mT5cof = 0.0;
    if (!mSimplifiedDrag) {
        const double cc1sq = mCc1 * mCc1;
        mD2 = 4.0 * ao * tsi * cc1sq;
        const double temp = mD2 * tsi * mCc1 / 3.0;
        mD3 = (17.0 * ao + sfour) * temp;
        mD4 = 0.5 * temp * ao * tsi * (221.0 * ao + 31.0 * sfour) * mCc1;
        mT3cof = mD2 + 2.0 * cc1sq;
        mT4cof = 0.25 * (3.0 * mD3 + mCc1 * (12.0 * mD2 + 10.0 * cc1sq));
        mT5cof = 0.2 * (3.0 * mD4 + 12.0 * mCc1 * mD3 + 6.0 * mD2 * mD2 +
                        15.0 * cc1sq * (2.0 * mD2 + cc1sq));
    }

    cTemeState state;
    mEpochError = Propagate(0.0, state);
}

cOrbit::eError cOrbit::Propagate(double t, cTemeState& outState) const
{
    if (!(std::fabs(t) <= kLongestSpanMinutes))
        return ERR_OUT_OF_RANGE;
    const double xke = EarthXke();

    // Secular gravity and atmospheric drag.
    const double xmdf = mMeanAnomaly + mMeanAnomalyRate * t;
    const double argpdf = mArgumentOfPerigee + mPerigeeRate * t;
    const double nodedf = mNode + mNodeRate * t;
    const double t2 = t * t;
    sMeanElements mean;
    mean.argumentOfPerigee = argpdf;
    mean.meanAnomaly = xmdf;
    mean.node = nodedf + mNodecf * t2;
    double tempa = 1.0 - mCc1 * t;
    double tempe = mBstar * mCc4 * t;
    double templ = mT2cof * t2;
    if (!mSimplifiedDrag) {
        const double delomg = mOmgcof * t;
        const double delmtemp = 1.0 + mEta * std::cos(xmdf);
        const double delm = mXmcof * (delmtemp * delmtemp * delmtemp - mDelmo);
        const double temp = delomg + delm;
        mean.meanAnomaly = xmdf + temp;
        mean.argumentOfPerigee = argpdf - temp;
        const double t3 = t2 * t;
        const double t4 = t3 * t;
        tempa = tempa - mD2 * t2 - mD3 * t3 - mD4 * t4;
        tempe = tempe + mBstar * mCc5 * (std::sin(mean.meanAnomaly) - mSinMeanAnomaly);
        templ = templ + mT3cof * t3 + t4 * (mT4cof + t * mT5cof);
    }
    mean.meanMotion = mMeanMotion;
    mean.eccentricity = mEccentricity;
    mean.inclination = mInclination;
    if (mDeepSpace)
        mDeepSpace->ApplySecularTerms(t, mean);

    if (mean.meanMotion <= 0.0)
        return ERR_MEAN_MOTION;
    const double am = std::pow(xke / mean.meanMotion, kTwoThirds) * tempa * tempa;
    const double nm = xke / std::pow(am, 1.5);
    double em = mean.eccentricity - tempe;
    if (em >= 1.0 || em < -0.001)
        return ERR_MEAN_ECCENTRICITY;
    if (em < 1.0e-6)
        em = 1.0e-6;
    double mm = mean.meanAnomaly + mMeanMotion * templ;
    double xlm = mm + mean.argumentOfPerigee + mean.node;
    double nodem = std::fmod(mean.node, kTwoPi);
    double argpm = std::fmod(mean.argumentOfPerigee, kTwoPi);
    xlm = std::fmod(xlm, kTwoPi);
    mm = std::fmod(xlm - argpm - nodem, kTwoPi);

    // Lunar-solar long-period terms.
    sMeanElements p = {em, mean.inclination, nodem, argpm, mm, nm};
    double sinIp = mSinInclination, cosIp = mCosInclination;
    double aycof = mAycof, xlcof = mXlcof;
    double con41 = mCon41, x1mth2 = mX1mth2, x7thm1 = mX7thm1;
    if (mDeepSpace) {
        mDeepSpace->ApplyLongPeriodTerms(t, p);
        if (p.inclination < 0.0) {
            p.inclination = -p.inclination;
            p.node += kPi;
            p.argumentOfPerigee -= kPi;
        }
        if (p.eccentricity < 0.0 || p.eccentricity > 1.0)
            return ERR_PERTURBED_ECCENTRICITY;
        sinIp = std::sin(p.inclination);
        cosIp = std::cos(p.inclination);
        aycof = -0.5 * kJ3OverJ2 * sinIp;
        xlcof = LongitudeCoefficient(sinIp, cosIp);
        const double cosIp2 = cosIp * cosIp;
        con41 = 3.0 * cosIp2 - 1.0;
        x1mth2 = 1.0 - cosIp2;
        x7thm1 = 7.0 * cosIp2 - 1.0;
    }

    // Long-period terms of J3.
    const double axnl = p.eccentricity * std::cos(p.argumentOfPerigee);
    double temp = 1.0 / (am * (1.0 - p.eccentricity * p.eccentricity));
    const double aynl = p.eccentricity * std::sin(p.argumentOfPerigee) + temp * aycof;
    const double xl = p.meanAnomaly + p.argumentOfPerigee + p.node + temp * xlcof * axnl;

    // Kepler's equation for the eccentric longitude, Newton steps limited to 0.95 radians.
    const double u = std::fmod(xl - p.node, kTwoPi);
    double eo1 = u;
    double sineo1 = 0.0, coseo1 = 0.0;
    double tem5 = 9999.9;
    for (int iteration = 1; std::fabs(tem5) >= 1.0e-12 && iteration <= 10; ++iteration) {
        sineo1 = std::sin(eo1);
        coseo1 = std::cos(eo1);
        tem5 = 1.0 - coseo1 * axnl - sineo1 * aynl;
        tem5 = (u - aynl * coseo1 + axnl * sineo1 - eo1) / tem5;
        if (std::fabs(tem5) >= 0.95)
            tem5 = tem5 > 0.0 ? 0.95 : -0.95;
        eo1 = eo1 + tem5;
    }

    // Short-period terms.
    const double ecose = axnl * coseo1 + aynl * sineo1;
    const double esine = axnl * sineo1 - aynl * coseo1;
    const double el2 = axnl * axnl + aynl * aynl;
    const double pl = am * (1.0 - el2);
    if (pl < 0.0)
        return ERR_SEMI_LATUS_RECTUM;
    const double rl = am * (1.0 - ecose);
    const double rdotl = std::sqrt(am) * esine / rl;
    const double rvdotl = std::sqrt(pl) / rl;
    const double betal = std::sqrt(1.0 - el2);
    temp = esine / (1.0 + betal);
    const double sinu = am / rl * (sineo1 - aynl - axnl * temp);
    const double cosu = am / rl * (coseo1 - axnl + aynl * temp);
    double su = std::atan2(sinu, cosu);
    const double sin2u = (cosu + cosu) * sinu;
    const double cos2u = 1.0 - 2.0 * sinu * sinu;
    temp = 1.0 / pl;
    const double temp1 = 0.5 * kJ2 * temp;
    const double temp2 = temp1 * temp;

    const double mrt = rl * (1.0 - 1.5 * temp2 * betal * con41) + 0.5 * temp1 * x1mth2 * cos2u;
    su = su - 0.25 * temp2 * x7thm1 * sin2u;
    const double xnode = p.node + 1.5 * temp2 * cosIp * sin2u;
    const double xinc = p.inclination + 1.5 * temp2 * cosIp * sinIp * cos2u;
    const double mvt = rdotl - nm * temp1 * x1mth2 * sin2u / xke;
    const double rvdot = rvdotl + nm * temp1 * (x1mth2 * cos2u + 1.5 * con41) / xke;

    // Orientation: unit vectors towards the satellite and along its motion.
    const double sinsu = std::sin(su), cossu = std::cos(su);
    const double snod = std::sin(xnode), cnod = std::cos(xnode);
    const double sini = std::sin(xinc), cosi = std::cos(xinc);
    const double xmx = -snod * cosi;
    const double xmy = cnod * cosi;
    const double ux = xmx * sinsu + cnod * cossu;
    const double uy = xmy * sinsu + snod * cossu;
    const double uz = sini * sinsu;
    const double vx = xmx * cossu - cnod * sinsu;
    const double vy = xmy * cossu - snod * sinsu;
    const double vz = sini * cossu;

    const double kmPerSec = kEarthRadiusKm * xke / 60.0;
    const cTemeState state = {
        {mrt * ux * kEarthRadiusKm, mrt * uy * kEarthRadiusKm, mrt * uz * kEarthRadiusKm},
        {(mvt * ux + rvdot * vx) * kmPerSec, (mvt * uy + rvdot * vy) * kmPerSec,
         (mvt * uz + rvdot * vz) * kmPerSec}};
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(state.positionKm[i]) || !std::isfinite(state.velocityKmPerSec[i]))
            return ERR_OUT_OF_RANGE;
    outState = state;
    return mrt < 1.0 ? ERR_DECAYED : ERR_NONE;
}

cTemeState cOrbit::GetState(double minutesSinceEpoch) const
{
    cTemeState state;
    const eError error = Propagate(minutesSinceEpoch, state);
    if (error == ERR_DECAYED)
        ThrowError(err_SatelliteDecayed, "the satellite has decayed");
    if (error != ERR_NONE) {
        const std::string message =
            "no orbit at this time (model error " + std::to_string(int(error)) + ")";
        ThrowError(err_OrbitInvalid, message.c_str());
    }
    return state;
}
