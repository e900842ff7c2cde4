// Simple single-stage elements: construction, the editors' setters, propagation and the secular
// motion of Earth satellites. The two-line text form is in TwoLineElementText.cpp.

#include "bodies/elements/TSimpleSingleStageElements.h"

#include "bodies/elements/ElementStreams.h"
#include "bodies/elements/TSingleStageElements.h"
#include "foundation/streams/LStream.h"
#include "foundation/text/Clamps.h"
#include "math/AngleMath.h"
#include "platform/powerplant/LException.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDegreesToRadians = 0.017453292519943295;
constexpr double kKTimesCentury = 628.3066641487501;       // k x 36525
constexpr double kKTimesCenturySquared = 394769.2642137302; // its square
constexpr double kParabolicConstant = 0.05160629685;        // 3k
constexpr double kOpenAphelionFactor = 1000.0;
constexpr double kEarthRadiusAU = 4.2635232519425197e-05;
constexpr double kInverseEarthMass = 332996.3619114379;
constexpr double kSatelliteTolerance = 0.01;
constexpr double kNodeRegressionConstant = 6342.941017444742;
constexpr double kPerigeeAdvanceConstant = 3168.2831011759163;

double InversePower15(double x)
{
    return std::sqrt(1.0 / (x * x * x));
}

// An angle given as NaN counts as 0.
double AngleOrZero(double angle)
{
    return std::isnan(angle) ? 0.0 : angle;
}

} // namespace

double TSimpleSingleStageElements::ClosedMeanMotion(double a, double centralMass)
{
    return kGaussK * std::sqrt(centralMass) * InversePower15(a) * kDaysPerCentury;
}

double TSimpleSingleStageElements::OpenMeanMotion(double q, double centralMass)
{
    return kParabolicConstant * std::sqrt(centralMass / 2.0) * InversePower15(q) *
           kDaysPerCentury;
}

void ComputeJ2Rates(double a, double e, double i, double& outNodeRegression,
                    double& outPerigeeAdvance)
{
    const double x = std::pow(kEarthRadiusAU / a, 3.5);
    const double oneMinusE2 = 1.0 - e * e;
    const double f = 1.0 / (oneMinusE2 * oneMinusE2);
    const double cosI = std::cos(i);
    outNodeRegression = kNodeRegressionConstant * x * cosI * f;
    outPerigeeAdvance = kPerigeeAdvanceConstant * x * (5.0 * cosI * cosI - 1.0) * f;
}

TSimpleSingleStageElements::TSimpleSingleStageElements()
    : TKeplerianElements(0.0, kElementsEclipticJ2000)
{
}

TSimpleSingleStageElements::TSimpleSingleStageElements(double eccentricity,
                                                       double perihelionDistance,
                                                       double argumentDegrees,
                                                       double nodeDegrees,
                                                       double inclinationDegrees,
                                                       double perihelionJD, double centralMass)
    : TKeplerianElements(0.0, kElementsEclipticJ2000)
{
    mEccentricity = eccentricity;
    const bool closed = eccentricity < kOpenOrbitEccentricity;
    mSemiMajorAxis = closed ? perihelionDistance / (1.0 - eccentricity) : perihelionDistance;
    mPerihelionLongitude = NormalizeAngle((argumentDegrees + nodeDegrees) * kDegreesToRadians);
    mMeanMotion = closed ? ClosedMeanMotion(mSemiMajorAxis, centralMass)
                         : OpenMeanMotion(mSemiMajorAxis, centralMass);
    const double perihelionT = (perihelionJD - kElementsJ2000) / kDaysPerCentury;
    // For an open orbit the quantity is time-like: reducing it would move the body in time.
    mMeanLongitudeAtEpoch = StoredMeanLongitude(mPerihelionLongitude - mMeanMotion * perihelionT);
    mInclination = NormalizeAngle(inclinationDegrees * kDegreesToRadians);
    mNode = NormalizeAngle(nodeDegrees * kDegreesToRadians);
}

