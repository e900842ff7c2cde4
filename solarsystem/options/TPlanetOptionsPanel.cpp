// The planet options on their panel (1103): the controls are found by pane id and checked for
// their kind, filled from the planet options, the solar-system handler's program-wide settings,
// the surface-image contrast and the application's display switch, and every change a control
// reports is stored at once. The panel makes no undo step and sends no options-changed message:
// the scene of the options redraws, and changes that every sky window shows redraw them all.

#include "solarsystem/options/TPlanetOptions.h"

#include "layers/options/OptionsPanel.h"
#include "layers/options/OwnPanelControls.h"
#include "layers/scene/LayerScene.h"
#include "platform/powerplant/LBroadcaster.h"
#include "platform/powerplant/TMessage.h"
#include "render/planet/ToneTable.h"
#include "skyview/scene/TScene.h"
#include "solarsystem/layer/PlanetHandlerSettingKeys.h"
#include "solarsystem/layer/TPlanetLH.h"
#include "solarsystem/options/PlanetPanelHost.h"

#include <algorithm>
#include <cmath>

namespace {

using Kind = PanelControl::Kind;

// What a control of the panel must be: any pane that broadcasts its value, an on/off control
// (check box or radio button), a slider, a colour swatch, a whole-number field or a control
// whose value is a choice (the glare mode: a popup or any control).
enum class PlanetControl { Broadcaster, OnOff, Slider, Swatch, NumberField, Choice };

struct SPlanetPane {
    int32_t paneID;
    PlanetControl kind;
};

// In the order the options attach to them.
constexpr SPlanetPane kPlanetPanes[] = {
    {20548, PlanetControl::Slider},  {20562, PlanetControl::Slider},  {20549, PlanetControl::Slider},
    {20568, PlanetControl::OnOff},   {20546, PlanetControl::Slider},  {20558, PlanetControl::OnOff},
    {20547, PlanetControl::Slider},  {20565, PlanetControl::Slider},  {20557, PlanetControl::OnOff},
    {20517, PlanetControl::OnOff},   {20563, PlanetControl::OnOff},   {20564, PlanetControl::OnOff},
    {20523, PlanetControl::OnOff},   {20524, PlanetControl::Choice},  {20510, PlanetControl::Broadcaster},
    {20511, PlanetControl::OnOff},   {20513, PlanetControl::OnOff},   {20514, PlanetControl::OnOff},
    {20515, PlanetControl::OnOff},   {20516, PlanetControl::OnOff},   {20519, PlanetControl::OnOff},
    {20520, PlanetControl::Swatch},  {20569, PlanetControl::OnOff},   {20570, PlanetControl::Swatch},
    {20512, PlanetControl::OnOff},   {20535, PlanetControl::Swatch},  {20536, PlanetControl::Swatch},
    {20566, PlanetControl::Swatch},  {20567, PlanetControl::Swatch},  {20537, PlanetControl::Swatch},
    {20538, PlanetControl::Swatch},  {20539, PlanetControl::Swatch},  {20540, PlanetControl::Swatch},
    {20529, PlanetControl::OnOff},   {20530, PlanetControl::OnOff},   {20531, PlanetControl::OnOff},
    {20532, PlanetControl::OnOff},   {20533, PlanetControl::OnOff},   {20534, PlanetControl::NumberField},
    {20541, PlanetControl::Swatch},  {20542, PlanetControl::Swatch},  {20543, PlanetControl::Swatch},
    {20544, PlanetControl::Swatch},  {20550, PlanetControl::OnOff},   {20551, PlanetControl::OnOff},
    {20552, PlanetControl::OnOff},   {20553, PlanetControl::OnOff},   {20554, PlanetControl::OnOff},
    {20555, PlanetControl::OnOff},   {20561, PlanetControl::OnOff},
};

constexpr int32_t kOnOffControl = 20500;
constexpr int32_t kLabelView = 20556;
constexpr int32_t kSurfaceGuidesPane = 20505;
constexpr int32_t kMarkerDetailBox = 20519;
constexpr int32_t kMarkerColourSwatch = 20520;
constexpr int32_t kDarkSideSlider = 20547;
constexpr int32_t kPathLimitSlider = 20549;
constexpr int32_t kOutlineColourSwatch = 20570;
constexpr int32_t kMarkIntervalField = 20534;
constexpr int32_t kPathLimitLowest = 1;
constexpr int32_t kPathLimitHighest = 2147483645;
constexpr int32_t kGlowModeLowest = 1;
constexpr int32_t kGlowModeHighest = 3;

const SPlanetPane* FindPlanetPaneEntry(int32_t paneID)
{
    for (const SPlanetPane& pane : kPlanetPanes)
        if (pane.paneID == paneID)
            return &pane;
    return nullptr;
}

bool HasKind(const PanelControl& control, PlanetControl kind)
{
    switch (kind) {
    case PlanetControl::Broadcaster: return true;
    case PlanetControl::OnOff:
    case PlanetControl::NumberField: return control.GetKind() == Kind::Control;
    case PlanetControl::Slider: return control.GetKind() == Kind::Slider;
    case PlanetControl::Swatch: return control.GetKind() == Kind::ColourSwatch;
    case PlanetControl::Choice: return control.GetKind() == Kind::Control || control.GetKind() == Kind::PopupButton;
    }
    return false;
}

// The panel's control of that id when it is of the kind the panel expects, else null.
PanelControl* FindPlanetPane(OptionsPanel& panel, int32_t paneID)
{
    const SPlanetPane* entry = FindPlanetPaneEntry(paneID);
    PanelControl* control = entry != nullptr ? panel.FindPaneByID(paneID) : nullptr;
    return control != nullptr && HasKind(*control, entry->kind) ? control : nullptr;
}

SPlanetHandlerSettings* HandlerSettings()
{
    TPlanetLH* handler = TPlanetLH::GetProgramHandler();
    return handler != nullptr ? &handler->GetSettings() : nullptr;
}

double SurfaceContrast()
{
    const double strength = GetToneStrength();
    return strength < 0.0 ? kDefaultSurfaceContrast : strength;
}

// A double truncated toward zero into 32 bits, saturating (12.9 gives 12, -3.7 gives -3); false
// when it is not finite.
bool TruncateSaturating(double value, int32_t& outValue)
{
    if (!std::isfinite(value))
        return false;
    const double truncated = std::trunc(value);
    outValue = truncated <= -2147483648.0 ? INT32_MIN : (truncated >= 2147483647.0 ? INT32_MAX : int32_t(truncated));
    return true;
}

// The sending slider's value truncated; false when the sender is no slider or the value is not
// finite, and the setting keeps its value.
bool TruncatedSliderValue(const TMessage& message, int32_t& outValue)
{
    const PanelControl* slider = own_controls::Sender(message, Kind::Slider);
    return slider != nullptr && TruncateSaturating(slider->GetRealValue(), outValue);
}

// Dependent panes are looked up in the window of the control that changed.
PanelControl* PaneOfSender(const TMessage& message, int32_t paneID)
{
    if (message.GetMessage() == msg_BroadcasterDied)
        return nullptr;
    auto* sender = static_cast<PanelControl*>(message.GetData2());
    return sender != nullptr ? sender->FindPaneInWindow(paneID) : nullptr;
}

void EnableSliderOfSender(const TMessage& message, int32_t paneID, bool enabled)
{
    if (PanelControl* slider = PaneOfSender(message, paneID); slider != nullptr && slider->GetKind() == Kind::Slider)
        slider->Enable(enabled);
}

void EnableMarkerPanesOfSender(const TMessage& message, bool enabled)
{
    PanelControl* detail = PaneOfSender(message, kMarkerDetailBox);
    PanelControl* colour = PaneOfSender(message, kMarkerColourSwatch);
    if (detail != nullptr && colour != nullptr) {
        detail->Enable(enabled);
        colour->Enable(enabled);
    }
}

// The filling of the panel's controls, each skipped when the panel lacks it or it is of another
// kind.
class PlanetPanelFill {
public:
    PlanetPanelFill(OptionsPanel& panel, SPlanetOptionSettings& settings)
        : mPanel(panel), mSettings(settings), mHandler(HandlerSettings())
    {
    }

