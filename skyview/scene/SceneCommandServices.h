#pragma once
// What the sky view's menu commands reach above the scene: the side panel beside it, the info
// panel's object, the application's command preferences, and the neighbours that later code
// supplies (the picture export dialog, the notes window, the online links, the observing log, the
// star data export, the slide player, the mouse tools, the movie file dialog). The application
// and the higher layers install these; until then each answers "none", and its command is handled
// and does nothing.

#include "foundation/strings/LString.h"

#include <cstdint>
#include <functional>
#include <string>

class LEditText;
class TScene;
class TSelection;
struct FSSpec;

// The side panel of a scene: a strip of tabs, found by their titles, and a panel area that opens
// and closes.
class TSceneSidePanel
{
public:
    virtual ~TSceneSidePanel() = default;
    // The tab with the title (0: none).
    virtual int32_t FindTab(const std::string& title) = 0;
    virtual int32_t GetCurrentTab() = 0;
    virtual bool IsCollapsed() = 0;
    // The side panel itself is shown (its visible state is on).
    virtual bool IsShown() = 0;
    virtual void SelectTab(int32_t tab) = 0;
    virtual void Expand(bool animate) = 0;
    virtual void Collapse(bool animate) = 0;
    // Keeps the current tab and whether the panel area was closed, to go back to them.
    virtual void RememberState() = 0;
    // The text field 'Edit' of the panel its multi-panel view shows (null: none).
    virtual LEditText* GetShownEditField() = 0;
    // Refreshes the shown panel when it is an options panel.
    virtual void RefreshOptionsPanel() = 0;
};

struct SSceneCommandPreferences {
    bool animateSidePanel = true;
    bool onlineFetch = false;      // the application's online-fetch switch
    int16_t movieWidth = 640;      // pixels
    int16_t movieHeight = 480;
    double crossFadeSeconds = 1.0; // 10108/75
    int16_t panoramaQuality = 2;   // 1..4 (10108/95); another value is 1
    int16_t objectMovieQuality = 2; // 1..4 (10108/96); another value is 0.5 of the pane, 48 x 24
    double objectMovieMinTilt = -80.0; // degrees (10108/98, 99)
    double objectMovieMaxTilt = 80.0;
    bool openAfterExport = false;
    bool centringLocks = false;    // the centring preference byte
    bool jpegPreset = false;       // recordings open the settings on photo JPEG
};

struct SceneCommandServices {
    SSceneCommandPreferences preferences;
    // The side panel of the scene (null: none).
    std::function<TSceneSidePanel*(TScene&)> sidePanel;
    // The info panel's object's display name; false when the scene has no info panel (an info
    // panel that shows nothing answers true with an empty name).
    std::function<bool(TScene&, std::string& outName)> infoPanelObjectName;
    // Takes the picture of command 8009 over instead of the picture export dialog (tests).
    std::function<void(void* picture)> exportPicture;
    // Command 4050: the notes window of the scene's situation (empty: the document opens it).
    std::function<void(TScene&)> openNotes;
    // The online image of the view and the location's page (http and https only).
    std::function<bool(TScene&)> canOpenViewImageOnline;
    std::function<void(TScene&)> openViewImageOnline;
    std::function<bool(TScene&)> canOpenPlaceOnline;
    std::function<void(TScene&)> openPlaceOnline;
    // The star data of the view (the HR diagram plug-in; empty: no such plug-in) and the
    // observing log's entries.
    std::function<void(TScene&)> exportStarData;
    // Command 8016: a window with the Hertzsprung-Russell diagram of the view's stars.
    std::function<void(TScene&)> openHRDiagram;
    std::function<void(TScene&)> exportLogEntries;
    // The slide player: closes all slides (with a rescan of the slides folder when asked).
    std::function<void(TScene&, bool rescan)> closeAllSlides;
    // The mouse tool goes back to the preferences' default tool.
    std::function<void(TScene&)> restoreDefaultTool;
    // A save dialog for a movie file with the proposed name; false when cancelled.
    std::function<bool(TScene&, const std::string& proposedName, FSSpec& outFile)> askMovieFile;
    // Opens a written file with the system's shell.
    std::function<void(const FSSpec&)> openFile;
    // The situation's document's name (empty: none).
    std::function<std::string(TScene&)> documentName;
};

SceneCommandServices& GetSceneCommandServices();
