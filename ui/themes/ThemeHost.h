#pragma once
// What the themes ask of the application, which sits above them: whether it exists yet, its red
// night-vision mode, whether it is still starting up, its theme preference, and redrawing every
// open document's window. The program installs the host at start-up; without one the answers
// are no application, no night vision, starting up, theme 2 and no windows.

#include <cstdint>

struct SThemeHost {
    bool (*applicationExists)();
    bool (*redNightVision)();
    bool (*startingUp)();
    int16_t (*themePreference)();
    void (*refreshDocumentWindows)();
};

// Null restores the defaults; the caller keeps the host alive.
void SetThemeHost(const SThemeHost* host);
const SThemeHost& GetThemeHost();