    void Run()
    {
        FillLabelStyle();
        SPlanetOptionSettings& s = mSettings;
        Check(20553, s.otherBodyLabels);
        Check(20554, s.labelMagnitudeLimitOn);
        Slider(20562, s.labelMagnitudeLimit);
        if (mHandler != nullptr)
            Check(20555, mHandler->labelsOnTop);
        Slider(20548, double(s.magnitudeBoost));
        if (mHandler != nullptr)
            Slider(kPathLimitSlider, double(mHandler->pathLengthLimit));
        Slider(20546, SurfaceContrast());
        Check(20558, !s.darkSideHidden);
        Check(20561, s.dimMinorMoons);
        if (mHandler != nullptr)
            Slider(20565, double(mHandler->surfaceImageLevelLimit));
        if (PanelControl* slider = Slider(kDarkSideSlider, s.darkSideBrightness))
            slider->Enable(!s.darkSideHidden);
        Check(20517, s.targets);
        Check(20563, GetApplicationDisplaySwitch());
        if (mHandler != nullptr) {
            Check(20564, mHandler->lensFlare);
            Check(20557, mHandler->specularHighlights);
            Check(20523, mHandler->moonEnlargement);
            if (PanelControl* mode = FindPlanetPane(mPanel, 20524))
                mode->SetValue(mHandler->glowMode);
        }
        Check(20510, s.surfaceGuides);
        EnablePlain(kSurfaceGuidesPane, s.surfaceGuides);
        Check(20511, s.latLongGrid);
        Check(20513, s.primeMeridian);
        Check(20514, s.equator);
        Check(20515, s.poleMarkers);
        Check(20516, s.locationMarkers);
        FillMarkerPanes();
        Check(20569, s.surfaceFeatureOutlines);
        EnablePlain(kOutlineColourSwatch, s.surfaceFeatureOutlines);
        Colour(kOutlineColourSwatch, s.surfaceFeatureOutlineColour);
        Check(20512, s.surfaceGuideLabels);
        if (mHandler != nullptr)
            FillOrbitColours(*mHandler);
        Check(20568, s.unlimitedPaths);
        if (PanelControl* slider = FindPlanetPane(mPanel, kPathLimitSlider))
            slider->Enable(!s.unlimitedPaths);
        Check(20529, s.pathMarks);
        Check(20530, s.pathLines);
        Check(20531, s.pathTimeLabels);
        Check(20532, s.pathTimesInUT);
        Check(20533, s.pathReservedFlag);
        if (PanelControl* field = FindPlanetPane(mPanel, kMarkIntervalField))
            field->SetValue(int32_t(s.pathMarkInterval));
        Colour(20541, s.skyPathColour);
        Colour(20542, s.skyPathDimColour);
        Colour(20543, s.horizonPathColour);
        Colour(20544, s.horizonPathDimColour);
    }

private:
    // Both label flags off becomes names on; then the one radio button of the combination.
    void FillLabelStyle()
    {
        SPlanetOptionSettings& s = mSettings;
        if (!s.bodyMarkers && !s.nameLabels)
            s.nameLabels = true;
        const int32_t chosen = s.nameLabels && s.bodyMarkers ? 20552 : (s.bodyMarkers ? 20551 : 20550);
        if (PanelControl* radio = FindPlanetPane(mPanel, chosen))
            radio->SetValue(1);
    }

