#pragma once
// The red night-vision tint: the screen's gamma ramp scaled so that green and blue fall to a
// factor and red by half as much, faded in and out over five seconds on a timer.

#include <cstdint>

constexpr double kRedTintPerIntensity = 0.6; // factor = intensity x 0.6
constexpr double kRedFadeSeconds = 5.0;
constexpr unsigned kRedFadeStepMs = 33;

// Saves the ramp and starts the fade in; false (after the alert of list 10030 items 46 and 45)
// when the ramp cannot be read. The fade then runs on a timer; a fade already running ends at
// its last factor first.
bool FadeToRed(double intensity);
// Starts the fade out. When it ends the saved ramp is back; a saved ramp that is not neutral is
// then offered a reset to the linear ramp (list 10030 items 46 and 52, OK and Cancel).
void FadeFromRed(double intensity);
// The tint of a new intensity at once, over the ramp saved by the last FadeToRed.
void SetRedTint(double intensity);

// The steps inside, for the fade and for tests.
bool SaveGammaRamp();
// Factor 1.0 sets the saved ramp itself; any other value scales it (red by 0.5 + factor / 2,
// green and blue by the factor, truncated).
void ApplyRedTint(double factor);
bool IsGammaRampNeutral();
void ResetGammaRampToLinear();
// The saved ramp (3 x 256 entries: red, green, blue), for tests.
uint16_t* SavedGammaRamp();

// One step of the running fade (the timer calls it); true while a fade is running.
void StepRedFade();
bool IsRedFadeRunning();
// The clock of the fades in seconds; null restores the steady clock.
using RedFadeClock = double (*)();
void SetRedFadeClock(RedFadeClock clock);
