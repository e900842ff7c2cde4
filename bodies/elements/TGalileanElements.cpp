// Galilean-moon elements: the single stage with a fixed tilt.

#include "bodies/elements/TGalileanElements.h"

#include "math/TMatrix.h"

namespace {

const TMatrix& GalileanTilt()
{
    static const TMatrix tilt(-0.05417519451482919, 2);
    return tilt;
}

} // namespace

TGalileanElements::TGalileanElements(double epochCenturies, int8_t kind,
                                     const TSingleStageCoefficients& coefficients)
    : TSingleStageElements(epochCenturies, kind, coefficients)
{
}

TGalileanElements::TGalileanElements(LStream& stream) : TSingleStageElements(stream) {}

TKeplerianElements* TGalileanElements::Clone() const
{
    return new TGalileanElements(*this);
}

void TGalileanElements::GetOrbitMatrix(TMatrix& outMatrix, const TOrbitalElementsRecord& record,
                                       double t) const
{
    TMatrix single;
    TSingleStageElements::GetOrbitMatrix(single, record, t);
    outMatrix = TMatrix(single, GalileanTilt());
}
