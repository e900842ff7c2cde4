#pragma once
// How every star-like dot looks: its colour from the B-V colour index (a table of 101 black-body
// colours toned and mixed toward white, plus the special green) and its radius from the magnitude
// against the limiting magnitude (an eased ramp over a span of magnitudes). Six settings come from
// the preferences.

#include "render/colour/TGLColour.h"

#include <cstdint>

class TValueList;
struct RGBColor;

// Effective temperature in kelvins of a B-V colour index (held to -0.9 .. 3.0).
double ColourIndexToTemperature(double colourIndex);
// The CIE 1931 colour of a black body, scaled so that the largest of X, Y, Z is 1.
void BlackBodyXYZ(double temperature, double& outX, double& outY, double& outZ);
// The largest of three; a number wins over a NaN.
double Max3(double a, double b, double c);

class TStarAppearance {
public:
    static constexpr int32_t kTableSize = 102;
    static constexpr int32_t kSpecialEntry = 101;

    TStarAppearance();

    void SetDefaults();
    void ReadPreferences(const TValueList& preferences);
    void WritePreferences(TValueList& preferences) const;
    void BuildColourTable();

    // Null while colours are off; the table entry otherwise (valid while this record lives).
    const TGLColour* GetStarColour(int32_t colourIndexThousandths, bool special) const;
    // The dot radius in pixels for a magnitude against a limit (both in magnitudes); printing
    // multiplies by 2 x printScale (dots per inch / 72).
    double GetStarRadius(bool printing, double printScale, const TGLColour* colour, double magnitude,
        double limitingMagnitude, bool factorySizes) const;

    void ColourIndexToRGB(double colourIndex, RGBColor& out) const;
    void TemperatureToRGB(double temperature, RGBColor& out) const;
    static void XYZToPrimaries(double xr, double yr, double xg, double yg, double xb, double yb, double X,
        double Y, double Z, double& outR, double& outG, double& outB);

    const TGLColour& GetEntry(int32_t index) const { return mColours[index]; }

    bool mColoursOff = false;
    double mSaturation = 0.5;
    double mSmallestRadius = 0.1;
    double mLargestRadius = 9.0;
    double mMagnitudeSpan = 16.0;
    double mEaseBlend = 0.8;

private:
    TGLColour mColours[kTableSize];
};

// The program-wide record, and the Hertzsprung-Russell diagram's own (both made at start-up).
extern TStarAppearance* gStarAppearance;
extern TStarAppearance* gHRStarAppearance;
