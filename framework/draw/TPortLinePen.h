#pragma once
// The pen the drawing port draws its circles and arcs with. The rendering base installs its
// clipped pen here (so that circles are cut to the scene's rectangle); until then the port's own
// unclipped pen draws straight through the port.

#include <cstdint>

struct FPoint;
struct FColour;

class TPortLinePen {
public:
    virtual ~TPortLinePen() = default;
    virtual void MoveTo(const FPoint& point) = 0;
    // From the current point in the port's colour and pen width, following the border.
    virtual void DrawLineTo(const FPoint& to) = 0;
    // From the current point in the port's colour and pen width, plainly clipped.
    virtual void LineTo(const FPoint& to) = 0;
    // One line in the colour and width; the current point becomes `to`.
    virtual void DrawClippedLine(const FPoint& from, const FPoint& to, const FColour& colour,
                                 float width, uint16_t stipple) = 0;
};

// The installed pen (not owned), or the port's own unclipped pen when none is installed.
TPortLinePen& GetPortLinePen();
void SetPortLinePen(TPortLinePen* pen);
