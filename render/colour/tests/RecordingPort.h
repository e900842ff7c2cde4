#pragma once
// A drawing port that records the lines drawn through it; it installs itself while it lives.

#include "math/Points.h"
#include "foundation/streams/StreamRecords.h"
#include "framework/draw/TDrawingPort.h"
#include "render/colour/TGLColour.h"

#include <vector>

class RecordingPort : public TDrawingPort {
public:
    struct Line {
        FPoint from, to;
        TGLColour colour;
        float width;
        uint16_t stipple;
    };

    RecordingPort() { SetDrawingPort(this); }
    ~RecordingPort() override { SetDrawingPort(nullptr); }

    void DrawLine(const FPoint& from, const FPoint& to, const FColour& colour, float width,
                  uint16_t stipple) override
    {
        lines.push_back({from, to, TGLColour(colour), width, stipple});
    }
    void GetPenState(TPenState& outState) const override { outState = pen; }
    void GetForeColour(RGBColor& outColour) const override { outColour = foreColour; }
    void SetForeColour(const RGBColor& colour) override { foreColour = colour; }
    double GetOpacity() const override { return opacity; }

    std::vector<Line> lines;
    TPenState pen;
    RGBColor foreColour{0, 0, 0};
    double opacity = 1.0;
};
