#pragma once
// The media layer's start-up calls that the program's entry makes: starting it (with the flag
// that asks for GDI drawing), its version answer, and its movie services. The host needs no
// start-up, so these answer success and the layer's version; tests can make them fail.
// (They belong with the media layer in platform/quicktime once it carries them.)

#include "platform/powerplant/FourCharCode.h"

#include <cstdint>

// The start-up flag that asks the media layer to draw through GDI.
constexpr int32_t kMediaLayerUseGDI = 2;

// Selectors of the environment query.
constexpr OSType gestaltQuickTime = FourCC("qtim");
constexpr OSType gestaltQuickDraw = FourCC("qd  ");

// The version this media layer answers for gestaltQuickTime: 7.0 (major in the top byte, first
// minor digit in the next four bits).
constexpr int32_t kMediaLayerVersion = 0x07008000;

// 0 when the media layer started.
int16_t InitializeQTML(int32_t flags);
void TerminateQTML();
// 0 with the answer for a known selector, else -5551 (gestaltUndefSelectorErr).
int16_t Gestalt(OSType selector, int32_t* outResponse);
// 0 when the movie services started.
int16_t EnterMovies();

// For tests: the flags of the last start, and answers to use instead of the real ones.
int32_t LastMediaLayerStartFlags();
struct MediaLayerAnswers {
    int16_t startResult = 0;
    int16_t gestaltResult = 0;
    int32_t quickTimeVersion = kMediaLayerVersion;
    int16_t enterMoviesResult = 0;
};
void SetMediaLayerAnswers(const MediaLayerAnswers& answers);
