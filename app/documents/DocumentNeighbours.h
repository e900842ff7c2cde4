#pragma once
// What a document reaches beside itself: the sky views that show it, its window, an attached
// graph and the pane divider, and the program's services its requests and reads call. The sky
// window, the panes of later issues and the application install these; until then each answers
// "none" and a request whose service is missing does nothing. Tests install fakes.

#include "framework/shell/LCommander.h"
#include "platform/quicktime/Files.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class LBroadcaster;
class LPane;
class LStream;
class LWindow;
class TLocation;
class TScene;
class TSituation;
class TValueList;
class WindowPlacement;

// The document's side of a sky view.
class TDocumentView {
public:
    virtual ~TDocumentView() = default;
    virtual TSituation* GetSituation() const = 0;
    // The view's keys in a value list, and back.
    virtual void WriteState(TValueList& list) = 0;
    virtual void ReadState(TValueList& list) = 0;
    // The view's record in the binary document stream of the version, and back.
    virtual void WriteLegacyState(LStream& stream, int32_t version) = 0;
    virtual void ReadLegacyState(LStream& stream, int32_t version) = 0;
    virtual void StopTracking() = 0;
    virtual int32_t GetDomeListenPort() const = 0;
    // Draws once and gives the picture as JPEG bytes of the quality; false when the view cannot
    // draw now.
    virtual bool ExportPicture(int32_t quality, std::string& outJpeg) = 0;
    virtual void DoSceneCommand(CommandT command) = 0;
    // The projector's field of view (horizontal, vertical) and view direction (latitude and
    // longitude in the frame of the view's orientation), radians.
    virtual void GetFieldOfView(double& outHorizontal, double& outVertical) const = 0;
    virtual void GetViewDirection(double& outLatitude, double& outLongitude) const = 0;
};

// The document's side of its window.
class TDocumentWindow {
public:
    virtual ~TDocumentWindow() = default;
    // The content rectangle in screen coordinates.
    virtual void GetContentRect(int16_t& outTop, int16_t& outLeft, int16_t& outBottom, int16_t& outRight) const = 0;
    // At its standard (zoomed) size, or in a window mode other than the normal one.
    virtual bool IsZoomedOrNotWindowed() const = 0;
    // Ignores the no-rectangle values (top -999, right -1000).
    virtual void SetContentBounds(int16_t top, int16_t left, int16_t bottom, int16_t right) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    // Brings the window to the front.
    virtual void Select() {}
    // Draws the whole window again (a theme change).
    virtual void Refresh() {}
};

class TConfirmCloseCompletion;
class TNocturoDoc;
class TSaveAsFavouriteOrTextFileCompletion;

// The favourites browser linked to a document (the saved views).
class TDocumentFavourites {
public:
    virtual ~TDocumentFavourites() = default;
    virtual void AddFavourite(TNocturoDoc& document) = 0;
    virtual void AddFolder() = 0;
    // Saves the document as a favourite (asking whether to replace one of its name).
    virtual void SaveFavourite(TNocturoDoc& document) = 0;
    // Whether the file is one of the saved views (it lies in the saved-views folder).
    virtual bool HoldsSavedView(const FSSpec& file) const = 0;
    // Lists its folder again (the Go menu was refreshed).
    virtual void ShowFolderAgain() {}
};

// A graph view attached to a sky view.
class TDocumentGraph {
public:
    virtual ~TDocumentGraph() = default;
    virtual void WriteValues(TValueList& list) = 0;
    virtual void ReadValues(TValueList& list) = 0;
};

// The divider "Divi" between the graph area (its first pane) and the sky view: its position is
// the graph area's size.
class TDocumentDivider {
public:
    virtual ~TDocumentDivider() = default;
    virtual int16_t GetPosition() const = 0;
    // Above 20 is remembered as the open size, 0 hides the graph area.
    virtual void SetPosition(int16_t position, bool animate) = 0;
};