    void FillMarkerPanes()
    {
        const bool on = mSettings.locationMarkers;
        PanelControl* detail = mPanel.FindPaneByID(kMarkerDetailBox);
        PanelControl* colour = mPanel.FindPaneByID(kMarkerColourSwatch);
        if (detail != nullptr && colour != nullptr) {
            detail->Enable(on);
            colour->Enable(on);
        }
        Check(kMarkerDetailBox, mSettings.homeLocationMarker);
        Colour(kMarkerColourSwatch, mSettings.locationMarkerColour);
    }

    void FillOrbitColours(const SPlanetHandlerSettings& h)
    {
        Colour(20535, h.satelliteOrbitColour);
        Colour(20536, h.satellitePrintOrbitColour);
        Colour(20537, h.cometOrbitColour);
        Colour(20538, h.cometPrintOrbitColour);
        Colour(20539, h.asteroidOrbitColour);
        Colour(20540, h.asteroidPrintOrbitColour);
        Colour(20566, h.missionOrbitColour);
        Colour(20567, h.missionPrintOrbitColour);
    }

    void Check(int32_t paneID, bool on)
    {
        if (PanelControl* control = FindPlanetPane(mPanel, paneID))
            control->SetValue(on ? 1 : 0);
    }

    PanelControl* Slider(int32_t paneID, double value)
    {
        PanelControl* slider = FindPlanetPane(mPanel, paneID);
        if (slider != nullptr)
            slider->SetRealValue(value, true);
        return slider;
    }

    void Colour(int32_t paneID, const RGBColor& colour)
    {
        if (PanelControl* swatch = FindPlanetPane(mPanel, paneID))
            swatch->SetColour(colour);
    }

