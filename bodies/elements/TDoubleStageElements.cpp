// Double-stage polynomial mean elements.

#include "bodies/elements/TDoubleStageElements.h"

#include "bodies/elements/ElementStreams.h"
#include "foundation/streams/LStream.h"
#include "math/TMatrix.h"

namespace {

constexpr double kDegreesToRadians = 0.017453292519943295;

double* PlaneArray(TIntermediatePlaneCoefficients& p)
{
    static_assert(sizeof(TIntermediatePlaneCoefficients) == 6 * sizeof(double));
    return &p.J0;
}

} // namespace

TDoubleStageElements::TDoubleStageElements(double epochCenturies, int8_t kind,
                                           const TSingleStageCoefficients& coefficients,
                                           const TIntermediatePlaneCoefficients& plane)
    : TSingleStageElements(epochCenturies, kind, coefficients), mPlane(plane)
{
}

TDoubleStageElements::TDoubleStageElements(LStream& stream) : TSingleStageElements(stream)
{
    double* values = PlaneArray(mPlane);
    // J0 and N0 at the epoch, then their rates.
    for (int k = 0; k < 6; ++k)
        values[k] = k % 3 == 0 ? ReadElementAngle(stream) : ReadElementAngleRate(stream);
}

TKeplerianElements* TDoubleStageElements::Clone() const
{
    return new TDoubleStageElements(*this);
}

void TDoubleStageElements::WriteToStream(LStream& stream) const
{
    TSingleStageElements::WriteToStream(stream);
    double* values = PlaneArray(const_cast<TIntermediatePlaneCoefficients&>(mPlane));
    for (int k = 0; k < 6; ++k)
        stream.WriteDouble(values[k]);
}

void TDoubleStageElements::GetOrbitMatrix(TMatrix& outMatrix,
                                          const TOrbitalElementsRecord& record, double t) const
{
    const double dt = t - mEpoch;
    const double n = mPlane.N0 + (mPlane.N1 + mPlane.N2 * dt) * dt;
    const double j = mPlane.J0 + (mPlane.J1 + mPlane.J2 * dt) * dt;
    const double argument = record.varpi - record.node;
    // The plane's node and tilt, then the orbit's node counted along the plane from N.
    const TMatrix inOrbit(TMatrix(-record.i, 2), TMatrix(-argument, 0));
    const TMatrix onPlane(TMatrix(n - record.node, 0), inOrbit);
    outMatrix = TMatrix(TMatrix(-n, 0), TMatrix(TMatrix(-j, 2), onPlane));
}

void TDoubleStageElements::ConvertDegreesToRadians()
{
    TSingleStageElements::ConvertDegreesToRadians();
    double* values = PlaneArray(mPlane);
    for (int k = 0; k < 6; ++k)
        values[k] *= kDegreesToRadians;
}
