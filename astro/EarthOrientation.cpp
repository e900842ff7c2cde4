// Delta T, obliquity, IAU 1980 nutation and the precession rotations.

#include "astro/EarthOrientation.h"

#include "math/AngleMath.h"
#include "math/NumericFunctions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr double kJ2000 = 2451545.0;
constexpr double kDaysPerCentury = 36525.0;
constexpr double kArcsecondsToRadians = 4.84813681109536e-06; // pi / 648000

double CenturiesFromJ2000(double julianDate)
{
    return (julianDate - kJ2000) / kDaysPerCentury;
}

// R1 (about x) and R3 (about z) in the frame-rotation sense.
TMatrix R1(double angle)
{
    return TMatrix(angle, uint8_t(2));
}
TMatrix R3(double angle)
{
    return TMatrix(angle, uint8_t(0));
}

TMatrix Product(const TMatrix& a, const TMatrix& b)
{
    return TMatrix(a, b);
}

TMatrix Transposed(const TMatrix& m)
{
    TMatrix t;
    t.SetTranspose(m);
    return t;
}

// --- Delta T ---

// Seconds; coefficients of t^0 upward, evaluated from the top (Horner).
constexpr double kDeltaT1800s[] = {8.5,     -0.4479, 140.435, -378.23, -342.44,
                                   1567.67, 614.41,  -2876.3, -287.91, 1711.94};
constexpr double kDeltaT1900s[] = {2.303,   -64.9,   -151.72, 837.939,  2490.39, -3510.1, -10883.0,
                                   6920.41, 21499.5, -6542.4, -19946.0, 2399.97, 7064.97};
constexpr double kDeltaTModern[] = {73.736, 388.599, 3622.79, 17572.0, 36949.9, 27947.6};

double DeltaTBase(double jd, double t0)
{
    if (jd < 1465100.0 || jd > 2451545.0) {
        const double u = t0 + 1.36;
        return 15.0 + 32.0 * u * u;
    }
    if (jd < 2067315.0) {
        const double t = (jd - 2067315.0) / kDaysPerCentury;
        return 1850.0 - 435.0 * t + 44.3 * t * t;
    }
    if (jd < 2318845.0) {
        const double t = (jd - 2378495.0) / kDaysPerCentury;
        return 25.5 * t * t;
    }
    if (jd < 2371190.0)
        return EvaluatePolynomial(kDeltaT1800s, 9, (jd - 2341970.0) / kDaysPerCentury);
    if (jd < 2435300.0)
        return EvaluatePolynomial(kDeltaT1900s, 12, (jd - 2404062.5) / kDaysPerCentury);
    return EvaluatePolynomial(kDeltaTModern, 5, t0);
}

// Since 1986 the fitted pieces above drift off the measured values (10 s too large by 2000 and
// some 25 s by 2020), so the present and the future follow the polynomial expressions of
// Espenak and Meeus (Five Millennium Canon of Solar Eclipses, NASA TP-2006-214141), which follow
// the measured values to 2005 and the extrapolation beyond. Their last piece joins the long-term
// parabola at 2150 without a step.
constexpr double kModernDeltaTStart = 2446431.5; // 1986 January 0.0

double ModernDeltaT(double jd)
{
    const double y = 2000.0 + (jd - 2451544.5) / 365.25; // decimal year
    if (y < 2005.0) {
        constexpr double k[] = {63.86, 0.3345, -0.060374, 0.0017275, 0.000651814, 0.00002373599};
        return EvaluatePolynomial(k, 5, y - 2000.0);
    }
    if (y < 2050.0) {
        const double t = y - 2000.0;
        return 62.92 + (0.32217 + 0.005589 * t) * t;
    }
    const double u = (y - 1820.0) / 100.0;
    const double parabola = -20.0 + 32.0 * u * u;
    return y < 2150.0 ? parabola - 0.5628 * (2150.0 - y) : parabola;
}

// --- Obliquity ---

constexpr double kLaskarObliquity[] = {84381.448,    -468.093,      -0.0155,       1.99925,
                                       -0.005138,    -0.0024967,    -0.00003905,   0.000000712,
                                       0.0000002787, 0.00000000579, 0.000000000245};

// --- Nutation ---