    void EnablePlain(int32_t paneID, bool enabled)
    {
        if (PanelControl* pane = mPanel.FindPaneByID(paneID))
            pane->Enable(enabled);
    }

    OptionsPanel& mPanel;
    SPlanetOptionSettings& mSettings;
    SPlanetHandlerSettings* mHandler; // not owned; null without the handler
};

// The swatch's colour when the message comes from a swatch; false otherwise.
bool SwatchColour(const TMessage& message, RGBColor& outColour)
{
    const PanelControl* swatch = own_controls::Sender(message, Kind::ColourSwatch);
    if (swatch == nullptr)
        return false;
    swatch->GetColour(outColour);
    return true;
}

// What the change asks of the sky windows besides the options' own scene.
enum class Refresh { OwnScene, AllScenes };

// Stores a change of a handler control; the handler exists while a panel is open, and a change
// without it stores nothing.
Refresh ApplyHandlerChange(const TMessage& message, SPlanetHandlerSettings* h)
{
    const int32_t code = message.GetMessage();
    const int32_t value = int32_t(message.GetData1());
    RGBColor colour;
    const bool hasColour = SwatchColour(message, colour);
    const auto takeColour = [&](RGBColor SPlanetHandlerSettings::*member) {
        if (h != nullptr && hasColour)
            h->*member = colour;
        return Refresh::AllScenes;
    };
    switch (code) {
    case 20523:
        if (h != nullptr)
            h->moonEnlargement = value == 1;
        return Refresh::AllScenes;
    case 20524:
        if (h != nullptr) // the low 16 bits, sign-extended, kept to the modes 1 to 3
            h->glowMode = std::clamp(int32_t(int16_t(uint16_t(uint32_t(value) & 0xFFFF))), kGlowModeLowest,
                                     kGlowModeHighest);
        return Refresh::AllScenes;
    case 20557:
        if (h != nullptr)
            h->specularHighlights = value != 0;
        return Refresh::AllScenes;
    case 20565: {
        int32_t level = 0;
        if (h != nullptr && TruncatedSliderValue(message, level))
            h->surfaceImageLevelLimit = level;
        return Refresh::AllScenes;
    }
    case 20549: {
        int32_t limit = 0;
        if (h != nullptr && TruncatedSliderValue(message, limit))
            h->pathLengthLimit = std::clamp(limit, kPathLimitLowest, kPathLimitHighest);
        return Refresh::OwnScene;
    }
    case 20555:
        if (h != nullptr)
            h->labelsOnTop = value != 0;
        return Refresh::OwnScene;
    case 20564:
        if (h != nullptr)
            h->lensFlare = value != 0;
        return Refresh::OwnScene;
    case 20535: return takeColour(&SPlanetHandlerSettings::satelliteOrbitColour);
    case 20536: return takeColour(&SPlanetHandlerSettings::satellitePrintOrbitColour);
    case 20537: return takeColour(&SPlanetHandlerSettings::cometOrbitColour);
    case 20538: return takeColour(&SPlanetHandlerSettings::cometPrintOrbitColour);
    case 20539: return takeColour(&SPlanetHandlerSettings::asteroidOrbitColour);
    case 20540: return takeColour(&SPlanetHandlerSettings::asteroidPrintOrbitColour);
    case 20566: return takeColour(&SPlanetHandlerSettings::missionOrbitColour);
    case 20567: return takeColour(&SPlanetHandlerSettings::missionPrintOrbitColour);
    default: return Refresh::OwnScene;
    }
}

bool IsHandlerControl(int32_t code)
{
    switch (code) {
    case 20523: case 20524: case 20535: case 20536: case 20537: case 20538: case 20539: case 20540:
    case 20549: case 20555: case 20557: case 20564: case 20565: case 20566: case 20567:
        return true;
    default:
        return false;
    }
}

// Stores a change of a control of the planet options' own settings (and the two program-wide
// values that are no handler setting).
void ApplyOptionsChange(const TMessage& message, SPlanetOptionSettings& s)
{
    const int32_t code = message.GetMessage();
    const int32_t value = int32_t(message.GetData1());
    const bool on = value != 0;
    RGBColor colour;
    const auto takeColour = [&](RGBColor& setting) {
        if (SwatchColour(message, colour))
            setting = colour;
    };
    switch (code) {
    case 20510:
        s.surfaceGuides = on;
        if (PanelControl* pane = PaneOfSender(message, kSurfaceGuidesPane))
            pane->Enable(on);
        break;
    case 20511: s.latLongGrid = on; break;
    case 20512: s.surfaceGuideLabels = on; break;
    case 20513: s.primeMeridian = on; break;
    case 20514: s.equator = on; break;
    case 20515: s.poleMarkers = on; break;
    case 20516:
        s.locationMarkers = on;
        EnableMarkerPanesOfSender(message, on);
        break;
    case 20517: s.targets = on; break;
    case 20519: s.homeLocationMarker = on; break;
    case 20520: takeColour(s.locationMarkerColour); break;
    case 20529: s.pathMarks = on; break;
    case 20530: s.pathLines = on; break;
    case 20531: s.pathTimeLabels = on; break;
    case 20532: s.pathTimesInUT = on; break;
    case 20533: s.pathReservedFlag = on; break;
    case 20534: s.pathMarkInterval = int16_t(uint16_t(uint32_t(value) & 0xFFFF)); break;
    case 20541: takeColour(s.skyPathColour); break;
    case 20542: takeColour(s.skyPathDimColour); break;
    case 20543: takeColour(s.horizonPathColour); break;
    case 20544: takeColour(s.horizonPathDimColour); break;
    case 20546: {
        double contrast = 0.0;
        if (own_controls::RealSlider(message, contrast))
            BuildToneTable(contrast);
        break;
    }
    case 20547: own_controls::RealSlider(message, s.darkSideBrightness); break;
    case 20548: {
        int32_t boost = 0;
        if (TruncatedSliderValue(message, boost))
            s.magnitudeBoost = int16_t(uint16_t(uint32_t(boost) & 0xFFFF));
        break;
    }
    case 20550:
        if (value == 1) {
            s.nameLabels = true;
            s.bodyMarkers = false;
        }
        break;
    case 20551:
        if (value == 1) {
            s.nameLabels = false;
            s.bodyMarkers = true;
        }
        break;
    case 20552:
        if (value == 1) {
            s.nameLabels = true;
            s.bodyMarkers = true;
        }
        break;
    case 20553: s.otherBodyLabels = on; break;
    case 20554: s.labelMagnitudeLimitOn = on; break;
    case 20558:
        s.darkSideHidden = value == 0;
        EnableSliderOfSender(message, kDarkSideSlider, !s.darkSideHidden);
        break;
    case 20561: s.dimMinorMoons = on; break;
    case 20562: own_controls::RealSlider(message, s.labelMagnitudeLimit); break;
    case 20563: SetApplicationDisplaySwitch(on); break;
    case 20568:
        s.unlimitedPaths = on;
        EnableSliderOfSender(message, kPathLimitSlider, !s.unlimitedPaths);
        break;
    case 20569:
        s.surfaceFeatureOutlines = on;
        if (PanelControl* pane = PaneOfSender(message, kOutlineColourSwatch))
            pane->Enable(on);
        break;
    case 20570: takeColour(s.surfaceFeatureOutlineColour); break;
    default: break;
    }
}

} // namespace

