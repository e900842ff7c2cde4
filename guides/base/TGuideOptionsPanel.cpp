// The guide options on the guides' options panel: the family selector 20120 of the panel and
// the family's sub-view with its controls 20101-20119 and the dependent panes 20152 and 'LVie'.
// A change takes effect at once, without fading, undo or message 13000; the scene redraws.
#include "guides/base/TGuideOptionsBase.h"

#include "layers/options/OptionsPanel.h"
#include "layers/scene/LayerScene.h"
#include "platform/powerplant/FourCharCode.h"

namespace {

using Kind = PanelControl::Kind;

constexpr int32_t kSelector = 20120;
constexpr int32_t kFirstControl = 20101;
constexpr int32_t kLastControl = 20119;
constexpr int32_t kThreeDPane = 20152;
constexpr int32_t kPlanePane = int32_t(FourCC("LVie"));

// What a pane must be for the options to use it.
bool Fits(const PanelControl& control, int32_t paneID)
{
    switch (paneID) {
    case 20104:
    case 20105:
    case 20108:
    case 20109:
    case 20116:
    case 20117:
        return control.GetKind() == Kind::ColourSwatch;
    case 20107:
        return control.GetKind() == Kind::PopupButton;
    case 20106:
    case 20110:
        return true;
    default:
        return control.GetKind() == Kind::Control;
    }
}

// The selector is any control: a popup of the families or a set of radio buttons.
bool IsSelector(const PanelControl* control)
{
    return control != nullptr && (control->GetKind() == Kind::Control || control->GetKind() == Kind::PopupButton);
}

PanelControl* FindFitting(OptionsPanel& view, int32_t paneID)
{
    PanelControl* control = view.FindPaneByID(paneID);
    return control != nullptr && Fits(*control, paneID) ? control : nullptr;
}

} // namespace

int32_t TGuideOptionsBase::GridStyleItem(uint8_t density)
{
    switch (density) {
    case 2:
    case 3:
    case 6:
        return 1;
    case 5:
    case 7:
        return 3;
    default:
        return 2;
    }
}

void TGuideOptionsBase::AttachToPanel(OptionsPanel& panel)
{
    TLabelOptions::AttachToPanel(panel);
    if (PanelControl* selector = panel.FindPaneByID(kSelector); IsSelector(selector))
        selector->AddListener(this);
    OptionsPanel* view = panel.FindSubview(mPanelPageID);
    if (view == nullptr)
        return;
    for (int32_t paneID = kFirstControl; paneID <= kLastControl; ++paneID)
        if (PanelControl* control = FindFitting(*view, paneID))
            control->AddListener(this);
}

void TGuideOptionsBase::UpdatePanel(OptionsPanel& panel)
{
    TLabelOptions::UpdatePanel(panel);
    const bool listening = IsListening();
    StopListening();
    if (mGridSwitch.GetState())
        if (PanelControl* selector = panel.FindPaneByID(kSelector))
            selector->SetValue(mGridChoiceValue);
    if (OptionsPanel* view = panel.FindSubview(mPanelPageID)) {
        auto set = [view](int32_t paneID, int32_t value) {
            if (PanelControl* control = FindFitting(*view, paneID))
                control->SetValue(value);
        };
        auto colour = [view](int32_t paneID, const RGBColor& value) {
            if (PanelControl* control = FindFitting(*view, paneID))
                control->SetColour(value);
        };
        set(20101, mPolesSwitch.GetState() ? 1 : 0);
        set(20102, mEquatorSwitch.GetState() ? 1 : 0);
        set(20103, mMeridianSwitch.GetState() ? 1 : 0);
        colour(20104, mCircleColour);
        colour(20105, mCircleSecondColour);
        set(20106, mGridSwitch.GetState() ? 1 : 0);
        set(20107, GridStyleItem(mGridDensity));
        colour(20108, mGridColour);
        colour(20109, mGridSecondColour);
        if (PanelControl* spatial = FindFitting(*view, 20110)) {
            spatial->SetValue(mThreeDSwitch.GetState() ? 1 : 0);
            if (PanelControl* dependent = view->FindPaneByID(kThreeDPane))
                dependent->Enable(mThreeDSwitch.GetState());
        }
        set(20111, mThreeDTripod ? 1 : 0);
        set(20112, mThreeDTripod ? 0 : 1);
        if (PanelControl* plane = view->FindPaneByID(kPlanePane))
            plane->Enable(!mThreeDTripod);
        set(20113, mThreeDAxes && !mThreeDPlane ? 1 : 0);
        set(20114, mThreeDPlane && !mThreeDAxes ? 1 : 0);
        set(20115, mThreeDAxes && mThreeDPlane ? 1 : 0);
        colour(20116, mThreeDGridColour);
        colour(20117, mThreeDGridSecondColour);
        set(20118, mThreeDPositionGuides ? 1 : 0);
        set(20119, GetLabelsShown() ? 1 : 0);
    }
    if (listening)
        StartListening();
}

void TGuideOptionsBase::ListenToMessage(TMessage& message)
{
    const int32_t number = message.GetMessage();
    if (number != kSelector && (number < kFirstControl || number > kLastControl)) {
        TLabelOptions::ListenToMessage(message);
        return;
    }
    const bool on = message.GetData1() == 1;
    auto* control = static_cast<PanelControl*>(message.GetData2());
    RGBColor colour{0, 0, 0};
    const bool hasColour = control != nullptr && control->GetKind() == Kind::ColourSwatch;
    if (hasColour)
        control->GetColour(colour);
    auto dependent = [control](int32_t paneID, bool enabled) {
        if (control == nullptr)
            return;
        if (PanelControl* pane = control->FindPaneInWindow(paneID))
            pane->Enable(enabled);
    };
    auto take = [&](RGBColor& field) {
        if (hasColour)
            field = colour;
    };
    switch (number) {
    case 20101: mPolesSwitch.SetImmediately(on); break;
    case 20102: mEquatorSwitch.SetImmediately(on); break;
    case 20103: mMeridianSwitch.SetImmediately(on); break;
    case 20106: mGridSwitch.SetImmediately(on); break;
    case 20104: take(mCircleColour); break;
    case 20105: take(mCircleSecondColour); break;
    case 20108: take(mGridColour); break;
    case 20109: take(mGridSecondColour); break;
    case 20116: take(mThreeDGridColour); break;
    case 20117: take(mThreeDGridSecondColour); break;
    case 20107:
        if (message.GetData1() >= 1 && message.GetData1() <= 3)
            mGridDensity = uint8_t(2 + message.GetData1());
        break;
    case 20110:
        mThreeDSwitch.SetImmediately(on);
        dependent(kThreeDPane, on);
        break;
    case 20111:
    case 20112:
        mThreeDTripod = number == 20111 ? on : !on;
        dependent(kPlanePane, !mThreeDTripod);
        break;
    case 20113:
    case 20114:
    case 20115:
        if (on) {
            mThreeDAxes = number != 20114;
            mThreeDPlane = number != 20113;
        }
        break;
    case 20118: mThreeDPositionGuides = on; break;
    case 20119: SetLabelsShown(on); break;
    case kSelector: mGridSwitch.SetImmediately(message.GetData1() == mGridChoiceValue); break;
    default: break;
    }
    if (LayerScene* scene = GetScene())
        scene->ForceRedraw();
}
