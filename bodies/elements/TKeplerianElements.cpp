// The element-set base: placeholders for a body without an orbit, the base getters shared by the
// polynomial sets, the stream form's base part and the reference-frame step of the orbit matrix.

#include "bodies/elements/TKeplerianElements.h"

#include "astro/TTime.h"
#include "bodies/elements/ElementStreams.h"
#include "bodies/planets/TStaticPlanet.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/streams/LStream.h"
#include "foundation/strings/LString.h"
#include "foundation/text/Clamps.h"
#include "math/AngleMath.h"
#include "math/TMatrix.h"
#include "math/TPolar.h"

#include <cmath>
#include <numbers>

namespace {

// The alert shown when a stored set names a frame this program does not know.
constexpr int16_t kElementAlertList = 10030;
constexpr int16_t kUnknownFrameAlert = 14;

constexpr double kHalfPi = std::numbers::pi / 2.0;

bool IsKnownKind(int8_t kind)
{
    return kind >= kElementsEclipticJ2000 && kind <= kElementsParentEquator;
}

} // namespace

const TMatrix& EclipticToEquatorJ2000Matrix()
{
    static const TMatrix matrix(-0.4090926292045318, 2);
    return matrix;
}

const TMatrix& EclipticToEquatorB1950Matrix()
{
    static const TMatrix matrix(-0.40920619405564823, 2);
    return matrix;
}

const TMatrix& B1950ToJ2000Matrix()
{
    static constexpr TMatrix matrix(0.9999256782, -0.0111820611, -0.0048579477,
                                    0.011182061, 0.9999374784, -0.0000271765,
                                    0.0048579479, -0.0000271474, 0.9999881997);
    return matrix;
}

TKeplerianElements::TKeplerianElements(double epochCenturies, int8_t kind)
    : mEpoch(epochCenturies), mKind(kind)
{
    ClampDouble(&mEpoch, -47.16, 100.0);
}

TKeplerianElements::TKeplerianElements(LStream& stream)
{
    mEpoch = FiniteOr(ReadElementDouble(stream), 0.0);
    mKind = ReadElementSInt8(stream);
    if (!IsKnownKind(mKind)) {
        // Settled once, here at load, rather than while a frame is drawn.
        mKind = kElementsEclipticOfDate;
        DoAlert(0, 0, LStr255(kElementAlertList, kUnknownFrameAlert), LStr255(),
                kAlertKeepTitle, kAlertHideButton, kAlertHideButton);
    }
}

TKeplerianElements::~TKeplerianElements() = default;

TKeplerianElements* TKeplerianElements::Clone() const
{
    return new TKeplerianElements(*this);
}

void TKeplerianElements::WriteToStream(LStream& stream) const
{
    stream.WriteDouble(mEpoch);
    stream.WriteSInt8(mKind);
}

void TKeplerianElements::SetEpochAndKind(double epochCenturies, int8_t kind)
{
    mEpoch = epochCenturies;
    mKind = kind;
}

// The setters of the editable sets: a fixed orbit ignores them.
void TKeplerianElements::SetFromTwoLineElements(const LString&, const LString&, double, double,
                                                double)
{
}
void TKeplerianElements::SetInclination(double) {}
void TKeplerianElements::SetMeanAnomaly(double) {}
void TKeplerianElements::SetEpochJD(double) {}
void TKeplerianElements::SetEccentricity(double, double) {}
void TKeplerianElements::SetAscendingNode(double) {}
void TKeplerianElements::SetArgumentOfPerihelion(double) {}
void TKeplerianElements::SetMeanMotion(double, double, double, double) {}
void TKeplerianElements::SetSemiMajorAxisAt(double, double, double, double, double) {}
void TKeplerianElements::SetSemiMajorAxis(double, double, double, double) {}
void TKeplerianElements::SetArgumentOfPerihelionKeepAnomaly(double) {}
void TKeplerianElements::SetAscendingNodeKeepArgument(double) {}
void TKeplerianElements::SetMeanLongitudeAtTime(double, double) {}
void TKeplerianElements::SetPerihelionDistance(double, double, double) {}
void TKeplerianElements::SetEccentricityKeepPerihelion(double, double, double) {}
void TKeplerianElements::SetMeanLongitudeAt(double, double) {}
void TKeplerianElements::SetPerihelionTimeJD(double) {}
void TKeplerianElements::SetArgumentKeepAnomaly(double) {}
void TKeplerianElements::SetMeanMotionRate(double) {}
void TKeplerianElements::SetCatalogNumber(int32_t) {}
void TKeplerianElements::SetRevolutionNumber(int32_t) {}
void TKeplerianElements::SetElementSetNumber(int32_t) {}
void TKeplerianElements::SetLaunchYear(int32_t) {}
void TKeplerianElements::SetLaunchDateJD(double) {}
void TKeplerianElements::SetAuxiliaryValue(double) {}

double TKeplerianElements::GetMeanAnomaly(double t)
{
    TOrbitalElementsRecord record;
    GetElementsAt(record, t);
    record.L = GetMeanLongitudeAt(t);
    return NormalizeAngle(record.L - record.varpi);
}

