#pragma once
// The sky window's side-panel tabs ('TabP'): the vertical tabs view tied to the window's scene,
// which installs each side panel with its tab and keeps the keyboard with what it shows: the
// shown panel while the panel area is open, else the fallback commander (the tool bar's). The
// scene's panel commands reach the tabs through their side-panel part (GetSidePanel).

#include "layers/scene/TSceneAssociationMixin.h"
#include "skyview/scene/SceneCommandServices.h"
#include "ui/tabs/TVerticalTabsView.h"

class TPanel;
class TScene;

class TSceneTabs : public TVerticalTabsView, public TSceneAssociationMixin {
public:
    static constexpr OSType kClassID = FourCC("tabS");

    explicit TSceneTabs(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TSceneTabs() override;

    void SetValue(int32_t value) override;
    void OnShown() override;
    void OnHidden() override;
    void OpenPanelArea() override;
    void ClosePanelArea() override;

    // Installs a side panel (the one given, or one built from its view resource) in the
    // multi-panel view with a tab; null, and no tab, when the panel cannot be made or is no
    // side panel. A tab width of 30 or less reads as 100; 9999 for a width or a limit is the
    // panel's own width.
    TPanel* AddPanel(TScene* scene, LCommander* superCommander, int16_t viewResourceId,
                     TPanel* panel, const LString& title, int16_t iconId, int16_t tabWidth,
                     bool resizable, int16_t minWidth, int16_t maxWidth, int16_t helpList,
                     int16_t helpIndex);
    // The commander that should hold the keyboard now.
    LCommander* GetTargetCommander();
    void SetFallbackCommander(LCommander* commander) { mFallbackCommander = commander != nullptr ? commander : this; }
    LCommander* GetFallbackCommander() const { return mFallbackCommander; }
    // The panel its multi-panel view shows while the panel area is open (null: none).
    TPanel* GetShownPanel() const;

    // What the scene asks of its side panel: tabs by position, found by title.
    TSceneSidePanel& GetSidePanel() { return mSidePanel; }

private:
    class SidePanel : public TSceneSidePanel {
    public:
        explicit SidePanel(TSceneTabs& tabs) : mTabs(tabs) {}
        int32_t FindTab(const std::string& title) override;
        int32_t GetCurrentTab() override { return mTabs.GetCurrentTabIndex(); }
        bool IsCollapsed() override { return mTabs.IsPanelAreaClosed(); }
        bool IsShown() override;
        void SelectTab(int32_t tab) override;
        void Expand(bool) override { mTabs.OpenPanelArea(); }
        void Collapse(bool) override { mTabs.ClosePanelArea(); }
        void RememberState() override { mTabs.SaveTabState(); }
        LEditText* GetShownEditField() override;
        void RefreshOptionsPanel() override;

    private:
        TSceneTabs& mTabs;
    };

    void KeepKeyboardInStep();

    LCommander* mFallbackCommander; // not owned; the tabs themselves until the window sets it
    SidePanel mSidePanel{*this};
};
