#pragma once
// One fixed Keplerian orbit from osculating elements at one epoch: comets, asteroids, user bodies
// and Earth satellites. The mean longitude moves linearly plus a quadratic drag term, the node may
// drift, and Earth satellites get the secular node and perigee motions of the Earth's J2.
// An orbit is closed when its eccentricity is below 0.99999; an open orbit keeps its perihelion
// distance in the semi-major-axis field and its "mean longitude" is the time-like anomaly
// quantity of Barker's equation, which is never reduced to [0, 2 pi).

#include "bodies/elements/TKeplerianElements.h"

class TSimpleSingleStageElements : public TKeplerianElements {
public:
    static constexpr OSType kClassID = FourCC("KSSS");

    static constexpr double kGaussK = 0.01720209895;
    static constexpr double kMinMeanMotion = 1e-05;
    static constexpr double kMaxMeanMotion = 52596000.0;
    static constexpr double kMaxMeanMotionRate = 13340756.25;
    static constexpr double kMaxEccentricity = 1.2;
    static constexpr double kMinDistance = 6.68458712405579e-08; // 10 km
    static constexpr double kMaxDistance = 200000.0;
    static constexpr double kEarthMass = 3.0030358117424573e-06;

    // Epoch J2000.0, kind 0, a = 1 AU, n = 1 radian per century, everything else 0.
    TSimpleSingleStageElements();
    // From perihelion elements: angles in degrees, the time of perihelion as a Julian date and
    // the central mass in solar masses.
    TSimpleSingleStageElements(double eccentricity, double perihelionDistance,
                               double argumentDegrees, double nodeDegrees,
                               double inclinationDegrees, double perihelionJD,
                               double centralMass);
    // The stream form; the fields are brought into the ranges the setters keep.
    explicit TSimpleSingleStageElements(LStream& stream);

    OSType GetClassID() const override { return kClassID; }
    TKeplerianElements* Clone() const override;
    void WriteToStream(LStream& stream) const override;

    // Stores the fields as given (angles and rates in the caller's unit, no range checks): the
    // built-in bodies' set-ups fill their sets in degrees and convert them afterwards.
    void StoreOrbit(double epochCenturies, int8_t kind, double semiMajorAxis, double eccentricity,
                    double meanLongitude, double meanMotion, double inclination, double node,
                    double nodeRate, double perihelionLongitude);
    void SetFromTwoLineElements(const LString& line1, const LString& line2,
                                double minPericentre, double maxPericentre,
                                double centralMass) override;
    void SetInclination(double inclination) override;
    void SetMeanAnomaly(double meanAnomaly) override;
    void SetEpochJD(double julianDate) override;
    void SetEccentricity(double eccentricity, double minPericentre) override;
    void SetAscendingNode(double node) override;
    void SetArgumentOfPerihelion(double argument) override;
    void SetMeanMotion(double meanMotion, double centralMass, double minPericentre,
                       double maxPericentre) override;
    void SetSemiMajorAxisAt(double semiMajorAxis, double centralMass, double t,
                            double minPericentre, double maxPericentre) override;
    void SetSemiMajorAxis(double semiMajorAxis, double centralMass, double minPericentre,
                          double maxPericentre) override;
    void SetArgumentOfPerihelionKeepAnomaly(double argument) override;
    void SetAscendingNodeKeepArgument(double node) override;
    void SetMeanLongitudeAtTime(double meanLongitude, double t) override;
    void SetPerihelionDistance(double perihelionDistance, double centralMass, double t) override;
    void SetEccentricityKeepPerihelion(double eccentricity, double centralMass, double t) override;
    void SetMeanLongitudeAt(double meanLongitude, double t) override;
    void SetPerihelionTimeJD(double julianDate) override;
    void SetArgumentKeepAnomaly(double argument) override;
    void SetMeanMotionRate(double rate) override;
    void SetCatalogNumber(int32_t number) override;
    void SetRevolutionNumber(int32_t number) override;
    void SetElementSetNumber(int32_t number) override;
    void SetLaunchYear(int32_t year) override { mLaunchYear = year; }
    int32_t GetLaunchYear() const override { return mLaunchYear; }
    void SetLaunchDateJD(double julianDate) override { mLaunchDate = julianDate; }
    double GetLaunchDateJD() const override { return mLaunchDate; }

    double GetMeanAnomaly(double t) override;
    double GetPerihelionTimeJD(double t) override;
    double GetInclination(double t) override;
    double GetAscendingNode(double t) override;
    double GetArgumentOfPerihelion(double t) override;
    double GetPerihelionDistance(double t) override;
    double GetEccentricity(double t) override;
    double GetMeanMotionAt(double t) const override;
    double GetMeanMotionRate() const override { return mMeanMotionRate; }
    int32_t GetElementSetNumber() const override { return mElementSetNumber; }
    int32_t GetRevolutionNumber() const override { return mRevolutionNumber; }
    int32_t GetCatalogNumber() const override { return mCatalogNumber; }
    double GetMeanAnomalyAt(const TOrbitalElementsRecord& record, double t) override;
    void GetElementsAt(TOrbitalElementsRecord& record, double t) override;
    double GetMeanLongitudeAt(double t) override;
    double GetPeakAngularRate() const override;
    double GetAphelionDistance() const override;
    double GetSemiMajorAxis() const override { return mSemiMajorAxis; }
    void ConvertDegreesToRadians() override;

    bool IsOpen() const { return !(mEccentricity < kOpenOrbitEccentricity); }
    double GetMeanMotion() const { return mMeanMotion; }
    double GetMeanLongitudeAtEpoch() const { return mMeanLongitudeAtEpoch; }
    double GetPerihelionLongitude() const { return mPerihelionLongitude; }
    double GetNodeRate() const { return mNodeRate; }
    // The result of the satellite test and the J2 rates (radians per century), refreshed first.
    bool IsEarthSatellite();
    double GetNodeRegressionRate();
    double GetPerigeeAdvanceRate();

    // Mean motion (radians per century) of a closed orbit of semi-major axis a, and of an open
    // orbit of perihelion distance q, about a central mass mu (solar masses).
    static double ClosedMeanMotion(double a, double centralMass);
    static double OpenMeanMotion(double q, double centralMass);

private:
    void UpdateSatelliteRates();
    // The mean longitude at the epoch as stored: reduced to [0, 2 pi) for closed orbits only.
    double StoredMeanLongitude(double value) const;
    void Changed() { mCacheValid = false; }

    double mSemiMajorAxis = 1.0;
    double mEccentricity = 0.0;
    double mMeanLongitudeAtEpoch = 0.0;
    double mMeanMotion = 1.0;
    double mMeanMotionRate = 0.0;
    double mInclination = 0.0;
    double mNode = 0.0;
    double mNodeRate = 0.0;
    double mPerihelionLongitude = 0.0;
    int32_t mCatalogNumber = 0;
    int32_t mRevolutionNumber = 0;
    int16_t mElementSetNumber = 0;
    int32_t mLaunchYear = -1;
    double mLaunchDate = -1.0;
    bool mCacheValid = false;
    bool mIsSatellite = false;
    double mNodeRegressionRate = 0.0;
    double mPerigeeAdvanceRate = 0.0;
};

// The secular J2 rates (radians per century) of an Earth orbit of semi-major axis a (AU),
// eccentricity e and inclination i.
void ComputeJ2Rates(double a, double e, double i, double& outNodeRegression,
                    double& outPerigeeAdvance);