TSimpleSingleStageElements::TSimpleSingleStageElements(LStream& stream)
    : TKeplerianElements(stream)
{
    mSemiMajorAxis = ReadElementDouble(stream);
    mEccentricity = ReadElementDouble(stream);
    const double meanLongitude = FiniteOr(ReadElementDouble(stream), 0.0);
    mMeanMotion = ReadElementDouble(stream);
    mMeanMotionRate = ReadElementDouble(stream);
    mInclination = ReadElementAngle(stream);
    mNode = ReadElementAngle(stream);
    mNodeRate = ReadElementAngleRate(stream);
    mPerihelionLongitude = ReadElementAngle(stream);
    mCatalogNumber = ReadElementSInt32(stream);
    mRevolutionNumber = ReadElementSInt32(stream);
    mElementSetNumber = ReadElementSInt16(stream);

    // The planet data file is outside input: keep what the setters would keep.
    ClampDouble(&mEpoch, -47.16, 100.0);
    ClampDouble(&mEccentricity, 0.0, kMaxEccentricity);
    ClampDouble(&mSemiMajorAxis, kMinDistance, kMaxDistance);
    ClampDouble(&mMeanMotion, kMinMeanMotion, kMaxMeanMotion);
    ClampDouble(&mMeanMotionRate, 0.0, kMaxMeanMotionRate);
    // An open orbit's quantity is time-like (the mean motion times centuries from perihelion):
    // it may pass the angles' limit, but not the fastest motion over a thousand centuries.
    if (!IsOpen())
        CheckedElementAngle(meanLongitude);
    else if (std::fabs(meanLongitude) > kMaxMeanMotion * 1000.0)
        ThrowError(kDamagedElementSetError,
                   "the perihelion time of the body record is out of range");
    mMeanLongitudeAtEpoch = StoredMeanLongitude(meanLongitude);
    mInclination = NormalizeAngle(FiniteOr(mInclination, 0.0));
    mNode = NormalizeAngle(FiniteOr(mNode, 0.0));
    mNodeRate = FiniteOr(mNodeRate, 0.0);
    mPerihelionLongitude = NormalizeAngle(FiniteOr(mPerihelionLongitude, 0.0));
    mCatalogNumber = Clamp(mCatalogNumber, 0, 99999);
    mRevolutionNumber = Clamp(mRevolutionNumber, 0, 99999);
    mElementSetNumber = int16_t(Clamp(mElementSetNumber, 0, 9999));
}

TKeplerianElements* TSimpleSingleStageElements::Clone() const
{
    return new TSimpleSingleStageElements(*this);
}

void TSimpleSingleStageElements::WriteToStream(LStream& stream) const
{
    TKeplerianElements::WriteToStream(stream);
    stream.WriteDouble(mSemiMajorAxis);
    stream.WriteDouble(mEccentricity);
    stream.WriteDouble(mMeanLongitudeAtEpoch);
    stream.WriteDouble(mMeanMotion);
    stream.WriteDouble(mMeanMotionRate);
    stream.WriteDouble(mInclination);
    stream.WriteDouble(mNode);
    stream.WriteDouble(mNodeRate);
    stream.WriteDouble(mPerihelionLongitude);
    stream.WriteSInt32(mCatalogNumber);
    stream.WriteSInt32(mRevolutionNumber);
    stream.WriteSInt16(mElementSetNumber);
}

double TSimpleSingleStageElements::StoredMeanLongitude(double value) const
{
    return IsOpen() ? value : NormalizeAngle(value);
}

// ---- Setters ----

void TSimpleSingleStageElements::SetInclination(double inclination)
{
    mInclination = NormalizeAngle(AngleOrZero(inclination));
    Changed();
}

void TSimpleSingleStageElements::SetMeanAnomaly(double meanAnomaly)
{
    mMeanLongitudeAtEpoch = StoredMeanLongitude(mPerihelionLongitude + AngleOrZero(meanAnomaly));
    Changed();
}

void TSimpleSingleStageElements::SetEpochJD(double julianDate)
{
    mEpoch = (julianDate - kElementsJ2000) / kDaysPerCentury;
    ClampDouble(&mEpoch, -47.16, 100.0);
    Changed();
}

void TSimpleSingleStageElements::SetEccentricity(double eccentricity, double minPericentre)
{
    double largest = 1.0 - minPericentre / mSemiMajorAxis;
    ClampDouble(&largest, 0.0, kMaxEccentricity);
    ClampDouble(&eccentricity, 0.0, largest);
    mEccentricity = eccentricity;
    Changed();
}

