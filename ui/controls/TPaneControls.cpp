// The layers' view of an options panel over real panes.
#include "ui/controls/TPaneControls.h"

#include "foundation/strings/LString.h"
#include "framework/controls/LEditText.h"
#include "framework/controls/LPopupButton.h"
#include "framework/panes/LControl.h"
#include "framework/panes/LMultiPanelView.h"
#include "framework/panes/LView.h"
#include "framework/panes/SmallControls.h"
#include "platform/powerplant/TMessage.h"
#include "ui/controls/ColourSwatchBase.h"
#include "ui/controls/TNeoSlider.h"

#include <limits>

namespace {

PanelControl::Kind KindOf(LPane& pane)
{
    using Kind = PanelControl::Kind;
    if (dynamic_cast<TNeoSlider*>(&pane) != nullptr)
        return Kind::Slider;
    if (dynamic_cast<TColourSwatchBase*>(&pane) != nullptr)
        return Kind::ColourSwatch;
    if (dynamic_cast<TComboBox*>(&pane) != nullptr)
        return Kind::ComboBox;
    if (dynamic_cast<LPopupButton*>(&pane) != nullptr)
        return Kind::PopupButton;
    if (dynamic_cast<LMultiPanelView*>(&pane) != nullptr)
        return Kind::MultiPanel;
    if (dynamic_cast<LTabsControl*>(&pane) != nullptr)
        return Kind::Tabs;
    if (dynamic_cast<LControl*>(&pane) != nullptr)
        return Kind::Control;
    return Kind::Pane;
}

} // namespace

// ---- One pane ----

TPaneControl::TPaneControl(LPane& pane, TPaneControlView& owner) : mPane(pane), mOwner(owner), mKind(KindOf(pane))
{
    if (auto* broadcaster = dynamic_cast<LBroadcaster*>(&mPane))
        broadcaster->AddListener(this);
}

TPaneControl::~TPaneControl() = default;

int32_t TPaneControl::GetPaneID() const { return mPane.GetPaneID(); }

int32_t TPaneControl::GetValue() const { return mPane.GetValue(); }

void TPaneControl::SetValue(int32_t value) { mPane.SetValue(value); }

void TPaneControl::Enable(bool enabled)
{
    if (enabled)
        mPane.Enable();
    else
        mPane.Disable();
}

double TPaneControl::GetRealValue() const
{
    auto* slider = dynamic_cast<TNeoSlider*>(&mPane);
    return slider != nullptr ? slider->GetRealValue() : double(mPane.GetValue());
}

double TPaneControl::GetLowerRealValue() const
{
    auto* slider = dynamic_cast<TNeoSlider*>(&mPane);
    return slider != nullptr ? slider->GetLowerRealValue() : 0.0;
}

void TPaneControl::SetRealValue(double value, bool updateText)
{
    if (auto* slider = dynamic_cast<TNeoSlider*>(&mPane))
        slider->SetRealValue(value, updateText);
}

void TPaneControl::SetLowerRealValue(double value, bool updateText)
{
    if (auto* slider = dynamic_cast<TNeoSlider*>(&mPane))
        slider->SetLowerRealValue(value, updateText);
}

void TPaneControl::GetText(LStr255& outText) const
{
    if (auto* popup = dynamic_cast<LPopupButton*>(&mPane); popup != nullptr && mKind != Kind::ComboBox)
        popup->GetItemText(int16_t(popup->GetValue()), outText);
    else
        mPane.GetText(outText);
}

void TPaneControl::SetText(const LStr255& text) { mPane.SetText(text); }

void TPaneControl::AppendItem(const LStr255& text)
{
    if (auto* popup = dynamic_cast<LPopupButton*>(&mPane))
        popup->AppendItem(text);
}

void TPaneControl::GetColour(RGBColor& outColour) const
{
    if (auto* swatch = dynamic_cast<TColourSwatchBase*>(&mPane))
        swatch->GetSwatchColour(outColour);
}

void TPaneControl::SetColour(const RGBColor& colour)
{
    if (auto* swatch = dynamic_cast<TColourSwatchBase*>(&mPane))
        swatch->SetSwatchColour(colour);
}

PanelControl* TPaneControl::FindPaneInWindow(int32_t paneID) { return mOwner.FindPaneInWindow(paneID); }

double TPaneControl::GetMaximum() const
{
    auto* slider = dynamic_cast<TNeoSlider*>(&mPane);
    return slider != nullptr ? slider->GetMaximum() : std::numeric_limits<double>::infinity();
}

void TPaneControl::BuildAllPages()
{
    if (auto* pages = dynamic_cast<LMultiPanelView*>(&mPane))
        pages->CreateAllPanels();
}

void TPaneControl::SelectAllText()
{
    if (auto* field = dynamic_cast<LEditText*>(&mPane))
        field->SelectAllAndFocus();
}

void TPaneControl::ListenToMessage(TMessage& message)
{
    if (message.GetData2() != static_cast<void*>(dynamic_cast<LBroadcaster*>(&mPane)) &&
        message.GetData2() != static_cast<void*>(&mPane))
        return;
    auto* slider = dynamic_cast<TNeoSlider*>(&mPane);
    mClosing = slider != nullptr && !slider->IsTracking();
    TMessage passed(GetPaneID(), GetValue(), static_cast<PanelControl*>(this));
    BroadcastMessage(passed);
    mClosing = false;
}

// ---- A view of panes ----

TPaneControlView::TPaneControlView(LView& view, TPaneControlView* window) : mView(view), mWindow(window) {}

TPaneControlView::~TPaneControlView() = default;

PanelControl* TPaneControlView::FindPaneByID(int32_t paneID)
{
    if (const auto found = mControls.find(paneID); found != mControls.end())
        return found->second.get();
    LPane* pane = mView.FindPaneByID(paneID);
    if (pane == nullptr || pane == &mView)
        return nullptr;
    auto& made = mControls[paneID];
    made = std::make_unique<TPaneControl>(*pane, *this);
    return made.get();
}

OptionsPanel* TPaneControlView::FindSubview(int32_t paneID)
{
    if (const auto found = mSubviews.find(paneID); found != mSubviews.end())
        return found->second.get();
    auto* view = dynamic_cast<LView*>(mView.FindPaneByID(paneID));
    if (view == nullptr || view == &mView)
        return nullptr;
    auto& made = mSubviews[paneID];
    made = std::make_unique<TPaneControlView>(*view, mWindow != nullptr ? mWindow : this);
    return made.get();
}

PanelControl* TPaneControlView::FindPaneInWindow(int32_t paneID)
{
    return mWindow != nullptr ? mWindow->FindPaneByID(paneID) : FindPaneByID(paneID);
}
