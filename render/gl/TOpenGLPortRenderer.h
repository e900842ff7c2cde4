#pragma once
// The drawing port's renderer while an OpenGL drawer draws a frame: the port's lines, fills,
// quads, triangles, bitmap and texture text and tessellated polygons go to that drawer. The
// renderer slot (OpenGLRendererSlot) attaches it to the port together with its drawer.

#include "framework/draw/TPortRenderer.h"

class TOpenGLDrawer;

class TOpenGLPortRenderer : public TPortRenderer {
public:
    void SetDrawer(TOpenGLDrawer* drawer) { mDrawer = drawer; }
    TOpenGLDrawer* GetDrawer() const { return mDrawer; }

    bool IsReady() const override;
    void SetDrawMode(int mode) override;
    void SetLineWidth(float width) override;
    void DisableTexturing() override;
    void DrawLine(const FPoint& from, const FPoint& to, const FColour& colour, float width,
                  uint16_t stipple) override;
    void FillRect(const FRect& rect, const FColour& colour) override;
    void DrawQuadStrip(const FPoint* points, int32_t count, const FColour& colour) override;
    void DrawQuad(const FPoint& p1, const FPoint& p2, const FPoint& p3, const FPoint& p4,
                  const FColour& colour) override;
    void DrawTriangle(const FPoint& a, const FPoint& b, const FPoint& c, const FColour& colour,
                      bool outline, float width) override;
    void DrawBitmapFontString(const FPoint& rasterPosition, const unsigned char* faceName,
                              int16_t textSize, uint8_t style, const unsigned char* text,
                              const FColour& colour) override;
    void FillPolygonsTessellated(TPolygon* const* polygons, int32_t count) override;
    bool DrawGLTextLabel(const unsigned char* faceName, int16_t textSize, int16_t ascent,
                         int16_t descent, uint8_t style, const unsigned char* text, int16_t width,
                         const FPoint& anchor, const FColour& colour,
                         double angleRadians) override;

private:
    // The drawer, when it has a frame open.
    TOpenGLDrawer* Drawing() const;

    TOpenGLDrawer* mDrawer = nullptr; // not owned
};