// A pane of the document window that a later issue builds (the tool bar 'TolB', the multi-panel
// view 'Mult', the find panel 'Find', the graph view 'Conj', the side-panel tabs 'TabP', the
// divider 'Divi'), as the window's set-up wires it. The pane is found by its id and reached
// through DocumentServices::paneOf; a missing pane is skipped with every step that needs it.
class TDocumentPane {
public:
    virtual ~TDocumentPane() = default;
    // The pane's commander in the window's command chain; null: it has none.
    virtual LCommander* GetCommander() = 0;
    // The pane takes the sky view it belongs to.
    virtual void SetScene(TScene* scene) = 0;
};

// The vertical tabs of the side panels.
class TDocumentTabs : public TDocumentPane {
public:
    // Who hears the tabs' changes.
    virtual LBroadcaster& GetBroadcaster() = 0;
    // The commander the tabs hand the keyboard back to (the tool bar's; null: none).
    virtual void SetReturnTarget(LCommander* commander) = 0;
    // Limits of the tabs' value; a value outside is moved into them.
    virtual void SetValueLimits(int32_t minimum, int32_t maximum) = 0;
    // Selects the panel of the title; false (nothing selected) when there is none.
    virtual bool SelectPanelTitled(const std::string& title, bool animate) = 0;
    virtual bool HasPanelTitled(const std::string& title) const = 0;
    // Opens or closes the panel area; either makes the current target the keyboard target.
    virtual void SetPanelAreaOpen(bool open, bool animate) = 0;
    // The open panel's target, else the one to return to.
    virtual LCommander* GetCurrentTarget() = 0;
};

// The dome transport: one message of up to three parts to a peer.
struct SDomeMessage {
    std::string host;
    int32_t port = 0;
    int32_t senderPort = 0;
    bool apply = false;
    const TValueList* part1 = nullptr;
    const TValueList* part2 = nullptr;
    const TValueList* part3 = nullptr;
};

