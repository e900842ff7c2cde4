#pragma once
// The current theme's colours as the interface draws with them: the six pair colours, whether
// the interface uses the alternate text and fill colours, and the fills and text colour of that
// dark look. Each looks the current theme up afresh and keeps nothing.

#include "framework/draw/ThemeDrawing.h"
#include "math/Points.h"

struct RGBColor;

// Whether the interface draws with the current theme's alternate colours: never while the
// application is missing or starting up, nor in an edition without themes. The framework's
// ThemeUsesAlternateColours answers with it once InstallThemeColourHooks has run.
bool CurrentThemeUsesAlternateColours();
void GetThemeButtonTitleColour(RGBColor& outColour);
void GetThemeHilitedButtonTitleColour(RGBColor& outColour);
void GetThemeColour(RGBColor& outColour);
// The alternate text colour while the interface uses the alternate colours, else pair 4.
void GetThemeFieldTextColour(RGBColor& outColour);
void GetThemeTargetFieldTextColour(RGBColor& outColour);
void GetThemeTextBoxColour(RGBColor& outColour);
// The alternate fill colour while the interface uses the alternate colours, else white.
void GetThemeAlternateFillColour(RGBColor& outColour);
// Makes the alternate text colour the port's foreground while the alternate colours are used.
void ApplyAlternateThemeTextColour();
// Fills with the alternate fill colour, the port's colours kept; callers ask
// ThemeUsesAlternateColours first.
void FillRectWithThemeColour(const TRect16& rect);
// Makes the framework's theme questions (alternate colours, background, text colour) answer from
// the current theme.
void InstallThemeColourHooks();
