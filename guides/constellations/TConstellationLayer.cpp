// The constellation layer: the frame's drawing, boundaries, labels, auto-identify and picks.

#include "guides/constellations/TConstellationLayer.h"

#include "astro/TTime.h"
#include "foundation/strings/LString.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/TFontFace.h"
#include "framework/draw/TLabelPainter.h"
#include "framework/draw/TLabelScene.h"
#include "framework/product/TProduct.h"
#include "guides/asterisms/TAsterismGroup.h"
#include "guides/constellations/ConstellationLookup.h"
#include "guides/constellations/ConstellationServices.h"
#include "guides/constellations/TConstellationDI.h"
#include "guides/constellations/TConstellationLH.h"
#include "guides/constellations/TConstellationOptions.h"
#include "guides/constellations/TConstellationSelection.h"
#include "layers/framework/LayerServices.h"
#include "layers/selection/TSearchQuery.h"
#include "prefs/TPreferences.h"
#include "render/colour/TClippedPen.h"
#include "render/colour/TGLColour.h"
#include "render/gl/OpenGLRendererSlot.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/labels/LabelDrawing.h"
#include "render/projection/SaturatingCast.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/SceneServices.h"
#include "skyview/scene/TScene.h"
#include "skyview/selection/TSelectionList.h"
#include "skyview/situation/TSituation.h"
#include "stars/layer/TStarLayer.h"
#include "stars/layer/TStarOptions.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cl = constellations;

namespace {

constexpr double kFiveDegrees = 0.08726646259971647;
constexpr double kCosFive = 0.9961946979147357;
constexpr double kSinFive = 0.08715574261134292;
constexpr double kParallelTolerance = 0.000001;
constexpr int16_t kConstellationFiles = 10046;

// The thresholds of the squared chord length times 2^31 for 2 to 6 pieces.
constexpr double kMeridianSteps[] = {16354018.0, 65416074.0, 147186166.0, 261664296.0,
                                     408850462.0};

TScene* SceneOf(LayerScene* scene)
{
    return dynamic_cast<TScene*>(scene);
}

TScene* SceneOf(TRenderScene* scene)
{
    return dynamic_cast<TScene*>(scene);
}

// Black while the scene prints without colour.
bool PrintsBlack(const TScene& scene)
{
    return scene.IsPrinting() && !scene.IsColourPort();
}

void ReplaceFirst(std::string& text, const std::string& marker, const std::string& by)
{
    const size_t at = text.find(marker);
    if (at != std::string::npos)
        text.replace(at, marker.size(), by);
}

} // namespace

TConstellationLayer::TConstellationLayer(LayerSituation* situation, TConstellationLH* handler,
                                         TConstellationDI* dataItem)
    : TChunkedLayer(situation, handler, kFrame, true), mDataItem(dataItem), mHandler(handler)
{
    if (mDataItem != nullptr) {
        TChunkGridTables tables;
        mDataItem->GetGridTables(tables);
        AddChunker(std::make_unique<TLayerChunker>(kFrame, cl::kGridColumns, cl::kGridRows, tables));
    }
    mOptions = new TConstellationOptions();
    mSearchOrder = kPriority;
    mIdentifyHistory.fill(cl::kNone);
}

TConstellationLayer::~TConstellationLayer() = default;

TConstellationOptions& TConstellationLayer::GetConstellationOptions() const
{
    return *static_cast<TConstellationOptions*>(mOptions);
}

bool TConstellationLayer::IsVisible(bool) const
{
    const TConstellationOptions& options = GetConstellationOptions();
    return options.IsOn() || options.mAutoIdentify;
}

void TConstellationLayer::WriteDebugName()
{
    if (LayerDebugFloater* floater = GetLayerDebugFloater())
        floater->AddHeading(LStr255(int16_t(10010), int16_t(2)));
}

// ---- The frame ----

void TConstellationLayer::DrawSelectedConstellations(TScene* scene)
{
    auto* sky = dynamic_cast<TSituation*>(mSituation);
    if (scene == nullptr || sky == nullptr)
        return;
    for (const TSelectionList* list : {&sky->GetSelection(), &sky->GetFadingList()})
        for (int32_t i = 1; i <= list->GetCount(); ++i)
            if (auto* selected = dynamic_cast<TConstellationSelection*>(list->GetAt(i)))
                selected->DrawHighlight(scene);
}

