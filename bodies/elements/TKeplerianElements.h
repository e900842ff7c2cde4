#pragma once
// The element set of a body that orbits a parent: the common interface of every element class
// and the set of a body without an orbit of its own (the Sun), which answers fixed placeholders.
// Times are Julian centuries of dynamical time from J2000.0 unless a name ends in JD (Julian
// dates); angles are radians, distances AU, rates radians per Julian century.

#include "bodies/elements/TOrbitalElementsRecord.h"
#include "platform/powerplant/FourCharCode.h"

#include <cstdint>

class LStream;
class LString;
class TStaticPlanet;
class TTime;
struct TMatrix;

// Reference frames of the elements (the kind byte).
enum : int8_t {
    kElementsEclipticJ2000 = 0,
    kElementsEclipticB1950 = 1,
    kElementsEquatorJ2000 = 2,
    kElementsEquatorB1950 = 3,
    kElementsEclipticOfDate = 4,
    kElementsEquatorOfDate = 5,
    kElementsParentEquator = 6,
};

// Julian date of J2000.0 and days per Julian century.
constexpr double kElementsJ2000 = 2451545.0;
constexpr double kDaysPerCentury = 36525.0;
// Below this eccentricity an orbit is closed (elliptic); at or above it open.
constexpr double kOpenOrbitEccentricity = 0.99999;

class TKeplerianElements {
public:
    static constexpr OSType kClassID = FourCC("KEPL");

    // The epoch (centuries from J2000.0) is limited to [-47.16, 100]; a NaN epoch becomes 26.42.
    TKeplerianElements(double epochCenturies, int8_t kind);
    // The base part of the stream form: the epoch (not limited; a non-finite one becomes 0) and
    // the kind byte. A kind outside 0..6 becomes 4 and is announced once with an alert.
    explicit TKeplerianElements(LStream& stream);
    TKeplerianElements(const TKeplerianElements&) = default;
    TKeplerianElements& operator=(const TKeplerianElements&) = delete;

    // 0-3: identification, copying and storage.
    virtual OSType GetClassID() const { return kClassID; }
    virtual ~TKeplerianElements();
    virtual TKeplerianElements* Clone() const;
    virtual void WriteToStream(LStream& stream) const;

    // 4-30: setters of the element editors and readers; only the simple set implements them.
    virtual void SetFromTwoLineElements(const LString& line1, const LString& line2,
                                        double minPericentre, double maxPericentre,
                                        double centralMass);
    virtual void SetInclination(double inclination);
    virtual void SetMeanAnomaly(double meanAnomaly);
    virtual void SetEpochJD(double julianDate);
    virtual void SetEccentricity(double eccentricity, double minPericentre);
    virtual void SetAscendingNode(double node);
    virtual void SetArgumentOfPerihelion(double argument);
    virtual void SetMeanMotion(double meanMotion, double centralMass, double minPericentre,
                               double maxPericentre);
    virtual void SetSemiMajorAxisAt(double semiMajorAxis, double centralMass, double t,
                                    double minPericentre, double maxPericentre);
    virtual void SetSemiMajorAxis(double semiMajorAxis, double centralMass, double minPericentre,
                                  double maxPericentre);
    virtual void SetArgumentOfPerihelionKeepAnomaly(double argument);
    virtual void SetAscendingNodeKeepArgument(double node);
    virtual void SetMeanLongitudeAtTime(double meanLongitude, double t);
    virtual void SetPerihelionDistance(double perihelionDistance, double centralMass, double t);
    virtual void SetEccentricityKeepPerihelion(double eccentricity, double centralMass, double t);
    virtual void SetMeanLongitudeAt(double meanLongitude, double t);
    virtual void SetPerihelionTimeJD(double julianDate);
    virtual void SetArgumentKeepAnomaly(double argument);
    virtual void SetMeanMotionRate(double rate);
    virtual void SetCatalogNumber(int32_t number);
    virtual void SetRevolutionNumber(int32_t number);
    virtual void SetElementSetNumber(int32_t number);
    virtual void SetLaunchYear(int32_t year);
    virtual int32_t GetLaunchYear() const { return -1; }
    virtual void SetLaunchDateJD(double julianDate);
    virtual double GetLaunchDateJD() const { return -1.0; }
    virtual void SetAuxiliaryValue(double value);

    // 31-51: getters and propagation.
    virtual double GetEpochJD() const { return mEpoch * kDaysPerCentury + kElementsJ2000; }
    virtual double GetMeanAnomaly(double t);
    virtual double GetPerihelionTimeJD(double t);
    virtual double GetInclination(double t);
    virtual double GetAscendingNode(double t);
    virtual double GetArgumentOfPerihelion(double t);
    virtual double GetPerihelionDistance(double t);
    virtual double GetEccentricity(double t);
    virtual double GetMeanMotionAt(double t) const;
    virtual double GetMeanMotionRate() const { return 0.0; }
    virtual int32_t GetElementSetNumber() const { return 0; }
    virtual int32_t GetRevolutionNumber() const { return 0; }
    virtual int32_t GetCatalogNumber() const { return 0; }
    // The mean anomaly at t from a record already evaluated for t (not used by every class);
    // open orbits of the simple set give the unreduced anomaly quantity instead.
    virtual double GetMeanAnomalyAt(const TOrbitalElementsRecord& record, double t);
    // Fills every field but the mean longitude for t (limited to [-80, 80]).
    virtual void GetElementsAt(TOrbitalElementsRecord& record, double t);
    virtual double GetMeanLongitudeAt(double t);
    // The rate of the true anomaly at perihelion (radians per century), at the epoch.
    virtual double GetPeakAngularRate() const { return 0.0; }
    virtual double GetAphelionDistance() const { return 0.001; }
    virtual double GetSemiMajorAxis() const { return 0.0; }
    // From the orbital plane (perihelion on +x, pole on +z) to the frame of the kind byte.
    virtual void GetOrbitMatrix(TMatrix& outMatrix, const TOrbitalElementsRecord& record,
                                double t) const;
    virtual void ConvertDegreesToRadians();

    // The period in Julian years from the mean longitude's numerical rate about t; -999 for an
    // orbit without one (eccentricity above 0.99999999), 50000 for a rate that is not positive.
    double GetPeriodYears(double t);
    // The rotation from the orbital plane to the equator of date for the record at t; the parent
    // (whose pole a kind-6 set needs) may be null for the other kinds.
    void GetOrbitMatrixOfDate(TMatrix& outMatrix, TTime& time,
                              const TOrbitalElementsRecord& record, double t,
                              const TStaticPlanet* parent);
    // outMatrix = P orbitMatrix, P taking the J2000.0 equator to the equator of date.
    static void ApplyPrecession(const TMatrix& orbitMatrix, TMatrix& outMatrix, TTime& time);

    double GetEpoch() const { return mEpoch; }
    int8_t GetKind() const { return mKind; }
    // For the planet data file builder, which fills the built-in sets directly.
    void SetEpochAndKind(double epochCenturies, int8_t kind);

protected:
    double mEpoch;
    int8_t mKind;
};

// The constant frame matrices: ecliptic to equator of J2000.0 and of B1950.0, and the B1950.0
// equator to the J2000.0 equator.
const TMatrix& EclipticToEquatorJ2000Matrix();
const TMatrix& EclipticToEquatorB1950Matrix();
const TMatrix& B1950ToJ2000Matrix();