void TPlanetOptions::AttachToPanel(OptionsPanel& panel)
{
    SetOnOffControlID(kOnOffControl);
    SetLabelViewID(kLabelView);
    TLabelOptions::AttachToPanel(panel);
    for (const SPlanetPane& pane : kPlanetPanes) {
        PanelControl* control = FindPlanetPane(panel, pane.paneID);
        if (control == nullptr)
            continue;
        control->AddListener(this);
        if (pane.paneID == kMarkIntervalField)
            control->SelectAllText();
    }
}

void TPlanetOptions::UpdatePanel(OptionsPanel& panel)
{
    TLabelOptions::UpdatePanel(panel);
    own_controls::FillWithoutListening(*this, [&] { PlanetPanelFill(panel, mSettings).Run(); });
}

void TPlanetOptions::ListenToMessage(TMessage& message)
{
    const int32_t code = message.GetMessage();
    if (FindPlanetPaneEntry(code) == nullptr) {
        TLabelOptions::ListenToMessage(message);
        return;
    }
    Refresh refresh = Refresh::OwnScene;
    if (IsHandlerControl(code))
        refresh = ApplyHandlerChange(message, HandlerSettings());
    else
        ApplyOptionsChange(message, mSettings);
    if (refresh == Refresh::AllScenes)
        TScene::RedrawAllScenes(false);
    if (LayerScene* scene = GetScene())
        scene->ForceRedraw();
}
