#pragma once
// The media layer's colour picker: a prompt and a starting colour in, the chosen colour out, and
// whether the user confirmed. Cancelling leaves the out colour as the in colour.

#include "platform/quicktime/QuickDraw.h"

// where is ignored: the picker places itself. prompt is a length-prefixed text (may be null).
bool GetColor(Point where, const unsigned char* prompt, const RGBColor* inColour, RGBColor* outColour);
