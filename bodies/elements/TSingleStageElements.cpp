// Single-stage polynomial mean elements.

#include "bodies/elements/TSingleStageElements.h"

#include "bodies/elements/ElementStreams.h"
#include "foundation/streams/LStream.h"
#include "foundation/text/Clamps.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDegreesToRadians = 0.017453292519943295;

double* CoefficientArray(TSingleStageCoefficients& c)
{
    static_assert(sizeof(TSingleStageCoefficients) == 14 * sizeof(double));
    return &c.a0;
}

const double* CoefficientArray(const TSingleStageCoefficients& c)
{
    return &c.a0;
}

} // namespace

double PeakAngularRate(double meanMotion, double eccentricity)
{
    const double e = std::min(eccentricity, kOpenOrbitEccentricity);
    return meanMotion * std::sqrt((1.0 + e) / (1.0 - e)) / (1.0 - e);
}

TSingleStageElements::TSingleStageElements(double epochCenturies, int8_t kind,
                                           const TSingleStageCoefficients& coefficients)
    : TKeplerianElements(epochCenturies, kind), mCoefficients(coefficients)
{
}

TSingleStageElements::TSingleStageElements(LStream& stream) : TKeplerianElements(stream)
{
    double* values = CoefficientArray(mCoefficients);
    // a0, a1, e0, e1, then the angles from L0 on: L0, i0, node0 and varpi0 at the epoch, the
    // others their rates.
    for (int k = 0; k < 14; ++k) {
        if (k < 4)
            values[k] = FiniteOr(ReadElementDouble(stream), 0.0);
        else if (k == 4 || k == 7 || k == 9 || k == 12)
            values[k] = ReadElementAngle(stream);
        else
            values[k] = ReadElementAngleRate(stream);
    }
    mCoefficients.e0 = std::clamp(mCoefficients.e0, 0.0, kOpenOrbitEccentricity);
}

TKeplerianElements* TSingleStageElements::Clone() const
{
    return new TSingleStageElements(*this);
}

void TSingleStageElements::WriteToStream(LStream& stream) const
{
    TKeplerianElements::WriteToStream(stream);
    const double* values = CoefficientArray(mCoefficients);
    for (int k = 0; k < 14; ++k)
        stream.WriteDouble(values[k]);
}

double TSingleStageElements::GetMeanMotionAt(double t) const
{
    return mCoefficients.L1 + mCoefficients.L2 * (t - mEpoch);
}

void TSingleStageElements::GetElementsAt(TOrbitalElementsRecord& record, double t)
{
    ClampDouble(&t, -80.0, 80.0);
    const double dt = t - mEpoch;
    const TSingleStageCoefficients& c = mCoefficients;
    record.a = c.a0 + c.a1 * dt;
    record.e = c.e0 + c.e1 * dt;
    record.i = c.i0 + c.i1 * dt;
    record.varpi = c.varpi0 + c.varpi1 * dt;
    record.node = c.node0 + (c.node1 + c.node2 * dt) * dt;
}

double TSingleStageElements::GetMeanLongitudeAt(double t)
{
    const double dt = t - mEpoch;
    return mCoefficients.L0 + (mCoefficients.L1 + mCoefficients.L2 * dt) * dt;
}

double TSingleStageElements::GetPeakAngularRate() const
{
    return PeakAngularRate(mCoefficients.L1, mCoefficients.e0);
}

double TSingleStageElements::GetAphelionDistance() const
{
    return mCoefficients.a0 * (1.0 + mCoefficients.e0);
}

double TSingleStageElements::GetSemiMajorAxis() const
{
    return mCoefficients.a0;
}

void TSingleStageElements::ConvertDegreesToRadians()
{
    double* values = CoefficientArray(mCoefficients);
    for (int k = 4; k < 14; ++k)
        values[k] *= kDegreesToRadians;
}
