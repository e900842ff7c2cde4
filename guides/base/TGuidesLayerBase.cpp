// The guide layers' shared drawing: spacing tables, the grid chunker, the grid with its meridian
// and equator, the pole texts and the frame pass.
#include "guides/base/TGuidesLayerBase.h"

#include "astro/TLocalizer.h"
#include "astro/location/SituationPlanet.h"
#include "astro/location/TLocation.h"
#include "framework/draw/MarkedLabels.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/TFontFace.h"
#include "framework/draw/TLabelPainter.h"
#include "framework/draw/TLabelScene.h"
#include "framework/product/TProduct.h"
#include "guides/base/GuideServices.h"
#include "guides/base/TGuideOptionsBase.h"
#include "guides/base/TGuideSegmentEnd.h"
#include "layers/selection/TSelection.h"
#include "math/TPolar.h"
#include "render/chunker/TChunker.h"
#include "render/chunker/TPainterGridLabelRenderer.h"
#include "render/chunker/TSparseChunker.h"
#include "render/colour/TGLColour.h"
#include "render/colour/TRGBColour.h"
#include "render/projection/SaturatingCast.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"

#include <algorithm>
#include <cmath>
#include <vector>

std::unique_ptr<TGridSpaceTable> TGuidesLayerBase::sHourLongitudeSpacings;
std::unique_ptr<TGridSpaceTable> TGuidesLayerBase::sDeclinationSpacings;
std::unique_ptr<TGridSpaceTable> TGuidesLayerBase::sLongitudeSpacings;
std::unique_ptr<TGridSpaceTable> TGuidesLayerBase::sLatitudeSpacings;

