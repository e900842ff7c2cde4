#pragma once
// The object movie's grid: which pan and tilt each frame of the source movie shows (frames row
// by row, columns for pan, rows for tilt).

#include <cstdint>

// The pan and tilt (degrees) of the frame shown at the time: frame = time / frame duration /
// frames per view; column = frame mod columns, row = frame / columns. A full circle of pan stops
// one step short of the start; another span reaches its end. Counts and the duration below 1
// count as 1. The result is always 0.
int32_t ObjectFrameAngles(int32_t time, int32_t frameDuration, int16_t columns, int16_t rows, int16_t framesPerView,
                          float startPan, float endPan, float startTilt, float endTilt, float& outPan,
                          float& outTilt);
