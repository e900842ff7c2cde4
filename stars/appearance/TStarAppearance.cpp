#include "stars/appearance/TStarAppearance.h"

#include "foundation/text/Clamps.h"
#include "foundation/valuelist/TValueList.h"
#include "math/NumericFunctions.h"
#include "platform/quicktime/QuickDraw.h"

#include <cmath>

TStarAppearance* gStarAppearance = nullptr;
TStarAppearance* gHRStarAppearance = nullptr;

namespace {

constexpr int16_t kPreferenceKeys = 10070;

// CIE 1931 2-degree colour-matching functions, 380 to 780 nm in 5 nm steps.
constexpr double kMatching[81][3] = {
    {0.0014, 0.0000, 0.0065}, {0.0022, 0.0001, 0.0105}, {0.0042, 0.0001, 0.0201}, {0.0076, 0.0002, 0.0362},
    {0.0143, 0.0004, 0.0679}, {0.0232, 0.0006, 0.1102}, {0.0435, 0.0012, 0.2074}, {0.0776, 0.0022, 0.3713},
    {0.1344, 0.0040, 0.6456}, {0.2148, 0.0073, 1.0391}, {0.2839, 0.0116, 1.3856}, {0.3285, 0.0168, 1.6230},
    {0.3483, 0.0230, 1.7471}, {0.3481, 0.0298, 1.7826}, {0.3362, 0.0380, 1.7721}, {0.3187, 0.0480, 1.7441},
    {0.2908, 0.0600, 1.6692}, {0.2511, 0.0739, 1.5281}, {0.1954, 0.0910, 1.2876}, {0.1421, 0.1126, 1.0419},
    {0.0956, 0.1390, 0.8130}, {0.0580, 0.1693, 0.6162}, {0.0320, 0.2080, 0.4652}, {0.0147, 0.2586, 0.3533},
    {0.0049, 0.3230, 0.2720}, {0.0024, 0.4073, 0.2123}, {0.0093, 0.5030, 0.1582}, {0.0291, 0.6082, 0.1117},
    {0.0633, 0.7100, 0.0782}, {0.1096, 0.7932, 0.0573}, {0.1655, 0.8620, 0.0422}, {0.2257, 0.9149, 0.0298},
    {0.2904, 0.9540, 0.0203}, {0.3597, 0.9803, 0.0134}, {0.4334, 0.9950, 0.0087}, {0.5121, 1.0000, 0.0057},
    {0.5945, 0.9950, 0.0039}, {0.6784, 0.9786, 0.0027}, {0.7621, 0.9520, 0.0021}, {0.8425, 0.9154, 0.0018},
    {0.9163, 0.8700, 0.0017}, {0.9786, 0.8163, 0.0014}, {1.0263, 0.7570, 0.0011}, {1.0567, 0.6949, 0.0010},
    {1.0622, 0.6310, 0.0008}, {1.0456, 0.5668, 0.0006}, {1.0026, 0.5030, 0.0003}, {0.9384, 0.4412, 0.0002},
    {0.8544, 0.3810, 0.0002}, {0.7514, 0.3210, 0.0001}, {0.6424, 0.2650, 0.0000}, {0.5419, 0.2170, 0.0000},
    {0.4479, 0.1750, 0.0000}, {0.3608, 0.1382, 0.0000}, {0.2835, 0.1070, 0.0000}, {0.2187, 0.0816, 0.0000},
    {0.1649, 0.0610, 0.0000}, {0.1212, 0.0446, 0.0000}, {0.0874, 0.0320, 0.0000}, {0.0636, 0.0232, 0.0000},
    {0.0468, 0.0170, 0.0000}, {0.0329, 0.0119, 0.0000}, {0.0227, 0.0082, 0.0000}, {0.0158, 0.0057, 0.0000},
    {0.0114, 0.0041, 0.0000}, {0.0081, 0.0029, 0.0000}, {0.0058, 0.0021, 0.0000}, {0.0041, 0.0015, 0.0000},
    {0.0029, 0.0010, 0.0000}, {0.0020, 0.0007, 0.0000}, {0.0014, 0.0005, 0.0000}, {0.0010, 0.0004, 0.0000},
    {0.0007, 0.0002, 0.0000}, {0.0005, 0.0002, 0.0000}, {0.0003, 0.0001, 0.0000}, {0.0002, 0.0001, 0.0000},
    {0.0002, 0.0001, 0.0000}, {0.0001, 0.0000, 0.0000}, {0.0001, 0.0000, 0.0000}, {0.0001, 0.0000, 0.0000},
    {0.0000, 0.0000, 0.0000},
};

double Clamp65535(double v)
{
    ClampDouble(&v, 0.0, 65535.0);
    return v;
}

double Det3(double a, double b, double c, double d, double e, double f, double g, double h, double i)
{
    return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
}

} // namespace