void TSimpleSingleStageElements::SetAscendingNode(double node)
{
    mNode = NormalizeAngle(AngleOrZero(node));
    mNodeRate = 0.0;
    Changed();
}

void TSimpleSingleStageElements::SetArgumentOfPerihelion(double argument)
{
    mPerihelionLongitude = NormalizeAngle(AngleOrZero(argument) + mNode);
    Changed();
}

void TSimpleSingleStageElements::SetMeanMotion(double meanMotion, double centralMass,
                                               double minPericentre, double maxPericentre)
{
    const double lowest = ClosedMeanMotion(maxPericentre / (1.0 - mEccentricity), centralMass);
    const double highest = ClosedMeanMotion(minPericentre / (1.0 - mEccentricity), centralMass);
    if (std::isfinite(lowest) && std::isfinite(highest))
        ClampDouble(&meanMotion, lowest, highest);
    ClampDouble(&meanMotion, kMinMeanMotion, kMaxMeanMotion);
    mMeanMotion = meanMotion;
    mSemiMajorAxis = std::cbrt(std::pow(kKTimesCentury * std::sqrt(centralMass) / meanMotion, 2));
    Changed();
}

void TSimpleSingleStageElements::SetSemiMajorAxisAt(double semiMajorAxis, double centralMass,
                                                    double t, double minPericentre,
                                                    double maxPericentre)
{
    const double meanLongitude = GetMeanLongitudeAt(t);
    SetSemiMajorAxis(semiMajorAxis, centralMass, minPericentre, maxPericentre);
    SetMeanLongitudeAtTime(meanLongitude, t);
}

void TSimpleSingleStageElements::SetSemiMajorAxis(double semiMajorAxis, double centralMass,
                                                  double minPericentre, double maxPericentre)
{
    if (IsOpen()) {
        // The field holds the perihelion distance itself: limit it directly.
        ClampDouble(&semiMajorAxis, minPericentre, maxPericentre);
        mSemiMajorAxis = semiMajorAxis;
        mMeanMotion = OpenMeanMotion(semiMajorAxis, centralMass);
    } else {
        ClampDouble(&semiMajorAxis, minPericentre / (1.0 - mEccentricity),
                    maxPericentre / (1.0 - mEccentricity));
        mSemiMajorAxis = semiMajorAxis;
        mMeanMotion = ClosedMeanMotion(semiMajorAxis, centralMass);
    }
    ClampDouble(&mMeanMotion, kMinMeanMotion, kMaxMeanMotion);
    Changed();
}

void TSimpleSingleStageElements::SetArgumentOfPerihelionKeepAnomaly(double argument)
{
    const double tau = (mPerihelionLongitude - mMeanLongitudeAtEpoch) / mMeanMotion;
    mPerihelionLongitude = NormalizeAngle(AngleOrZero(argument) + mNode);
    mMeanLongitudeAtEpoch = StoredMeanLongitude(mPerihelionLongitude - tau * mMeanMotion);
    Changed();
}

void TSimpleSingleStageElements::SetAscendingNodeKeepArgument(double node)
{
    const double argument = GetArgumentOfPerihelion(0.0);
    mNode = NormalizeAngle(AngleOrZero(node));
    mNodeRate = 0.0;
    SetArgumentOfPerihelion(argument);
}

void TSimpleSingleStageElements::SetMeanLongitudeAtTime(double meanLongitude, double t)
{
    SetMeanLongitudeAt(meanLongitude, t);
}

void TSimpleSingleStageElements::SetPerihelionDistance(double perihelionDistance,
                                                       double centralMass, double t)
{
    const double meanLongitude = GetMeanLongitudeAt(t);
    if (IsOpen()) {
        mSemiMajorAxis = perihelionDistance;
        mMeanMotion = OpenMeanMotion(mSemiMajorAxis, centralMass);
    } else {
        mSemiMajorAxis = perihelionDistance / (1.0 - mEccentricity);
        if (mSemiMajorAxis == 0.0)
            mSemiMajorAxis = kMinDistance;
        mMeanMotion = ClosedMeanMotion(mSemiMajorAxis, centralMass);
    }
    if (std::isnan(mMeanMotion))
        mMeanMotion = 1.0;
    ClampDouble(&mSemiMajorAxis, kMinDistance, kMaxDistance);
    SetMeanLongitudeAt(meanLongitude, t);
}

