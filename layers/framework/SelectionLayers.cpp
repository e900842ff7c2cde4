// The operations of every selection that reach its layer: the layer itself, switching it, its
// label font and the label's extent, and the offer of the selection's name to the label pass.

#include "layers/selection/TSelection.h"

#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/TFontFace.h"
#include "layers/framework/TLayer.h"
#include "layers/options/TOptions.h"
#include "layers/scene/LayerScene.h"
#include "layers/selection/SelectionServices.h"
#include "layers/selection/SelectionSituation.h"
#include "math/Points.h"
#include "math/WholeNumbers.h"
#include "render/labels/LabelDrawing.h"
#include "render/labels/TNameList.h"

#include <climits>
#include <cmath>
#include <memory>
#include <new>

namespace {

constexpr int32_t kLargestLabelCoordinate = 30000;
constexpr int32_t kPlacementBesideObject = 0;
constexpr int32_t kPlacementAboveBodies = 6;

SelectionSituation* SituationOf(LayerScene* scene)
{
    return scene != nullptr ? scene->GetSelectionSituation() : nullptr;
}

TLabelFace LabelFaceOf(const TFontFace* font)
{
    TLabelFace face;
    if (font != nullptr) {
        face.SetName(font->GetNameRef().ToStdString().c_str());
        face.SetSize(font->GetSize());
        face.style = int16_t(font->GetStyle());
    }
    return face;
}

} // namespace

TLayer* TSelection::GetLayer(SelectionSituation* situation) const
{
    return situation != nullptr ? situation->FindLayerById(mLayerID) : nullptr;
}

void TSelection::SetLayerOn(SelectionSituation* situation, bool on) const
{
    TLayer* layer = GetLayer(situation);
    if (layer != nullptr && layer->GetOptions() != nullptr)
        layer->GetOptions()->SetOn(on);
}

TFontFace* TSelection::GetLabelFont(LayerScene* scene) const
{
    if (TLayer* layer = GetLayer(SituationOf(scene)))
        return layer->GetLabelFont();
    return GetSelectionServices().defaultLabelFont;
}

bool TSelection::GetLabelExtent(LayerScene* scene, int32_t& outWidth, int32_t& outAscent, int32_t& outBelow,
                                int32_t& outLeading, FPoint& outOrigin) const
{
    outWidth = outAscent = outBelow = outLeading = 0;
    outOrigin = FPoint{0.0f, 0.0f};
    FPoint point;
    float size = 0.0f;
    if (scene == nullptr || !GetScreenPosition(scene, point, size))
        return false;
    outOrigin = FPoint{point.v, point.h + size};
    const double scale = scene->GetDrawingScale();
    // A layer without label settings measures with the program's default label font.
    const TFontFace* font = GetLabelFont(scene);
    if (font == nullptr)
        font = GetSelectionServices().defaultLabelFont;
    if (font != nullptr)
        font->Apply(scale);
    LStr255 text;
    GetLabelName(text, SituationOf(scene), true);
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    outWidth = port.TextWidth(text) + GetLabelLeadInWidth(GetSelectionServices().labelMarkers, scale);
    FontMetrics metrics;
    port.GetFontMetrics(metrics);
    outAscent = metrics.ascent;
    outBelow = metrics.ascent / 3 + metrics.descent;
    outLeading = metrics.leading;
    return true;
}

void TSelection::CollectName(LayerScene* scene, const RGBColor& colour)
{
    if (scene == nullptr || !scene->IsCollectingNames())
        return;
    FPoint point;
    float size = 0.0f;
    if (!GetScreenPosition(scene, point, size))
        return;
    if (std::abs(TruncateToWhole<int32_t>(point.h)) > kLargestLabelCoordinate ||
        std::abs(TruncateToWhole<int32_t>(point.v)) > kLargestLabelCoordinate)
        return;
    SelectionSituation* situation = SituationOf(scene);
    if (!IsShownIn(situation))
        return;
    LStr255 text;
    GetLabelName(text, situation, true);
    const int32_t placement = mDrawOrder >= 10000 ? kPlacementAboveBodies : kPlacementBesideObject;
    auto list = std::unique_ptr<TNameList>(new (std::nothrow)
                                               TNameList(1, LabelFaceOf(GetLabelFont(scene)), colour, true,
                                                         mLayerID, placement));
    if (!list)
        return;
    list->AddCandidate(point, text.ConstTextPtr(), INT_MIN, false, size, int32_t(GetCatalogueIndex(situation)), 0,
                       true, 1.0);
    scene->AddNameList(list.release(), mFade.GetLevel());
}

bool TSelection::GetLabelInfo(LayerScene* scene, SSelectionLabelInfo& outInfo, FPoint& outPoint) const
{
    LStr255 text;
    outInfo.symbolInitial = GetLabelName(text, SituationOf(scene), false);
    outInfo.name = text.ToStdString();
    const bool onScreen = GetScreenPosition(scene, outPoint, outInfo.size);
    // Hundredths, truncated toward zero, kept as their low 16 bits (the label pass's sort key).
    const auto hundredths = TruncateToWhole<int32_t>(GetMagnitude(SituationOf(scene)) * 100.0);
    outInfo.magnitudeCode = int16_t(uint16_t(uint32_t(hundredths) & 0xFFFFu));
    return onScreen;
}
