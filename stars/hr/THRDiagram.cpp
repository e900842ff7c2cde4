#include "stars/hr/THRDiagram.h"

#include "stars/appearance/TStarAppearance.h"
#include "stars/hr/THRDiagramSettings.h"
#include "stars/selection/THTSelection.h"

#include "foundation/strings/LString.h"
#include "framework/draw/TCorvaneGDI.h"
#include "layers/selection/BodySelection.h"
#include "layers/selection/TSelection.h"
#include "render/colour/TGLColour.h"
#include "render/offscreen/TScreenEnvironment.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

struct SAxisLabel {
    const char* text;
    double colourIndex;
};

constexpr SAxisLabel kColourIndexLabels[7] = {{"-0.5", -0.5}, {"0.0", 0.0}, {"0.5", 0.5}, {"1.0", 1.0},
                                              {"1.5", 1.5},   {"2.0", 2.0}, {"2.5", 2.5}};
constexpr SAxisLabel kSpectralLabels[7] = {{"O", -0.4}, {"B", -0.3}, {"A", -0.02}, {"F", 0.3},
                                           {"G", 0.58}, {"K", 0.81}, {"M", 1.4}};
constexpr SAxisLabel kTemperatureLabels[7] = {{"25", -0.4785}, {"10", -0.0029}, {"7", 0.31256}, {"5", 0.7051},
                                              {"4", 1.024},    {"3", 1.514},    {"2", 2.357}};

// The main sequence: (colour index, absolute magnitude).
constexpr double kMainSequence[23][2] = {
    {-0.2, -3.1}, {-0.15, -1.2}, {-0.1, -0.2}, {-0.05, 0.7}, {0.0, 1.1},  {0.1, 1.7},  {0.2, 2.3}, {0.3, 2.7},
    {0.4, 3.4},   {0.5, 4.2},    {0.6, 4.9},   {0.7, 5.4},   {0.8, 5.9},  {0.9, 6.4},  {1.0, 6.75}, {1.1, 7.2},
    {1.2, 7.6},   {1.3, 8.15},   {1.4, 8.9},   {1.45, 9.5},  {1.5, 10.2}, {1.6, 11.7}, {1.7, 13.2}};

constexpr double kRegionAnchors[3][2] = {{1.2, 1.2}, {1.1, -2.8}, {0.0, 9.0}};

constexpr double kSunColourIndex = 0.62;
constexpr double kSunAbsoluteMagnitude = 4.83;

RGBColor Scaled(const RGBColor& colour, double factor)
{
    auto part = [factor](uint16_t value) {
        const double scaled = value * factor;
        return uint16_t(scaled <= 0.0 ? 0.0 : (scaled >= 65535.0 ? 65535.0 : scaled));
    };
    return RGBColor{part(colour.red), part(colour.green), part(colour.blue)};
}

RGBColor StarRGB(int32_t colourIndexThousandths, double factor)
{
    RGBColor rgb{0xFFFF, 0xFFFF, 0xFFFF};
    if (gStarAppearance != nullptr) {
        if (const TGLColour* colour = gStarAppearance->GetStarColour(colourIndexThousandths, false))
            colour->GetRGBColor(&rgb);
    }
    return Scaled(rgb, factor);
}

const SAxisLabel* AxisLabels(int32_t axis)
{
    switch (axis) {
    case 2:
        return kSpectralLabels;
    case 3:
        return kTemperatureLabels;
    default:
        return kColourIndexLabels;
    }
}

int32_t TextWidth(const std::string& text)
{
    return TCorvaneGDI::Instance().TextWidth(LStr255(text.c_str()));
}

} // namespace

THRDiagram::THRDiagram(const THRDiagramSettings& settings) : mSettings(settings) {}

void THRDiagram::BeginCollection()
{
    const std::size_t previous = mPoints.size();
    mPoints.clear();
    mPoints.reserve(previous == 0 ? 1000 : std::min(kMaxPoints, previous + 200));
    mCollecting = true;
    mAbsoluteComputed = false;
    mFaintestApparent = kEmptyFaintestApparent;
    mBrightestApparent = kEmptyBrightestApparent;
}

