// Major-planet mean elements.

#include "bodies/elements/TMajorPlanetElements.h"

#include "bodies/elements/ElementStreams.h"
#include "bodies/elements/TSingleStageElements.h"
#include "foundation/streams/LStream.h"
#include "foundation/text/Clamps.h"
#include "math/NumericFunctions.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr double kDegreesToRadians = 0.017453292519943295;

} // namespace

TMajorPlanetElements::TMajorPlanetElements(double epochCenturies, int8_t kind,
                                           const double (&coefficients)[kCoefficientCount])
    : TKeplerianElements(epochCenturies, kind)
{
    std::memcpy(mCoefficients, coefficients, sizeof mCoefficients);
}

TMajorPlanetElements::TMajorPlanetElements(LStream& stream) : TKeplerianElements(stream)
{
    // From the mean longitude on, each angle's polynomial: its value at the epoch, then rates.
    for (int k = 0; k < kCoefficientCount; ++k) {
        if (k < kMeanLongitude)
            mCoefficients[k] = FiniteOr(ReadElementDouble(stream), 0.0);
        else if ((k - kMeanLongitude) % 4 == 0)
            mCoefficients[k] = ReadElementAngle(stream);
        else
            mCoefficients[k] = ReadElementAngleRate(stream);
    }
    mCoefficients[kEccentricity] =
        std::clamp(mCoefficients[kEccentricity], 0.0, kOpenOrbitEccentricity);
}

TKeplerianElements* TMajorPlanetElements::Clone() const
{
    return new TMajorPlanetElements(*this);
}

void TMajorPlanetElements::WriteToStream(LStream& stream) const
{
    TKeplerianElements::WriteToStream(stream);
    for (double value : mCoefficients)
        stream.WriteDouble(value);
}

double TMajorPlanetElements::GetMeanMotionAt(double t) const
{
    return EvaluatePolynomial(&mCoefficients[kMeanLongitude + 1], 2, t - mEpoch);
}

void TMajorPlanetElements::GetElementsAt(TOrbitalElementsRecord& record, double t)
{
    ClampDouble(&t, -80.0, 80.0);
    const double dt = t - mEpoch;
    record.a = EvaluatePolynomial(&mCoefficients[kSemiMajorAxis], 2, dt);
    record.e = EvaluatePolynomial(&mCoefficients[kEccentricity], 3, dt);
    record.i = EvaluatePolynomial(&mCoefficients[kInclination], 3, dt);
    record.varpi = EvaluatePolynomial(&mCoefficients[kPerihelion], 3, dt);
    record.node = EvaluatePolynomial(&mCoefficients[kNode], 3, dt);
}

double TMajorPlanetElements::GetMeanLongitudeAt(double t)
{
    return EvaluatePolynomial(&mCoefficients[kMeanLongitude], 3, t - mEpoch);
}

double TMajorPlanetElements::GetPeakAngularRate() const
{
    return PeakAngularRate(mCoefficients[kMeanLongitude + 1], mCoefficients[kEccentricity]);
}

double TMajorPlanetElements::GetAphelionDistance() const
{
    return mCoefficients[kSemiMajorAxis] * (1.0 + mCoefficients[kEccentricity]);
}

double TMajorPlanetElements::GetSemiMajorAxis() const
{
    return mCoefficients[kSemiMajorAxis];
}

void TMajorPlanetElements::ConvertDegreesToRadians()
{
    for (int k = kMeanLongitude; k < kCoefficientCount; ++k)
        mCoefficients[k] *= kDegreesToRadians;
}
