#pragma once
// The saved-views side panel ('GoPl', view 923): its browser ('GoBr') under seven columns (name,
// notes, location, date, time, time flow and rate), filled from the saved-views folder when the
// panel is placed beside a scene. The browser holds the keyboard while the panel is shown; a
// name being typed in is applied when the panel is hidden.

#include "ui/panels/TPanel.h"

class TGoFileBrowser;

class TGoFilePanel : public TPanel {
public:
    static constexpr OSType kClassID = FourCC("GoPl");
    static constexpr int32_t kBrowserPane = FourCC("GoBr");

    explicit TGoFilePanel(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    // The summary reader forgets the browser's rows first.
    ~TGoFilePanel() override;

    void OnCreationComplete() override;
    void OnHidden() override;
    void SetScene(LayerScene* scene) override;
    // The browser's commander, so that the side panels give it the keyboard (itself without one).
    LCommander* GetCommander() override;

    TGoFileBrowser* GetBrowser() const { return mBrowser; }
    // Adds the seven columns once.
    void SetUpColumns();

private:
    TGoFileBrowser* mBrowser = nullptr; // a sub-pane; not owned
};
