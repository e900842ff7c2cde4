#pragma once
// What the sky view pane reaches above itself: the application's preferences and state, the
// planet layer's bodies without OpenGL, and the frame's neighbours that later code supplies (the
// plug-in host's notices, the location's head-up display). The application and the higher
// layers install these; until then each answers "none" or the factory value.

#include "platform/quicktime/QuickDraw.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TLocation;
class LMenu;
class TContextPopupHelper;
struct TContextualMenuItem;
struct TCartesian;
class TSelection;
struct MouseDownRecord;
struct TPoint16;
class TScene;
struct TDomeTCPMessage;
class TSituation;
class TSceneSlidePlayer;
class SceneMedium;
class TTexture;
struct FrameworkEvent;
class TValueList;
struct TRect16;
struct TRect32;

struct SScenePreferences {
    double frameRate = 60.0;            // frames per second
    double backgroundRateFactor = 0.25; // while the program is not the active one
    bool useOpenGL = true;
    bool startInFisheye = false;
    int32_t flipCommand = 5812;  // none
    uint8_t preferredTool = 0;
    bool orientationMarks = true; // 10070/44
    bool watermarkAlways = false; // 10108/29
    int32_t mediumUpdate = 1423925; // 10108/31: not 0, the attached medium is updated each frame
    double defaultAltitude = 25.0;  // degrees, the view reset's gaze
    double defaultAzimuth = 180.0;
    // The label pass: boxes turned to the view centre, the marker beside names, and less
    // important names drawn fainter.
    bool turnedLabels = false;
    int32_t labelMarkerStyle = 1; // the label-marker preference, on by default
    bool dimLesserNames = true;
    // The trackers' labels (red 0xDDDD by default), and whether a grab redraws on every poll.
    RGBColor highlightColour{0xDDDD, 0, 0};
    bool dragRedraw = false;
    // The Find panel's pan setting: a zoom box's view glides to the box.
    bool panOnZoom = false;
    // The hover-information overlay's text colour (the measure's distance line).
    RGBColor hoverTextColour{0xFFFF, 0xFFFF, 0xFFFF};
};

struct SceneServices {
    // The application object exists (the current-scene slot works only then).
    std::function<bool()> applicationExists;
    // The user's frame-rate preference (frames per second), read each time a scene sets its
    // frame timer; empty: preferences.frameRate.
    std::function<double()> frameRatePreference;
    // The program is the active application; empty: it is.
    std::function<bool()> isApplicationActive;
    std::function<bool()> isModalWindowActive;
    std::function<bool()> isPrinting;
    // The planet layer's bodies, drawn early in frames without OpenGL.
    std::function<void(TScene&, const TRect32&, bool interactive)> drawBodies;
    // The plug-in host's notices around a frame (0 before, 1 at the prepare, 2 at the end).
    std::function<void(TScene&, int notice)> pluginNotice;
    // Carries out a dome message received for the scene (the documents code); empty: ignored.
    std::function<void(TScene&, TDomeTCPMessage&)> handleDomeMessage;
    // The edition profile's sky-view keys; true when it took the key. Empty: none taken.
    std::function<bool(TScene&, const FrameworkEvent&)> handleSceneKey;
    // The location's picture of the observer's feet, loaded; empty or null: none.
    std::function<TTexture*(TLocation&)> feetTexture;
    // The upload of an exported file to a URL (the network code); empty: nothing is sent.
    std::function<bool(const std::string& path, const std::string& url)> uploadFile;
    // The upload destinations the user confirmed in this program (kept in the user's own
    // settings); empty: none.
    std::function<std::vector<std::string>()> confirmedUploadDestinations;
    // The plug-in manager's notices about the scene: operation 13 (the location), 43 (the
    // details of a location on the Earth), 34 (the situation's time) and 6 (the view); the host
    // reads what it sends from the scene. Empty: the program has no plug-in manager.
    std::function<void(TScene&, int32_t operation)> pluginOperation;
    // The application preference that makes the info panel refresh itself; empty: ignored.
    std::function<void(bool on)> setInfoPanelAutoRefresh;
    // Ends the movie the scene records (the media code): closes the file and, when asked and the
    // open-after-export preference is on, opens it. Empty: nothing to close.
    std::function<void(TScene&, bool openAfterwards)> finishMovieRecording;
    // ---- The frame's neighbours that later code supplies (empty: none) ----
    // The medium attached to the scene (a picture or movie shown with the sky): its per-frame
    // update, run while preference 10108/31 is not 0.
    std::function<void(TScene&)> updateMedium;
    // Adds the recording rectangle of this frame to the movie being recorded (from the drawer
    // with OpenGL, else from the screen environment); not 0: the movie takes no more frames.
    std::function<int32_t(TScene&, const TRect16& rect, bool useOpenGL)> appendMovieFrame;
    // The recording's own marks over a frame while a movie is recorded.
    std::function<void(TScene&)> drawRecordingOverlay;
    // ---- The mouse's neighbours (empty: none) ----
    // The hover-information overlay hears of each left mouse-down in a sky view.
    std::function<void(TScene&)> noteMouseDown;
    // The plug-ins are offered a left mouse-down (local point); true when one handled it.
    std::function<bool(TScene&, const FrameworkEvent&, const TPoint16&)> offerMouseDown;
    // Shows the object in the scene's info panel and brings the panel forward; false without one.
    std::function<bool(TScene&, TSelection&)> showInInfoPanel;
    // Horizon editing: a mouse-down on a horizon node or picture runs its drag; true when it did.
    std::function<bool(TScene&, MouseDownRecord&)> horizonEditClick;
    // One elevation step of the observer, up or down (the wheel with Control).
    std::function<void(TScene&, bool up)> changeObserverElevation;
    // The constellation holding a direction of frame 4 (a new selection, or null without a
    // constellation layer).
    std::function<TSelection*(TScene&, const TCartesian&)> selectConstellationAt;
    // The plug-ins' share of a context menu: their items, what they append to the menu
    // themselves, and a chosen command they take (true: taken).
    std::function<void(TScene&, TContextPopupHelper&, std::vector<TContextualMenuItem>&)> pluginContextItems;
    std::function<void(TScene&, TContextPopupHelper&, LMenu&)> pluginExtendContextMenu;
    std::function<bool(TScene&, TContextPopupHelper&, bool wasSelected, int32_t command)> pluginContextCommand;
    // The all-sky image is shown: its layer is on and the sky is dark enough for it (the hit test
    // then also searches layers that are switched off). Empty: never.
    std::function<bool(TScene&)> allSkyImageShown;
    // The feedback a mouse tracker draws over the frame while it tracks through the scene.
    std::function<void(TScene&)> drawTrackerFeedback;
    // The slide player: its slides over the frame (before the cross-fade), and its step after
    // the frame went to the screen. OpenGL frames only.
    std::function<void(TScene&)> drawSlides;
    std::function<void(TScene&)> slidesAfterFrame;
    // The limiting magnitude of the situation's star layer now, in hundredths (the view's
    // information rows); empty: the row shows no value.
    std::function<bool(TSituation&, int16_t& outHundredths)> starLimitingMagnitude;
    // Makes a scene's slide player at its first slide command; empty: slide commands do nothing.
    std::function<std::unique_ptr<TSceneSlidePlayer>(TScene&)> makeSlidePlayer;
    // Makes a scene's medium at its first media file; empty: the scene plays no media.
    std::function<std::unique_ptr<SceneMedium>(TScene&)> makeMedium;
    SScenePreferences preferences;
};

SceneServices& GetSceneServices();
