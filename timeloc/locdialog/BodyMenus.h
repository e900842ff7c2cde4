#pragma once
// The two body menus built once at start-up from the body database and kept for the run: the
// location-body menu (700: the Sun, the planets outward, each followed by its major moons
// indented by four blanks) and the planet menu (723: the planets by semi-major axis). Item k of a
// menu shows entry k of its body list. The lists point into the body database, which owns the
// bodies.

#include "platform/powerplant/TArray.h"
#include "platform/quicktime/Menus.h"

class TFamilyObject;
class TStaticPlanet;

constexpr int16_t kLocationBodyMenuID = 700;
constexpr int16_t kPlanetMenuID = 723;

extern MenuHandle gLocationBodyMenu;
extern TArray<TFamilyObject*>* gLocationBodyList;
extern MenuHandle gPlanetMenu;
extern TArray<TFamilyObject*>* gPlanetList;

// Builds both menus from the body database's root body (nothing without one). A missing menu
// resource leaves its menu null while its list is still built.
void BuildBodyMenus();
// The same from a given root (the start-up passes the database's).
void BuildBodyMenusFrom(TStaticPlanet* root);
// Frees the menus and lists (the program's end, and tests).
void DisposeBodyMenus();
