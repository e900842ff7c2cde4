#include "bodies/orbits/TPlanetPath.h"

#include "bodies/draw/BodyDisplay.h"
#include "bodies/draw/BodyScene.h"
#include "bodies/dynamic/BodyObserver.h"
#include "bodies/dynamic/BodySituation.h"
#include "bodies/planets/BodyServices.h"
#include "astro/DateTexts.h"
#include "astro/TDateLabelUnit.h"
#include "foundation/strings/LString.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/TFontFace.h"
#include "render/colour/TClippedPen.h"
#include "render/colour/TGLColour.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/labels/TLabelPassScene.h"
#include "render/labels/TPortLabelTextPort.h"
#include "render/labels/TRealEstateRegistry.h"
#include "render/labels/TRotatedRect.h"
#include "render/labels/TStringPatch.h"
#include "render/projection/TProjector.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

constexpr int32_t kLocalFrame = 1;
constexpr int32_t kDateFrame = 5;
constexpr int32_t kPlanetKind = 1;
// Labels of points farther out than this are not offered.
constexpr float kLabelReach = 18000.0f;
constexpr RGBColor kDefaultAnnotationColour{0xDDDD, 0x0000, 0x0000};

int16_t ToInt16(double value)
{
    if (std::isnan(value))
        return 0;
    return int16_t(std::clamp(std::trunc(value), -32768.0, 32767.0));
}

} // namespace

TPlanetPath::TPlanetPath(uint32_t capacity) : mCapacity(capacity) {}

bool TPlanetPath::Append(const Point& point)
{
    if (mOutOfMemory || mPoints.size() >= mCapacity)
        return false;
    try {
        mPoints.push_back(point);
        return true;
    } catch (const std::bad_alloc&) {
        mOutOfMemory = true; // keep what there is and go on as a full ring
        return false;
    }
}

bool TPlanetPath::AddPoint(const TCartesian& direction, double time)
{
    if (mPoints.size() >= 2 && GetPoint(GetCount() - 1).time == time)
        return false;
    const Point point{direction, time};
    if (Append(point))
        return true;
    const size_t count = mPoints.size();
    if (count == 0)
        return false; // a capacity of 0 stores nothing
    mPoints[mRingStart] = point;
    mRingStart = mRingStart < count - 1 ? mRingStart + 1 : 0;
    return true;
}

const TPlanetPath::Point& TPlanetPath::GetPoint(int32_t index) const
{
    return mPoints[(mRingStart + uint32_t(index)) % mPoints.size()];
}

bool TPlanetPath::FetchPoint(uint32_t index, Point& outPoint) const
{
    if (index >= mPoints.size())
        return false;
    outPoint = mPoints[(mRingStart + index) % mPoints.size()];
    return true;
}

void TPlanetPath::Clear()
{
    mPoints.clear();
    mRingStart = 0;
}