void TConstellationLayer::Draw(LayerScene* layerScene, const TRect32& area, bool printing)
{
    if (!IsVisible(printing)) {
        SetScene(layerScene, printing);
        UpdateObserverPosition(SceneOf(layerScene));
        DrawSelectedConstellations(SceneOf(layerScene));
        return;
    }
    TConstellationOptions& options = GetConstellationOptions();
    if (options.mFigureSetID == 0 && mDataItem != nullptr)
        options.mFigureSetID = mDataItem->GetStandardSetID();
    TScene* scene = SceneOf(layerScene);
    UpdateObserverPosition(scene);
    const double labelScale = scene != nullptr ? scene->GetLabelPrintScale() : 1.0;
    if (options.mBoundaries.IsOnOrFading() || options.mIllustrations.IsOnOrFading()) {
        TChunkedLayer::Draw(layerScene, area, printing);
        UseLabelFont(labelScale);
    } else {
        SetScene(layerScene, printing);
        UseLabelFont(labelScale);
    }
    if (scene == nullptr || mDataItem == nullptr)
        return;
    if (options.mStickFigures.IsOnOrFading())
        mDataItem->DrawChosenFigures(scene, this);
    if (options.AreLabelsVisible()) {
        UseLabelFont(1.0);
        mDataItem->DrawChosenFigureLabels(scene, this);
    }
    if (options.mAutoIdentify)
        AutoIdentify(scene);
    DrawSelectedConstellations(scene);
}

void TConstellationLayer::DrawChunk(TLayerChunker& chunker, LayerScene* scene)
{
    if (mDataItem == nullptr)
        return;
    mDataItem->DrawMarkedConstellations(SceneOf(scene), this,
                                        mDataItem->MarkConstellationsInChunk(chunker));
}

void TConstellationLayer::UpdateObserverPosition(TScene* scene)
{
    TCartesian position(0.0, 0.0, 0.0);
    if (scene != nullptr)
        scene->GetObserverPosition(kFrame, position);
    mObserverPosition = TCartesian(position.x * kParsecsPerAU, position.y * kParsecsPerAU,
                                   position.z * kParsecsPerAU);
    mObserverDistance = std::sqrt(mObserverPosition.Dot(mObserverPosition));
}

void TConstellationLayer::GetObserverPosition(TCartesian& outPosition, double& outDistance) const
{
    outPosition = mObserverPosition;
    outDistance = mObserverDistance;
}

// ---- Stick figures ----

AsterismFrame TConstellationLayer::GetFrame(TRenderScene*) const
{
    AsterismFrame frame;
    frame.observer = mObserverPosition;
    frame.observerDistance = mObserverDistance;
    auto* sky = dynamic_cast<TSituation*>(mSituation);
    if (sky == nullptr)
        return frame;
    frame.hasStars = sky->GetStarLayer() != nullptr;
    if (auto* stars = dynamic_cast<TStarLayer*>(sky->GetStarLayer()))
        frame.properMotion = stars->GetStarOptions().mProperMotionOn;
    frame.centuries = sky->GetTime().GetCenturiesTT();
    return frame;
}

double TConstellationLayer::GetStickFigureLevel() const
{
    return GetConstellationOptions().mStickFigures.GetLevel();
}

double TConstellationLayer::GetLabelLevel() const
{
    return GetConstellationOptions().GetLabelsSwitch().GetLevel();
}

double TConstellationLayer::GetStickFigureLineWidth() const
{
    return GetConstellationOptions().mStickFigureLineWidth;
}

int32_t TConstellationLayer::GetFigureSetID() const
{
    return GetConstellationOptions().mFigureSetID;
}

void TConstellationLayer::SetStickFigureColour(TRenderScene* renderScene)
{
    TScene* scene = SceneOf(renderScene);
    if (scene != nullptr && PrintsBlack(*scene)) {
        TCorvaneGDI::Instance().SetForeColour(RGBColor{0, 0, 0});
        return;
    }
    GetConstellationOptions().UseStickFigureColour(scene != nullptr && scene->IsInvertedDrawing());
}

void TConstellationLayer::DrawStickFigure(TScene* scene, const TAsterism* figure, double level)
{
    if (figure == nullptr || scene == nullptr)
        return;
    SetStickFigureColour(scene);
    figure->DrawLines(GetFrame(scene), scene, level, GetConstellationOptions().mStickFigureLineWidth);
}

// ---- Boundaries ----

bool TConstellationLayer::ProjectBoundaryPoint(TScene* scene, const TCartesian& b1875,
                                               FPoint& outPoint) const
{
    return scene->GetProjector().SkyToWindowF(kFrame, cl::FromBoundaryFrame(b1875), outPoint);
}