// Terms 2 to 106 of the IAU 1980 series in the published order: multipliers of l, l', F, D and
// Omega; the longitude sine coefficient (0.0001") and its rate (0.00001" per century); the
// obliquity cosine coefficient (0.0001") and its rate (0.00001" per century). Term 1, the Omega
// term, does not fit 16 bits and is summed separately.
struct NutationTerm
{
    int16_t l, lPrime, f, d, omega;
    int16_t longitude, longitudeRate, obliquity, obliquityRate;
};

constexpr NutationTerm kNutationTerms[105] = {
    {0, 0, 0, 0, 2, 2062, 2, -895, 5},        // 2
    {-2, 0, 2, 0, 1, 46, 0, -24, 0},          // 3
    {2, 0, -2, 0, 0, 11, 0, 0, 0},            // 4
    {-2, 0, 2, 0, 2, -3, 0, 1, 0},            // 5
    {1, -1, 0, -1, 0, -3, 0, 0, 0},           // 6
    {0, -2, 2, -2, 1, -2, 0, 1, 0},           // 7
    {2, 0, -2, 0, 1, 1, 0, 0, 0},             // 8
    {0, 0, 2, -2, 2, -13187, -16, 5736, -31}, // 9
    {0, 1, 0, 0, 0, 1426, -34, 54, -1},       // 10
    {0, 1, 2, -2, 2, -517, 12, 224, -6},      // 11
    {0, -1, 2, -2, 2, 217, -5, -95, 3},       // 12
    {0, 0, 2, -2, 1, 129, 1, -70, 0},         // 13
    {2, 0, 0, -2, 0, 48, 0, 1, 0},            // 14
    {0, 0, 2, -2, 0, -22, 0, 0, 0},           // 15
    {0, 2, 0, 0, 0, 17, -1, 0, 0},            // 16
    {0, 1, 0, 0, 1, -15, 0, 9, 0},            // 17
    {0, 2, 2, -2, 2, -16, 1, 7, 0},           // 18
    {0, -1, 0, 0, 1, -12, 0, 6, 0},           // 19
    {-2, 0, 0, 2, 1, -6, 0, 3, 0},            // 20
    {0, -1, 2, -2, 1, -5, 0, 3, 0},           // 21
    {2, 0, 0, -2, 1, 4, 0, -2, 0},            // 22
    {0, 1, 2, -2, 1, 4, 0, -2, 0},            // 23
    {1, 0, 0, -1, 0, -4, 0, 0, 0},            // 24
    {2, 1, 0, -2, 0, 1, 0, 0, 0},             // 25
    {0, 0, -2, 2, 1, 1, 0, 0, 0},             // 26
    {0, 1, -2, 2, 0, -1, 0, 0, 0},            // 27
    {0, 1, 0, 0, 2, 1, 0, 0, 0},              // 28
    {-1, 0, 0, 1, 1, 1, 0, 0, 0},             // 29
    {0, 1, 2, -2, 0, -1, 0, 0, 0},            // 30
    {0, 0, 2, 0, 2, -2274, -2, 977, -5},      // 31
    {1, 0, 0, 0, 0, 712, 1, -7, 0},           // 32
    {0, 0, 2, 0, 1, -386, -4, 200, 0},        // 33
    {1, 0, 2, 0, 2, -301, 0, 129, -1},        // 34
    {1, 0, 0, -2, 0, -158, 0, -1, 0},         // 35
    {-1, 0, 2, 0, 2, 123, 0, -53, 0},         // 36
    {0, 0, 0, 2, 0, 63, 0, -2, 0},            // 37
    {1, 0, 0, 0, 1, 63, 1, -33, 0},           // 38
    {-1, 0, 0, 0, 1, -58, -1, 32, 0},         // 39
    {-1, 0, 2, 2, 2, -59, 0, 26, 0},          // 40
    {1, 0, 2, 0, 1, -51, 0, 27, 0},           // 41
    {0, 0, 2, 2, 2, -38, 0, 16, 0},           // 42
    {2, 0, 0, 0, 0, 29, 0, -1, 0},            // 43
    {1, 0, 2, -2, 2, 29, 0, -12, 0},          // 44
    {2, 0, 2, 0, 2, -31, 0, 13, 0},           // 45
    {0, 0, 2, 0, 0, 26, 0, -1, 0},            // 46
    {-1, 0, 2, 0, 1, 21, 0, -10, 0},          // 47
    {-1, 0, 0, 2, 1, 16, 0, -8, 0},           // 48
    {1, 0, 0, -2, 1, -13, 0, 7, 0},           // 49
    {-1, 0, 2, 2, 1, -10, 0, 5, 0},           // 50
    {1, 1, 0, -2, 0, -7, 0, 0, 0},            // 51
    {0, 1, 2, 0, 2, 7, 0, -3, 0},             // 52
    {0, -1, 2, 0, 2, -7, 0, 3, 0},            // 53
    {1, 0, 2, 2, 2, -8, 0, 3, 0},             // 54
    {1, 0, 0, 2, 0, 6, 0, 0, 0},              // 55
    {2, 0, 2, -2, 2, 6, 0, -3, 0},            // 56
    {0, 0, 0, 2, 1, -6, 0, 3, 0},             // 57
    {0, 0, 2, 2, 1, -7, 0, 3, 0},             // 58
    {1, 0, 2, -2, 1, 6, 0, -3, 0},            // 59
    {0, 0, 0, -2, 1, -5, 0, 3, 0},            // 60
    {1, -1, 0, 0, 0, 5, 0, 0, 0},             // 61
    {2, 0, 2, 0, 1, -5, 0, 3, 0},             // 62
    {0, 1, 0, -2, 0, -4, 0, 0, 0},            // 63
    {1, 0, -2, 0, 0, 4, 0, 0, 0},             // 64
    {0, 0, 0, 1, 0, -4, 0, 0, 0},             // 65
    {1, 1, 0, 0, 0, -3, 0, 0, 0},             // 66
    {1, 0, 2, 0, 0, 3, 0, 0, 0},              // 67
    {1, -1, 2, 0, 2, -3, 0, 1, 0},            // 68
    {-1, -1, 2, 2, 2, -3, 0, 1, 0},           // 69
    {-2, 0, 0, 0, 1, -2, 0, 1, 0},            // 70
    {3, 0, 2, 0, 2, -3, 0, 1, 0},             // 71
    {0, -1, 2, 2, 2, -3, 0, 1, 0},            // 72
    {1, 1, 2, 0, 2, 2, 0, -1, 0},             // 73
    {-1, 0, 2, -2, 1, -2, 0, 1, 0},           // 74
    {2, 0, 0, 0, 1, 2, 0, -1, 0},             // 75
    {1, 0, 0, 0, 2, -2, 0, 1, 0},             // 76
    {3, 0, 0, 0, 0, 2, 0, 0, 0},              // 77
    {0, 0, 2, 1, 2, 2, 0, -1, 0},             // 78
    {-1, 0, 0, 0, 2, 1, 0, -1, 0},            // 79
    {1, 0, 0, -4, 0, -1, 0, 0, 0},            // 80
    {-2, 0, 2, 2, 2, 1, 0, -1, 0},            // 81
    {-1, 0, 2, 4, 2, -2, 0, 1, 0},            // 82
    {2, 0, 0, -4, 0, -1, 0, 0, 0},            // 83
    {1, 1, 2, -2, 2, 1, 0, -1, 0},            // 84
    {1, 0, 2, 2, 1, -1, 0, 1, 0},             // 85
    {-2, 0, 2, 4, 2, -1, 0, 1, 0},            // 86
    {-1, 0, 4, 0, 2, 1, 0, 0, 0},             // 87
    {1, -1, 0, -2, 0, 1, 0, 0, 0},            // 88
    {2, 0, 2, -2, 1, 1, 0, -1, 0},            // 89
    {2, 0, 2, 2, 2, -1, 0, 0, 0},             // 90
    {1, 0, 0, 2, 1, -1, 0, 0, 0},             // 91
    {0, 0, 4, -2, 2, 1, 0, 0, 0},             // 92
    {3, 0, 2, -2, 2, 1, 0, 0, 0},             // 93
    {1, 0, 2, -2, 0, -1, 0, 0, 0},            // 94
    {0, 1, 2, 0, 1, 1, 0, 0, 0},              // 95
    {-1, -1, 0, 2, 1, 1, 0, 0, 0},            // 96
    {0, 0, -2, 0, 1, -1, 0, 0, 0},            // 97
    {0, 0, 2, -1, 2, -1, 0, 0, 0},            // 98
    {0, 1, 0, 2, 0, -1, 0, 0, 0},             // 99
    {1, 0, -2, -2, 0, -1, 0, 0, 0},           // 100
    {0, -1, 2, 0, 1, -1, 0, 0, 0},            // 101
    {1, 1, 0, -2, 1, -1, 0, 0, 0},            // 102
    {1, 0, -2, 2, 0, -1, 0, 0, 0},            // 103
    {2, 0, 0, 2, 0, 1, 0, 0, 0},              // 104
    {0, 0, 2, 4, 2, -1, 0, 0, 0},             // 105
    {0, 1, 0, 1, 0, 1, 0, 0, 0},              // 106
};

