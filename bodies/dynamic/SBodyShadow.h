#pragma once
// One body's shadow on another in the current frame: where its axis meets the receiver's depth
// on the window and how large its umbra and penumbra are there.

#include "math/Points.h"

class TDynamicPlanet;

struct SBodyShadow
{
    TDynamicPlanet* caster = nullptr;   // not owned
    TDynamicPlanet* receiver = nullptr; // not owned
    FPoint centre{};
    double umbraRadius = 0.0;    // pixels; 0 beyond the umbra's tip
    double penumbraRadius = 0.0; // pixels
    bool hasUmbra = false;       // false once the receiver lies well past the umbra's tip
    bool shown = false;
    bool total = false;          // the receiver lies wholly inside the umbra
    double depth = 0.0;          // how deep the receiver is in the umbra, 0 to 1
};
