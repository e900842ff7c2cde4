#pragma once
// Single-stage elements of the four Galilean moons, whose orbit matrix adds a fixed tilt of
// 3.10401 degrees about the orbit frame's x axis (acting before the orbit matrix).

#include "bodies/elements/TSingleStageElements.h"

class TGalileanElements : public TSingleStageElements {
public:
    static constexpr OSType kClassID = FourCC("KEGM");

    TGalileanElements(double epochCenturies, int8_t kind,
                      const TSingleStageCoefficients& coefficients);
    explicit TGalileanElements(LStream& stream);

    OSType GetClassID() const override { return kClassID; }
    TKeplerianElements* Clone() const override;
    void GetOrbitMatrix(TMatrix& outMatrix, const TOrbitalElementsRecord& record,
                        double t) const override;
};
