#pragma once
// The other holders of settings, as slots the application calls in a fixed order. Each
// subsystem fills its slot when it exists (most live above the application's own code or do
// not exist yet); an empty slot or an empty function is skipped.

#include <array>
#include <cstddef>
#include <functional>

class TValueList;

enum class EPreferenceSlot : std::size_t {
    HRDiagram,
    ToolBarControls,
    SolarWeather,
    Calendar,
    Downloads,
    Profile,
    LayerHandlers,
    StarOptions,
    PlugIns,
    Equipment,
    PlanetDatabase,
    HomeLocation,
    UrlOpener,
    DefaultOptions,
    HeadsUpDisplay,
    CurrentSkyView,
    Horizon,
    Scenery,
    SavedViews,
    Count
};

struct SPreferenceParticipant {
    std::function<void(const TValueList&)> read;
    std::function<void(TValueList&)> write;
    std::function<void(bool force)> reset;
    std::function<void()> save; // the equipment databases
};

class TPreferenceParticipants {
public:
    SPreferenceParticipant& Slot(EPreferenceSlot slot) { return mSlots[std::size_t(slot)]; }

    // The readers, in the order of applying a list (the record and the help settings come
    // between them, called by the application).
    void ReadBeforeHelp(const TValueList& list);
    void ReadAfterHelp(const TValueList& list);
    // The writers before the help settings, then the ones after the window frames.
    void WriteBeforeHelp(TValueList& list);
    void WriteAfterFrames(TValueList& list);
    // The resets of the holders the factory reset returns before the files are restored, then
    // the horizon and the scenery after them.
    void ResetBeforeFiles(bool force);
    void ResetHorizon(bool force);
    void ResetScenery(bool force);
    void Save();

private:
    void Read(EPreferenceSlot slot, const TValueList& list);
    void Write(EPreferenceSlot slot, TValueList& list);
    void Reset(EPreferenceSlot slot, bool force);

    std::array<SPreferenceParticipant, std::size_t(EPreferenceSlot::Count)> mSlots;
};