double TKeplerianElements::GetPerihelionTimeJD(double t)
{
    TOrbitalElementsRecord record;
    GetElementsAt(record, t);
    const double meanLongitudeAtEpoch = GetMeanLongitudeAt(mEpoch);
    const double meanMotion = GetMeanMotionAt(t);
    // Without a usable rate there is no passage to give: the epoch stands for it.
    if (!std::isfinite(meanMotion) || meanMotion == 0.0)
        return GetEpochJD();
    return (mEpoch + (record.varpi - meanLongitudeAtEpoch) / meanMotion) * kDaysPerCentury +
           kElementsJ2000;
}

double TKeplerianElements::GetInclination(double t)
{
    TOrbitalElementsRecord record;
    GetElementsAt(record, t);
    return NormalizeAngle(record.i);
}

double TKeplerianElements::GetAscendingNode(double t)
{
    TOrbitalElementsRecord record;
    GetElementsAt(record, t);
    return NormalizeAngle(record.node);
}

double TKeplerianElements::GetArgumentOfPerihelion(double t)
{
    TOrbitalElementsRecord record;
    GetElementsAt(record, t);
    return NormalizeAngle(record.varpi - record.node);
}

double TKeplerianElements::GetPerihelionDistance(double t)
{
    TOrbitalElementsRecord record;
    GetElementsAt(record, t);
    return record.a * (1.0 - record.e);
}

double TKeplerianElements::GetEccentricity(double t)
{
    TOrbitalElementsRecord record;
    GetElementsAt(record, t);
    return record.e;
}

double TKeplerianElements::GetMeanMotionAt(double) const
{
    return 0.0;
}

double TKeplerianElements::GetMeanAnomalyAt(const TOrbitalElementsRecord& record, double t)
{
    return NormalizeAngle(GetMeanLongitudeAt(t) - record.varpi);
}

void TKeplerianElements::GetElementsAt(TOrbitalElementsRecord& record, double)
{
    record.a = 0.001;
    record.e = 0.0;
    record.i = 0.0;
    record.L = 0.0;
    record.varpi = 0.0;
    record.node = 0.0;
}

double TKeplerianElements::GetMeanLongitudeAt(double)
{
    return 0.0;
}

void TKeplerianElements::GetOrbitMatrix(TMatrix& outMatrix, const TOrbitalElementsRecord& record,
                                        double) const
{
    const double argument = record.varpi - record.node;
    const TMatrix nodeTurn(-record.node, 0);
    const TMatrix tilt(-record.i, 2);
    const TMatrix argumentTurn(-argument, 0);
    outMatrix = TMatrix(nodeTurn, TMatrix(tilt, argumentTurn));
}

void TKeplerianElements::ConvertDegreesToRadians() {}

double TKeplerianElements::GetPeriodYears(double t)
{
    if (GetEccentricity(t) > 0.99999999)
        return -999.0;
    ClampDouble(&t, -47.16, 100.0);
    const double rate = (GetMeanLongitudeAt(t + 0.005) - GetMeanLongitudeAt(t - 0.005)) / 0.01;
    if (rate > 0.0)
        return 628.3185307179587 / rate;
    return 50000.0;
}

void TKeplerianElements::ApplyPrecession(const TMatrix& orbitMatrix, TMatrix& outMatrix,
                                         TTime& time)
{
    TMatrix precession;
    time.GetPrecessionMatrix(precession, false);
    outMatrix = TMatrix(precession, orbitMatrix);
}

void TKeplerianElements::GetOrbitMatrixOfDate(TMatrix& outMatrix, TTime& time,
                                              const TOrbitalElementsRecord& record, double t,
                                              const TStaticPlanet* parent)
{
    ClampDouble(&t, -80.0, 80.0);
    TMatrix orbit;
    GetOrbitMatrix(orbit, record, t);
    switch (mKind) {
    case kElementsEclipticJ2000:
        ApplyPrecession(TMatrix(EclipticToEquatorJ2000Matrix(), orbit), outMatrix, time);
        return;
    case kElementsEclipticB1950:
        ApplyPrecession(
            TMatrix(B1950ToJ2000Matrix(), TMatrix(EclipticToEquatorB1950Matrix(), orbit)),
            outMatrix, time);
        return;
    case kElementsEquatorJ2000:
        ApplyPrecession(orbit, outMatrix, time);
        return;
    case kElementsEquatorB1950:
        ApplyPrecession(TMatrix(B1950ToJ2000Matrix(), orbit), outMatrix, time);
        return;
    case kElementsEquatorOfDate:
        outMatrix = orbit;
        return;
    case kElementsParentEquator: {
        // The parent's equator, x along its ascending node on the J2000.0 equator.
        const TPolar pole = parent != nullptr ? parent->GetPoleDirection(t)
                                              : TPolar(0.0, kHalfPi, 1.0);
        TMatrix toJ2000;
        time.GetPrecessionMatrix(toJ2000, true);
        const TMatrix d(TMatrix(kHalfPi - pole.latitude, 2),
                        TMatrix(TMatrix(pole.longitude + kHalfPi, 0), toJ2000));
        TMatrix dTransposed;
        dTransposed.SetTranspose(d);
        outMatrix = TMatrix(dTransposed, orbit);
        return;
    }
    default: {
        // The ecliptic of date (kind 4), and any kind that slipped past the stream check.
        TMatrix ecliptic;
        time.GetEclipticMatrix(ecliptic);
        outMatrix = TMatrix(ecliptic, orbit);
        return;
    }
    }
}