struct DocumentServices {
    // The program-wide list of sky views, in order, and the current one.
    std::function<std::vector<TDocumentView*>()> views;
    std::function<TDocumentView*()> currentView;
    std::function<TDocumentGraph*(TDocumentView*)> graphOf;
    std::function<TDocumentDivider*(TDocumentView*)> dividerOf;
    // An alert of items of string list 10030 with only OK (0: an empty explanation).
    std::function<void(int16_t messageItem, int16_t explanationItem)> alert;
    // Whether the application object is the current target of commands.
    std::function<bool()> isApplicationTarget;
    // The edition's default view file; false when it has none or it is missing.
    std::function<bool(FSSpec& outFile)> findDefaultViewFile;
    // The view file of a space document, and whether a new document is to be one (Shift and
    // Control held).
    std::function<bool(FSSpec& outFile)> findSpaceViewFile;
    std::function<bool()> wantsSpaceDocument;
    // Preferences: the cross-fade seconds (10108/75), the read-defaults switch (10108/94), the
    // dome peer's host and port.
    std::function<double()> crossFadeSeconds;
    std::function<bool()> reloadUserDefaultsAfterRead;
    std::function<std::string()> peerHost;
    std::function<int32_t()> peerPort;
    // Edition queries.
    std::function<bool()> syncsDocumentsToDome;
    std::function<bool()> isDomeController;
    // The dome transport; empty: sends are dropped.
    std::function<void(const SDomeMessage&)> sendDomeMessage;
    // The document's state shared with the dome peers as it is read.
    std::function<void(TDocumentView*, TValueList&, bool fullApply)> sendDomeState;
    // The dome message handler of a view, for the message being handled.
    std::function<void(TDocumentView*)> showPeerStatus;
    std::function<void(TDocumentView*)> keepPeerPreferences;
    std::function<void(TDocumentView*)> applyPeerPreferences;
    std::function<void(bool)> setHUDPeerItem;
    // The heads-up display shared with the peer (a dome renderer), and whether it holds a record.
    std::function<bool()> sharesHUDState;
    std::function<bool()> hudHoldsDisplayRecord;
    // Whether the view lies in a sky window (dome states go only from those).
    std::function<bool(TDocumentView*)> isInSkyWindow;
    // Live mode (the preferences' flag) and the title of the control that switched it.
    std::function<void(bool)> setLiveMode;
    std::function<bool()> sendsDocumentWhenLive;
    std::function<void(void* control, const std::string& title)> setControlTitle;
    // The application.
    std::function<void(TValueList&)> writePreferences;
    std::function<bool()> isQuitPending;
    std::function<void()> startQuit;
    std::function<void()> minimiseFrontDocumentWindow;
    std::function<void()> restoreFrontDocumentWindow;
    std::function<void(TValueList&)> runSlideRequest;
    std::function<void(const std::string&)> findPostalCode;
    // The layers' defaults: store the situation's options as the defaults and save the files
    // (0 the first, 1 the second, 2 both).
    std::function<void(TSituation&)> storeSituationAsDefaults;
    std::function<void(int32_t which)> saveDefaultsFiles;
    // The last document closes: its situation's options become the defaults, which are saved.
    std::function<void(TSituation&)> lastDocumentClosed;
    // The folder of the request picture; empty: the runtime folder's "nocturo".
    std::function<std::string()> pictureFolder;
    // Closing and quitting: the ask-to-save preference (10070/45), the alert with its completion
    // (it calls the completion's Answer when the user answers; it may leave it pending), the
    // application's quit state, and the Exit command.
    std::function<bool()> askToSave;
    // The application's preference to show the button bar of new windows (10070/31); empty: off.
    std::function<bool()> showsButtonBar;
    std::function<void(const std::string& message, const std::string& explanation,
                       const std::shared_ptr<TConfirmCloseCompletion>& completion)> askCloseQuestion;
    // The question how to save a document without a file while a favourites browser is linked
    // to it (list 10032 items 38 to 41), with its completion; like the closing question.
    std::function<void(const std::string& message, const std::string& explanation,
                       const std::shared_ptr<TSaveAsFavouriteOrTextFileCompletion>& completion)>
        askFavouriteQuestion;
    std::function<bool()> isQuitting;
    std::function<void()> cancelQuit;
    std::function<void()> exitProgram;
    // The open dialog for documents; false when cancelled.
    std::function<bool(FSSpec& outFile)> askOpenDocument;
    // Monotonic seconds for the document's stopwatch.
    std::function<double()> monotonicSeconds;
    // The average frame time, milliseconds.
    std::function<double()> averageFrameMilliseconds;
    // The document window: the later panes by their pane, the edition's panels and window
    // set-up, the interesting-objects dialog (with its preference, 10108/164), the default gaze
    // (degrees, 10070/39 and 10070/4), the stored divider position (10108/51) and the run
    // counter. Empty: no such pane, nothing added, nothing opened, 25 and 180, 0 and 0.
    std::function<TDocumentPane*(LPane& pane)> paneOf;
    std::function<void(TScene& scene, TDocumentTabs& tabs, LCommander* lastCommander)> addEditionPanels;
    std::function<void(LWindow& window, TScene* scene)> setUpDocumentWindow;
    std::function<bool()> opensInterestingDialog;
    std::function<void(TScene& scene)> openInterestingDialog;
    std::function<void(double& outAltitudeDegrees, double& outAzimuthDegrees)> defaultGaze;
    std::function<int16_t()> storedDividerPosition;
    std::function<int32_t()> runCounter;
    // A new space document without its view file starts in a spaceship (the situation's
    // makeSpaceshipLocation makes it): the solar-system handler's height setting H (10122/35; the
    // ship starts H x 10 km above the surface), the ship's periodical at an interval in seconds,
    // and the handler's body-size switch (10122/20). Empty: 250, not run, left as it is.
    std::function<double()> spaceshipHeightSetting;
    std::function<void(TLocation& ship, double intervalSeconds)> runSpaceship;
    std::function<void(bool on)> setBodySizeSwitch;
    // The all-sky image handler's defaults for a new document's user-image layers; empty:
    // nothing.
    std::function<void(TSituation&)> applyAllSkyDefaults;
    // The Go menu: a Go command (11100 to 11498) opens its saved view or options file in the
    // document, and 7916 builds the menu again. Empty: the commands do nothing.
    std::function<void(CommandT command, TNocturoDoc& document)> obeyGoCommand;
    std::function<void()> refreshGoMenu;
};

DocumentServices& GetDocumentServices();
