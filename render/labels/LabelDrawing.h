#pragma once
// The label marker beside an object's name (a small triangle pointing from the label to the
// object, kinds 0 to 6), the room a label leaves for it, and the drawing of every label of the
// sky view: beside its object, with a symbol-face initial, and one turned text with its end.
// Window points {v, h}: v grows downward, h to the right; angles in radians, positive clockwise.

#include "render/labels/TLabelPassScene.h"

#include <cstdint>

// Kind 0 no marker; 1 to 5 a triangle before the text (tip left, up-left, up, down-left, down);
// 6 a triangle after the text, tip pointing right.
using LabelMarkerKind = uint8_t;

// The marker unit: the scale up to 1, 1 up to 5/3, then 0.6 times the scale; NaN gives 1.
double ClampMarkerScale(double scale);
// Whole pixels a label reserves beside its text: 2 x scale (truncated), and with the marker
// half that again plus 7 marker units.
int32_t GetLabelLeadInWidth(bool withMarker, double scale);

// The three corners of the marker before the text for an anchor (kinds 1 to 5), and where the
// text begins (every kind; a kind above 6 counts as 0). False when no marker stands there.
bool GetLeadingMarker(const FPoint& anchor, LabelMarkerKind kind, double scale, FPoint outCorners[3],
                      FPoint& outTextStart);
// The corners of the marker after a text ending at the point (kind 6 only) and its tip.
bool GetTrailingMarker(const FPoint& textEnd, LabelMarkerKind kind, double scale, FPoint outCorners[3],
                       FPoint& outTip);

// Draw the markers through the port and give the text start / the tip (unchanged when none).
void DrawLeadingMarker(TLabelTextPort& port, float v, float h, LabelMarkerKind kind, double scale,
                       const TGLColour& colour, FPoint& outTextStart);
void DrawTrailingMarker(TLabelTextPort& port, float v, float h, LabelMarkerKind kind, double scale,
                        const TGLColour& colour, FPoint& ioPoint);

// Draws the text from the point (its left edge, two thirds of the ascent above it and the rest
// below), turned by the angle, and moves the point to the text's end.
void DrawRotatedText(TLabelTextPort& port, FPoint& ioPoint, const LString& text, const TLabelFace& face,
                     double scale, const TGLColour& colour, bool symbolFace, float angle);
// The leading marker, the text, the trailing marker; nothing at all for an empty text.
void DrawLabelBesideObject(TLabelTextPort& port, const FPoint& anchor, const LString& text, LabelMarkerKind kind,
                           const TLabelFace& face, const TGLColour& colour, double scale, float angle);
// The same with the first character in the symbol face ("Symbol").
void DrawLabelWithSymbolInitial(TLabelTextPort& port, const FPoint& anchor, const LString& text,
                                LabelMarkerKind kind, const TLabelFace& face, const TGLColour& colour,
                                double scale, float angle);
