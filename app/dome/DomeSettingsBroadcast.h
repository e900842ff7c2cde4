#pragma once
// The settings every machine of a dome installation must share, sent by the controlling
// machine to its dome peer whenever one of them changes: the default gaze angles, the distant
// light-pollution sources, the field-of-view indicators, the default location, the automatic
// constellation switches and the heads-up display. Only a dome-controlling edition with the dome
// link on sends; anywhere else nothing is built.

#include <cstdint>
#include <functional>

class TPreferences;
class TValueList;

// Where the settings come from. A missing writer leaves its rows out (no background layer, no
// indicator layer, no default location, no heads-up display).
struct DomeBroadcastSources {
    std::function<const TPreferences*()> preferences;
    // The light-pollution sources' count (10094/10) and entries.
    std::function<void(TValueList& settings)> writeLightPollution;
    // The front situation's field-of-view indicators: 10159/21 = Yes, then their entries; nothing
    // without an indicator layer.
    std::function<void(TValueList& settings)> writeIndicators;
    std::function<void(TValueList& settings)> writeDefaultLocation;
    std::function<void(TValueList& settings)> writeHeadsUpDisplay;
    // The current scene's dome view id (0: none; the transport then sends the port instead).
    std::function<int32_t()> senderId;
};

DomeBroadcastSources& GetDomeBroadcastSources();

// The shared settings in their order (a list with its state flag on, format version 2).
void WriteSharedDomeSettings(TValueList& settings);
// Sends the shared settings to the dome peer (host 10108/73, the edition's dome port) as
// request 10193/6.
void SendSharedDomeSettings();
// Sends the caller's prepared settings the same way (null: nothing); the caller keeps the list.
void SendDomeSettings(const TValueList* settings);