namespace {

constexpr double kFortyDegrees = 0.6981317007977318;
constexpr double kTwoPi = 2.0 * M_PI;

bool IsFinite(const TCartesian& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool IsBlack(const RGBColor& colour) { return colour.red == 0 && colour.green == 0 && colour.blue == 0; }

bool InsideBounds(const FRect& bounds, const FPoint& point)
{
    return bounds.top <= point.v && point.v < bounds.bottom && bounds.left <= point.h && point.h < bounds.right;
}

} // namespace

TGuidesLayerBase::TGuidesLayerBase(int32_t frame, LayerSituation* situation, TLayerHandler* handler)
    : TLayer(situation, handler), mFrame(frame)
{
    ReleaseGridSpaceTables();
    BuildGridSpaceTable(sHourLongitudeSpacings, 10075);
    BuildGridSpaceTable(sDeclinationSpacings, 10076);
    BuildGridSpaceTable(sLongitudeSpacings, 10077);
    BuildGridSpaceTable(sLatitudeSpacings, 10078);
}

TGuidesLayerBase::~TGuidesLayerBase() = default;

void TGuidesLayerBase::SetGuideOptions(TGuideOptionsBase* options)
{
    mGuideOptions = options;
    mOptions = options;
}

// ---- Spacing tables ----

void TGuidesLayerBase::ReleaseGridSpaceTables()
{
    sHourLongitudeSpacings.reset();
    sDeclinationSpacings.reset();
    sLongitudeSpacings.reset();
    sLatitudeSpacings.reset();
}

void TGuidesLayerBase::BuildGridSpaceTable(std::unique_ptr<TGridSpaceTable>& table, int16_t listId)
{
    if (table != nullptr)
        return;
    std::vector<LStr255> items;
    for (int16_t index = 1; index < 32767; ++index) {
        LStr255 item(listId, index);
        if (item.Length() == 0)
            break;
        items.push_back(item);
    }
    table = std::make_unique<TGridSpaceTable>();
    FillGridSpaceTable(*table, items);
}

void TGuidesLayerBase::FillGridSpaceTable(TGridSpaceTable& table, const std::vector<LStr255>& items)
{
    for (const LStr255& item : items) {
        TGridSpaceInfo entry;
        if (entry.Parse(item))
            table.push_back(entry);
    }
    if (table.empty()) {
        TGridSpaceInfo entry;
        entry.Parse(LStr255("0deg, 20deg"));
        table.push_back(entry);
    }
}

// ---- The grid for the view ----

void TGuidesLayerBase::ComputeGridSpans(TScene& scene, double& outLatitudeSpan, double& outLongitudeSpan)
{
    TProjector& projector = scene.GetProjector();
    outLatitudeSpan = scene.GetTextScale() * 1000.0 * projector.GetInverseScale();
    if (!(outLatitudeSpan <= kFortyDegrees)) {
        outLongitudeSpan = kTwoPi;
        return;
    }
    TCartesian view;
    projector.GetGazeVector(mFrame, view);
    TRect32 frame;
    scene.GetFrameRect32(frame);
    bool poleInView = false;
    for (double z : {1.0, -1.0}) {
        TPoint32 point;
        if (projector.SkyToWindowLong(mFrame, TCartesian{0.0, 0.0, z}, point) && frame.top <= point.v &&
            point.v < frame.bottom && frame.left <= point.h && point.h < frame.right)
            poleInView = true;
    }
    const double r = std::sqrt(1.0 - view.z * view.z);
    if (poleInView || !(r > 0.0))
        outLongitudeSpan = kTwoPi;
    else
        outLongitudeSpan = std::clamp(outLatitudeSpan / r, 0.0, kTwoPi);
}

int32_t TGuidesLayerBase::ApplyDensity(int32_t count, uint8_t density)
{
    switch (density) {
    case 2:
    case 3:
    case 6:
        count *= 3;
        break;
    case 5:
    case 7:
        count /= 2;
        break;
    default:
        break;
    }
    return std::clamp(count, 1, TChunkerBase::kMaximumCount);
}

void TGuidesLayerBase::ComputeGridCounts(double latitudeSpan, double longitudeSpan, int32_t& outColumns,
                                         int32_t& outRows) const
{
    const TGridSpaceTable* columns =
        mGuideOptions->mLongitudeLabelCode == 1 ? sHourLongitudeSpacings.get() : sLongitudeSpacings.get();
    const TGridSpaceTable* rows =
        mGuideOptions->mLatitudeLabelCode == 2 ? sDeclinationSpacings.get() : sLatitudeSpacings.get();
    outColumns = columns != nullptr ? LookupLineCount(*columns, longitudeSpan) : 36;
    outRows = (rows != nullptr ? LookupLineCount(*rows, latitudeSpan) : 36) / 2;
    outColumns = ApplyDensity(outColumns, mGuideOptions->mGridDensity);
    outRows = ApplyDensity(outRows, mGuideOptions->mGridDensity);
}

std::unique_ptr<TSparseChunker> TGuidesLayerBase::MakeGridChunker(TScene& scene)
{
    double latitudeSpan = 0.0;
    double longitudeSpan = 0.0;
    ComputeGridSpans(scene, latitudeSpan, longitudeSpan);
    int32_t columns = 0;
    int32_t rows = 0;
    ComputeGridCounts(latitudeSpan, longitudeSpan, columns, rows);
    return std::make_unique<TSparseChunker>(mFrame, columns, rows, nullptr);
}

void TGuidesLayerBase::GetLabelCodes(int32_t outCodes[4]) const
{
    outCodes[0] = outCodes[1] = outCodes[2] = outCodes[3] = 0;
    if (!mGuideOptions->AreLabelsVisible())
        return;
    outCodes[0] = mGuideOptions->mLongitudeLabelCode;
    outCodes[1] = mGuideOptions->mLatitudeLabelCode;
    outCodes[2] = mGuideOptions->mMeridianNameCode;
    outCodes[3] = mGuideOptions->mEquatorNameCode;
    // A code below 0 stands for no label.
    for (int i = 0; i < 4; ++i)
        outCodes[i] = std::max(0, outCodes[i]);
    const TProduct* product = GetProduct(false);
    if (product != nullptr && product->IsDomeEdition() && mFrame == kFrameEcliptic)
        outCodes[3] = 0;
}

double TGuidesLayerBase::Opacity(double switchLevel) const
{
    return switchLevel * mGuideOptions->GetEnabled().GetLevel() * mGuideOptions->GetBrightness();
}

// ---- Drawing ----

TGLColour TGuidesLayerBase::MarkColour(TScene& scene, double opacity) const
{
    RGBColor line = mGuideOptions->mCircleColour;
    if (scene.IsInvertedDrawing())
        InvertRGBColour(line);
    TGLColour colour(line);
    colour.ScaleRGB(float(opacity));
    return colour;
}

void TGuidesLayerBase::DrawTurnedLabel(const LString& text, const FPoint& anchor, const FPoint& a,
                                       const FPoint& b, double widthShare, double fade)
{
    if (mLabelDrawer == nullptr || text.Length() == 0)
        return;
    const float angle = std::atan2(b.v - a.v, b.h - a.h);
    FontMetrics metrics{};
    const int16_t width = mLabelDrawer->MeasureText(text, metrics);
    const FPoint start{float(anchor.v - width * std::sin(angle) * widthShare),
                       float(anchor.h - width * std::cos(angle) * widthShare)};
    mLabelDrawer->DrawLabelString(text, start, angle, width, metrics, GetCurrentLabelScene(), fade);
}

void TGuidesLayerBase::DrawLimitParallels(TScene& scene, const TRect32& area, double low, double high,
                                          int32_t lowCode, int32_t highCode, const RGBColor& colour)
{
    StGridDensitySaver finer(*mGuideOptions, 2);
    std::unique_ptr<TSparseChunker> chunker = MakeGridChunker(scene);
    chunker->ComputeVisibleRange(static_cast<TRenderScene&>(scene), area, false);
    TPainterGridLabelRenderer* renderer = mLabelDrawer != nullptr ? mLabelRenderer.get() : nullptr;
    const struct {
        double limit;
        int32_t code;
    } limits[] = {{low, lowCode}, {high, highCode}};
    for (const auto& limit : limits) {
        if (!std::isfinite(limit.limit) || limit.limit == -9999.0)
            continue;
        TGLColour copy(colour);
        chunker->DrawParallelCircle(scene, renderer, limit.code, copy, 1.0,
                                    std::clamp(limit.limit, -M_PI / 2.0, M_PI / 2.0));
    }
}

void TGuidesLayerBase::DrawCoordinateGrid(TScene& scene, const TRect32& area)
{
    TGuideOptionsBase& options = *mGuideOptions;
    RGBColor gridColour = options.mGridColour;
    RGBColor circleColour = options.mCircleColour;
    if (scene.IsInvertedDrawing()) {
        InvertRGBColour(gridColour);
        InvertRGBColour(circleColour);
    }
    if (options.mGridDensity == 7) {
        DrawFixedGrid(scene, area, gridColour, circleColour);
        return;
    }
    const double gridOpacity = Opacity(options.mGridSwitch.GetLevel());
    const double meridianOpacity = Opacity(options.mMeridianSwitch.GetLevel());
    const double equatorOpacity = Opacity(options.mEquatorSwitch.GetLevel());
    int32_t codes[4];
    GetLabelCodes(codes);
    std::unique_ptr<TSparseChunker> chunker = MakeGridChunker(scene);
    chunker->ComputeVisibleRange(static_cast<TRenderScene&>(scene), area, false);
    const int32_t width = std::max(1, int32_t(0.51 * scene.GetPrintScale()));
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    auto pen = [&](const RGBColor& colour) {
        const float size = IsBlack(colour) ? 1.0f : float(width);
        port.SetPenSize(FPoint{size, size});
    };
    TPainterGridLabelRenderer* renderer = mLabelDrawer != nullptr ? mLabelRenderer.get() : nullptr;
    TGridScene& grid = scene;
    if (options.mMeridianSwitch.IsOnOrFading()) {
        pen(circleColour);
        chunker->DrawZeroMeridian(grid, renderer, codes[2], TGLColour(circleColour), meridianOpacity);
    }
    if (options.mEquatorSwitch.IsOnOrFading()) {
        pen(circleColour);
        chunker->DrawEquator(grid, renderer, codes[3], TGLColour(circleColour), equatorOpacity);
    }
    if (options.mGridSwitch.IsOnOrFading()) {
        pen(gridColour);
        port.SetForeColour(gridColour);
        TGLColour colour(gridColour);
        chunker->DrawGrid(grid, renderer, mLongitudeLabelsDirect, codes[0], codes[1], codes[2], codes[3],
                          equatorOpacity >= gridOpacity, meridianOpacity >= gridOpacity, colour, gridOpacity);
    }
    port.SetPenSize(FPoint{1.0f, 1.0f});
}

void TGuidesLayerBase::DrawFixedGrid(TScene& scene, const TRect32& area, const RGBColor& gridColour,
                                     const RGBColor& circleColour)
{
    static const TOwnedChunkGridTables sTables(72, 36);
    TChunker chunker(mFrame, 72, 36, sTables.GetTables(), nullptr);
    chunker.ComputeVisibleRange(static_cast<TRenderScene&>(scene), area, false);
    const TGuideOptionsBase& options = *mGuideOptions;
    chunker.DrawLabelledGrid(scene, gridColour, circleColour, 7, mLongitudeLabelsDirect,
                             options.AreLabelsVisible(), options.mGridSwitch.IsOnOrFading(),
                             options.mMeridianSwitch.IsOnOrFading(), options.mEquatorSwitch.IsOnOrFading());
}

void TGuidesLayerBase::DrawSpecialGuides(TScene& scene, const TRect32& area)
{
    (void)scene;
    (void)area;
}

void TGuidesLayerBase::DrawPoleLabels(TScene& scene, const FRect& bounds)
{
    if (!mGuideOptions->mPolesSwitch.IsOnOrFading())
        return;
    const FColour red{1.0f, 0.0f, 0.0f, 1.0f};
    if (const TFontFace* font = GetLabelFont())
        font->Apply(1.0);
    TProjector& projector = scene.GetProjector();
    const struct {
        double z;
        const LStr255& text;
    } poles[] = {{1.0, mNorthPoleLabel}, {-1.0, mSouthPoleLabel}};
    for (const auto& pole : poles) {
        FPoint point;
        if (projector.SkyToWindowF(mFrame, TCartesian{0.0, 0.0, pole.z}, point) && InsideBounds(bounds, point))
            DrawMarkedLabel(point.v, point.h, red, pole.text);
    }
}

// ---- The frame pass ----

void TGuidesLayerBase::Calculate(LayerScene* scene, const TRect32& area, bool printing)
{
    (void)scene;
    (void)area;
    (void)printing;
    const TGuideOptionsBase& options = *mGuideOptions;
    if (!options.mThreeDSwitch.IsOnOrFading())
        return;
    UpdateGuideCentre();
    TSituation* situation = GetSkySituation();
    if (situation != nullptr && !options.mThreeDTripod && options.mThreeDAxes &&
        situation->GetOptions().IsNearbySearchOn() && situation->GetOptions().GetNearbyLimit() > 0 &&
        IsFinite(mGuideCentre))
        situation->BeginNearbySearch(mGuideCentre, mFrame);
}

void TGuidesLayerBase::Draw(LayerScene* layerScene, const TRect32& area, bool printing)
{
    SetScene(layerScene, printing);
    auto* scene = dynamic_cast<TScene*>(layerScene);
    if (scene == nullptr || !IsVisible(printing))
        return;
    TRect16 area16 = area.ToRect16();
    FRect bounds(float(area16.top), float(area16.left), float(area16.bottom), float(area16.right));
    TGuideOptionsBase& options = *mGuideOptions;
    const bool labels = options.AreLabelsVisible();
    const bool poles = options.ArePolesVisible();
    if (labels) {
        if (mLabelDrawer == nullptr) {
            mLabelDrawer = std::make_unique<TLabelPainter>();
            mLabelRenderer = std::make_unique<TPainterGridLabelRenderer>(*mLabelDrawer);
        }
        mLabelDrawer->Begin(GetCurrentLabelScene(), printing);
    }
    if (labels || poles) {
        RGBColor colour = options.GetLabelColour();
        if (scene->IsInvertedDrawing())
            InvertRGBColour(colour);
        const TFontFace& face = options.GetFontFace();
        if (labels)
            mLabelDrawer->SetFont(face.GetNameRef(), face.GetSize(), colour, scene->GetTextScale(),
                                  uint8_t(face.GetStyle()));
        if (poles)
            UseLabelFont(scene->GetTextScale());
    }
    if (options.mGridSwitch.IsOnOrFading() || options.mMeridianSwitch.IsOnOrFading() ||
        options.mEquatorSwitch.IsOnOrFading())
        DrawCoordinateGrid(*scene, area);
    DrawPoleLabels(*scene, bounds);
    DrawSpecialGuides(*scene, area);
    if (options.mThreeDSwitch.IsOnOrFading()) {
        UpdateGuideCentre();
        if (!IsFinite(mGuideCentre))
            return;
        if (options.mThreeDTripod) {
            DrawAxisTripod(*scene, kTripodSize);
            return;
        }
        if (options.mThreeDPlane)
            DrawPlaneGrid(*scene);
        if (options.mThreeDAxes)
            DrawSpatialAxes(*scene);
    }
}

bool TGuidesLayerBase::IsVisible(bool printing) const
{
    (void)printing;
    const TGuideOptionsBase& options = *mGuideOptions;
    if (!options.mGridSwitch.IsOnOrFading() && !options.mEquatorSwitch.IsOnOrFading() &&
        !options.mMeridianSwitch.IsOnOrFading() && !options.ArePolesVisible() &&
        !options.mThreeDSwitch.IsOnOrFading())
        return false;
    TLocation* observer = GetObserver();
    if (observer == nullptr)
        return true;
    return observer->GetDistance() <= kVisibilityDistance;
}

// ---- The tripod ----

FPoint TGuidesLayerBase::TripodAnchor(TScene& scene, double size) const
{
    const int32_t s = SaturatingTrunc(size, 0, 32767, 0);
    TRect32 frame;
    scene.GetFrameRect32(frame);
    TLocation* observer = GetObserver();
    if (observer != nullptr && observer->GetKind() == kLocationKindSpaceship) {
        // The view-centre box of a spaceship: 100 pixels above and below, 120 left and right.
        const int32_t v = frame.top + (frame.bottom - frame.top) / 2;
        const int32_t h = frame.left + (frame.right - frame.left) / 2;
        return FPoint{float(v - 100 + s), float(h - 120 - s)};
    }
    return FPoint{float(frame.top + s), float(frame.right - s)};
}

void TGuidesLayerBase::DrawAxisTripod(TScene& scene, double size)
{
    TLocation* observer = GetObserver();
    if (observer == nullptr)
        return;
    TCartesian eye;
    observer->GetPosition(mFrame, eye);
    if (!IsFinite(eye) || !IsFinite(mGuideCentre))
        return;
    const TCartesian offset{eye.x - mGuideCentre.x, eye.y - mGuideCentre.y, eye.z - mGuideCentre.z};
    const double d = std::sqrt(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z);
    TProjector& projector = scene.GetProjector();
    const double length = size * projector.GetInverseScale() * d * 0.7;
    if (!std::isfinite(length) || !(d > 0.0))
        return;
    RGBColor colours[3] = {mGuideOptions->mXAxisColour, mGuideOptions->mYAxisColour, mGuideOptions->mZAxisColour};
    if (scene.IsInvertedDrawing())
        for (RGBColor& colour : colours)
            InvertRGBColour(colour);
    TCartesian view;
    projector.GetGazeVector(mFrame, view);
    const double viewLength = std::sqrt(view.x * view.x + view.y * view.y + view.z * view.z);
    if (!(viewLength > 0.0))
        return;
    const TCartesian c{eye.x + view.x / viewLength * d, eye.y + view.y / viewLength * d,
                       eye.z + view.z / viewLength * d};
    TGuideSegmentEnd ends[4] = {{c.x, c.y, c.z}, {c.x + length, c.y, c.z}, {c.x, c.y + length, c.z},
                                {c.x, c.y, c.z + length}};
    for (TGuideSegmentEnd& end : ends)
        end.Project(projector, eye, mFrame);
    if (!ends[0].visible)
        return;
    const FPoint anchor = TripodAnchor(scene, size);
    const float dv = anchor.v - ends[0].windowPoint.v;
    const float dh = anchor.h - ends[0].windowPoint.h;
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    for (int axis = 0; axis < 3; ++axis) {
        const TGuideSegmentEnd& end = ends[axis + 1];
        if (!end.visible)
            continue;
        port.DrawLine(anchor, FPoint{end.windowPoint.v + dv, end.windowPoint.h + dh}, TGLColour(colours[axis]), 2.0f,
                      0);
    }
    port.ResetPen();
}

// ---- The guide centre ----

void TGuidesLayerBase::UpdateGuideCentre()
{
    switch (mGuideOptions->mThreeDCentre) {
    case 1:
        SetGuideCentreToOrigin();
        break;
    case 2:
        SetGuideCentreToEarth();
        break;
    case 3:
        SetGuideCentreToGalacticCentre();
        break;
    case 4:
        SetGuideCentreToSelection();
        break;
    case 5:
        SetGuideCentreToReferenceBody();
        break;
    default:
        SetDefaultGuideCentre();
        break;
    }
}

void TGuidesLayerBase::SetGuideCentreToEarth()
{
    TSituation* situation = GetSkySituation();
    TSituationPlanet* earth = situation != nullptr ? situation->FindPlanet(4) : nullptr;
    if (earth == nullptr) {
        SetDefaultGuideCentre();
        return;
    }
    TCartesian position;
    earth->GetPosition(position);
    situation->GetLocalizer().ConvertVector(kFrameOfDate, mFrame, position, mGuideCentre);
}

void TGuidesLayerBase::SetGuideCentreToGalacticCentre()
{
    const TCartesian centre{kGalacticCentreDistance, 0.0, 0.0};
    TSituation* situation = GetSkySituation();
    if (situation != nullptr && mFrame != kFrameGalactic)
        situation->GetLocalizer().ConvertVector(kFrameGalactic, mFrame, centre, mGuideCentre);
    else
        mGuideCentre = centre;
}

void TGuidesLayerBase::SetGuideCentreToSelection()
{
    // The one selected object, when it has a position in space; else the layer's own centre.
    TSituation* situation = GetSkySituation();
    TSelection* selection = situation != nullptr ? situation->GetSoleSelection() : nullptr;
    TCartesian position;
    if (selection == nullptr || !selection->Get3DPosition(position, situation) || !IsFinite(position)) {
        SetDefaultGuideCentre();
        return;
    }
    situation->GetLocalizer().ConvertVector(kFrameJ2000, mFrame, position, mGuideCentre);
}

void TGuidesLayerBase::SetGuideCentreToReferenceBody()
{
    TSituation* situation = GetSkySituation();
    TLocation* observer = GetObserver();
    if (situation == nullptr || observer == nullptr) {
        SetDefaultGuideCentre();
        return;
    }
    TCartesian position;
    int32_t frame = kFrameJ2000;
    observer->GetReferencePoint(position, frame);
    situation->GetLocalizer().ConvertVector(frame, mFrame, position, mGuideCentre);
}

// ---- The situation and the program ----

TSituation* TGuidesLayerBase::GetSkySituation() const
{
    return dynamic_cast<TSituation*>(mSituation);
}

TLocation* TGuidesLayerBase::GetObserver() const
{
    TSituation* situation = GetSkySituation();
    return situation != nullptr ? situation->GetLocation() : nullptr;
}

const TPreferences* TGuidesLayerBase::GetPreferences()
{
    const auto& preferences = GetGuideServices().preferences;
    return preferences ? preferences() : nullptr;
}

bool TGuidesLayerBase::IsObserverOnBody() const
{
    TLocation* observer = GetObserver();
    return observer != nullptr && observer->GetKind() == kLocationKindPlanet;
}

// ---- The density saver ----

StGridDensitySaver::StGridDensitySaver(TGuideOptionsBase& options, uint8_t density)
    : mOptions(options), mSaved(options.mGridDensity)
{
    options.mGridDensity = density;
}

StGridDensitySaver::~StGridDensitySaver() { mOptions.mGridDensity = mSaved; }