double ColourIndexToTemperature(double c)
{
    if (!(c >= -0.9))
        c = -0.9;
    if (c > 3.0)
        c = 3.0;
    double logT;
    if (c < -0.0413234) {
        double d = 11.573604 - 1.376 * (8.037 - c);
        if (d < 0.0)
            d = 0.0;
        logT = (3.402 - std::sqrt(d)) / 0.688;
    } else {
        logT = (14.551 - c) / 3.684;
    }
    return std::pow(10.0, logT);
}

double Max3(double a, double b, double c)
{
    double m = a;
    if (std::isnan(m) || b > m)
        m = std::isnan(b) ? m : b;
    if (std::isnan(m) || c > m)
        m = std::isnan(c) ? m : c;
    return m;
}

void BlackBodyXYZ(double temperature, double& outX, double& outY, double& outZ)
{
    outX = outY = outZ = 0.0;
    for (int i = 0; i < 81; ++i) {
        double lambda = 380.0 + 5.0 * i;
        double m = 3.74183e-16 / std::pow(lambda, 5.0) / (std::exp(14390158.988046885 / (lambda * temperature)) - 1.0);
        outX += m * kMatching[i][0];
        outY += m * kMatching[i][1];
        outZ += m * kMatching[i][2];
    }
    double m = Max3(outX, outY, outZ);
    if (m > 0.0) {
        outX /= m;
        outY /= m;
        outZ /= m;
    }
}

void TStarAppearance::XYZToPrimaries(double xr, double yr, double xg, double yg, double xb, double yb, double X,
    double Y, double Z, double& outR, double& outG, double& outB)
{
    double zr = 1.0 - xr - yr, zg = 1.0 - xg - yg, zb = 1.0 - xb - yb;
    double d = Det3(xr, xg, xb, yr, yg, yb, zr, zg, zb);
    double f = d < 0.0 ? -1.0 : 1.0;
    outR = f * Det3(X, xg, xb, Y, yg, yb, Z, zg, zb);
    outG = f * Det3(xr, X, xb, yr, Y, yb, zr, Z, zb);
    outB = f * Det3(xr, xg, X, yr, yg, Y, zr, zg, Z);
    if (outR < 0.0)
        outR = 0.0;
    if (outG < 0.0)
        outG = 0.0;
    if (outB < 0.0)
        outB = 0.0;
}

TStarAppearance::TStarAppearance() { SetDefaults(); }

void TStarAppearance::SetDefaults()
{
    mColoursOff = false;
    mSaturation = 0.5;
    mSmallestRadius = 0.1;
    mLargestRadius = 9.0;
    mMagnitudeSpan = 16.0;
    mEaseBlend = 0.8;
    BuildColourTable();
}

void TStarAppearance::ReadPreferences(const TValueList& preferences)
{
    preferences.GetBoolRes(kPreferenceKeys, 56, mColoursOff);
    preferences.GetDoubleRes(kPreferenceKeys, 60, mSaturation);
    preferences.GetDoubleRes(kPreferenceKeys, 72, mSmallestRadius);
    preferences.GetDoubleRes(kPreferenceKeys, 73, mLargestRadius);
    preferences.GetDoubleRes(kPreferenceKeys, 74, mMagnitudeSpan);
    preferences.GetDoubleRes(kPreferenceKeys, 75, mEaseBlend);
    if (std::isnan(mEaseBlend))
        mEaseBlend = 0.5;
    ClampDouble(&mEaseBlend, 0.0, 1.0);
    BuildColourTable();
}

