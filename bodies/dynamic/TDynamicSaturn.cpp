#include "bodies/dynamic/TDynamicSaturn.h"

// The rings' drawing belongs to the drawing work; until then Saturn draws as any planet.
void TDynamicSaturn::SetMaterial(uint8_t, TGLColour&) {}
bool TDynamicSaturn::CanDrawRings() { return false; }
bool TDynamicSaturn::DrawBackRings() { return true; }
void TDynamicSaturn::DrawFrontRings() {}
void TDynamicSaturn::DrawRingShadow(TBodyScene&) {}