void THRDiagram::AddStar(const SDrawnObjectRecord& record)
{
    if (mPoints.size() >= kMaxPoints)
        return;
    THRDataPoint point;
    std::copy(std::begin(record.direction), std::end(record.direction), point.direction);
    point.designationNumber = record.designationNumber;
    point.magnitudeHundredths = record.magnitudeHundredths;
    point.colourIndexThousandths = record.colourIndexThousandths;
    point.parallaxUnits = record.parallaxUnits;
    point.skyPoint = TPoint16{record.windowV, record.windowH};
    point.hasParallax = record.hasParallax;
    point.hasColourIndex = record.colourIndexThousandths != -32768;
    if (!point.hasColourIndex || (mSettings.absoluteMagnitudes && !(point.hasParallax && point.parallaxUnits > 0)))
        return;
    mPoints.push_back(point);
    mFaintestApparent = std::max(mFaintestApparent, point.magnitudeHundredths);
    mBrightestApparent = std::min(mBrightestApparent, point.magnitudeHundredths);
}

void THRDiagram::ComputeAbsoluteMagnitudes()
{
    if (mPoints.empty() || mAbsoluteComputed)
        return;
    mFaintestAbsolute = kEmptyFaintestAbsolute;
    mBrightestAbsolute = kEmptyBrightestAbsolute;
    for (THRDataPoint& point : mPoints) {
        const double p = point.parallaxUnits * 0.05;
        if (!(p > 0.0) || !point.hasParallax) {
            point.absoluteValid = false;
            continue;
        }
        const double m = 5.0 * std::log10(p) + point.magnitudeHundredths * 0.01 - 10.0;
        point.absoluteValid = true;
        point.absoluteMagnitude = float(m);
        mFaintestAbsolute = std::max(mFaintestAbsolute, m);
        mBrightestAbsolute = std::min(mBrightestAbsolute, m);
    }
    mAbsoluteComputed = true;
}

void THRDiagram::LayOut(const TRect16& frame)
{
    mPlotRect = frame;
    const double width = double(frame.right) - frame.left;
    const double height = double(frame.bottom) - frame.top;
    mLeftColourIndex = mSettings.colourIndexMin;
    mColourIndexSpan = mSettings.colourIndexMax - mSettings.colourIndexMin;
    mHorizontalScale = mColourIndexSpan != 0.0 ? width / mColourIndexSpan : 0.0;
    double lo = mSettings.magnitudeMin, hi = mSettings.magnitudeMax;
    if (mSettings.fitMagnitudeRange) {
        if (mSettings.absoluteMagnitudes) {
            lo = mBrightestAbsolute - 1.0;
            hi = mFaintestAbsolute + 1.0;
        } else {
            lo = mBrightestApparent * 0.01 - 1.0;
            hi = mFaintestApparent * 0.01 + 1.0;
        }
    }
    mTopMagnitude = lo;
    mMagnitudeSpan = hi - lo;
    mVerticalScale = mMagnitudeSpan != 0.0 ? height / mMagnitudeSpan : 0.0;
}

TPoint16 THRDiagram::DataToPane(double colourIndex, double magnitude, int32_t* outFixedV, int32_t* outFixedH) const
{
    const double v = mPlotRect.top + (magnitude - mTopMagnitude) * mVerticalScale;
    const double h = mPlotRect.left + (colourIndex - mLeftColourIndex) * mHorizontalScale;
    const int32_t fixedV = TruncateToInt32(v * 256.0);
    const int32_t fixedH = TruncateToInt32(h * 256.0);
    if (outFixedV != nullptr)
        *outFixedV = fixedV;
    if (outFixedH != nullptr)
        *outFixedH = fixedH;
    return TPoint16{ClampToInt16(fixedV >> 8), ClampToInt16(fixedH >> 8)};
}

std::vector<SHRMagnitudeLabel> THRDiagram::MagnitudeLabels() const
{
    std::vector<SHRMagnitudeLabel> labels;
    // An empty fitted range spans the whole of the integers: it has no labels.
    if (!(std::isfinite(mTopMagnitude) && std::isfinite(mMagnitudeSpan)) || std::abs(mTopMagnitude) > 1.0e6 ||
        std::abs(mMagnitudeSpan) > 1.0e6)
        return labels;
    const double height = double(mPlotRect.bottom) - mPlotRect.top;
    const double pixelsPerMagnitude = mMagnitudeSpan != 0.0 ? height / mMagnitudeSpan : 0.0;
    const int32_t step = pixelsPerMagnitude > 31.0 ? 2 : 5;
    const int32_t ceiling = int32_t(std::ceil(mTopMagnitude));
    int32_t first = ceiling / step * step;
    if (first < ceiling)
        first += step;
    for (int32_t b = first; b < mTopMagnitude + mMagnitudeSpan; b += step) {
        SHRMagnitudeLabel label;
        label.value = b;
        label.text = (b >= 0 ? " " : "") + std::to_string(b);
        label.v = DataToPane(mLeftColourIndex, b).v;
        labels.push_back(label);
    }
    return labels;
}

