#pragma once
// The makers of body selections that the lower libraries call, filled at start-up with the
// planet selection: the situations' body and Sun selections, the bodies' own NewSelection and the
// observer location's selection of its surface point.

// Fills the four makers; RemovePlanetSelectionMakers empties them again.
void InstallPlanetSelectionMakers();
void RemovePlanetSelectionMakers();
// Whether InstallPlanetSelectionMakers filled them (the wiring report).
bool ArePlanetSelectionMakersInstalled();
