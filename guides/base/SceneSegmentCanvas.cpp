// A sky view's canvas for the spatial guide lines.
#include "guides/base/GuideSegmentCanvas.h"

#include "framework/draw/DrawingSavers.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/TPolygon.h"
#include "render/colour/TClippedPen.h"
#include "render/colour/TGLColour.h"
#include "render/gl/OpenGLRendererSlot.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/TScene.h"

#include <GL/gl.h>

bool SceneSegmentCanvas::Project(int32_t frame, const TCartesian& direction, FPoint& outPoint)
{
    return mScene.GetProjector().SkyToWindowF(frame, direction, outPoint);
}

void SceneSegmentCanvas::GetFrameRect(FRect& outRect) const { mScene.GetLocalFrameF(outRect); }

bool SceneSegmentCanvas::IsCollectingNames() const { return mScene.IsCollectingNames(); }

bool SceneSegmentCanvas::IsInvertedDrawing() const { return mScene.IsInvertedDrawing(); }

void SceneSegmentCanvas::AddNameList(TNameList* list, double intensity) { mScene.AddNameList(list, intensity); }

bool SceneSegmentCanvas::IsOpenGL() const
{
    const TOpenGLDrawer* drawer = GetOpenGLRenderer();
    return drawer != nullptr && drawer->IsDrawing();
}

SceneSegmentCanvas::~SceneSegmentCanvas() { Flush(); }

void SceneSegmentCanvas::DrawShadedLine(const FPoint& a, const TGLColour& colourA, const FPoint& b,
                                        const TGLColour& colourB)
{
    mLines.push_back(Vertex{a, colourA.red, colourA.green, colourA.blue, colourA.alpha});
    mLines.push_back(Vertex{b, colourB.red, colourB.green, colourB.blue, colourB.alpha});
}

void SceneSegmentCanvas::Flush()
{
    if (mLines.empty())
        return;
    TOpenGLDrawer* drawer = GetOpenGLRenderer();
    if (drawer != nullptr && drawer->IsDrawing()) {
        drawer->SetDrawMode(8);
        drawer->DisableTexturing();
        glBegin(GL_LINES);
        for (const Vertex& vertex : mLines) {
            glColor4f(vertex.red, vertex.green, vertex.blue, vertex.alpha);
            glVertex2f(vertex.point.h, vertex.point.v);
        }
        glEnd();
    }
    mLines.clear();
}

void SceneSegmentCanvas::DrawClippedLine(const FPoint& a, const FPoint& b, const TGLColour& colour)
{
    Flush();
    gClippedPen.DrawClippedLine(a, b, colour, 1.0f, 0);
}

void SceneSegmentCanvas::DrawPenLine(const FPoint& a, const FPoint& b)
{
    Flush();
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.MoveToF(a);
    port.LineToF(b);
}

void SceneSegmentCanvas::DrawText(int16_t h, int16_t v, const LString& text)
{
    Flush();
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.MoveTo(h, v);
    port.DrawString(text);
}

void SceneSegmentCanvas::FillTriangle(const FPoint& a, const FPoint& b, const FPoint& c, const TGLColour& colour)
{
    Flush();
    if (TOpenGLDrawer* drawer = GetOpenGLRenderer(); drawer != nullptr && drawer->IsDrawing()) {
        drawer->SetDrawMode(1);
        drawer->DisableTexturing();
        glBegin(GL_TRIANGLES);
        colour.Apply();
        glVertex2f(a.h, a.v);
        glVertex2f(b.h, b.v);
        glVertex2f(c.h, c.v);
        glEnd();
        return;
    }
    StPenColourSaver saver;
    TPolygon polygon;
    polygon.StopRecording();
    for (const FPoint* corner : {&a, &b, &c})
        polygon.AddPoint(*corner);
    gClippedPen.MoveTo(a);
    gClippedPen.LineTo(b);
    gClippedPen.LineTo(c);
    gClippedPen.LineTo(a);
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    RGBColor rgb{0, 0, 0};
    colour.GetRGBColor(&rgb);
    port.SetForeColour(rgb);
    // 37 keeps the lighter of the fill and the picture, 39 the darker.
    port.SetPenMode(mScene.IsInvertedDrawing() ? 39 : 37);
    polygon.Fill(TGLColour(colour.red, colour.green, colour.blue, 1.0f));
}