// sin(k a) and cos(k a) for k = 1..count of the five fundamental arguments, kept with one
// computation so that concurrent computations never share them.
struct MultipleAngles
{
    static constexpr int kMaxMultiple = 8;
    double sines[5][kMaxMultiple];
    double cosines[5][kMaxMultiple];

    // Entry k - 1 holds sin(k a), cos(k a); only sin a and cos a are evaluated directly.
    void FillRow(int row, double angle, int count)
    {
        const double s = std::sin(angle);
        const double c = std::cos(angle);
        sines[row][0] = s;
        cosines[row][0] = c;
        sines[row][1] = 2.0 * s * c;
        cosines[row][1] = c * c - s * s;
        for (int k = 2; k < count; ++k) {
            sines[row][k] = sines[row][k - 1] * c + cosines[row][k - 1] * s;
            cosines[row][k] = cosines[row][k - 1] * c - sines[row][k - 1] * s;
        }
    }
};

double FundamentalArgument(double c0, double c1, double c2, double c3, double t)
{
    const double degrees = c0 + (c1 + (c2 + c3 * t) * t) * t;
    return NormalizeAngle(degrees * nc::kRadiansPerDegree);
}

} // namespace

double DeltaTSeconds(double julianDate)
{
    if (julianDate >= kModernDeltaTStart)
        return ModernDeltaT(julianDate);
    const double t0 = CenturiesFromJ2000(julianDate);
    return DeltaTBase(julianDate, t0) + 0.6 - 0.6 * t0 - 2.0 * t0 * t0;
}