std::vector<int> THRDiagram::HorizontalLabelIndices(int32_t plotWidth)
{
    if (plotWidth >= 200)
        return {0, 1, 2, 3, 4, 5, 6};
    return {0, 2, 4, 6};
}

void THRDiagram::HighlightSelection(const TSelection* selection)
{
    mMarkerShown = false;
    if (selection == nullptr)
        return;
    double x = 0.0, y = 0.0;
    if (const auto* star = dynamic_cast<const THTSelection*>(selection)) {
        const HTStarRecord& record = star->GetRecord();
        bool known = false;
        x = record.GetColourIndex(known);
        if (!known)
            return;
        const double apparent = record.GetMagnitude() * 0.01;
        if (mSettings.absoluteMagnitudes) {
            const double p = record.GetParallax();
            if (!record.HasParallax() || !(p > 0.0))
                return;
            y = 5.0 * std::log10(p) + apparent - 10.0;
        } else {
            y = apparent;
        }
    } else if (const auto* body = dynamic_cast<const TBodySelection*>(selection);
               body != nullptr && body->GetBodyIdentifier() == 1 && mSettings.absoluteMagnitudes) {
        x = kSunColourIndex;
        y = kSunAbsoluteMagnitude;
    } else {
        return;
    }
    mMarkerShown = true;
    mMarkerPoint = DataToPane(x, y);
}

int32_t THRDiagram::FindPlottedPointAt(TPoint16 point) const
{
    int32_t best = -1;
    int32_t bestSum = 0;
    for (std::size_t i = 0; i < mPoints.size(); ++i) {
        const THRDataPoint& p = mPoints[i];
        if (!p.plotted)
            continue;
        const int32_t sum = std::abs(int32_t(p.diagramPoint.v) - point.v) + std::abs(int32_t(p.diagramPoint.h) - point.h);
        if (best < 0 || sum < bestSum) {
            best = int32_t(i);
            bestSum = sum;
        }
    }
    return best >= 0 && bestSum < 5 ? best : -1;
}

// ---- Drawing ----

bool THRDiagram::Render(TScreenEnvironment& environment, const TRect16& frame)
{
    if (!environment.HasOffscreen() || frame.bottom <= frame.top || frame.right <= frame.left)
        return false;
    mImageRect = frame;
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    mSettings.font.Apply(1.0);
    FontMetrics metrics;
    port.GetFontMetrics(metrics);
    mAscent = metrics.ascent;
    mDescent = metrics.descent;
    environment.FillBlack();
    if (mSettings.absoluteMagnitudes)
        ComputeAbsoluteMagnitudes();
    LayOut(frame);
    DrawAxes(environment);
    DrawPoints(environment, frame);
    DrawRegionLabels();
    DrawMainSequence();
    DrawMarker(environment);
    return true;
}

void THRDiagram::DrawAxes(TScreenEnvironment& environment)
{
    (void)environment;
    for (THRDataPoint& point : mPoints)
        point.plotted = false;
    if (!mSettings.showLabels)
        return;
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    const double lineFactor = mSettings.dimLines ? mSettings.dimFactor : 1.0;
    const double gridFactor = mSettings.dimLines ? 0.6 : 0.3;
    const RGBColor labelColour = Scaled(mSettings.axisColour, lineFactor);
    const RGBColor gridColour = Scaled(labelColour, gridFactor);
    const int32_t bottomLimit = mPlotRect.bottom - mDescent - mAscent - 3;
    const int32_t dh = -mImageRect.left, dv = -mImageRect.top; // local to image pixels
    int32_t widest = 0;
    for (const SHRMagnitudeLabel& label : MagnitudeLabels()) {
        const TPoint16 at = DataToPane(mLeftColourIndex, label.value);
        const int32_t width = TextWidth(label.text);
        widest = std::max(widest, width);
        if (at.v >= bottomLimit - mAscent)
            continue;
        port.SetForeColour(labelColour);
        port.MoveTo(at.h + dh, at.v + mAscent / 2 + dv);
        port.DrawString(LStr255(label.text.c_str()));
        if (mSettings.showGrid) {
            port.SetForeColour(gridColour);
            port.MoveTo(at.h + width + 1 + dh, at.v + dv);
            port.LineTo(mPlotRect.right + dh, at.v + dv);
        }
    }
    const SAxisLabel* labels = AxisLabels(mSettings.horizontalAxis);
    mSettings.font.Apply(0.8);
    FontMetrics small;
    port.GetFontMetrics(small);
    for (int index : HorizontalLabelIndices(int32_t(mPlotRect.right) - mPlotRect.left)) {
        const SAxisLabel& label = labels[index];
        const RGBColor colour = StarRGB(int32_t(std::lround(label.colourIndex * 1000.0)), lineFactor);
        const int32_t centre = DataToPane(label.colourIndex, mTopMagnitude).h;
        const int32_t width = TextWidth(label.text);
        int32_t h = centre - width / 2;
        if (h <= mPlotRect.left)
            h = mPlotRect.left + 1;
        else if (h + width > mPlotRect.right)
            h = mPlotRect.right - 1 - width;
        port.SetForeColour(colour);
        port.MoveTo(h + dh, mPlotRect.bottom - small.descent - 2 + dv);
        port.DrawString(LStr255(label.text));
        if (mSettings.showGrid && centre > widest + 3) {
            port.SetForeColour(Scaled(colour, gridFactor));
            port.MoveTo(centre + dh, bottomLimit + dv);
            port.LineTo(centre + dh, mPlotRect.top + dv);
        }
    }
    mSettings.font.Apply(1.0);
}

