#pragma once
// Straight lines clipped to a whole-number rectangle of the window, both limits of each axis
// inside. Plain clipping draws only the visible piece; border-following clipping also presses
// the outside pieces onto the border, so a closed figure drawn segment by segment stays closed.
// Lines go to the installed drawing port (TDrawingPort).

#include "math/Points.h"

#include <cstdint>

class TGLColour;

// 8 below, else 4 above; plus 2 right of, else 1 left of; 0 inside.
int RectOutcode(int32_t v, int32_t h, const TRect32& rect);

class TClippedPen {
public:
    void SetClipRect(const TRect32& rect);
    void MoveTo(const FPoint& point) { mCurrent = point; }
    const FPoint& GetCurrent() const { return mCurrent; }
    bool IsInside(const FPoint& point) const { return Outcode(point) == 0; }
    int Outcode(const FPoint& point) const;

    // Plain clipping; a moved end lands on whole pixels. The current point becomes the unclipped
    // end, drawn or not.
    void DrawClippedLine(const FPoint& from, const FPoint& to, const TGLColour& colour,
                         float width, uint16_t stipple);
    // Plain clipping from the current point in the port's colour and pen width.
    void LineTo(const FPoint& to);
    // Border-following clipping from the current point in the port's colour.
    void DrawLineTo(const FPoint& to);
    void DrawLineToInt(int32_t h, int32_t v) { DrawLineTo(FPoint{float(v), float(h)}); }
    void DrawUnclippedLine(const FPoint& from, const FPoint& to);
    // Both ends clamped into the rectangle, then one unclipped line.
    void DrawClampedLine(const FPoint& from, const FPoint& to);

    float GetTop() const { return mTop; }
    float GetLeft() const { return mLeft; }
    float GetBottom() const { return mBottom; }
    float GetRight() const { return mRight; }

private:
    FPoint mCurrent;
    float mBottom = 0.0f;
    float mTop = 0.0f;
    float mRight = 0.0f;
    float mLeft = 0.0f;
};

// The program's one clipped pen; the scene sets its rectangle before the layers draw.
extern TClippedPen gClippedPen;

