#pragma once
// What the spatial guide lines draw on: the projection of a direction into the window, the
// window's rectangle, the label pass's name lists, and the three kinds of marks the segment
// drawer makes (a line shaded from one end's colour to the other's while OpenGL draws, one
// clipped line in one colour through GDI, and the port's own pen and text for ticks and
// labels). SceneSegmentCanvas answers it for a sky view; tests and benchmarks answer it alone.

#include "math/Points.h"
#include "math/TCartesian.h"

#include <cstdint>
#include <vector>

class LString;
class TGLColour;
class TNameList;
class TScene;

class GuideSegmentCanvas
{
public:
    virtual ~GuideSegmentCanvas() = default;

    // The window point of a unit direction of the frame; false on the hidden side.
    virtual bool Project(int32_t frame, const TCartesian& direction, FPoint& outPoint) = 0;
    virtual void GetFrameRect(FRect& outRect) const = 0;
    virtual bool IsCollectingNames() const = 0;
    // Printing or the inverted-colour view.
    virtual bool IsInvertedDrawing() const = 0;
    // Takes the list over.
    virtual void AddNameList(TNameList* list, double intensity) = 0;
    // Lines go to OpenGL (a colour per end) rather than through the clipped pen.
    virtual bool IsOpenGL() const = 0;
    virtual void DrawShadedLine(const FPoint& a, const TGLColour& colourA, const FPoint& b,
                                const TGLColour& colourB) = 0;
    virtual void DrawClippedLine(const FPoint& a, const FPoint& b, const TGLColour& colour) = 0;
    // The port's pen from a to b in its own colour and size.
    virtual void DrawPenLine(const FPoint& a, const FPoint& b) = 0;
    // The text in the port's font and colour with its baseline starting at (h, v).
    virtual void DrawText(int16_t h, int16_t v, const LString& text) = 0;
    // A filled triangle: with OpenGL added by its alpha; through GDI in the colour with the
    // transfer mode that keeps the lighter (or, drawing inverted, the darker) of it and the picture.
    virtual void FillTriangle(const FPoint& a, const FPoint& b, const FPoint& c, const TGLColour& colour) = 0;
};

// A sky view's canvas: its projector, frame and name lists; OpenGL while a drawer is attached
// to the drawing port, else the program's clipped pen and the port. The OpenGL lines are
// gathered and drawn together at Flush (before any other mark, and when the canvas goes), so
// the caller flushes before it changes the line width.
class SceneSegmentCanvas : public GuideSegmentCanvas
{
public:
    explicit SceneSegmentCanvas(TScene& scene) : mScene(scene) {}
    ~SceneSegmentCanvas() override;
    SceneSegmentCanvas(const SceneSegmentCanvas&) = delete;
    SceneSegmentCanvas& operator=(const SceneSegmentCanvas&) = delete;

    bool Project(int32_t frame, const TCartesian& direction, FPoint& outPoint) override;
    void GetFrameRect(FRect& outRect) const override;
    bool IsCollectingNames() const override;
    bool IsInvertedDrawing() const override;
    void AddNameList(TNameList* list, double intensity) override;
    bool IsOpenGL() const override;
    void DrawShadedLine(const FPoint& a, const TGLColour& colourA, const FPoint& b,
                        const TGLColour& colourB) override;
    void DrawClippedLine(const FPoint& a, const FPoint& b, const TGLColour& colour) override;
    void DrawPenLine(const FPoint& a, const FPoint& b) override;
    void DrawText(int16_t h, int16_t v, const LString& text) override;
    void FillTriangle(const FPoint& a, const FPoint& b, const FPoint& c, const TGLColour& colour) override;

    void Flush();
    TScene& GetScene() const { return mScene; }

private:
    struct Vertex {
        FPoint point;
        float red, green, blue, alpha;
    };
    TScene& mScene;
    std::vector<Vertex> mLines; // two a line
};
