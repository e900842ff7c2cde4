// The spatial guides of every guide layer: the plane grid around the guide centre, the three axes
// with their distance scale, and the position guides of the selected and neighbouring objects.
#include "guides/base/TGuidesLayerBase.h"

#include "astro/TLocalizer.h"
#include "astro/location/TLocation.h"
#include "foundation/text/DistanceFormat.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/TFontFace.h"
#include "framework/shell/ColourConversion.h"
#include "guides/base/GuideLabelFace.h"
#include "guides/base/GuideSegmentCanvas.h"
#include "guides/base/TGuideOptionsBase.h"
#include "guides/base/TGuideSegmentDrawer.h"
#include "guides/space/AxisScale.h"
#include "layers/framework/TLayerHandler.h"
#include "layers/selection/TSelection.h"
#include "prefs/TPreferences.h"
#include "render/colour/TGLColour.h"
#include "render/gl/OpenGLRendererSlot.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/labels/TNameList.h"
#include "skyview/scene/TScene.h"
#include "skyview/selection/TSelectionList.h"
#include "skyview/situation/TSituation.h"

#include <cmath>
#include <memory>

namespace {

constexpr double kSpatialSize = 0.55;
constexpr uint16_t kPlaneLightening = 4369;
constexpr double kNearestShare = 0.05;
constexpr double kReach = 1.3;
constexpr RGBColor kDefaultSelectionColour{0xDDDD, 0, 0};

bool IsFinite(const TCartesian& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

double Distance(const TCartesian& a, const TCartesian& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// Adds to the colour's HSL lightness, at most to white.
void LightenBy(RGBColor& ioColour, uint16_t amount)
{
    HSLColor hsl;
    RGBToHSL(ioColour, hsl);
    hsl.lightness = uint16_t(std::min<uint32_t>(65535u, uint32_t(hsl.lightness) + amount));
    HSLToRGB(hsl, ioColour);
}

// A spatial colour: inverted on an inverted picture and, only with OpenGL, faded by the spatial
// switch's level in its colour and its alpha.
TGLColour SpatialColour(const RGBColor& rgb, const GuideSegmentCanvas& canvas, double level)
{
    TGLColour colour(rgb);
    if (canvas.IsInvertedDrawing())
        colour.Invert();
    if (canvas.IsOpenGL()) {
        colour.ScaleRGB(float(level));
        colour.alpha = float(level);
    }
    return colour;
}

RGBColor SelectionColour()
{
    const TPreferences* preferences = TGuidesLayerBase::GetPreferences();
    return preferences != nullptr ? preferences->mSelectionColour : kDefaultSelectionColour;
}

// Applies the layer's label font at scale 1 and answers the port's ascent.
int32_t PrepareLabelFont(const TFontFace* font)
{
    if (font != nullptr)
        font->Apply(1.0);
    FontMetrics metrics{};
    TCorvaneGDI::Instance().GetFontMetrics(metrics);
    return metrics.ascent;
}

void SetOpenGLLines(float width)
{
    if (TOpenGLDrawer* drawer = GetOpenGLRenderer(); drawer != nullptr && drawer->IsDrawing()) {
        drawer->SetDrawMode(8);
        drawer->SetLineWidth(width);
        drawer->DisableTexturing();
    }
}

} // namespace

void TGuidesLayerBase::DrawPlaneGrid(TScene& scene)
{
    TLocation* observer = GetObserver();
    if (observer == nullptr)
        return;
    TCartesian eye;
    observer->GetPosition(mFrame, eye);
    const TCartesian& c = mGuideCentre;
    const double d = Distance(eye, c);
    const double r = kSpatialSize * d;
    if (!IsFinite(eye) || !IsFinite(c) || !std::isfinite(r) || !(r > 0.0))
        return;
    const double level = mGuideOptions->mThreeDSwitch.GetLevel();
    RGBColor axisRGB = mGuideOptions->mCircleColour;
    RGBColor gridRGB = mGuideOptions->mThreeDGridColour;
    LightenBy(axisRGB, kPlaneLightening);
    LightenBy(gridRGB, kPlaneLightening);
    SceneSegmentCanvas canvas(scene);
    const TGLColour axisColour = SpatialColour(axisRGB, canvas, level);
    const TGLColour gridColour = SpatialColour(gridRGB, canvas, level);
    const TFontFace* font = GetLabelFont();
    const int32_t ascent = PrepareLabelFont(font);
    TGuideSegmentDrawer drawer(canvas, mFrame, eye, gridColour, true, d - 1.2 * r, d + 1.4 * r, ascent, font,
                               mGuideOptions->mThreeDCurveLabels);
    SetOpenGLLines(1.0f);
    const double step = 2.0 * r / 7.0;
    for (int i = 0; i < 8; ++i) {
        const double y = c.y - r + step * i;
        drawer.DrawSegment(c.x - r, y, c.z, nullptr, c.x + r, y, c.z, nullptr);
    }
    for (int i = 0; i < 8; ++i) {
        const double x = c.x - r + step * i;
        drawer.DrawSegment(x, c.y - r, c.z, nullptr, x, c.y + r, c.z, nullptr);
    }
    drawer.SetColour(axisColour);
    drawer.DrawSegment(c.x, c.y, c.z, nullptr, c.x + r, c.y, c.z, nullptr);
}

void TGuidesLayerBase::DrawPositionGuide(const TSelection& selection, TGuideSegmentDrawer& drawer, double maxDistance)
{
    TCartesian position;
    if (!selection.Get3DPosition(position, GetSkySituation()))
        return;
    DrawPositionGuideAt(position, drawer, maxDistance);
}

void TGuidesLayerBase::DrawPositionGuideAt(const TCartesian& positionJ2000, TGuideSegmentDrawer& drawer,
                                           double maxDistance)
{
    GuideSegmentCanvas& canvas = drawer.GetCanvas();
    if (!IsFinite(positionJ2000))
        return;
    const double level = mGuideOptions->mThreeDSwitch.GetLevel();
    TCartesian p = positionJ2000;
    if (TSituation* situation = GetSkySituation())
        situation->GetLocalizer().ConvertVector(kFrameJ2000, mFrame, positionJ2000, p);
    const TCartesian& c = mGuideCentre;
    const double r = Distance(p, c);
    if (!(kNearestShare * maxDistance < r && r < maxDistance))
        return;
    const RGBColor selection = SelectionColour();
    drawer.SetColour(SpatialColour(selection, canvas, level));
    const TCartesian m{c.x + 0.5 * (p.x - c.x), c.y + 0.5 * (p.y - c.y), c.z + 0.5 * (p.z - c.z)};
    LStr255 label;
    FormatDistance(r * AxisScale::kMetresPerAU, PositionLabelDecimals(r), label, 1);
    const TCartesian f{p.x, p.y, c.z};
    drawer.DrawSegment(c.x, c.y, c.z, nullptr, m.x, m.y, m.z, &label);
    drawer.DrawSegment(m.x, m.y, m.z, nullptr, p.x, p.y, p.z, nullptr);
    drawer.DrawSegment(p.x, c.y, c.z, nullptr, f.x, f.y, f.z, nullptr);
    drawer.DrawSegment(c.x, p.y, c.z, nullptr, f.x, f.y, f.z, nullptr);
    drawer.DrawSegment(f.x, f.y, f.z, nullptr, p.x, p.y, p.z, nullptr);
    drawer.DrawSegment(f.x, f.y, f.z, nullptr, c.x, c.y, c.z, nullptr);
    TGuideSegmentEnd corners[3] = {{c.x, c.y, c.z}, {p.x, p.y, p.z}, {f.x, f.y, f.z}};
    for (TGuideSegmentEnd& corner : corners) {
        drawer.ProjectEnd(corner);
        if (!corner.visible)
            return;
    }
    RGBColor triangle = selection;
    if (!canvas.IsInvertedDrawing()) {
        triangle.red = uint16_t(triangle.red * 0.2);
        triangle.green = uint16_t(triangle.green * 0.2);
        triangle.blue = uint16_t(triangle.blue * 0.2);
    }
    if (p.z < c.z)
        std::swap(triangle.red, triangle.blue);
    TGLColour fill(triangle);
    if (canvas.IsOpenGL()) {
        fill.ScaleRGB(float(level));
        fill.alpha = float(level);
    }
    canvas.FillTriangle(corners[0].windowPoint, corners[2].windowPoint, corners[1].windowPoint, fill);
}

void TGuidesLayerBase::DrawSpatialAxes(TScene& scene)
{
    TLocation* observer = GetObserver();
    if (observer == nullptr)
        return;
    TCartesian eye;
    observer->GetPosition(mFrame, eye);
    const TCartesian& c = mGuideCentre;
    const double h = kSpatialSize * Distance(eye, c);
    const AxisScale scale = ComputeAxisScale(h);
    if (!IsFinite(eye) || !IsFinite(c) || !scale.valid)
        return;
    TGuideOptionsBase& options = *mGuideOptions;
    const double level = options.mThreeDSwitch.GetLevel();
    SceneSegmentCanvas canvas(scene);
    const TGLColour colours[3] = {SpatialColour(options.mXAxisColour, canvas, level),
                                  SpatialColour(options.mYAxisColour, canvas, level),
                                  SpatialColour(options.mZAxisColour, canvas, level)};
    const TFontFace* font = GetLabelFont();
    const int32_t ascent = PrepareLabelFont(font);
    TGuideSegmentDrawer drawer(canvas, mFrame, eye, colours[0], true, h, 2.4 * h, ascent, font,
                               options.mThreeDCurveLabels);
    const double s1 = scale.steps[0], s2 = scale.steps[1], s3 = scale.steps[2];
    LStr255 texts[3];
    if (options.AreLabelsVisible()) {
        for (int i = 0; i < 3; ++i)
            if (i < 2 || scale.thirdText)
                FormatDistance(scale.steps[i] * AxisScale::kMetresPerAU, scale.decimals[i], texts[i], 1);
    }
    const LStr255 empty;
    const LStr255 names[3] = {LStr255(int16_t(10014), int16_t(11)), LStr255(int16_t(10014), int16_t(12)),
                              LStr255(int16_t(10014), int16_t(13))};
    const struct {
        double from;
        double to;
        const LStr255* label;
    } pieces[7] = {{-h, -s1, &empty}, {-s1, -s2, &empty}, {-s2, -s3, &empty}, {-s3, s3, &texts[2]},
                   {s3, s2, &texts[1]}, {s2, s1, &texts[0]}, {s1, h, nullptr}};
    SetOpenGLLines(2.0f);
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    for (int axis = 0; axis < 3; ++axis) {
        port.SetPenSize(FPoint{2.0f, 2.0f});
        drawer.SetColour(colours[axis]);
        const TCartesian e{axis == 0 ? 1.0 : 0.0, axis == 1 ? 1.0 : 0.0, axis == 2 ? 1.0 : 0.0};
        for (const auto& piece : pieces) {
            const LStr255* label = piece.label != nullptr ? piece.label : &names[axis];
            drawer.DrawSegment(c.x + piece.from * e.x, c.y + piece.from * e.y, c.z + piece.from * e.z, nullptr,
                               c.x + piece.to * e.x, c.y + piece.to * e.y, c.z + piece.to * e.z, label);
        }
    }
    canvas.Flush();
    port.SetPenSize(FPoint{1.0f, 1.0f});
    SetOpenGLLines(1.0f);

    const double reach = kReach * h;
    TSituation* situation = GetSkySituation();
    if (situation == nullptr)
        return;
    if (options.mThreeDPositionGuides)
        for (TSelection* object : situation->GetSelection().Items())
            if (object != nullptr)
                DrawPositionGuide(*object, drawer, reach);
    const TSelectionList* nearby = situation->GetNearbySearch().GetList();
    if (!situation->GetOptions().IsNearbySearchOn() || situation->GetOptions().GetNearbyLimit() <= 0 ||
        nearby == nullptr || nearby->GetCount() == 0)
        return;
    for (TSelection* object : nearby->Items())
        if (object != nullptr)
            DrawPositionGuide(*object, drawer, reach);
    if (!scene.IsCollectingNames())
        return;
    std::unique_ptr<TNameList> list;
    const RGBColor selection = SelectionColour();
    for (TSelection* object : nearby->Items()) {
        if (object == nullptr)
            continue;
        if (list == nullptr)
            list = std::make_unique<TNameList>(nearby->GetCount() + 1, GuideLabelFace(object->GetLabelFont(&scene)),
                                               selection, true, mHandler != nullptr ? mHandler->GetID() : 0, 0);
        SSelectionLabelInfo info;
        FPoint point;
        if (!object->GetLabelInfo(&scene, info, point))
            continue;
        const LStr255 name(info.name.c_str());
        list->AddCandidate(point, name.ConstTextPtr(), int32_t(info.magnitudeCode) - 200, info.symbolInitial, info.size,
                           int32_t(object->GetCatalogueIndex(situation)), 0, true, 1.0);
    }
    if (list != nullptr)
        scene.AddNameList(list.release(), options.GetEnabled().GetLevel() * options.GetBrightness() *
                                              options.GetLabelsSwitch().GetLevel());
}
