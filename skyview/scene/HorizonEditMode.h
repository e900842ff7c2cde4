#pragma once
// The program-wide horizon edit mode, one switch for every situation: off at start. The scene,
// the selections and the planet layer read it; only the horizons' SetHorizonEditMode writes it.

bool GetHorizonEditMode();
void StoreHorizonEditMode(bool on);
