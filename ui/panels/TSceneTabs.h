#pragma once
// The sky window's side-panel tabs ('TabP'): the vertical tabs view tied to the window's scene,
// which installs each side panel with its tab and keeps the keyboard with what it shows: the
// shown panel while the panel area is open, else the fallback commander (the tool bar's).

#include "layers/scene/TSceneAssociationMixin.h"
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

private:
    void KeepKeyboardInStep();

    LCommander* mFallbackCommander; // not owned; the tabs themselves until the window sets it
};
