#pragma once
// The Hertzsprung-Russell diagram of the bright stars a scene drew: the collected points, the
// layout that maps colour index and magnitude to pixels, the labels, the marker of the
// highlighted star and the whole picture, drawn into an off-screen image. The pane that shows it
// (THRDiagramPane) adds the window, the scene and the clicks.

#include "layers/scene/DrawnObjectHooks.h"
#include "math/Points.h"

#include <cstdint>
#include <string>
#include <vector>

class TScreenEnvironment;
class TSelection;
class THRDiagramSettings;

// One plotted star.
struct THRDataPoint {
    double direction[3] = {0.0, 0.0, 0.0}; // equatorial J2000 unit vector
    int32_t designationNumber = 0;
    int32_t magnitudeHundredths = 0;
    int32_t colourIndexThousandths = -32768;
    int32_t parallaxUnits = 0; // 0.05 milliarcsecond
    float absoluteMagnitude = 10.0f;
    TPoint16 skyPoint;
    TPoint16 diagramPoint;
    bool absoluteValid = false;
    bool hasParallax = false;
    bool hasColourIndex = false;
    bool plotted = false; // placed inside the frame by the last drawing
};

// A magnitude label of the vertical axis: its value, text and whether it is drawn.
struct SHRMagnitudeLabel {
    int32_t value = 0;
    std::string text;
    int16_t v = 0;
};

class THRDiagram {
public:
    static constexpr std::size_t kMaxPoints = 70000;
    static constexpr double kEmptyFaintestAbsolute = -2147483648.0;
    static constexpr double kEmptyBrightestAbsolute = 2147483647.0;
    static constexpr int32_t kEmptyFaintestApparent = INT32_MIN;
    static constexpr int32_t kEmptyBrightestApparent = INT32_MAX;

    explicit THRDiagram(const THRDiagramSettings& settings);

    // Starts a collection: no points, room reserved ahead, the apparent range empty.
    void BeginCollection();
    bool IsCollecting() const { return mCollecting; }
    void SetCollecting(bool collecting) { mCollecting = collecting; }
    // Adds a drawn star (nothing at the cap, without colour index, or in absolute mode without a
    // usable parallax).
    void AddStar(const SDrawnObjectRecord& record);
    const std::vector<THRDataPoint>& GetPoints() const { return mPoints; }

    // The absolute magnitudes of the points, once per collection.
    void ComputeAbsoluteMagnitudes();
    double GetFaintestAbsolute() const { return mFaintestAbsolute; }
    double GetBrightestAbsolute() const { return mBrightestAbsolute; }

    // Fixes the scales for the frame (local coordinates).
    void LayOut(const TRect16& frame);
    // The place of (colour index, magnitude) in 1/256 pixel (outFixed: v, h) and in whole pixels.
    TPoint16 DataToPane(double colourIndex, double magnitude, int32_t* outFixedV = nullptr,
                        int32_t* outFixedH = nullptr) const;
    double GetTopMagnitude() const { return mTopMagnitude; }
    double GetMagnitudeSpan() const { return mMagnitudeSpan; }
    double GetVerticalScale() const { return mVerticalScale; }
    double GetHorizontalScale() const { return mHorizontalScale; }

    // The vertical axis's label values of the current layout, top to bottom.
    std::vector<SHRMagnitudeLabel> MagnitudeLabels() const;
    // Which of the seven horizontal-axis labels a plot of this width shows (indices 0..6).
    static std::vector<int> HorizontalLabelIndices(int32_t plotWidth);

    // The marker for a selection (bright star, or the Sun in absolute mode); hidden otherwise.
    void HighlightSelection(const TSelection* selection);
    bool IsMarkerShown() const { return mMarkerShown; }
    TPoint16 GetMarkerPoint() const { return mMarkerPoint; }

    // The plotted point nearest a local point by the sum of the differences, when that sum is
    // below 5; -1 otherwise.
    int32_t FindPlottedPointAt(TPoint16 point) const;

    // Draws the whole diagram into the environment, whose local coordinates are the frame's:
    // false without an image. The environment must be drawing (BeginDraw).
    bool Render(TScreenEnvironment& environment, const TRect16& frame);
    // The caption text for a pane of this width (the number of points, the axis's wording).
    std::string CaptionText(int32_t width, int32_t (*measure)(const std::string&)) const;

private:
    void DrawAxes(TScreenEnvironment& environment);
    void DrawPoints(TScreenEnvironment& environment, const TRect16& frame);
    void DrawRegionLabels();
    void DrawMainSequence();
    void DrawMarker(TScreenEnvironment& environment);

    const THRDiagramSettings& mSettings;
    std::vector<THRDataPoint> mPoints;
    bool mCollecting = false;
    bool mAbsoluteComputed = false;
    double mFaintestAbsolute = kEmptyFaintestAbsolute;
    double mBrightestAbsolute = kEmptyBrightestAbsolute;
    int32_t mFaintestApparent = kEmptyFaintestApparent;
    int32_t mBrightestApparent = kEmptyBrightestApparent;
    double mVerticalScale = 0.0, mTopMagnitude = 0.0, mMagnitudeSpan = 0.0;
    double mHorizontalScale = 0.0, mLeftColourIndex = 0.0, mColourIndexSpan = 0.0;
    TRect16 mPlotRect;
    TRect16 mImageRect; // the frame whose top-left is the image's first pixel
    int16_t mAscent = 10, mDescent = 3;
    bool mMarkerShown = false;
    TPoint16 mMarkerPoint;
};
