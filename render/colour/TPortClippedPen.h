#pragma once
// The program's clipped pen offered to the drawing port for its circles and arcs, so that they
// are cut to the scene's rectangle. The sky view installs it (InstallClippedPenForPort) before
// the layers draw.

#include "framework/draw/TPortLinePen.h"

class TPortClippedPen : public TPortLinePen {
public:
    void MoveTo(const FPoint& point) override;
    void DrawLineTo(const FPoint& to) override;
    void LineTo(const FPoint& to) override;
    void DrawClippedLine(const FPoint& from, const FPoint& to, const FColour& colour, float width,
                         uint16_t stipple) override;
};

// Makes gClippedPen the drawing port's pen for circles and arcs.
void InstallClippedPenForPort();
