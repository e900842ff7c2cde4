#pragma once
// The single-key shortcuts of a sky view: the time keys, the guide and layer toggles, the view
// turns, the zooms, the time flow and the mouse tools. The edition profile decides the map: most
// editions take the full map, the dome controller editions put their dome keys in front of it,
// the presentation edition adds digit keys and its own Tab, and one edition has no shortcuts.
// The scene's key handling offers every key here (through SceneServices::handleSceneKey) unless
// the observer is in a spaceship or a selected horizon node took the key.

#include <cstdint>

class TScene;
class TSelection;
class TProduct;
struct FrameworkEvent;

// True when the key was used; the edition is the running profile's.
bool HandleSceneKey(TScene& scene, const FrameworkEvent& event);
// The same for a given profile (null: the full map).
bool HandleSceneKeyForEdition(const TProduct* product, TScene& scene, const FrameworkEvent& event);
// The full map shared by most editions.
bool HandleDefaultSceneKey(const TProduct* product, TScene& scene, const FrameworkEvent& event);
// Moves the scene's time to the object's next (or, backwards, previous) rising or setting as one
// undoable change; nothing for no object or when none is found.
void JumpToRiseOrSet(const TProduct* product, TScene& scene, const TSelection* object,
                     bool backwards);
// Installs the sky view's key hooks: the shortcuts and the space bar's end of smooth motion.
void InstallSceneKeys();