double ComputeMeanObliquity(double centuries)
{
    double arcseconds;
    if (std::fabs(centuries) < 2.0) {
        const double t = centuries;
        arcseconds = 84381.448 + (-46.815 + (-0.00059 + 0.001813 * t) * t) * t;
    } else {
        const double t = std::clamp(centuries, -70.0, 70.0);
        arcseconds = EvaluatePolynomial(kLaskarObliquity, 10, t * 0.1);
    }
    return arcseconds * kArcsecondsToRadians;
}

void ComputeNutation(double julianDate, double& outLongitude, double& outObliquity)
{
    const double t = CenturiesFromJ2000(julianDate);
    const double arguments[5] = {
        FundamentalArgument(134.9629814, 477198.8673981, 0.0086972, 0.00001778, t),  // l
        FundamentalArgument(357.5277233, 35999.05034, -0.0001603, -0.00000333, t),   // l'
        FundamentalArgument(93.2719103, 483202.0175381, -0.0036825, 0.000003056, t), // F
        FundamentalArgument(297.8503631, 445267.11148, -0.0019142, 0.000005278, t),  // D
        FundamentalArgument(125.0445222, -1934.1362608, 0.00207083, 0.00000222, t),  // Omega
    };
    MultipleAngles angles;
    const int multiples[5] = {3, 2, 4, 4, 2};
    for (int row = 0; row < 5; ++row)
        angles.FillRow(row, arguments[row], multiples[row]);

    double longitude = (-17.1996 - 0.01742 * t) * angles.sines[4][0];
    double obliquity = (9.2025 + 0.00089 * t) * angles.cosines[4][0];

    for (const NutationTerm& term : kNutationTerms) {
        const int16_t factors[5] = {term.l, term.lPrime, term.f, term.d, term.omega};
        double sinA = 0.0, cosA = 1.0;
        bool first = true;
        for (int row = 0; row < 5; ++row) {
            const int m = factors[row];
            if (m == 0)
                continue;
            const int entry = (m < 0 ? -m : m) - 1;
            const double sinB = m < 0 ? -angles.sines[row][entry] : angles.sines[row][entry];
            const double cosB = angles.cosines[row][entry];
            if (first) {
                sinA = sinB;
                cosA = cosB;
                first = false;
            } else {
                const double sinSum = sinA * cosB + cosA * sinB;
                cosA = cosA * cosB - sinA * sinB;
                sinA = sinSum;
            }
        }
        longitude += (term.longitude * 0.0001 + term.longitudeRate * 0.00001 * t) * sinA;
        obliquity += (term.obliquity * 0.0001 + term.obliquityRate * 0.00001 * t) * cosA;
    }
    outLongitude = longitude * nc::kRadiansPerDegree / 3600.0;
    outObliquity = obliquity * nc::kRadiansPerDegree / 3600.0;
}

