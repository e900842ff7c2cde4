#pragma once
// The start-up's checks of the machine: the colour depth and size of the screen, the platform
// code that goes into web addresses, the movie services and the OpenGL warnings. A check that
// fails either warns and lets the user go on, or ends the program with exit code 1.

#include <cstdint>
#include <functional>

// The platform code ("_p_" in web addresses): set once by InitPlatformCode.
extern int32_t gPlatformCode;

// The platform code of a processor (the layer's architecture and level) on a system family.
int32_t PlatformCodeFor(uint16_t architecture, uint16_t level, bool ntFamily);

// What the checks read from the machine; tests replace them. Empty members read the layer.
struct SStartupMachine {
    std::function<int()> screenDepth;           // bits per pixel of the primary screen
    std::function<int32_t()> screenWidth;        // SM_CXFULLSCREEN
    std::function<int32_t()> screenHeight;       // SM_CYSCREEN
    std::function<bool()> startMovies;           // starts the movie services; false when they did not start
    std::function<bool()> openGLReady;           // IsOpenGLReady
    std::function<bool(int32_t megabytes)> textureMemory; // the texture-memory test (none: passes)
};
SStartupMachine& StartupMachine();

// 8 bits per pixel or fewer: alert 10030/65-66 and the end with exit code 1.
void CheckScreenDepth();
// Smaller than 1024 x 768: alert 10030/86-87; OK ends with exit code 1, Cancel goes on.
void CheckScreenSize();
// The platform code from the processor and the system family, then the movie services (the
// program ends with exit code 1 when they do not start).
void InitPlatformCode();
// Only in editions that need OpenGL at start-up. "Not ready" (10030/91-92) only when a probe ran
// or the use-OpenGL preference is off; otherwise too little texture memory for 64 MB asks
// (10030/89-90): OK ends with exit code 1.
void WarnAboutOpenGL(bool probeRan, bool useOpenGL);
