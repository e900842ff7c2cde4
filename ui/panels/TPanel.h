#pragma once
// The base of every side panel: a view that can hold the keyboard (a commander) and is tied to
// one scene. It reads nothing of its own from its view resource.

#include "framework/panes/LView.h"
#include "framework/shell/LCommander.h"
#include "layers/scene/TSceneAssociationMixin.h"

class TVerticalTabButton;

class TPanel : public LView, public LCommander, public TSceneAssociationMixin {
public:
    static constexpr OSType kClassID = FourCC("PaEl");

    explicit TPanel(LStream* stream);
    TPanel(const PaneSettings& pane, const ViewSettings& view);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TPanel() override;

    // The panel's commander part, so that code holding the pane can give it the keyboard.
    virtual LCommander* GetCommander() { return this; }

    TVerticalTabButton* GetTab() const { return mTab; }
    void SetTab(TVerticalTabButton* tab) { mTab = tab; }

private:
    TVerticalTabButton* mTab = nullptr; // made by the scene tabs; not owned
};
