#pragma once
// What the constellation code reaches above itself: the application's live preference record
// (the four auto-identify switches and the selection colour), the hook that shares the
// preferences with dome peers, the sound player and the refresh of every sky view. The
// application installs them at start-up; until then the preferences read as their defaults and
// the hooks do nothing.

#include <cstdint>
#include <functional>
#include <memory>

#include "math/TCartesian.h"

class LView;
class OptionsPanel;
class TPreferences;
class TScene;

// What the plug-ins are offered of every drawn constellation.
struct ConstellationDrawnObject {
    TCartesian direction{0.0, 0.0, 1.0}; // the label point, frame 4
    uint32_t objectID = 0;               // 'C', 'S', 0, the number
    uint8_t number = 100;
    bool zodiac = false;                 // the object type is 'Zodi'
    int32_t windowH = 0;
    int32_t windowV = 0;
    int32_t handlerID = 6000;
    TScene* scene = nullptr;
};

struct ConstellationServices {
    std::function<TPreferences*()> preferences;
    // Sends the preferences to the dome peers once (a no-op outside the dome editions; a peer
    // that cannot be reached never holds the caller up).
    std::function<void()> sendDomeSettings;
    std::function<void(int16_t soundID)> playSound;
    // The plug-in host's offer of a drawn object (unset while no plug-in host exists).
    std::function<void(const ConstellationDrawnObject&)> offerDrawnObject;
    // The panes of a window seen as an options panel (their controls wrapped by kind), which the
    // tool options dialog reads its colour swatch through; unset, the dialog has no swatch.
    std::function<std::unique_ptr<OptionsPanel>(LView&)> panelOf;
};

ConstellationServices& GetConstellationServices();
// The live record, or null before the application installs it.
TPreferences* GetLivePreferences();
// The live record, or a record of defaults before there is one.
const TPreferences& GetAutoIdentifyPreferences();
void SendDomeSettings();
void PlayConstellationSound(int16_t soundID);
