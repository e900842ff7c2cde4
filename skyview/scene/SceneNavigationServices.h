#pragma once
// What the sky view's view commands, tracking and keys reach above themselves: the application's
// navigation preferences, and the neighbours that later code supplies (the background, horizon
// and all-sky layers, the stationary observer, the sounds, the dome sender, the mouse tools, the
// head-up display, the custom layer and the rise and set computation). The application and the
// higher layers install these; until then each answers "none" or the factory value.

#include "foundation/strings/LString.h"
#include "platform/powerplant/FourCharCode.h"

#include <cstdint>
#include <functional>

class TScene;
class TSelection;
class TLocation;
class TValueList;
struct TCartesian;
struct FrameworkEvent;

class LPeriodical;

// What a spaceship observer gives the sky view's keys.
class TSpaceshipKeyTarget
{
public:
    virtual ~TSpaceshipKeyTarget() = default;
    // The program-wide head-up display switch of spaceships, and this ship's own.
    virtual void ToggleSharedHeadUpDisplay() = 0;
    virtual void ToggleOwnHeadUpDisplay() = 0;
    // The ship's motion periodical.
    virtual LPeriodical& GetMotion() = 0;
};

struct SNavigationPreferences {
    double zoomSpeed = 1.0;          // the application's zoom-speed preference
    double slewSpeed = 200.0;        // 10070/49, pixels per second
    double zoomRate = 0.12;          // 10070/50
    double slewFieldOfView = 100.0;  // 10070/25, degrees
    double crossFadeSeconds = 1.0;   // 10108/75
    bool locksAfterViewStep = false; // the edition's: a scroll step locks onto its spot
};

// The horizon below the observer, as the planet layer knows it.
struct SHorizonGround {
    int32_t style = 0;            // 0: no horizon drawn (or its options are off)
    int32_t bodyKind = 0;
    double bodyRadius = 0.0;      // AU; 0 without a body
    double groundAltitude = 0.0;  // radians, the ground's altitude at the location
};

struct SRiseSetAnswer {
    int32_t status = 1; // 0: both a rising and a setting were found
    double rise = 0.0;  // Julian dates
    double set = 0.0;
    double transit = 0.0;
};

struct SceneNavigationServices {
    SNavigationPreferences preferences;
    // Plays a sound resource after stopping any sound.
    std::function<void(int16_t soundId)> playSound;
    // The largest field of view (radians) of the all-sky image layer while it is on and does not
    // draw through shaders; 0 or less: no cap.
    std::function<double(TScene&)> allSkyLargestFieldOfView;
    // The background layer's current limiting magnitude (hundredths) and the key of its daylight
    // switch; false when the situation has none.
    std::function<bool(TScene&, int16_t& outLimit, LStr255& outDaylightKey)> backgroundDaylight;
    // The key of the horizon options' enabled switch; false without a planet layer.
    std::function<bool(TScene&, LStr255& outKey)> horizonEnabledKey;
    // The horizon and ground at the observer; false when there is no planet layer.
    std::function<bool(TScene&, SHorizonGround& outGround)> horizonGround;
    // Moves a fixed-point observer's reference point to the position (frame 4, AU); false when
    // the location is not one.
    std::function<bool(TLocation&, const TCartesian&)> setStationaryReferencePoint;
    // The all-sky image layer's question before a mirror (forMirror) or before the layer is
    // switched on over a mirrored view: true when the caller may go on (the layer settles the
    // conflict after asking). Empty: the program has no all-sky image layer, and the answer is yes.
    std::function<bool(TScene&, bool forLayer, bool forMirror)> confirmAllSkyImage;
    // Sends the scene's stop-tracking message to the dome peers (asked only while the situation
    // services report dome networking).
    std::function<void(TScene&, TValueList& message)> sendDomeMessage;

    // ---- Keys ----
    // Rise, transit and set for the situation of the scene, searched from the Julian date; empty:
    // none found.
    std::function<SRiseSetAnswer(TScene&, const TSelection&, double julianDate)> riseTransitSet;
    // Flips the program-wide head-up display's display switch; false without one.
    std::function<bool()> toggleHeadUpDisplay;
    // The custom-layer toggle of key C; empty: nothing.
    std::function<void(TScene&)> toggleCustomLayer;
    // The previous (false) or next (true) mouse tool, then the cursor for the event.
    std::function<void(TScene&, bool next, const FrameworkEvent&)> cycleTool;
    // The scene shows a document; its message handling ('Exec', 'Refr'); the numbered view file
    // of a digit; the observer to the object under the mouse pointer.
    std::function<bool(TScene&)> showsDocument;
    std::function<void(TScene&, OSType message)> sendDocumentMessage;
    std::function<void(TScene&, int digit)> applyNumberedView;
    std::function<void(TScene&)> goToHoveredObject;
    // The observer is in a spaceship: its keys (null otherwise); a selected horizon node's key
    // handling (false: not taken, or no such node).
    std::function<TSpaceshipKeyTarget*(TLocation&)> spaceshipOf;
    std::function<bool(TScene&, TSelection& selected, const FrameworkEvent&)> horizonNodeKey;
};

SceneNavigationServices& GetSceneNavigationServices();