void TStarAppearance::WritePreferences(TValueList& preferences) const
{
    preferences.SetBoolRes(kPreferenceKeys, 56, mColoursOff, false);
    preferences.SetDoubleRes(kPreferenceKeys, 60, mSaturation, 1, 18, false);
    preferences.SetDoubleRes(kPreferenceKeys, 72, mSmallestRadius, 1, 18, false);
    preferences.SetDoubleRes(kPreferenceKeys, 73, mLargestRadius, 1, 18, false);
    preferences.SetDoubleRes(kPreferenceKeys, 74, mMagnitudeSpan, 1, 18, false);
    preferences.SetDoubleRes(kPreferenceKeys, 75, mEaseBlend, 1, 18, false);
}

void TStarAppearance::TemperatureToRGB(double temperature, RGBColor& out) const
{
    double X = 0, Y = 0, Z = 0;
    BlackBodyXYZ(temperature, X, Y, Z);
    double w[3];
    XYZToPrimaries(0.64, 0.33, 0.29, 0.60, 0.15, 0.06, X, Y, Z, w[0], w[1], w[2]);
    double m = Max3(w[0], w[1], w[2]);
    for (double& c : w)
        c = (c > 0.0 && m > 0.0) ? 65535.0 * std::pow(c / m, 0.8) : 0.0;
    const double balance[3] = {1.5, 0.75, 0.8};
    for (int i = 0; i < 3; ++i) {
        w[i] = std::trunc(w[i] * balance[i]);
        if (w[i] > 65535.0)
            w[i] = 65535.0;
    }
    double m2 = Max3(w[0], w[1], w[2]);
    for (double& c : w) {
        if (m2 > 0.0)
            c = c * 65535.0 / m2;
        c = Clamp65535(65535.0 - (65535.0 - c) * mSaturation);
    }
    double m3 = Max3(w[0], w[1], w[2]);
    if (!(m3 > 0.0))
        m3 = 65535.0;
    out.red = uint16_t(w[0] * 65535.0 / m3);
    out.green = uint16_t(w[1] * 65535.0 / m3);
    out.blue = uint16_t(w[2] * 65535.0 / m3);
}

void TStarAppearance::ColourIndexToRGB(double colourIndex, RGBColor& out) const
{
    TemperatureToRGB(ColourIndexToTemperature(colourIndex), out);
}

void TStarAppearance::BuildColourTable()
{
    for (int i = 0; i <= 100; ++i) {
        RGBColor c{};
        ColourIndexToRGB(i * 0.025 + (-0.5), c);
        mColours[i] = TGLColour(float(c.red / 65535.0), float(c.green / 65535.0), float(c.blue / 65535.0), 1.0f);
    }
    mColours[kSpecialEntry] = TGLColour(0.0f, 1.0f, 0.0f, 1.0f);
}

const TGLColour* TStarAppearance::GetStarColour(int32_t index, bool special) const
{
    if (mColoursOff)
        return nullptr;
    if (special)
        return &mColours[kSpecialEntry];
    int64_t i = (int64_t(index) + 500) * 100 / 2500;
    if (i < 0)
        i = 0;
    if (i > 100)
        i = 100;
    return &mColours[i];
}

double TStarAppearance::GetStarRadius(bool printing, double printScale, const TGLColour* colour, double magnitude,
    double limitingMagnitude, bool factorySizes) const
{
    double smallest = factorySizes ? 0.1 : mSmallestRadius;
    double largest = factorySizes ? 9.0 : mLargestRadius;
    double span = factorySizes ? 16.0 : mMagnitudeSpan;
    double k = mEaseBlend;
    double t = LinearStep(0.0, span, limitingMagnitude - magnitude);
    double u = k * (3 * t * t - 2 * t * t * t) + (1 - k) * t;
    double r = smallest + (largest - smallest) * u;
    if (colour != nullptr && r < 2.0) {
        double s = double(colour->red) + colour->green + colour->blue;
        double w = 3.0 - s;
        if (w < 2.0)
            w = w / s;
        r = r * (1.0 + w / 2.0);
        if (r > 2.0)
            r = 2.0;
    }
    if (printing)
        r = r * 2.0 * printScale;
    return r;
}
