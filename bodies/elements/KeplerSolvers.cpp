// Kepler's equation and its open-orbit counterparts.

#include "bodies/elements/KeplerSolvers.h"

#include "math/AngleMath.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kEllipticTolerance = 2e-13;
constexpr int kMaxNewtonSteps = 100;
constexpr int kMaxSeriesRepeats = 49;
constexpr int kMaxSeriesTerms = 49;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Mikkola's cubic start for Kepler's equation near e = 1 and small M.
double MikkolaStart(double m, double e)
{
    const double alpha = (1.0 - e) / (4.0 * e + 0.5);
    const double beta = m / (8.0 * e + 1.0);
    const double root = std::sqrt(beta * beta + alpha * alpha * alpha);
    const double z = beta >= 0.0 ? std::cbrt(beta + root) : -std::cbrt(root - beta);
    double s = z - alpha / z;
    s -= 0.078 * s * s * s * s * s / (1.0 + e);
    return m + e * s * (3.0 - 4.0 * s * s);
}

// e sinh H - H = M for e > 1: Newton from asinh(M / e).
double SolveHyperbolicKepler(double m, double e)
{
    double h = std::asinh(m / e);
    for (int step = 0; step < kMaxNewtonSteps; ++step) {
        const double delta = (m - e * std::sinh(h) + h) / (e * std::cosh(h) - 1.0);
        h += delta;
        if (std::fabs(delta) <= 1e-14 * std::max(1.0, std::fabs(h)))
            break;
    }
    return h;
}

// The exact equations of the orbit from the same anomaly quantity x (see the header):
// M = x sqrt(2) |e - 1|^1.5 / 3 is the mean anomaly of the hyperbola or the ellipse.
double ExactTrueAnomaly(double x, double e)
{
    const double gap = std::fabs(e - 1.0);
    const double m = x * std::sqrt(2.0) * gap * std::sqrt(gap) / 3.0;
    if (e > 1.0) {
        const double h = SolveHyperbolicKepler(m, e);
        return 2.0 * std::atan(std::sqrt((e + 1.0) / (e - 1.0)) * std::tanh(h / 2.0));
    }
    const double eccentric = SolveEllipticKepler(m, e);
    return 2.0 * std::atan(std::sqrt((1.0 + e) / (1.0 - e)) * std::tan(eccentric / 2.0));
}

} // namespace

double SolveEllipticKepler(double meanAnomaly, double eccentricity, int* outSteps)
{
    const double m = NormalizeAngleSigned(meanAnomaly);
    const double e = eccentricity;
    double eccentric = (e > 0.97 && std::fabs(m) < 0.6) ? MikkolaStart(m, e) : m;
    int steps = 0;
    while (steps < kMaxNewtonSteps) {
        const double delta = (m + e * std::sin(eccentric) - eccentric) /
                             (1.0 - e * std::cos(eccentric));
        eccentric += delta;
        ++steps;
        if (!(std::fabs(delta) > kEllipticTolerance))
            break;
    }
    if (outSteps != nullptr)
        *outSteps = steps;
    return eccentric;
}

TPolar EllipticOrbitPosition(double meanAnomaly, double eccentricity, double semiMajorAxis)
{
    const double e = eccentricity;
    const double eccentric = SolveEllipticKepler(meanAnomaly, e);
    const double longitude =
        Atan2Positive(std::sqrt(1.0 - e * e) * std::sin(eccentric), std::cos(eccentric) - e);
    return TPolar(longitude, 0.0, semiMajorAxis * (1.0 - e * std::cos(eccentric)));
}

double SolveParabolicCubic(double x)
{
    if (!std::isfinite(x))
        return kNaN;
    double s = x / 3.0;
    for (int step = 0; step < kMaxNewtonSteps; ++step) {
        const double delta = (x - s * s * s - 3.0 * s) / (3.0 * s * s + 3.0);
        s += delta;
        if (std::fabs(delta) <= 1e-6)
            break;
    }
    return s;
}

double NearParabolicTrueAnomaly(double x, double eccentricity)
{
    const double e = eccentricity;
    if (!std::isfinite(x) || !std::isfinite(e))
        return kNaN;
    double s = SolveParabolicCubic(x);
    const double g = (1.0 - e) / (1.0 + e);
    const double q0 = x * std::sqrt(2.0 * (1.0 + e)) / 6.0;

    bool converged = true;
    for (int repeat = 0; repeat < kMaxSeriesRepeats; ++repeat) {
        const double s2 = s * s;
        if (std::fabs(g) * s2 > 0.5) {
            converged = false;
            break;
        }
        double q = q0;
        double a = 0.0;
        double term = -s2;
        bool termsEnded = false;
        for (int i = 1; i <= kMaxSeriesTerms; ++i) {
            const double z = i - (i + 1) * g;
            q += s * z * term / (2 * i + 1);
            a += z * term;
            term = -term * g * s2;
            if (std::fabs(term) <= 1e-8) {
                termsEnded = true;
                break;
            }
        }
        if (!termsEnded) {
            converged = false;
            break;
        }
        const double delta = (q - s) / (a - 1.0);
        s -= delta;
        if (std::fabs(delta) <= 1e-5)
            break;
    }
    if (!converged && e != 1.0)
        return ExactTrueAnomaly(x, e);
    return 2.0 * std::atan(s);
}

TPolar NearParabolicOrbitPosition(double x, double eccentricity, double perihelionDistance)
{
    const double v = NearParabolicTrueAnomaly(x, eccentricity);
    const double e = eccentricity;
    return TPolar(v, 0.0, perihelionDistance * (1.0 + e) / (1.0 + e * std::cos(v)));
}
