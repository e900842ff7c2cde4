#include "bodies/dynamic/TDynamicSaturn.h"

// Saturn's globe takes the material of any planet; its rings are drawn in
// bodies/rings/SaturnRings.cpp.
void TDynamicSaturn::SetMaterial(uint8_t, TGLColour&) {}