void TPlanetPath::Draw(TBodyScene& scene, TBodySituation* situation, bool horizon,
                       double level) const
{
    const uint32_t count = uint32_t(mPoints.size());
    if (count < 2)
        return;
    TBodyDisplay* display = situation != nullptr ? situation->GetBodyDisplay() : nullptr;
    SPlanetOptionSettings defaults;
    const SPlanetOptionSettings& settings =
        display != nullptr ? display->GetPlanetSettings() : defaults;
    const bool printing = scene.IsPrinting();
    const bool inverted = scene.IsInvertedDrawing();
    TOpenGLDrawer* gl = scene.FindOpenGLDrawer();
    if (gl != nullptr && !gl->IsDrawing())
        gl = nullptr;

    // The path's colour: black on paper, inverted dark on light, faded by the level with
    // OpenGL.
    TGLColour colour(0.0f, 0.0f, 0.0f, 1.0f);
    if (!printing) {
        colour = TGLColour(horizon ? settings.horizonPathColour : settings.skyPathColour);
        if (inverted)
            colour.Invert();
    }
    if (gl != nullptr) {
        colour.ScaleRGB(float(level));
        colour.alpha = float(level);
    }

    // The label font and its metrics.
    TLabelFace face;
    if (display != nullptr)
        if (const TFontFace* font = display->GetLabelFontOfKind(kPlanetKind))
            face = TLabelFace(font->GetNameRef().ToStdString().c_str(),
                              int16_t(std::clamp(font->GetSize(), 1, 32767)),
                              int16_t(font->GetStyle()));
    TPortLabelTextPort text;
    text.ApplyFace(face, scene.GetTextScale());
    TLabelFontMetrics metrics;
    text.GetFontMetrics(metrics);

    bool marks = settings.pathMarks;
    bool times = settings.pathTimeLabels && count >= 4;
    const bool lines = settings.pathLines;
    if (!lines)
        marks = true;
    const int32_t interval = settings.pathMarkInterval <= 0 ? 1 : settings.pathMarkInterval;

    // The labels' precision from the span of the path's times.
    double span = 1.0;
    if (times) {
        double least = 1e99;
        double greatest = -1e99;
        for (const Point& p : mPoints) {
            least = std::min(least, p.time);
            greatest = std::max(greatest, p.time);
        }
        span = std::fabs(greatest - least);
    }
    if (!(span > 0.0))
        span = 1e-13;
    const double marked = double(count) / interval;
    if (marked > 25.0)
        span *= 25.0 / marked;
    const TDateLabelUnit formatter(span);

    const auto& annotation = GetBodyServices().annotationColour;
    TGLColour labelColour(inverted ? RGBColor{0, 0, 0}
                                   : annotation ? annotation() : kDefaultAnnotationColour);
    labelColour.alpha = float(level);

    colour.SetAsForeColour();
    TBodyObserver* observer = situation != nullptr ? situation->GetObserver() : nullptr;
    TRealEstateRegistry* registry = scene.GetLabelRegistry();
    TProjector& projector = scene.GetProjector();
    bool firstLabel = true;
    FPoint previous{};
    for (uint32_t i = 0; i < count; ++i) {
        const Point& point = mPoints[(mRingStart + i) % count];
        FPoint w;
        const bool visible = projector.SkyToWindowF(horizon ? kLocalFrame : kDateFrame,
                                                    point.direction, w);
        if (i == 0)
            previous = w;
        if (visible) {
            if (gl != nullptr) {
                gl->SetDrawMode(8);
                gl->DisableTexturing();
            }
            if (lines)
                gClippedPen.DrawClippedLine(previous, w, colour, 1.0f, 0);
            const bool isMarked = int32_t((mRingStart + i) % uint32_t(interval)) == 0 &&
                                  gClippedPen.IsInside(w);
            if (isMarked && marks) {
                if (gl != nullptr) {
                    gl->DrawStar(w, 5.0f, &colour, inverted);
                } else {
                    const int16_t d = ToInt16(scene.GetLineScale() * 4.0);
                    const int16_t half = int16_t(d / 2);
                    const int16_t top = ToInt16(w.v - half);
                    const int16_t left = ToInt16(w.h - half);
                    TCorvaneGDI::Instance().PaintOval(
                        FRect{float(top), float(left), float(top + d), float(left + d)});
                }
            }
            if (isMarked && times && registry != nullptr && std::fabs(w.v) < kLabelReach &&
                std::fabs(w.h) < kLabelReach) {
                double when = point.time;
                if (!settings.pathTimesInUT && observer != nullptr)
                    when = observer->ToLocalTime(when);
                LStr255 label;
                formatter.FormatLabel(when, label, firstLabel,
                                      settings.pathTimesInUT ? kClockForm24Hour
                                                             : kClockFormDisplay);
                const FRect area{w.v - metrics.ascent, w.h, w.v + metrics.descent,
                                 w.h + text.TextWidth(label)};
                TRealEstatePatch* patch = new TStringPatch(area, label, w, labelColour, face);
                TRotatedRect collider(area);
                if (registry->TryReserve(patch, collider))
                    firstLabel = false;
                else
                    delete patch;
            }
        }
        previous = w;
    }
    TCorvaneGDI::Instance().SetForeColour(RGBColor{0, 0, 0});
}
