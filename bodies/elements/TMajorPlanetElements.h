#pragma once
// Mean elements of a major planet as polynomials of time up to degree three, each angle twice:
// referred to the mean ecliptic and equinox of date (evaluated) and of J2000.0 (stored and copied
// only). Coefficients of increasing powers of dt = t - epoch (Julian centuries).

#include "bodies/elements/TKeplerianElements.h"

class TMajorPlanetElements : public TKeplerianElements {
public:
    static constexpr OSType kClassID = FourCC("KEMP");
    static constexpr int kCoefficientCount = 39;

    // First index of each group in the 39 coefficients (0-based).
    enum : int {
        kSemiMajorAxis = 0,      // degree 2
        kEccentricity = 3,       // degree 3
        kMeanLongitude = 7,      // of date
        kMeanLongitudeJ2000 = 11,
        kInclination = 15,       // of date
        kInclinationJ2000 = 19,
        kNode = 23,              // of date
        kNodeJ2000 = 27,
        kPerihelion = 31,        // of date
        kPerihelionJ2000 = 35,
    };

    TMajorPlanetElements(double epochCenturies, int8_t kind,
                         const double (&coefficients)[kCoefficientCount]);
    // Reads the 39 coefficients; non-finite ones read as 0 and the constant eccentricity term
    // is kept within [0, 0.99999].
    explicit TMajorPlanetElements(LStream& stream);

    OSType GetClassID() const override { return kClassID; }
    TKeplerianElements* Clone() const override;
    void WriteToStream(LStream& stream) const override;
    // L1 + L2 dt + L3 dt^2: the coefficients shifted down, without the derivative's factors.
    double GetMeanMotionAt(double t) const override;
    void GetElementsAt(TOrbitalElementsRecord& record, double t) override;
    double GetMeanLongitudeAt(double t) override;
    double GetPeakAngularRate() const override;
    double GetAphelionDistance() const override;
    double GetSemiMajorAxis() const override;
    void ConvertDegreesToRadians() override;

    double GetCoefficient(int index) const { return mCoefficients[index]; }
    void SetCoefficient(int index, double value) { mCoefficients[index] = value; }

private:
    double mCoefficients[kCoefficientCount] = {};
};
