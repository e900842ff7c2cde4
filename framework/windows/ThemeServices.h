#pragma once
// The theme services the attachments ask of the program: whether the sky is drawn with OpenGL
// (the application's preference), the application's current theme index, and the file of a name
// inside the current theme's folder. The defaults answer no OpenGL, theme 0 and no theme folder.

#include <cstdint>

class LString;
struct FSSpec;

struct ThemeServices {
    bool (*isOpenGLDrawingOn)();
    int16_t (*currentThemeIndex)();
    bool (*makeThemeFileSpec)(const LString& fileName, FSSpec& outFile);
};
// Null restores the defaults; the caller keeps the services alive.
void SetThemeServices(const ThemeServices* services);
const ThemeServices& GetThemeServices();