int TConstellationLayer::GetMeridianPieceCount(double scaledSquaredLength)
{
    // A NaN counts as the longest edge: it saturates like every value past the table.
    int pieces = 1;
    for (double step : kMeridianSteps)
        if (!(scaledSquaredLength < step))
            ++pieces;
    return pieces;
}

int TConstellationLayer::GetParallelPieceCount(double radians)
{
    const double turns = std::floor(std::fabs(radians) / kFiveDegrees);
    return turns < 2.0 ? 1 : int(std::min(turns, 72.0));
}

void TConstellationLayer::DrawBoundary(TScene* scene, const uint8_t* vertices, int32_t count,
                                       double level)
{
    if (scene == nullptr || vertices == nullptr || count < 2)
        return;
    float width = 1.0f;
    TOpenGLDrawer* drawer = GetOpenGLRenderer();
    if (drawer != nullptr) {
        drawer->DisableTexturing();
        drawer->ApplyDrawModePreset(1);
        drawer->DisableTexturing();
        width = 1.3f;
    } else if (scene->IsPrinting()) {
        // The port draws each line with the width it is given: a printed boundary keeps the pen
        // the print scale asks for.
        width = float(std::max(scene->GetPrintScale() * 0.6, 1.0));
    }
    if (PrintsBlack(*scene))
        TCorvaneGDI::Instance().SetForeColour(RGBColor{0, 0, 0});
    else
        GetConstellationOptions().UseBoundaryColour(false);
    TGLColour colour;
    colour.SetFromForeColour();
    if (drawer != nullptr) {
        colour.ScaleRGB(float(level));
        colour.alpha = float(level);
    }
    const auto vertex = [&](int32_t i) { return cl::ReadFixedVector(vertices + 12 * size_t(i)); };
    for (int32_t i = 1; i <= count; ++i) {
        const TCartesian a = vertex(i - 1), b = vertex(i == count ? 0 : i);
        if (std::fabs(a.z - b.z) < kParallelTolerance)
            DrawParallelArc(scene, a, b, colour, width);
        else
            DrawMeridianSegment(scene, a, b, colour, width);
    }
}

void TConstellationLayer::DrawParallelArc(TScene* scene, const TCartesian& a, const TCartesian& b,
                                          const TGLColour& colour, float width)
{
    double d = std::atan2(b.y, b.x) - std::atan2(a.y, a.x);
    TCartesian start = a, end = b;
    if (std::fabs(d) > M_PI) {
        if (d > 0.0) {
            start = b;
            end = a;
            d -= 2.0 * M_PI;
        } else {
            d += 2.0 * M_PI;
        }
        // Drawn counter-clockwise from the start: the span is the positive remainder.
        d = std::fabs(d);
    } else if (d < 0.0) {
        start = b;
        end = a;
        d = -d;
    }
    FPoint previous, current;
    ProjectBoundaryPoint(scene, start, previous);
    const int pieces = GetParallelPieceCount(d);
    TCartesian turned = start;
    for (int k = 1; k < pieces; ++k) {
        turned = TCartesian(turned.x * kCosFive - turned.y * kSinFive,
                            turned.y * kCosFive + turned.x * kSinFive, turned.z);
        if (ProjectBoundaryPoint(scene, turned, current))
            gClippedPen.DrawClippedLine(previous, current, colour, width, 0);
        previous = current;
    }
    if (ProjectBoundaryPoint(scene, end, current))
        gClippedPen.DrawClippedLine(previous, current, colour, width, 0);
}

void TConstellationLayer::DrawMeridianSegment(TScene* scene, const TCartesian& a,
                                              const TCartesian& b, const TGLColour& colour,
                                              float width)
{
    const TCartesian chord(a.x - b.x, a.y - b.y, a.z - b.z);
    const int pieces = GetMeridianPieceCount(chord.Dot(chord) * 2147483648.0);
    FPoint previous, current;
    ProjectBoundaryPoint(scene, a, previous);
    for (int o = 1; o < pieces; ++o) {
        const double t = double(o) / pieces;
        const TCartesian point(t * b.x + (1.0 - t) * a.x, t * b.y + (1.0 - t) * a.y,
                               t * b.z + (1.0 - t) * a.z);
        if (ProjectBoundaryPoint(scene, point, current))
            gClippedPen.DrawClippedLine(previous, current, colour, width, 0);
        previous = current;
    }
    if (ProjectBoundaryPoint(scene, b, current))
        gClippedPen.DrawClippedLine(previous, current, colour, width, 0);
}

// ---- Labels ----