void TSimpleSingleStageElements::SetEccentricityKeepPerihelion(double eccentricity,
                                                               double centralMass, double t)
{
    const double meanLongitude = GetMeanLongitudeAt(t);
    const double perihelionDistance = GetPerihelionDistance(t);
    ClampDouble(&eccentricity, 0.0, kMaxEccentricity);
    mEccentricity = eccentricity;
    SetPerihelionDistance(perihelionDistance, centralMass, t);
    SetMeanLongitudeAt(meanLongitude, t);
}

void TSimpleSingleStageElements::SetMeanLongitudeAt(double meanLongitude, double t)
{
    // An open orbit's quantity is time-like and taken as it is.
    const double wanted = IsOpen() ? meanLongitude : NormalizeAngle(meanLongitude);
    double value = mMeanLongitudeAtEpoch + (wanted - GetMeanLongitudeAt(t));
    if (std::isnan(value))
        value = 0.0;
    mMeanLongitudeAtEpoch = StoredMeanLongitude(value);
    Changed();
}

void TSimpleSingleStageElements::SetPerihelionTimeJD(double julianDate)
{
    double perihelionT = (julianDate - kElementsJ2000) / kDaysPerCentury;
    ClampDouble(&perihelionT, -47.16, 100.0);
    mMeanLongitudeAtEpoch = StoredMeanLongitude(
        mMeanMotion * mEpoch + (mPerihelionLongitude - mMeanMotion * perihelionT));
    Changed();
}

void TSimpleSingleStageElements::SetArgumentKeepAnomaly(double argument)
{
    SetArgumentOfPerihelionKeepAnomaly(argument);
}

void TSimpleSingleStageElements::SetMeanMotionRate(double rate)
{
    ClampDouble(&rate, 0.0, kMaxMeanMotionRate);
    mMeanMotionRate = rate;
    Changed();
}

void TSimpleSingleStageElements::SetCatalogNumber(int32_t number)
{
    mCatalogNumber = Clamp(number, 0, 99999);
    Changed();
}

void TSimpleSingleStageElements::SetRevolutionNumber(int32_t number)
{
    mRevolutionNumber = Clamp(number, 0, 99999);
    Changed();
}

void TSimpleSingleStageElements::SetElementSetNumber(int32_t number)
{
    mElementSetNumber = int16_t(Clamp(number, 0, 9999));
    Changed();
}

// ---- Getters ----

double TSimpleSingleStageElements::GetMeanAnomaly(double)
{
    return NormalizeAngle(mMeanLongitudeAtEpoch - mPerihelionLongitude);
}

double TSimpleSingleStageElements::GetPerihelionTimeJD(double)
{
    if (!std::isfinite(mMeanMotion) || mMeanMotion == 0.0)
        return GetEpochJD();
    return (mEpoch + (mPerihelionLongitude - mMeanLongitudeAtEpoch) / mMeanMotion) *
               kDaysPerCentury +
           kElementsJ2000;
}

double TSimpleSingleStageElements::GetInclination(double)
{
    return mInclination;
}

double TSimpleSingleStageElements::GetAscendingNode(double)
{
    return NormalizeAngle(mNode);
}

double TSimpleSingleStageElements::GetArgumentOfPerihelion(double)
{
    return NormalizeAngle(mPerihelionLongitude - mNode);
}

double TSimpleSingleStageElements::GetPerihelionDistance(double)
{
    return IsOpen() ? mSemiMajorAxis : mSemiMajorAxis * (1.0 - mEccentricity);
}

double TSimpleSingleStageElements::GetEccentricity(double)
{
    return mEccentricity;
}

double TSimpleSingleStageElements::GetMeanMotionAt(double t) const
{
    return mMeanMotion + mMeanMotionRate * (t - mEpoch);
}

double TSimpleSingleStageElements::GetMeanLongitudeAt(double t)
{
    if (std::isnan(mEpoch))
        mEpoch = 0.0;
    const double dt = t - mEpoch;
    const double rate =
        std::clamp(mMeanMotion + mMeanMotionRate * dt, -kMaxMeanMotion, kMaxMeanMotion);
    return mMeanLongitudeAtEpoch + dt * rate;
}