TMatrix ComputeNutationMatrix(double meanObliquity, double nutationLongitude,
                              double nutationObliquity)
{
    return Product(Product(R1(-(meanObliquity + nutationObliquity)), R3(-nutationLongitude)),
                   R1(meanObliquity));
}

TMatrix ComputePrecessionToJ2000(double centuries, double meanObliquity)
{
    const double t = centuries;
    if (std::fabs(t) < 2.0) {
        // IAU 1976: P = R3(-z) R2(theta) R3(-zeta) takes J2000 to the mean equator of date.
        const double zeta = (2306.2181 + (0.30188 + 0.017998 * t) * t) * t * kArcsecondsToRadians;
        const double z = (2306.2181 + (1.09468 + 0.018203 * t) * t) * t * kArcsecondsToRadians;
        const double theta = (2004.3109 + (-0.42665 - 0.041833 * t) * t) * t * kArcsecondsToRadians;
        const double cz = std::cos(z), sz = std::sin(z);
        const double cq = std::cos(theta), sq = std::sin(theta);
        const double cs = std::cos(zeta), ss = std::sin(zeta);
        const TMatrix p(cz * cq * cs - sz * ss, -cz * cq * ss - sz * cs, -cz * sq,
                        sz * cq * cs + cz * ss, -sz * cq * ss + cz * cs, -sz * sq, sq * cs,
                        -sq * ss, cq);
        return Transposed(p);
    }

    // Laskar: U in Julian millennia, the angles held at ten millennia while the general
    // precession goes on at its linear rate.
    const double u = t * 0.1;
    const double uc = std::clamp(u, -10.0, 10.0);
    const double generalArcseconds =
        uc * (50290.966 +
              uc * (111.1971 +
                    uc * (0.07732 +
                          uc * (-0.235316 +
                                uc * (-0.0018055 +
                                      uc * (0.00017451 +
                                            uc * (0.000013095 +
                                                  uc * (0.0000002424 +
                                                        uc * (-0.00000004759 +
                                                              uc * -0.000000000866))))))))) +
        50290.966 * (u - uc);
    const double general = generalArcseconds * kArcsecondsToRadians;
    static constexpr double kNodeLongitude[] = {3.052112654975, -0.042078604317,  7.4394531426e-05,
                                                2.75036225e-08, -1.813065896e-07, -3.48388152e-09,
                                                6.3190131e-10,  7.521313e-12,     -1.547021e-12,
                                                -2.69151e-15,   6.6402e-16};
    static constexpr double kInclination[] = {0.0,
                                              0.002278495537,
                                              -1.6242797091e-05,
                                              -5.998737027e-07,
                                              1.32115526e-09,
                                              -5.4000441e-11,
                                              2.4650839e-11,
                                              2.50341e-13,
                                              -8.26287e-14,
                                              7.3759e-17,
                                              1.2147e-16};
    const double nodeLongitude = EvaluatePolynomial(kNodeLongitude, 10, uc);
    const double inclination = EvaluatePolynomial(kInclination, 10, uc);

    // R1(eps0) from the fixed J2000 obliquity 84381.4119".
    const double sinEps0 = 0.39777699535627165;
    const double cosEps0 = 0.9174821316872261;
    const TMatrix r1Eps0(1.0, 0.0, 0.0, 0.0, cosEps0, sinEps0, 0.0, -sinEps0, cosEps0);

    TMatrix p = Product(R1(-meanObliquity), R3(-(general + nodeLongitude)));
    p = Product(p, R1(inclination));
    p = Product(p, R3(nodeLongitude));
    p = Product(p, r1Eps0);
    return Transposed(p);
}