void TConstellationLayer::DrawConstellationLabel(TRenderScene* renderScene,
                                                 const TCartesian& direction,
                                                 const LString& secondName, const LString& text,
                                                 uint8_t, double level)
{
    TScene* scene = SceneOf(renderScene);
    if (scene == nullptr)
        return;
    FPoint point;
    if (!scene->GetProjector().SkyToWindowF(kFrame, direction, point))
        return;
    const TConstellationOptions& options = GetConstellationOptions();
    const TFontFace& font = options.GetFontFace();
    const double scale = scene->GetLabelPrintScale();
    const int32_t m = WindowLongFromDouble(std::trunc(double(font.GetSize()) * scale));
    FRect view;
    scene->GetViewRect(view);
    const double top = std::max<double>(point.v - m, view.top);
    const double bottom = std::min<double>(point.v + m, view.bottom);
    const double left = std::max<double>(point.h, view.left);
    const double right = std::min<double>(double(point.h) + 40.0 * m, view.right);
    if (!(top < bottom && left < right))
        return;
    const RGBColor rgb = options.GetLabelColour(scene->IsInvertedDrawing());
    std::string label;
    switch (options.mLabelForm) {
    case 1:
        label = secondName.ToStdString();
        break;
    case 3:
        label = LStr255(kConstellationFiles, int16_t(11)).ToStdString();
        ReplaceFirst(label, "@1", text.ToStdString());
        ReplaceFirst(label, "@2", secondName.ToStdString());
        break;
    default:
        label = text.ToStdString();
        break;
    }
    if (label.empty())
        return;
    const LStr255 labelText(label.data(), uint8_t(std::min<size_t>(label.size(), 255)));
    double angle = 0.0;
    TProjector& projector = scene->GetProjector();
    const TProduct* product = GetProduct(true);
    // Labels turn outward from the view centre under the panorama projection, and in a dome
    // view only while the radial-labels preference asks for it.
    if (projector.GetProjectionCommand() == kQTVRProjection ||
        (GetAutoIdentifyPreferences().mRotateLabels && product != nullptr &&
         product->UsesDomeViewMode()))
        angle = GetAngleFromViewCentre(GetCurrentLabelScene(), point);
    TLabelTextPort& port = scene->GetLabelPass().GetTextPort();
    const TLabelFace face(font.GetNameRef().ToStdString().c_str(), int16_t(font.GetSize()),
                          int16_t(font.GetStyle()));
    port.ApplyFace(face, scale);
    const float width = port.TextWidth(labelText);
    // The text is centred on the direction, along its turned baseline.
    const FPoint anchor{float(point.v - 0.5 * width * std::sin(angle)),
                        float(point.h - 0.5 * width * std::cos(angle))};
    TGLColour colour(rgb);
    colour.ScaleRGB(float(level));
    colour.alpha = float(std::clamp(level, 0.0, 1.0));
    DrawLabelBesideObject(port, anchor, labelText, 0, face, colour, scale, float(angle));
}

// ---- Auto identify ----

double TConstellationLayer::GetIdentifyWeight(int position) const
{
    if (position < 0 || position >= kHistoryLength)
        return 0.0;
    const uint8_t number = mIdentifyHistory[size_t(position)];
    for (int k = 0; k < position; ++k)
        if (mIdentifyHistory[size_t(k)] == number)
            return 0.0;
    const auto count = std::count(mIdentifyHistory.begin(), mIdentifyHistory.end(), number);
    return double(count) / kHistoryLength;
}

void TConstellationLayer::AutoIdentify(TScene* scene)
{
    if (scene == nullptr || mDataItem == nullptr)
        return;
    for (int k = kHistoryLength - 2; k >= 0; --k)
        mIdentifyHistory[size_t(k) + 1] = mIdentifyHistory[size_t(k)];
    FRect view;
    scene->GetViewRect(view);
    const FPoint centre{0.5f * (view.top + view.bottom), 0.5f * (view.left + view.right)};
    TCartesian direction;
    mIdentifyHistory[0] = scene->GetProjector().WindowToSky(kFrame, centre, direction)
                              ? mDataItem->FindConstellationAt(direction)
                              : cl::kNone;
    if (scene->IsDrawingOnDemand() || scene->IsPrinting())
        mIdentifyHistory.fill(mIdentifyHistory[0]);
    const double w0 = GetIdentifyWeight(0);
    const TPreferences& prefs = GetAutoIdentifyPreferences();
    const TConstellationOptions& options = GetConstellationOptions();
    LStr255 setName;
    const int32_t chosen = options.mFigureSetID == mDataItem->GetSecondAlternativeSetID() &&
                                   options.mFigureSetID != 0
                               ? options.mFigureSetID
                               : mDataItem->GetStandardSetID();
    const TAsterismGroup* set = mDataItem->GetFigureSetName(chosen, setName);
    for (int i = 0; i < kHistoryLength; ++i) {
        const int position = w0 > 0.5 ? kHistoryLength - 1 - i : i;
        const double h = GetIdentifyWeight(position);
        const uint8_t n = mIdentifyHistory[size_t(position)];
        if (!(h > 0.0) || n == cl::kNone)
            continue;
        const TAsterism* figure = set != nullptr ? set->FindAsterismByConstellation(n) : nullptr;
        if (figure != nullptr && prefs.mAutoIdentifyLabel)
            figure->DrawLabel(scene, this, nullptr, h);
        mDataItem->DrawConstellation(scene, this, n, figure, prefs.mAutoIdentifyStickFigure ? h : 0.0,
                                     prefs.mAutoIdentifyBoundary ? h : 0.0,
                                     prefs.mAutoIdentifyIllustration ? h : 0.0, false);
    }
    if (w0 < 0.95)
        scene->SetKeepAnimating();
}

