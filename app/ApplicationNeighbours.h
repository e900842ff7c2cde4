#pragma once
// What the application object asks of the parts of the program that sit above it or come later:
// the sky views and their scenes, the windows it asks to close at the quit, the red filter of
// night vision. Each is a slot the program's own source fills; an empty slot answers "none", so a
// step or command whose neighbour is missing does nothing.

#include <cstdint>
#include <functional>

class LView;

// What the application asks of a scene: the view's own scene when the view is one, else the
// current sky view's.
struct SSceneState {
    bool exists = false;
    int16_t flowMode = 0;          // the time's flow mode of the scene's situation
    bool spaceshipLocation = false; // the observer's location is a spaceship
};

struct SApplicationNeighbours {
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
// on their way to the screen. Until the ramp exists, turning the filter on answers false.
struct SRedFilter {
    std::function<bool()> on;
    std::function<void()> off;
};
