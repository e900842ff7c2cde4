#pragma once
// What the application object asks of the parts of the program that sit above it or come later:
// the sky views and their scenes, the windows it asks to close at the quit, the red filter of
// night vision. Each is a slot the program's own source fills; an empty slot answers "none", so a
// step or command whose neighbour is missing does nothing.

#include "platform/win32/WinTypes.h"

#include <cstdint>
#include <functional>
#include <string>

class LView;

// What the application asks of a scene: the view's own scene when the view is one, else the
// current sky view's.
struct SSceneState {
    bool exists = false;
    int16_t flowMode = 0;          // the time's flow mode of the scene's situation
    bool spaceshipLocation = false; // the observer's location is a spaceship
};

// A command status answer (see LCommander::GetCommandStatus).
using CommandStatusFunc = std::function<void(int32_t command, bool& outEnabled, bool& outUsesMark,
                                             uint16_t& outMark, unsigned char* outName)>;

struct SApplicationNeighbours {
    // ---- Commands ----
    // The plug-in manager (answers first; handled commands stop there).
    CommandStatusFunc pluginStatus;
    std::function<bool(int32_t command, void* ioParam)> pluginCommand;
    // The Window menu: the window of a Window-menu command (null: none, e.g. closed), the front
    // regular window, and bringing a Window-menu command's window forward.
    std::function<const void*(int32_t command)> findWindowMenuWindow;
    std::function<const void*()> frontRegularWindow;
    std::function<void(int32_t command)> selectWindowMenuWindow;
    // The default-options manager (answers while no situation exists).
    CommandStatusFunc defaultOptionsStatus;
    // Whether any situation exists; the scenes' periodic output and its switch.
    std::function<bool()> anySituation;
    std::function<bool()> anyScenePeriodicOutput;
    std::function<bool()> periodicOutputSwitch;
    std::function<void(bool on)> setPeriodicOutputSwitch;
    // The number of open documents.
    std::function<uint32_t()> documentCount;
    // The dialogs and tools the commands open: the preferences dialog at a command's panel, the
    // dome peer's preferences (window open; an opener waiting; start an opener), the location
    // dialog, the multi-feature window, the equipment dialog, view 3072, the image-compression
    // settings, the previous and next mouse tool, the theme.
    std::function<void(int32_t command)> openPreferencesDialog;
    std::function<bool()> showPeerPreferencesWindow; // false when it is not open
    std::function<bool()> peerPreferencesOpenerWaiting;
    std::function<void()> startPeerPreferencesOpener;
    std::function<void()> openLocationDialog;
    std::function<void()> openMultiFeatureWindow;
    std::function<void()> openEquipmentDialog;
    std::function<void()> openWindow3072;
    std::function<void()> requestCompressionSettings;
    std::function<bool()> compressionSettingsOpen;
    std::function<void()> selectPreviousTool;
    std::function<void()> selectNextTool;
    std::function<void(int16_t index)> setCurrentTheme;
    // The dome peer's request of the current scene's document: the key and value of a request.
    std::function<void(const std::string& key, const std::string& value)> sendDomeRequest;
    std::function<void()> writeMessierImageSet;
    // The developer commands 9060-9062: open the debug read-out, the tuning window or the
    // coordinate converter (the command given).
    std::function<void(int32_t command)> openToolFloater;
    // The URL opener: opens an address (placeholders already filled); online access and the
    // online check of an address template.
    std::function<void(const std::string& address)> openURL;
    std::function<bool()> onlineAccess;
    std::function<bool(const std::string& addressTemplate)> runOnlineCheck;
    // The options-file menu, rebuilt when the application becomes the target.
    std::function<void()> rebuildOptionsFileMenu;

    // The preferences dialog and the dome peer's, asked to close at the quit.
    std::function<void()> closePreferencesDialogs;
    // The dome peers: whether one is connected, and the quit request (key, value) sent to them.
    std::function<bool()> domePeerConnected;
    std::function<void(const std::string& key, const std::string& value)> sendDomeQuit;

    // ---- Scenes, windows and the body database ----
    // The native window of the front document's window (null: no document).
    std::function<HWND()> frontDocumentWindow;
    // Sets the current scene's frame count (no current scene: nothing).
    std::function<void(int32_t frames)> setCurrentSceneFrameCount;
    // Re-times every scene's frame timer, in the list's order.
    std::function<void()> retimeScenes;
    // The scene for a view (null: the current sky view).
    std::function<SSceneState(const LView* view)> sceneFor;
    // Redraws the tool bar of every open document's window (the night-vision state shows there).
    std::function<void()> redrawToolbars;
    // Asks the find dialog and both preferences dialogs to close, when open.
    std::function<void()> closeFloatingWindows;
    // The body database's pending changes at the quit.
    std::function<bool()> bodiesHaveUnsavedChanges;
    std::function<void()> saveChangedBodies;
};

// The red filter of night vision: the program's windows pass through the display's colour ramp
// on their way to the screen. Without a filter, turning it on answers false.
struct SRedFilter {
    std::function<bool()> on;
    std::function<void()> off;
    std::function<void(double level)> fade; // a new level while the filter is on
};
