#pragma once
// The object movie export as the program starts it: the views of the quality and tilt
// preferences, then the written movie opened when the open-after-export preference is on.

#include "skyview/scene/ObjectMovieBody.h"

#include <cstdint>

class TScene;
struct FSSpec;

// The frame scale and grid of the quality (1: 0.35 of the pane, 16 x 8 views; 2: 0.5, 24 x 12;
// 3: 0.6, 48 x 24; 4: the whole pane, 96 x 48; another value 0.5, 48 x 24) with the tilt limits.
SObjectMovieViews ObjectMovieViews(int32_t quality, double minTilt, double maxTilt);
// With the preferences' quality and tilt limits; 0 when written.
int32_t ExportObjectMovieAndOpen(TScene& scene, const FSSpec& file, TObjectMovieBody& body);
