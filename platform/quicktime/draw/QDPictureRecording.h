#pragma once
// Between the pixel copy and the picture being recorded (inside the media layer's drawing).

#include "platform/quicktime/QuickDraw.h"

// While a picture is open, the pixel map that stands for it when `destination` is the recording
// port's own map; null otherwise (and for the picture's own map).
const PixMap* PictureRecordingTarget(const PixMap* destination);
