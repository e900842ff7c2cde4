#include "stars/hr/THRDiagramOptions.h"

#include "stars/hr/THRDiagramPane.h"
#include "stars/hr/THRDiagramPlugin.h"
#include "stars/hr/THRDiagramSettings.h"
#include "stars/layer/TStarLayer.h"
#include "stars/layer/TStarOptions.h"

#include "layers/options/OwnPanelControls.h"
#include "layers/options/TOptions.h"
#include "platform/powerplant/TMessage.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"

#include <cmath>

namespace {

using Kind = PanelControl::Kind;

constexpr int32_t kAbsolute = FourCC("Abso");
constexpr int32_t kMainSequence = FourCC("Main");
constexpr int32_t kRegions = FourCC("Regi");
constexpr int32_t kFitRange = FourCC("MagR");
constexpr int32_t kLabels = FourCC("Labl");
constexpr int32_t kLabelLines = FourCC("Ldis");
constexpr int32_t kDimLines = FourCC("DimL");
constexpr int32_t kGrid = FourCC("Grid");
constexpr int32_t kColourIndexAxis = FourCC("BMiV");
constexpr int32_t kSpectralAxis = FourCC("Spec");
constexpr int32_t kTemperatureAxis = FourCC("Temp");
constexpr int32_t kDotSize = FourCC("Brig");
constexpr int32_t kDistanceCut = FourCC("DCut");
constexpr int32_t kCutRange = FourCC("CutO");
constexpr int32_t kCopy = FourCC("Copy");
constexpr int32_t kExport = FourCC("Expo");
constexpr int32_t kAxisButtons[] = {kColourIndexAxis, kSpectralAxis, kTemperatureAxis};

std::function<std::unique_ptr<OptionsPanel>(LView&)>& PanelMaker()
{
    static std::function<std::unique_ptr<OptionsPanel>(LView&)> maker;
    return maker;
}

void EnableIf(OptionsPanel& panel, int32_t paneID, bool enabled)
{
    own_controls::EnablePane(panel, paneID, enabled);
}

} // namespace

void SetHRDiagramPanelMaker(std::function<std::unique_ptr<OptionsPanel>(LView&)> maker)
{
    PanelMaker() = std::move(maker);
}

const std::function<std::unique_ptr<OptionsPanel>(LView&)>& GetHRDiagramPanelMaker() { return PanelMaker(); }

THRDiagramOptions::THRDiagramOptions(LStream* stream) : LView(stream) {}

THRDiagramOptions::~THRDiagramOptions()
{
    StopListening();
    mPanel.reset(); // the panel controls go before the panes they stand for
}

TStarLayer* THRDiagramOptions::FindStarLayer() const
{
    auto* scene = dynamic_cast<TScene*>(GetScene());
    TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
    return situation != nullptr ? dynamic_cast<TStarLayer*>(situation->FindLayerById(kStarLayerID)) : nullptr;
}

void THRDiagramOptions::RefreshDiagram() const
{
    if (LayerScene* scene = GetScene())
        if (THRDiagramPane* pane = scene->GetDiagramPane())
            pane->Refresh();
}

void THRDiagramOptions::RedrawScene() const
{
    if (LayerScene* scene = GetScene())
        scene->ForceRedraw();
}

void THRDiagramOptions::EnableDependentControls()
{
    const THRDiagramSettings& settings = GetHRDiagramSettings();
    EnableIf(*mPanel, kMainSequence, settings.absoluteMagnitudes);
    EnableIf(*mPanel, kRegions, settings.absoluteMagnitudes);
    EnableIf(*mPanel, kLabelLines, settings.showLabels);
}

void THRDiagramOptions::SetScene(LayerScene* scene)
{
    TSceneAssociationMixin::SetScene(scene);
    if (mPanel == nullptr && GetHRDiagramPanelMaker())
        mPanel = GetHRDiagramPanelMaker()(*this);
    if (mPanel == nullptr)
        return;
    OptionsPanel& panel = *mPanel;
    const THRDiagramSettings& settings = GetHRDiagramSettings();
    StopListening();
    own_controls::ListenTo(panel, *this,
        {{kAbsolute, Kind::Control}, {kMainSequence, Kind::Control}, {kRegions, Kind::Control},
            {kFitRange, Kind::Control}, {kLabels, Kind::Control}, {kDimLines, Kind::Control},
            {kGrid, Kind::Control}, {kColourIndexAxis, Kind::Control}, {kSpectralAxis, Kind::Control},
            {kTemperatureAxis, Kind::Control}, {kDotSize, Kind::Slider}, {kDistanceCut, Kind::Control},
            {kCutRange, Kind::Slider}, {kCopy, Kind::Control}, {kExport, Kind::Control}});
    if (PanelControl* dots = own_controls::Find(panel, kDotSize, Kind::Slider))
        dots->SetRealValue(double(settings.dotSize), true);
    own_controls::SetCheck(panel, kAbsolute, settings.absoluteMagnitudes);
    own_controls::SetCheck(panel, kMainSequence, settings.showMainSequence);
    own_controls::SetCheck(panel, kRegions, settings.showRegionLabels);
    own_controls::SetCheck(panel, kFitRange, settings.fitMagnitudeRange);
    own_controls::SetCheck(panel, kLabels, settings.showLabels);
    own_controls::SetCheck(panel, kDimLines, settings.dimLines);
    own_controls::SetCheck(panel, kGrid, settings.showGrid);
    EnableDependentControls();
    EnableIf(panel, kDimLines, settings.showLabels);
    EnableIf(panel, kGrid, settings.showLabels);
    const int32_t axis = settings.horizontalAxis == 2 ? kSpectralAxis
                         : settings.horizontalAxis == 3 ? kTemperatureAxis
                                                        : kColourIndexAxis;
    for (int32_t button : kAxisButtons)
        own_controls::SetCheck(panel, button, button == axis);
    if (TStarLayer* layer = FindStarLayer())
        layer->GetStarOptions().AddListener(this);
    StartListening();
    UpdateDistanceCutControls();
}

