#pragma once
// The splash window the start-up keeps on screen while it works. A dialog handler on the
// start-up's stack makes it from the splash window resource of the edition's splash view and
// deletes it when the start-up ends; these helpers ready, show and redraw it.

#include <cstdint>

class LWindow;
struct RGBColor;

// The start-up's splash window (null before it is made and once the start-up is over).
extern LWindow* gSplashWindow;

// The view resource of the splash window that holds an edition's splash view: the plain box of
// window template 3020 around the view (views 3010-3018 give windows 3020-3028).
int16_t SplashWindowResourceID(int16_t splashViewID);

// The colour the first erase attachment of the window or its views paints with, depth first in
// the order of the resource; false when none paints.
bool FindViewBackground(LWindow* window, RGBColor& outColour);

// Readies a splash window just made: 'More' and 900 hidden, and the window's background the one
// its view paints, so that erasing a progress text leaves the view's own colour.
void PrepareSplashWindow(LWindow* window);
// Shown and painted at once.
void ShowSplashWindow(LWindow* window);
// The whole window drawn again and put on the screen (after work that may have covered it).
void DrawWholeSplashWindow(LWindow* window);
void BringSplashWindowToFront(LWindow* window);
