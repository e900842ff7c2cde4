#pragma once
// The slice of the drawing port that the rendering base's colour and clipped-line helpers use:
// lines, the pen state, the foreground colour and the opacity. The program's drawing port
// (TCorvaneGDI) answers it and installs itself with SetDrawingPort on first use; without a port
// the helpers draw nothing.

#include <cstdint>

struct FPoint;
struct FColour;
struct RGBColor;

struct TPenState {
    int16_t locationV = 0;
    int16_t locationH = 0;
    int16_t height = 1;
    int16_t width = 1;
    int16_t mode = 0;
    uint8_t pattern[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
};

class TDrawingPort {
public:
    virtual ~TDrawingPort() = default;
    // One line in the colour and width; stipple 0 is solid.
    virtual void DrawLine(const FPoint& from, const FPoint& to, const FColour& colour,
                          float width, uint16_t stipple) = 0;
    virtual void GetPenState(TPenState& outState) const = 0;
    virtual void GetForeColour(RGBColor& outColour) const = 0;
    virtual void SetForeColour(const RGBColor& colour) = 0;
    virtual double GetOpacity() const = 0;
};

// The port the helpers draw through (not owned); null when none is installed.
TDrawingPort* GetDrawingPort();
void SetDrawingPort(TDrawingPort* port);
