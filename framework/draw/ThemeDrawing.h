#pragma once
// The framework's standard look: numbered theme fonts, background brushes, pen and text colours,
// metrics, cursors and outlines, all through the drawing port. Identifiers a table does not list
// fall back quietly; operations that are not supported answer kThemeUnsupported and change
// nothing.

#include "math/Points.h"
#include "platform/quicktime/QuickDraw.h"

#include <cstdint>

class LString;

constexpr int32_t kThemeUnsupported = -30580;

// The program's own themes: while they use their alternate colours, panes leave brush numbers
// alone and text takes the theme's text colour. The hooks answer false and white until the
// themes are installed.
using ThemeAlternateQuery = bool (*)();
using ThemeBackgroundQuery = bool (*)(RGBColor& outColour);
using ThemeTextColourSetter = void (*)(int16_t which);
void SetThemeHooks(ThemeAlternateQuery usesAlternate, ThemeBackgroundQuery background,
                   ThemeTextColourSetter textColour);
bool ThemeUsesAlternateColours();
// The theme's background colour; false (and white) when it has none.
bool GetThemeBackgroundColour(RGBColor& outColour);
// The theme's text colour becomes the port's foreground colour, only while it uses its
// alternate colours.
void SetAlternateThemeTextColour(int16_t which);

// The dark-panel flag of the application (off until the application installs its query).
using DarkPanelQuery = bool (*)();
void SetDarkPanelQuery(DarkPanelQuery query);

int32_t ApplyThemeFont(int16_t themeFont, int16_t scriptCode);
int32_t DrawThemeText(const LString& text, const TRect16& bounds, int16_t themeFont,
                      int32_t drawingState, int16_t justification, bool singleLine,
                      int16_t truncation);
// v: ascent + descent + leading; h: the single-line width.
TPoint16 GetThemeTextSize(const LString& text, int16_t* outDescent, int16_t themeFont,
                          int32_t drawingState);
void MeasureThemeText(const LString& text, int16_t themeFont, int32_t drawingState, bool wrap,
                      TPoint16& ioSize, int16_t* outDescent);
void GetThemeMetric(int32_t metric, int32_t* outValue);
int32_t SetThemeBackground(int16_t brush, int16_t depth, bool colourDevice);
void SetThemePenColour(int16_t brush);
int32_t SetThemeTextColour(int16_t textColour, int16_t depth, bool colourDevice);
int32_t SetThemeCursor(uint32_t cursor);
int32_t DrawThemeOutline(const TRect16& bounds, int32_t state);
int32_t DrawThemeFocusFrame(const TRect16& bounds, bool hasFocus);
int32_t DrawThemeListFrame(const TRect16& bounds, bool active);
int32_t SaveThemeDrawingState(void** outState);
int32_t RestoreThemeDrawingState(void* state, bool dispose);
