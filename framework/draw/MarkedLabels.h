#pragma once
// Small drawings shared by layers and panes: a point marked with a plus and labelled, a dark
// bevelled box, an etched separator, and lightness changes of colours.

#include "math/FColour.h"
#include "math/Points.h"
#include "platform/quicktime/QuickDraw.h"

#include <cstdint>

class LString;

void DrawMarkedLabel(float v, float h, const FColour& colour, const LString& text);
void DrawBevelBox(const TRect16& rect);
void DrawEtchedLineTo(int16_t h, int16_t v);
void LightenColor(RGBColor& ioColour, uint16_t amount);
void DarkenColor(RGBColor& ioColour, uint16_t amount);
void InvertColorLightness(RGBColor& ioColour);