void THRDiagramOptions::UpdateDistanceCutControls()
{
    TStarLayer* layer = FindStarLayer();
    if (layer == nullptr || mPanel == nullptr)
        return;
    const TStarOptions& options = layer->GetStarOptions();
    own_controls::FillWithoutListening(*this, [&] {
        own_controls::SetCheck(*mPanel, kDistanceCut, options.mDistanceCutOn);
        PanelControl* range = own_controls::Find(*mPanel, kCutRange, Kind::Slider);
        if (range == nullptr)
            return;
        // The near limit is the largest parallax kept, the far limit the smallest.
        range->SetLowerRealValue(TStarOptions::ParallaxBoundToLightYears(options.mDistanceCutHigh), true);
        range->SetRealValue(TStarOptions::ParallaxBoundToLightYears(options.mDistanceCutLow), true);
        range->Enable(options.mDistanceCutOn);
    });
}

void THRDiagramOptions::ListenToMessage(TMessage& message)
{
    if (message.GetMessage() == msg_BroadcasterDied || mPanel == nullptr)
        return;
    TStarLayer* layer = FindStarLayer();
    THRDiagramSettings& settings = GetHRDiagramSettings();
    const int32_t code = int32_t(message.GetMessage());
    const bool on = message.GetData1() != 0;
    switch (code) {
    case msg_OptionsChanged:
        UpdateDistanceCutControls();
        return;
    case kAbsolute:
        settings.absoluteMagnitudes = on;
        EnableDependentControls();
        RedrawScene();
        break;
    case kMainSequence: settings.showMainSequence = on; break;
    case kRegions: settings.showRegionLabels = on; break;
    case kFitRange: settings.fitMagnitudeRange = on; break;
    case kLabels:
        settings.showLabels = on;
        EnableIf(*mPanel, kLabelLines, on);
        break;
    case kDimLines: settings.dimLines = on; break;
    case kGrid: settings.showGrid = on; break;
    case kColourIndexAxis:
    case kSpectralAxis:
    case kTemperatureAxis:
        if (message.GetData1() != 1)
            return;
        settings.horizontalAxis = code == kSpectralAxis ? 2 : code == kTemperatureAxis ? 3 : 1;
        // The other two buttons go off, whether or not a radio group holds them.
        own_controls::FillWithoutListening(*this, [&] {
            for (int32_t button : kAxisButtons)
                if (button != code)
                    own_controls::SetCheck(*mPanel, button, false);
        });
        break;
    case kDotSize: {
        int32_t size = settings.dotSize;
        if (!own_controls::TruncatedSlider(message, size))
            return;
        settings.dotSize = size;
        break;
    }
    case kDistanceCut:
        if (layer == nullptr)
            return;
        layer->GetStarOptions().SetDistanceCutOn(on);
        RedrawScene();
        UpdateDistanceCutControls();
        break;
    case kCutRange: {
        PanelControl* range = own_controls::Sender(message, Kind::Slider);
        if (layer == nullptr || range == nullptr)
            return;
        TStarOptions& options = layer->GetStarOptions();
        options.SetMaxParallax(TStarOptions::LightYearsToParallaxBound(range->GetLowerRealValue()));
        options.SetMinParallax(TStarOptions::LightYearsToParallaxBound(range->GetRealValue()));
        RedrawScene();
        break;
    }
    case kCopy:
        if (LayerScene* scene = GetScene())
            if (THRDiagramPane* pane = scene->GetDiagramPane())
                pane->RequestCopy();
        break;
    case kExport: {
        auto* scene = dynamic_cast<TScene*>(GetScene());
        if (THRDiagramPlugin* plugin = THRDiagramPlugin::Get(); plugin != nullptr && scene != nullptr)
            plugin->ExportSkyData(nullptr, *scene);
        return;
    }
    default:
        return;
    }
    RefreshDiagram();
}
