#pragma once
// What the situation reaches above itself: the scene that shows it, the document that owns it,
// the dome peers, the application's preferences and the program's exit. The scene, document and
// application code install these; until then each answers "none" (tests install fakes).

#include <cstdint>
#include <functional>
#include <vector>

class LListener;
class LStream;
class LWindow;
class TDynamicPlanet;
struct TCartesian;
struct TMatrix;
class TLocation;
class TSelection;
class TSituation;
class TValueList;

// The situation's side of the scene that shows it (the scene implements it).
class TSituationScene
{
public:
    virtual ~TSituationScene() = default;
    virtual TSituation* GetSituation() const = 0;
    virtual void StartCrossFade(double seconds) = 0;
    virtual void ResetView() = 0;
    // The scene's own view keys of an applied list.
    virtual void ReadViewValues(TValueList& values) = 0;
    // The duration of the last frame, seconds.
    virtual double GetFrameSeconds() const = 0;
    virtual void SetKeepAnimating() = 0;
    // Whether the view has come to rest on what it follows (a flight leaves a body only then).
    virtual bool IsTrackingSettled() const = 0;
    virtual void CloseAllSlides() {}
    // Asks the pane to redraw.
    virtual void RefreshPane() {}

    // ---- Spaceship mode (each answers "nothing" until the scene gives its own) ----
    // The matrix of the view's gaze, and aiming the gaze along a direction of a frame.
    virtual void GetGazeMatrix(TMatrix& out) const;
    virtual void SetGazeVector(int32_t frame, const TCartesian& direction);
    // The projector's switch that lets the location's orientation turn the view.
    virtual void SetOrientationSwitch(bool on);
    // A copy of the object the view centres on (the centre box's hit, else the pane's); null
    // when there is none.
    virtual TSelection* CopyCentredObject();
    // Follows the object (taken over; null stops following) and the one followed.
    virtual void SetTrackedObject(TSelection* object, bool zoom, bool smooth, bool withLocation);
    virtual const TSelection* GetTrackedObject() const;
    // Raises the observer to the elevation in an animation drawn frame by frame.
    virtual void FlyToElevation(TLocation& location, double metres);
};

// The situation's side of the document that owns it (the document implements it).
class TSituationDocument
{
public:
    virtual ~TSituationDocument() = default;
    virtual void ApplyValueList(TValueList& values, bool reset) = 0;
    // The whole document in the stream form of the version, and back.
    virtual void WriteStream(LStream& stream, int32_t version) = 0;
    virtual void ReadStateStream(LStream& stream, int32_t version) = 0;
    virtual void RestartStopwatch() = 0;
    virtual void SendStateToDome() = 0;
};

struct SSituationPreferences {
    bool animateLocationChanges = true; // 10070/66
    bool animateBetweenBodies = true;   // 10070/71
    bool skipRiseOnSameBody = false;    // 10070/80
    double flightSpeed = 1.0;           // 10070/67
    int32_t recentLocations = 10;       // 10070/70
    int32_t undoDepth = 50;             // 10070/53
    double timeChangePreference = 0.0;  // 10086/21
    int32_t orientation = 4805;         // 10070/37
    uint32_t selectionLabelColour = 0x00FFFF00; // 10070/26
    // Old documents' options give way to the user's defaults files (10108/94).
    bool reloadDefaultsForOldDocuments = false;
    double crossFadeSeconds = 0.0;      // 10108/75
};

struct SituationServices {
    std::function<TSituationScene*()> currentScene;
    std::function<std::vector<TSituationScene*>()> scenes;
    std::function<TSituationDocument*(TSituation*)> findDocument;
    // The dome controller with the dome-networking preference set.
    std::function<bool()> hasDomeNetworking;
    std::function<void(TSituation*, TValueList&, bool reset)> sendDomeState;
    std::function<bool()> hasEditionProfile;
    // Ends the program (the fatal start-up alert); std::exit when empty.
    std::function<void(int code)> exitProgram;
    // Whether an options object is a guide layer's with its centre switch on (the guide layers
    // install it); empty: none is.
    std::function<bool(const void* options)> isCentredGuideOptions;
    // Whether the application object is the current target of commands.
    std::function<bool()> isApplicationTarget;
    // The edition's view resource of the location dialog; empty: 32767.
    std::function<int16_t()> locationDialogID;
    // The location dialog (situation given) and the go-to dialog (null): given the window made
    // from the view resource, answers the dialog's listener part once it has handed the dialog
    // the situation and made the scene's window its owner; null when the window is not of the
    // dialog's class. Empty while the program has no such dialogs.
    std::function<LListener*(LWindow* window, int16_t viewID, TSituation* situation)> adoptDialog;
    // A spaceship at a position (frame 4, AU) with an orientation and no motion (the spaceship
    // code installs it); empty or null: a fixed point is made instead.
    std::function<TLocation*(const TCartesian& position, const TMatrix& orientation)>
        makeSpaceshipLocation;
    // The height (km) the solar-system layer lifts an observer by when it leaves the surface.
    std::function<double()> leaveSurfaceKilometres;
    // Spaceship mode: starting the ship (speed 0, the solar-system display switch saved and
    // off, its periodical every 1/30 s) and stopping it (the switch put back); the program's
    // keyboard shortcuts off (true) or back (false); a selection of the Sun. Empty: nothing.
    std::function<void(TLocation* ship)> startSpaceship;
    std::function<void(TLocation* ship)> stopSpaceship;
    std::function<void(bool spaceship)> switchShortcuts;
    std::function<TSelection*()> makeSunSelection;
    // The head-up display plug-in: whether the edition reads its keys (10087/18, 19, 21), and
    // clearing or setting its object (handed over; the position may be null). Empty: none.
    std::function<bool()> hudKeysEnabled;
    std::function<void()> clearHudObject;
    std::function<void(TSelection* object, const TCartesian* position)> setHudObject;
    // A selection of a body of the tree (the planet selections); empty or null: none.
    std::function<TSelection*(TDynamicPlanet* body)> makeBodySelection;
    // Whether the situation's ground hides the objects below the horizon: its solar-system and
    // horizon options on and the horizon drawn in style 1 (the horizons install it); empty: never.
    std::function<bool(TSituation&)> groundHidesObjects;
    // Makes the situation's view the default view of new sky windows (OK to command 4507's
    // question): its time step and flow, orientation, flip, window settings, mouse tool and
    // options. Empty: nothing is stored.
    std::function<void(TSituation&)> storeDefaultView;
    SSituationPreferences preferences;
};

SituationServices& GetSituationServices();
