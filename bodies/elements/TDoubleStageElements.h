#pragma once
// Single-stage elements referred to an intermediate plane that itself moves on the reference
// plane: inclination J = J0 + J1 dt + J2 dt^2 and node N = N0 + N1 dt + N2 dt^2 (radians).

#include "bodies/elements/TSingleStageElements.h"

struct TIntermediatePlaneCoefficients {
    double J0 = 0.0, J1 = 0.0, J2 = 0.0;
    double N0 = 0.0, N1 = 0.0, N2 = 0.0;
};

class TDoubleStageElements : public TSingleStageElements {
public:
    static constexpr OSType kClassID = FourCC("KEDS");

    TDoubleStageElements(double epochCenturies, int8_t kind,
                         const TSingleStageCoefficients& coefficients,
                         const TIntermediatePlaneCoefficients& plane);
    // The single-stage part, then J0..J2 and N0..N2; non-finite values read as 0.
    explicit TDoubleStageElements(LStream& stream);

    OSType GetClassID() const override { return kClassID; }
    TKeplerianElements* Clone() const override;
    void WriteToStream(LStream& stream) const override;
    void GetOrbitMatrix(TMatrix& outMatrix, const TOrbitalElementsRecord& record,
                        double t) const override;
    void ConvertDegreesToRadians() override;

    const TIntermediatePlaneCoefficients& GetPlane() const { return mPlane; }
    TIntermediatePlaneCoefficients& Plane() { return mPlane; }

private:
    TIntermediatePlaneCoefficients mPlane;
};