double TSimpleSingleStageElements::GetMeanAnomalyAt(const TOrbitalElementsRecord&, double t)
{
    const double dt = t - mEpoch;
    const double rate =
        std::clamp(mMeanMotion + mMeanMotionRate * dt, -kMaxMeanMotion, kMaxMeanMotion);
    const double anomaly = (mMeanLongitudeAtEpoch - mPerihelionLongitude) + dt * rate;
    return IsOpen() ? anomaly : NormalizeAngle(anomaly);
}

void TSimpleSingleStageElements::UpdateSatelliteRates()
{
    if (mCacheValid)
        return;
    mIsSatellite = false;
    if (mMeanMotionRate != 0.0 && mEccentricity < kOpenOrbitEccentricity) {
        const double a = mSemiMajorAxis;
        const double impliedMass = a * a * a * mMeanMotion * mMeanMotion / kKTimesCenturySquared;
        if (std::fabs(impliedMass - kEarthMass) * kInverseEarthMass < kSatelliteTolerance) {
            mIsSatellite = true;
            ComputeJ2Rates(a, mEccentricity, mInclination, mNodeRegressionRate,
                           mPerigeeAdvanceRate);
        }
    }
    mCacheValid = true;
}

void TSimpleSingleStageElements::GetElementsAt(TOrbitalElementsRecord& record, double t)
{
    ClampDouble(&t, -80.0, 80.0);
    const double dt = t - mEpoch;
    record.a = mSemiMajorAxis;
    record.e = mEccentricity;
    record.i = mInclination;
    record.varpi = mPerihelionLongitude;
    record.node = mNode + mNodeRate * dt;
    UpdateSatelliteRates();
    if (!mIsSatellite)
        return;

    double meanMotion = mMeanMotion + mMeanMotionRate * dt;
    if (mMeanMotion > 0.0)
        meanMotion = std::clamp(meanMotion, 0.5 * mMeanMotion, 1.1 * mMeanMotion);
    double a = std::cbrt(std::pow(kKTimesCentury * std::sqrt(kEarthMass) / meanMotion, 2));
    ClampDouble(&a, 0.8 * mSemiMajorAxis, 1.1 * mSemiMajorAxis);
    record.a = a;
    record.node = NormalizeAngle(mNode - dt * mNodeRegressionRate);
    record.varpi = NormalizeAngle(record.node + NormalizeAngle(mPerihelionLongitude - mNode) +
                                  dt * mPerigeeAdvanceRate);
}

double TSimpleSingleStageElements::GetPeakAngularRate() const
{
    return PeakAngularRate(mMeanMotion, mEccentricity);
}

double TSimpleSingleStageElements::GetAphelionDistance() const
{
    return IsOpen() ? kOpenAphelionFactor * mSemiMajorAxis
                    : mSemiMajorAxis * (1.0 + mEccentricity);
}

void TSimpleSingleStageElements::ConvertDegreesToRadians()
{
    mMeanLongitudeAtEpoch *= kDegreesToRadians;
    mMeanMotion *= kDegreesToRadians;
    mInclination *= kDegreesToRadians;
    mNode *= kDegreesToRadians;
    mNodeRate *= kDegreesToRadians;
    mPerihelionLongitude *= kDegreesToRadians;
    Changed();
}

bool TSimpleSingleStageElements::IsEarthSatellite()
{
    UpdateSatelliteRates();
    return mIsSatellite;
}

double TSimpleSingleStageElements::GetNodeRegressionRate()
{
    UpdateSatelliteRates();
    return mNodeRegressionRate;
}

double TSimpleSingleStageElements::GetPerigeeAdvanceRate()
{
    UpdateSatelliteRates();
    return mPerigeeAdvanceRate;
}

void TSimpleSingleStageElements::StoreOrbit(double epochCenturies, int8_t kind,
                                            double semiMajorAxis, double eccentricity,
                                            double meanLongitude, double meanMotion,
                                            double inclination, double node, double nodeRate,
                                            double perihelionLongitude)
{
    mEpoch = epochCenturies;
    mKind = kind;
    mSemiMajorAxis = semiMajorAxis;
    mEccentricity = eccentricity;
    mMeanLongitudeAtEpoch = meanLongitude;
    mMeanMotion = meanMotion;
    mInclination = inclination;
    mNode = node;
    mNodeRate = nodeRate;
    mPerihelionLongitude = perihelionLongitude;
}
