#pragma once
// What the scene tool bar asks of the parts of the program that come later (the hover overlay,
// the graph tool, rise, transit and set): hooks that the program fills; an empty hook leaves the
// row that needs it undone.

#include <functional>

class LBroadcaster;
class TScene;
class TSituation;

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
    // The application's live flag (the dome's live button shows it).
    std::function<bool()> liveMode;
    // The application's preference record as a broadcaster (the zoom slider hears the home zoom
    // option from it).
    std::function<LBroadcaster*()> preferencesBroadcaster;
};

ToolbarServices& GetToolbarServices();
