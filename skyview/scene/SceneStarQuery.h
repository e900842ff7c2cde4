#pragma once
// The star drawing asks the scene it draws for whether it draws dark on light (printing, an
// inverted frame), to pick its blending; the scene installs the answer when it is made.

void InstallSceneStarQuery();
