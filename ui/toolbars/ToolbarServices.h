#pragma once
// What the scene tool bar asks of the parts of the program that come later (the hover overlay,
// the graph tool, rise, transit and set): hooks that the program fills; an empty hook leaves the
// row that needs it undone.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class LBroadcaster;
class TScene;
class TSituation;

// One observing-log entry as the log popup lists it: the observed object's name, its identifier
// within the situation and the entry's date (Julian date, UT).
struct SLogEntry {
    std::string name;
    int32_t objectId = 0;
    double julianDate = 0.0;
};

struct ToolbarServices {
    // The hover-information overlay: whether it exists, its on/off flag, inverting it.
    std::function<bool()> hoverOverlayExists;
    std::function<bool()> hoverOverlayOn;
    std::function<void()> toggleHoverOverlay;
    // The scene's graph view: whether there is one, drawing it now, and its time range (true:
    // narrower by 1.1, false: wider).
    std::function<bool(TScene& scene)> hasGraphView;
    std::function<void(TScene& scene)> drawGraphNow;
    std::function<void(TScene& scene, bool narrower)> changeGraphTimeRange;
    // The home body's rise (0), set (1) or transit (2) that day, as a Julian date; false when it
    // does not occur that day or there is no home body.
    std::function<bool(TSituation& situation, int which, double& outJulianDate)> riseTransitSet;
    // The observing log's entries dated strictly between first and last (Julian dates), appended
    // to the list in any order; and opening the log at one entry for its object in the scene's
    // situation (nothing happens when the object or the entry cannot be found).
    std::function<void(double first, double last, std::vector<SLogEntry>& outEntries)> logEntriesBetween;
    std::function<void(TScene& scene, const SLogEntry& entry)> openLogEntry;
    // The application's live flag (the dome's live button shows it).
    std::function<bool()> liveMode;
    // The application's preference record as a broadcaster (the zoom slider hears the home zoom
    // option from it).
    std::function<LBroadcaster*()> preferencesBroadcaster;
};

ToolbarServices& GetToolbarServices();
