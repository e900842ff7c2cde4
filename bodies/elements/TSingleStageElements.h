#pragma once
// Mean elements as short polynomials of time on one reference plane: the built-in moons and the
// Moon. dt = t - epoch in Julian centuries; a = a0 + a1 dt, e = e0 + e1 dt,
// L = L0 + L1 dt + L2 dt^2, i = i0 + i1 dt, node = node0 + node1 dt + node2 dt^2,
// varpi = varpi0 + varpi1 dt. Angles in radians (the builder fills degrees and converts).

#include "bodies/elements/TKeplerianElements.h"

struct TSingleStageCoefficients {
    double a0 = 0.0, a1 = 0.0;
    double e0 = 0.0, e1 = 0.0;
    double L0 = 0.0, L1 = 0.0, L2 = 0.0;
    double i0 = 0.0, i1 = 0.0;
    double node0 = 0.0, node1 = 0.0, node2 = 0.0;
    double varpi0 = 0.0, varpi1 = 0.0;
};

class TSingleStageElements : public TKeplerianElements {
public:
    static constexpr OSType kClassID = FourCC("KESS");

    TSingleStageElements(double epochCenturies, int8_t kind,
                         const TSingleStageCoefficients& coefficients);
    // Reads the 14 coefficients after the base part. Non-finite coefficients read as 0, and the
    // eccentricity is kept within [0, 0.99999] (these sets describe closed orbits only).
    explicit TSingleStageElements(LStream& stream);

    OSType GetClassID() const override { return kClassID; }
    TKeplerianElements* Clone() const override;
    void WriteToStream(LStream& stream) const override;

    // L1 + L2 dt: the coefficients without the derivative's factor 2.
    double GetMeanMotionAt(double t) const override;
    void GetElementsAt(TOrbitalElementsRecord& record, double t) override;
    double GetMeanLongitudeAt(double t) override;
    double GetPeakAngularRate() const override;
    double GetAphelionDistance() const override;
    double GetSemiMajorAxis() const override;
    void ConvertDegreesToRadians() override;

    const TSingleStageCoefficients& GetCoefficients() const { return mCoefficients; }
    TSingleStageCoefficients& Coefficients() { return mCoefficients; }

protected:
    TSingleStageCoefficients mCoefficients;
};

// The rate of the true anomaly at perihelion from a mean motion and an eccentricity limited to
// at most 0.99999: n sqrt((1 + e) / (1 - e)) / (1 - e).
double PeakAngularRate(double meanMotion, double eccentricity);
