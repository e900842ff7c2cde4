#pragma once
// One element of the Sun's glow or lens flare: an image of the body image folder with its place
// on the line from the Sun through the view's centre, its size, colour and fades, read from one
// comma-separated record of a flare list.

#include "math/Points.h"

#include <string>

class TBodyScene;

class TFlareImage {
public:
    // A record of at most twelve fields: file, position (-1 to 3), opacity, intensity (0 to 1),
    // sky tint, scale (0.2 to 2), visible length (0 to 1), fade to end, centre fade, red, green,
    // blue (0 to 1). Empty fields keep their defaults; a field that is no number takes the middle
    // of its range; a record of three characters or fewer keeps every default.
    explicit TFlareImage(const std::string& record);

    void SetDefaults();
    void Parse(const std::string& record);

    // Draws the element for the Sun at the window point; a scale above 0 replaces its own. The
    // level (the planet options' on-level times their brightness) scales both its colour and its
    // opacity, so that the flare fades with the planets.
    void Draw(TBodyScene& scene, const FPoint& sunPoint, double scale, double brightness,
              double level = 1.0) const;

    std::string mFileName;
    double mPosition = 0.0;
    double mOpacity = 1.0;
    double mIntensity = 1.0;
    bool mSkyTint = true;
    float mScale = 1.0f;
    float mVisibleLength = 1.0f;
    bool mFadeToEnd = true;
    bool mCentreFade = true;
    float mRed = 1.0f;
    float mGreen = 1.0f;
    float mBlue = 1.0f;
};

// The fade of an element with its centre fade on, for the Sun's distance from the view's centre
// in a view of that size (pixels): 0 with the Sun at the centre, most (0.75) a quarter of the way
// out to (width + height) / 4, and 0 again from there on.
double CentreFade(double distance, double viewWidth, double viewHeight);
