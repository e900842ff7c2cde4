#pragma once
// Drawing an object's label beside it, and the marker size labels leave room for.

#include "render/labels/TLabelPassScene.h"

#include <cstdint>

// Draws the text at the point (its left baseline) with the face scaled and turned by the angle;
// nothing for an empty text. The placement code tells where the label sits against its object's
// marker; markers themselves are drawn by the selections.
void DrawLabelBesideObject(TLabelTextPort& port, const FPoint& point, const LString& text,
                           uint8_t placement, const TLabelFace& face, const TGLColour& colour,
                           double scale, float angle);
// The first character in the symbol face, then the rest after it.
void DrawSymbolPrefixedLabel(TLabelTextPort& port, const FPoint& point, const LString& text,
                             uint8_t placement, const TLabelFace& face, const TGLColour& colour,
                             double scale, float angle);
// The marker's size in pixels: 0 for style 0, else 8 pixels times the scale (at least 2).
int16_t GetLabelMarkerSize(int32_t markerStyle, double scale);
