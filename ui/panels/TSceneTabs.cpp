// The sky window's side-panel tabs.
#include "ui/panels/TSceneTabs.h"

#include "foundation/strings/LString.h"
#include "framework/controls/LEditText.h"
#include "framework/panes/LMultiPanelView.h"
#include "framework/panes/ViewResources.h"
#include "platform/powerplant/LException.h"
#include "platform/powerplant/TMessage.h"
#include "skyview/scene/TScene.h"
#include "ui/panels/TPanel.h"
#include "ui/tabs/TVerticalTabButton.h"

namespace {
constexpr int16_t kSmallestTabWidth = 30;
constexpr int16_t kWidthOfThePanel = 9999;
} // namespace

TSceneTabs::TSceneTabs(LStream* stream) : TVerticalTabsView(stream), mFallbackCommander(this) {}

LRegisteredObject* TSceneTabs::CreateFromStream(LStream* stream) { return new TSceneTabs(stream); }

TSceneTabs::~TSceneTabs() = default;

LCommander* TSceneTabs::GetTargetCommander()
{
    TPanel* panel = IsVisible() ? GetShownPanel() : nullptr;
    return panel != nullptr ? panel->GetCommander() : mFallbackCommander;
}

TPanel* TSceneTabs::GetShownPanel() const
{
    LMultiPanelView* panels = GetMultiPanelView();
    if (panels == nullptr || IsPanelAreaClosed())
        return nullptr;
    return dynamic_cast<TPanel*>(panels->GetPanel(panels->GetCurrentIndex()));
}

int32_t TSceneTabs::SidePanel::FindTab(const std::string& title)
{
    // A title longer than any tab title can be belongs to no tab.
    if (title.empty() || title.size() > 255)
        return 0;
    TVerticalTabButton* found = mTabs.FindTabByName(LStr255(title.c_str()));
    for (int16_t position = 1; found != nullptr && position <= mTabs.CountTabs(); ++position)
        if (mTabs.GetTabAt(position) == found)
            return position;
    return 0;
}

bool TSceneTabs::SidePanel::IsShown() { return mTabs.GetVisibleState() == TriState::On; }

void TSceneTabs::SidePanel::SelectTab(int32_t tab)
{
    if (TVerticalTabButton* button = mTabs.GetTabAt(tab))
        mTabs.SelectTab(button, true, false);
}

LEditText* TSceneTabs::SidePanel::GetShownEditField()
{
    TPanel* panel = mTabs.GetShownPanel();
    return panel != nullptr ? dynamic_cast<LEditText*>(panel->FindPaneByID(int32_t(FourCC("Edit")))) : nullptr;
}

void TSceneTabs::SidePanel::RefreshOptionsPanel()
{
    if (TPanel* panel = mTabs.GetShownPanel())
        panel->Refresh();
}

void TSceneTabs::KeepKeyboardInStep() { LCommander::SwitchTarget(GetTargetCommander()); }

void TSceneTabs::SetValue(int32_t value)
{
    TVerticalTabsView::SetValue(value);
    KeepKeyboardInStep();
}

void TSceneTabs::OpenPanelArea()
{
    TVerticalTabsView::OpenPanelArea();
    KeepKeyboardInStep();
}

void TSceneTabs::ClosePanelArea()
{
    TVerticalTabsView::ClosePanelArea();
    KeepKeyboardInStep();
}

void TSceneTabs::OnShown()
{
    TVerticalTabsView::OnShown();
    BroadcastFrameChange();
    KeepKeyboardInStep();
}

void TSceneTabs::OnHidden()
{
    TVerticalTabsView::OnHidden();
    BroadcastFrameChange();
    KeepKeyboardInStep();
}

TPanel* TSceneTabs::AddPanel(TScene* scene, LCommander* superCommander, int16_t viewResourceId,
                             TPanel* panel, const LString& title, int16_t iconId, int16_t tabWidth,
                             bool resizable, int16_t minWidth, int16_t maxWidth, int16_t helpList,
                             int16_t helpIndex)
{
    if (tabWidth <= kSmallestTabWidth)
        tabWidth = 100;
    LMultiPanelView* panels = GetMultiPanelView();
    if (panels == nullptr)
        return nullptr;
    try {
        if (panel == nullptr) {
            LPane* built = CreatePanesFromResource(viewResourceId, panels, superCommander);
            panel = dynamic_cast<TPanel*>(built);
            if (panel == nullptr) {
                delete built;
                return nullptr;
            }
        }
        panel->SetScene(scene);
        int16_t width = 0;
        int16_t height = 0;
        panel->GetFrameSize(width, height);
        if (tabWidth == kWidthOfThePanel)
            tabWidth = width;
        if (minWidth == kWidthOfThePanel)
            minWidth = width;
        if (maxWidth == kWidthOfThePanel)
            maxWidth = width;
        // The panel keeps its own size while the multi-panel view takes it for a moment.
        SBooleanRect bindings;
        panel->GetFrameBinding(bindings);
        panel->SetFrameBinding(SBooleanRect{});
        int16_t areaWidth = 0;
        int16_t areaHeight = 0;
        panels->GetFrameSize(areaWidth, areaHeight);
        panels->SetFrameSize(width, height, false);
        panel->SetFrameBinding(bindings);
        panels->AddPanel(viewResourceId, panel, LMultiPanelView::kAppendPanel);
        panels->SetFrameSize(areaWidth, areaHeight, false);
        TVerticalTabButton* tab = AddTab(title, iconId, false, uint16_t(tabWidth), resizable,
                                         uint16_t(minWidth), uint16_t(maxWidth), helpList, helpIndex);
        if (tab == nullptr)
            return nullptr;
        panel->SetTab(tab);
        return panel;
    } catch (const LException&) {
        return nullptr;
    }
}