void THRDiagram::DrawPoints(TScreenEnvironment& environment, const TRect16& frame)
{
    const bool absolute = mSettings.absoluteMagnitudes;
    for (THRDataPoint& point : mPoints) {
        point.plotted = false;
        if ((absolute && !point.absoluteValid) || !point.hasColourIndex)
            continue;
        const double x = point.colourIndexThousandths * 0.001;
        const double y = absolute ? double(point.absoluteMagnitude) : point.magnitudeHundredths * 0.01;
        int32_t fixedV = 0, fixedH = 0;
        point.diagramPoint = DataToPane(x, y, &fixedV, &fixedH);
        if (point.diagramPoint.v < frame.top || point.diagramPoint.v >= frame.bottom ||
            point.diagramPoint.h < frame.left || point.diagramPoint.h >= frame.right)
            continue;
        const TGLColour* colour =
            gStarAppearance != nullptr ? gStarAppearance->GetStarColour(point.colourIndexThousandths, false) : nullptr;
        environment.DrawStar(mSettings.dotSize, fixedV, fixedH, colour);
        point.plotted = true;
    }
}

void THRDiagram::DrawRegionLabels()
{
    if (!mSettings.showLabels || !mSettings.showRegionLabels || !mSettings.absoluteMagnitudes)
        return;
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    RGBColor colour = Scaled(mSettings.markerColour, 0.8);
    if (mSettings.dimLines)
        colour = Scaled(colour, mSettings.dimFactor);
    port.SetForeColour(colour);
    for (int i = 0; i < 3; ++i) {
        const LStr255 text(10082, int16_t(i + 1));
        const TPoint16 at = DataToPane(kRegionAnchors[i][0], kRegionAnchors[i][1]);
        const int32_t width = port.TextWidth(text);
        port.MoveTo(at.h - width / 2 - mImageRect.left, at.v - mImageRect.top);
        port.DrawString(text);
    }
}

void THRDiagram::DrawMainSequence()
{
    if (!mSettings.showLabels || !mSettings.showMainSequence || !mSettings.absoluteMagnitudes)
        return;
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    RGBColor colour = Scaled(mSettings.markerColour, 0.8);
    if (mSettings.dimLines)
        colour = Scaled(colour, mSettings.dimFactor);
    port.SetForeColour(colour);
    for (std::size_t i = 0; i < std::size(kMainSequence); ++i) {
        const TPoint16 at = DataToPane(kMainSequence[i][0], kMainSequence[i][1]);
        if (i == 0)
            port.MoveTo(at.h - mImageRect.left, at.v - mImageRect.top);
        else
            port.LineTo(at.h - mImageRect.left, at.v - mImageRect.top);
    }
}

void THRDiagram::DrawMarker(TScreenEnvironment& environment)
{
    (void)environment;
    if (!mMarkerShown)
        return;
    const int32_t r = mSettings.markerSize / 2;
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetForeColour(mSettings.markerColour);
    const float v = float(mMarkerPoint.v - mImageRect.top), h = float(mMarkerPoint.h - mImageRect.left);
    port.PaintOval(FRect(v - float(r), h - float(r), v + float(r), h + float(r)));
}

std::string THRDiagram::CaptionText(int32_t width, int32_t (*measure)(const std::string&)) const
{
    int16_t item = 3;
    if (mSettings.horizontalAxis == 2)
        item = 5;
    else if (mSettings.horizontalAxis == 3)
        item = 4;
    const std::string count = std::to_string(mPoints.size()) + LStr255(10081, 1).ToStdString();
    const std::string full = LStr255(10081, item).ToStdString() + count;
    if (measure(full) <= width)
        return full;
    if (measure(count) <= width)
        return count;
    return std::string();
}
