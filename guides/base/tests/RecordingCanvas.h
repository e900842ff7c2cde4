#pragma once
// A canvas for the spatial guide lines that records what is drawn.

#include "foundation/strings/LString.h"
#include "guides/base/GuideSegmentCanvas.h"
#include "render/colour/TGLColour.h"
#include "render/labels/TNameList.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace guide_test {

// A pinhole looking along +x from the origin: a direction shows at h = 500 + 1000 y/x,
// v = 300 - 1000 z/x, and is visible while x > 0 and |y/x| < 2. The window is 1000 x 600.
class RecordingCanvas : public GuideSegmentCanvas
{
public:
    struct Line {
        FPoint a, b;
        TGLColour colourA, colourB;
    };

    bool Project(int32_t, const TCartesian& d, FPoint& out) override
    {
        ++projections;
        out = FPoint{float(300.0 - 1000.0 * d.z / d.x), float(500.0 + 1000.0 * d.y / d.x)};
        if (nanBeyond < 10.0 && d.y / d.x > nanBeyond)
            out.h = std::numeric_limits<float>::quiet_NaN();
        return d.x > 0.0 && std::fabs(d.y / d.x) < 2.0;
    }
    void GetFrameRect(FRect& out) const override { out = FRect(0.0f, 0.0f, 600.0f, 1000.0f); }
    bool IsCollectingNames() const override { return collecting; }
    bool IsInvertedDrawing() const override { return inverted; }
    void AddNameList(TNameList* list, double intensity) override
    {
        lists.emplace_back(list);
        intensities.push_back(intensity);
    }
    bool IsOpenGL() const override { return openGL; }
    void DrawShadedLine(const FPoint& a, const TGLColour& ca, const FPoint& b, const TGLColour& cb) override
    {
        lines.push_back({a, b, ca, cb});
    }
    void DrawClippedLine(const FPoint& a, const FPoint& b, const TGLColour& c) override { lines.push_back({a, b, c, c}); }
    void DrawPenLine(const FPoint& a, const FPoint& b) override { penLines.push_back({a, b, {}, {}}); }
    void DrawText(int16_t h, int16_t v, const LString& text) override
    {
        texts.push_back({h, v, text.ToStdString()});
    }
    void FillTriangle(const FPoint&, const FPoint&, const FPoint&, const TGLColour& c) override
    {
        ++triangles;
        triangleColour = c;
    }

    struct Text {
        int16_t h, v;
        std::string text;
    };
    bool collecting = true;
    bool inverted = false;
    bool openGL = false;
    double nanBeyond = 100.0;
    int projections = 0;
    int triangles = 0;
    TGLColour triangleColour;
    std::vector<Line> lines;
    std::vector<Line> penLines;
    std::vector<Text> texts;
    std::vector<std::unique_ptr<TNameList>> lists;
    std::vector<double> intensities;
};

} // namespace guide_test