// ---- Picks, selections and search ----

TConstellationSelection* TConstellationLayer::MakeConstellationSelection(uint8_t number) const
{
    LStr255 setName, figureName;
    const TAsterism* figure = nullptr;
    if (mDataItem != nullptr) {
        const int32_t chosen = GetConstellationOptions().mFigureSetID;
        const int32_t id = chosen != 0 && (chosen == mDataItem->GetSecondAlternativeSetID() ||
                                           chosen == mDataItem->GetStandardSetID())
                               ? chosen
                               : mDataItem->GetStandardSetID();
        if (const TAsterismGroup* set = mDataItem->GetFigureSetName(id, setName)) {
            figure = set->FindAsterismByConstellation(number);
            if (figure != nullptr)
                figure->GetName(figureName);
        }
    }
    return new TConstellationSelection(number, figure, setName, figureName);
}

TConstellationSelection* TConstellationLayer::SelectConstellationAt(const TCartesian& j2000) const
{
    return MakeConstellationSelection(mDataItem != nullptr ? mDataItem->FindConstellationAt(j2000)
                                                           : cl::kNone);
}

TSelection* SelectConstellationInScene(TScene& scene, const TCartesian& j2000)
{
    TSituation* situation = scene.GetSituation();
    const auto* layer = situation != nullptr
                            ? dynamic_cast<const TConstellationLayer*>(
                                  situation->FindLayerById(TConstellationLH::kID))
                            : nullptr;
    if (layer == nullptr)
        return nullptr;
    TConstellationSelection* selection = layer->SelectConstellationAt(j2000);
    if (selection->GetConstellationNumber() >= cl::kCount) {
        delete selection;
        return nullptr;
    }
    return selection;
}

void InstallConstellationPicking()
{
    GetSceneServices().selectConstellationAt = SelectConstellationInScene;
}

TConstellationSelection* TConstellationLayer::MakeAsterismSelection(uint8_t number,
                                                                    const LString& setName,
                                                                    const LString& figureName) const
{
    const TAsterism* figure =
        mDataItem != nullptr ? mDataItem->FindFigure(setName, figureName) : nullptr;
    return new TConstellationSelection(number, figure, setName, figureName);
}

TSelection* TConstellationLayer::SelectionAtWindowPoint(LayerScene* layerScene, float v,
                                                        float h) const
{
    auto* scene = dynamic_cast<TRenderScene*>(layerScene);
    TCartesian direction;
    TConstellationSelection* selection =
        scene != nullptr && scene->GetProjector().WindowToSky(kFrame, FPoint{v, h}, direction)
            ? SelectConstellationAt(direction)
            : MakeConstellationSelection(cl::kNone);
    selection->SetHitDistance(0.0);
    return selection;
}

TSelection* TConstellationLayer::FindSelectionNear(LayerScene* scene, float v, float h, double,
                                                   bool)
{
    return SelectionAtWindowPoint(scene, v, h);
}

void TConstellationLayer::CollectSelectionsNear(TArray<TSelection*>& selections, LayerScene* scene,
                                                float v, float h, double)
{
    if (scene == nullptr)
        return;
    TSelection* selection = SelectionAtWindowPoint(scene, v, h);
    selections.AddItem(selection);
}

void TConstellationLayer::SearchNames(TSearchQuery* query, TArray<TSelection*>& results)
{
    if (query == nullptr || mDataItem == nullptr)
        return;
    const int32_t scope = query->GetScope();
    if (scope < 1000 || scope > 1003)
        return;
    mDataItem->SearchNames(*this, *query, results);
}
