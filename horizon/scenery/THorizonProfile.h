#pragma once
// A horizon profile: a closed skyline all around the observer at one distance, given by points
// that each hold the line's height at one azimuth, drawn in a day and a night colour, smooth
// (a cubic through the points, wrapped at 0/360 degrees) or stepped.

#include "horizon/scenery/THorizonElement.h"
#include "platform/quicktime/QuickDraw.h"

#include <vector>

class LString;

struct TProfilePoint {
    double azimuth; // degrees of the local horizon frame, never normalised
    double height;  // metres, on the scale of the observer's elevation
};

// The order of points: the azimuth difference truncated toward zero (saturated), so azimuths
// less than a degree apart compare as equal.
int32_t CompareProfilePoints(const TProfilePoint& a, const TProfilePoint& b);

// Neville's interpolation: the value at x of the polynomial through the n points (arrays
// indexed from 1) and its last correction. Two equal abscissas are guarded by the caller.
void InterpolateNeville(const double* xa, const double* ya, int n, double x, double& outY, double& outDy);

class THorizonProfile : public THorizonElement
{
public:
    static constexpr double kNearestDistance = 30.0;
    static constexpr double kFarthestDistance = 1000000.0;
    // Neighbours nearer than this (degrees) are thinned out when the profile is finished.
    static constexpr double kThinningAzimuth = 0.33;

    THorizonProfile(double distanceMetres, const RGBColor& dayColour, const RGBColor& nightColour, bool smooth);
    ~THorizonProfile() override;

    void WriteText(LStream& stream) const override;
    bool IsProfile() const override { return true; }
    // Kept within 30 .. 1000000 metres.
    void SetDistance(double distanceMetres) override;
    virtual double GetHeightAt(double azimuth) const;

    void SetColours(const RGBColor& day, const RGBColor& night);
    void AddPoint(double azimuth, double height);
    // Pads a profile of one to three points with (0, 0), (90, 0), (180, 0), (270, 0), sorts the
    // points and thins out neighbours nearer than 0.33 degrees.
    void FinishPoints();
    // The 1-based position of the first point beyond the azimuth; count + 1 when none; 0 when
    // the profile has no points.
    uint32_t FindIndexAfter(double azimuth) const;

    const RGBColor& GetDayColour() const { return mDayColour; }
    const RGBColor& GetNightColour() const { return mNightColour; }
    bool IsSmooth() const { return mSmooth; }
    const std::vector<TProfilePoint>& GetPoints() const { return mPoints; }
    std::vector<TProfilePoint>& Points() { return mPoints; }

protected:
    // The profile line of the text form, without its line end.
    void AppendColours(LString& line) const;

    RGBColor mDayColour;
    RGBColor mNightColour;
    bool mSmooth;
    std::vector<TProfilePoint> mPoints;
};
