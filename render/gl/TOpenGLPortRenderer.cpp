// The drawing port's calls handed to the attached OpenGL drawer.
#include "render/gl/TOpenGLPortRenderer.h"

#include "framework/draw/TPolygon.h"
#include "math/Points.h"
#include "render/gl/TGLPolygon.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/gl/TextTextures.h"

#include <GL/gl.h>

#include <cmath>
#include <vector>

namespace {

bool IsFinite(const FPoint& p)
{
    return std::isfinite(p.v) && std::isfinite(p.h);
}

void Vertex(const FPoint& p)
{
    glVertex2f(p.h, p.v);
}

void Colour(const FColour& c)
{
    glColor4f(c.red, c.green, c.blue, c.alpha);
}

} // namespace

TOpenGLDrawer* TOpenGLPortRenderer::Drawing() const
{
    return mDrawer != nullptr && mDrawer->IsDrawing() ? mDrawer : nullptr;
}

bool TOpenGLPortRenderer::IsReady() const
{
    return mDrawer != nullptr && mDrawer->IsReady();
}

void TOpenGLPortRenderer::SetDrawMode(int mode)
{
    if (TOpenGLDrawer* drawer = Drawing())
        drawer->SetDrawMode(mode);
}

void TOpenGLPortRenderer::SetLineWidth(float width)
{
    if (TOpenGLDrawer* drawer = Drawing())
        drawer->SetLineWidth(width);
}

void TOpenGLPortRenderer::DisableTexturing()
{
    if (TOpenGLDrawer* drawer = Drawing())
        drawer->DisableTexturing();
}

void TOpenGLPortRenderer::DrawLine(const FPoint& from, const FPoint& to, const FColour& colour,
                                   float width, uint16_t stipple)
{
    if (TOpenGLDrawer* drawer = Drawing())
        drawer->DrawLine(from, to, TGLColour(colour), width, stipple);
}

void TOpenGLPortRenderer::FillRect(const FRect& rect, const FColour& colour)
{
    if (TOpenGLDrawer* drawer = Drawing())
        drawer->FillRect(rect, TGLColour(colour));
}

void TOpenGLPortRenderer::DrawQuadStrip(const FPoint* points, int32_t count,
                                        const FColour& colour)
{
    if (Drawing() == nullptr || points == nullptr || count < 4)
        return;
    Colour(colour);
    glBegin(GL_QUAD_STRIP);
    for (int32_t i = 0; i + 1 < count; i += 2) {
        if (IsFinite(points[i]) && IsFinite(points[i + 1])) {
            Vertex(points[i]);
            Vertex(points[i + 1]);
        }
    }
    glEnd();
}

void TOpenGLPortRenderer::DrawQuad(const FPoint& p1, const FPoint& p2, const FPoint& p3,
                                   const FPoint& p4, const FColour& colour)
{
    if (Drawing() == nullptr || !IsFinite(p1) || !IsFinite(p2) || !IsFinite(p3) || !IsFinite(p4))
        return;
    Colour(colour);
    glBegin(GL_QUADS);
    Vertex(p1);
    Vertex(p2);
    Vertex(p3);
    Vertex(p4);
    glEnd();
}

void TOpenGLPortRenderer::DrawTriangle(const FPoint& a, const FPoint& b, const FPoint& c,
                                       const FColour& colour, bool outline, float width)
{
    TOpenGLDrawer* drawer = Drawing();
    if (drawer == nullptr || !IsFinite(a) || !IsFinite(b) || !IsFinite(c))
        return;
    Colour(colour);
    if (outline) {
        drawer->SetLineWidth(width);
        glBegin(GL_LINE_STRIP);
        Vertex(a);
        Vertex(b);
        Vertex(c);
        Vertex(a);
        glEnd();
        drawer->SetLineWidth(1.0f);
    } else {
        glBegin(GL_TRIANGLES);
        Vertex(a);
        Vertex(b);
        Vertex(c);
        glEnd();
    }
}

void TOpenGLPortRenderer::DrawBitmapFontString(const FPoint& rasterPosition,
                                               const unsigned char* faceName, int16_t textSize,
                                               uint8_t style, const unsigned char* text,
                                               const FColour& colour)
{
    if (Drawing() == nullptr || !IsFinite(rasterPosition))
        return;
    Colour(colour);
    glRasterPos2f(rasterPosition.h, rasterPosition.v);
    TOpenGLDrawer::DrawBitmapFontString(faceName, textSize, style, text);
}

void TOpenGLPortRenderer::FillPolygonsTessellated(TPolygon* const* polygons, int32_t count)
{
    if (Drawing() == nullptr || polygons == nullptr || count <= 0)
        return;
    std::vector<TGLPolygon> copies(static_cast<size_t>(count));
    std::vector<const TGLPolygon*> contours;
    for (int32_t i = 0; i < count; ++i) {
        if (polygons[i] == nullptr)
            continue;
        copies[size_t(i)].points = polygons[i]->GetPoints();
        copies[size_t(i)].colour = TGLColour(polygons[i]->GetFillColour());
        contours.push_back(&copies[size_t(i)]);
    }
    if (!contours.empty())
        TessellatePolygons(contours);
}

bool TOpenGLPortRenderer::DrawGLTextLabel(const unsigned char* faceName, int16_t textSize,
                                          int16_t ascent, int16_t descent, uint8_t style,
                                          const unsigned char* text, int16_t width,
                                          const FPoint& anchor, const FColour& colour,
                                          double angleRadians)
{
    if (Drawing() == nullptr)
        return false;
    return DrawTextureFontString(faceName, textSize, ascent, descent, style, text, width, anchor,
                                 TGLColour(colour), angleRadians);
}
