// The star options on their settings panels (1108, 1109 and 1110): the controls each layout holds
// are found by pane id, filled from the settings and turned back into settings as they change.

#include "stars/layer/TStarOptions.h"

#include "astro/TFlowingTime.h"
#include "layers/options/OptionsPanel.h"
#include "layers/scene/LayerScene.h"
#include "math/Points.h"
#include "platform/powerplant/LBroadcaster.h"
#include "skyview/situation/SituationServices.h"
#include "skyview/situation/TSituation.h"

#include <cmath>

int32_t gStarOptionsPanelPage = 1;

namespace {

using Kind = PanelControl::Kind;

// What a star control is: an on/off control (value 1 is on), any pane that broadcasts its value,
// a slider, or a colour swatch.
enum class StarControl { OnOff, Broadcaster, Slider, Swatch };

struct SStarPane {
    int32_t paneID;
    StarControl kind;
};

// In the order the panel is bound and filled.
constexpr SStarPane kStarPanes[] = {
    {20410, StarControl::OnOff}, {20413, StarControl::OnOff}, {20414, StarControl::OnOff},
    {20415, StarControl::Broadcaster}, {20416, StarControl::Swatch}, {20417, StarControl::Swatch},
    {20418, StarControl::Slider}, {20421, StarControl::Slider}, {20422, StarControl::OnOff},
    {20424, StarControl::OnOff}, {20423, StarControl::OnOff}, {20419, StarControl::Swatch},
    {20420, StarControl::Swatch}, {20425, StarControl::OnOff}, {20426, StarControl::Broadcaster},
    {20427, StarControl::OnOff}, {20428, StarControl::OnOff}, {20429, StarControl::OnOff},
    {20430, StarControl::OnOff}, {20431, StarControl::OnOff}, {20432, StarControl::OnOff},
    {20470, StarControl::Broadcaster}, {20471, StarControl::Slider}, {20481, StarControl::Slider},
    {20482, StarControl::OnOff},
};

constexpr int32_t kTabsPane = int32_t(FourCC("StSl"));
constexpr int32_t kPagesPane = int32_t(FourCC("Mult"));
constexpr int32_t kOffsetSlider = 20458;
constexpr double kLightYearsPerParsec = 3.261633;
constexpr double kAwayLimitAtMaximum = 23000;

bool HasKind(const PanelControl& control, StarControl kind)
{
    switch (kind) {
    case StarControl::OnOff: return control.GetKind() == Kind::Control;
    case StarControl::Broadcaster: return true;
    case StarControl::Slider: return control.GetKind() == Kind::Slider;
    case StarControl::Swatch: return control.GetKind() == Kind::ColourSwatch;
    }
    return false;
}

PanelControl* FindStarPane(OptionsPanel& panel, const SStarPane& pane)
{
    PanelControl* control = panel.FindPaneByID(pane.paneID);
    return control != nullptr && HasKind(*control, pane.kind) ? control : nullptr;
}

// The faint-catalogue class code a control switches, or -1.
int FaintClassOfControl(int32_t paneID)
{
    switch (paneID) {
    case 20427: return 0;
    case 20430: return 1;
    case 20431: return 2;
    case 20428: return 3;
    case 20429: return 4;
    case 20432: return 5;
    default: return -1;
    }
}

bool IsStarControl(int32_t number)
{
    for (const SStarPane& pane : kStarPanes)
        if (pane.paneID == number)
            return true;
    return false;
}

int16_t SaturateToInt16(double value)
{
    if (!(value == value))
        return 0;
    return int16_t(value < -32768.0 ? -32768.0 : (value > 32767.0 ? 32767.0 : value));
}

} // namespace

double TStarOptions::ParallaxBoundToLightYears(double bound)
{
    if (!(bound > 0.0))
        return 1e9; // no parallax at all: as far as any slider reaches
    double lightYears = kLightYearsPerParsec / (bound * 0.00005);
    return std::isfinite(lightYears) ? lightYears : 1e9;
}

double TStarOptions::LightYearsToParallaxBound(double lightYears)
{
    if (!(lightYears > 0.0))
        lightYears = 0.01;
    return 20000.0 / (lightYears * 0.30659488667179907);
}

void TStarOptions::SetDistanceCutOn(bool on)
{
    mDistanceCutOn = on;
    BroadcastOptionsChanged();
}

void TStarOptions::AttachToPanel(OptionsPanel& panel)
{
    SetOnOffControlID(20400);
    SetLabelViewID(20480);
    SetControlIDs(20460, 20461, 20458);
    TMagnitudeOptions::AttachToPanel(panel);
    if (PanelControl* tabs = panel.FindPaneByID(kTabsPane); tabs != nullptr && tabs->GetKind() == Kind::Tabs)
        tabs->AddListener(this);
    if (PanelControl* pages = panel.FindPaneByID(kPagesPane); pages != nullptr && pages->GetKind() == Kind::MultiPanel)
        pages->BuildAllPages();
    for (const SStarPane& pane : kStarPanes)
        if (PanelControl* control = FindStarPane(panel, pane))
            control->AddListener(this);
}

void TStarOptions::UpdatePanel(OptionsPanel& panel)
{
    TMagnitudeOptions::UpdatePanel(panel);
    const bool wasListening = IsListening();
    StopListening();
    try {
        FillStarControls(panel);
    } catch (...) {
        if (wasListening)
            StartListening();
        throw;
    }
    if (wasListening)
        StartListening();
}

void TStarOptions::FillStarControls(OptionsPanel& panel)
{
    if (PanelControl* tabs = panel.FindPaneByID(kTabsPane); tabs != nullptr && tabs->GetKind() == Kind::Tabs)
        tabs->SetValue(gStarOptionsPanelPage);
    for (const SStarPane& pane : kStarPanes) {
        PanelControl* control = FindStarPane(panel, pane);
        if (control == nullptr)
            continue;
        const auto onOff = [&](bool on) { control->SetValue(on ? 1 : 0); };
        switch (pane.paneID) {
        case 20410: onOff(mPanelSwitchA); break;
        case 20413: onOff(mProperMotionOn); break;
        case 20414: onOff(!mVectorThresholdOn); break;
        case 20415: onOff(mProperMotionVectors.GetState()); break;
        case 20416: control->SetColour(mVectorColour); break;
        case 20417: control->SetColour(mVectorColour2); break;
        case 20418: control->SetRealValue(mVectorScale, true); break;
        case 20419: control->SetColour(mBinaryMarkColour); break;
        case 20420: control->SetColour(mMarkColour2); break;
        case 20421: control->SetRealValue(mNearbyMagnitudeLimit / 100.0, true); break;
        case 20422: onOff(!mCatalogueWhileAway); break;
        case 20423: onOff(mMarkBinaries.GetState()); break;
        case 20424: onOff(mMarkVariables.GetState()); break;
        case 20425: onOff(mMarkExoplanetHosts.GetState()); break;
        case 20426: onOff(mPanelSwitchB); break;
        case 20470: onOff(mDistanceCutOn); break;
        case 20471:
            control->SetRealValue(ParallaxBoundToLightYears(mDistanceCutLow), true);
            control->SetLowerRealValue(ParallaxBoundToLightYears(mDistanceCutHigh), true);
            break;
        case 20481: control->SetRealValue(double(mMaxStarLabels), true); break;
        case 20482: control->SetValue(mLabelStyle); break;
        default:
            if (int faint = FaintClassOfControl(pane.paneID); faint >= 0)
                onOff(mShowFaintClass[faint]);
            break;
        }
    }
}

void TStarOptions::ListenToMessage(TMessage& message)
{
    const int32_t number = message.GetMessage();
    if (number == msg_BroadcasterDied)
        return; // a control going away: its second word is no live control
    auto* control = static_cast<PanelControl*>(message.GetData2());
    if (!IsStarControl(number)) {
        if (number == kOffsetSlider && control != nullptr && control->GetKind() == Kind::Slider &&
            control->GetRealValue() > 300.0)
            StopTimeFlowOfScene();
        TMagnitudeOptions::ListenToMessage(message);
        return;
    }
    const int32_t value = int32_t(message.GetData1());
    const bool fromSlider = control != nullptr && control->GetKind() == Kind::Slider;
    const bool fromSwatch = control != nullptr && control->GetKind() == Kind::ColourSwatch;
    const bool dragEnd = fromSlider && control->IsClosingBroadcast();
    switch (number) {
    case 20410: mPanelSwitchA = value == 1; break;
    case 20413: mProperMotionOn = value == 1; break;
    case 20414: mVectorThresholdOn = value == 0; break;
    case 20415: mProperMotionVectors.SetImmediately(value == 1); break;
    case 20416: if (fromSwatch) control->GetColour(mVectorColour); break;
    case 20417: if (fromSwatch) control->GetColour(mVectorColour2); break;
    case 20419: if (fromSwatch) control->GetColour(mBinaryMarkColour); break;
    case 20420: if (fromSwatch) control->GetColour(mMarkColour2); break;
    case 20418:
        if (fromSlider && !dragEnd && std::isfinite(control->GetRealValue()))
            mVectorScale = control->GetRealValue();
        break;
    case 20421:
        if (fromSlider && !dragEnd) {
            const double shown = control->GetRealValue();
            if (shown >= control->GetMaximum())
                mNearbyMagnitudeLimit = int32_t(kAwayLimitAtMaximum);
            else
                mNearbyMagnitudeLimit = TruncateToInt32(shown * 100.0);
        }
        break;
    case 20422: mCatalogueWhileAway = value == 0; break;
    case 20423: mMarkBinaries.SetImmediately(value == 1); break;
    case 20424: mMarkVariables.SetImmediately(value == 1); break;
    case 20425: mMarkExoplanetHosts.SetImmediately(value == 1); break;
    case 20426: mPanelSwitchB = (value & 0xFF) != 0; break;
    case 20470: SetDistanceCutOn((value & 0xFF) != 0); break;
    case 20471:
        if (fromSlider && !dragEnd) {
            SetMaxParallax(LightYearsToParallaxBound(control->GetLowerRealValue()));
            SetMinParallax(LightYearsToParallaxBound(control->GetRealValue()));
            BroadcastOptionsChanged();
        }
        break;
    case 20481:
        if (fromSlider)
            mMaxStarLabels = SaturateToInt16(std::trunc(control->GetRealValue()));
        break;
    case 20482: mLabelStyle = SaturateToInt16(value); break;
    default:
        if (int faint = FaintClassOfControl(number); faint >= 0)
            mShowFaintClass[faint] = value != 0;
        break;
    }
    if (LayerScene* scene = GetScene())
        scene->ForceRedraw();
}

void TStarOptions::StopTimeFlowOfScene()
{
    auto* shown = dynamic_cast<TSituationScene*>(GetScene());
    if (TSituation* situation = shown != nullptr ? shown->GetSituation() : nullptr)
        if (TFlowingTime* time = situation->GetFlowingTime())
            time->SetFlowMode(2);
}
