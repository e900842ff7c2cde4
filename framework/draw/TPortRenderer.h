#pragma once
// The renderer slot of the drawing port: while the sky view draws a frame, its OpenGL drawer
// (render/) attaches itself to the port (TCorvaneGDI::SetOpenGLRenderer) and the port hands its
// lines, fills, text and polygons to it instead of GDI. The port makes no OpenGL call itself;
// this interface holds every step it takes. Coordinates are window pixels, FPoint {v, h}
// (x = h, y = v); colours are FColour (red, green, blue, alpha, 0 to 1), alpha included.

#include <cstdint>

struct FPoint;
struct FRect;
struct FColour;
class TPolygon;

class TPortRenderer {
public:
    virtual ~TPortRenderer() = default;

    // True once the drawer has a rendering context it can draw with; the port attaches only a
    // renderer that is ready.
    virtual bool IsReady() const = 0;
    // True while the drawer is in the middle of a frame; a view attaches it only then.
    virtual bool IsDrawingFrame() const { return true; }

    // The drawer's blending/depth preset for what follows (the port uses 4 for bitmap text and
    // 5 for filled shapes; 1 is the plain line preset).
    virtual void SetDrawMode(int mode) = 0;
    virtual void SetLineWidth(float width) = 0;
    virtual void DisableTexturing() = 0;

    // One line from `from` to `to`; stipple 0 is solid, otherwise a 16-bit line stipple.
    virtual void DrawLine(const FPoint& from, const FPoint& to, const FColour& colour, float width,
                          uint16_t stipple) = 0;
    // The rectangle filled (top-left to bottom-right).
    virtual void FillRect(const FRect& rect, const FColour& colour) = 0;
    // One quad strip through the points in order (count even, at least 4).
    virtual void DrawQuadStrip(const FPoint* points, int32_t count, const FColour& colour) = 0;
    // One quad p1, p2, p3, p4 in that order.
    virtual void DrawQuad(const FPoint& p1, const FPoint& p2, const FPoint& p3, const FPoint& p4,
                          const FColour& colour) = 0;
    // A filled triangle, or with outline set the closed line strip a, b, c, a at the width (the
    // line width goes back to 1 afterwards).
    virtual void DrawTriangle(const FPoint& a, const FPoint& b, const FPoint& c,
                              const FColour& colour, bool outline, float width) = 0;

    // A string of the drawer's bitmap fonts with its baseline's left end at the raster position
    // (x = h, y = v). text is a length-prefixed string; style holds the face bits (1 bold,
    // 2 italic, 4 underline).
    virtual void DrawBitmapFontString(const FPoint& rasterPosition, const unsigned char* faceName,
                                      int16_t textSize, uint8_t style, const unsigned char* text,
                                      const FColour& colour) = 0;

    // The polygons filled by tessellation as one shape, each a contour (the first forward, the
    // second reversed, alternating after that), each vertex in its polygon's fill colour. The
    // drawer reads the contours through TPolygon::PrepareTessellationVertices.
    virtual void FillPolygonsTessellated(TPolygon* const* polygons, int32_t count) = 0;

    // A turned text label of the drawer's texture fonts: the baseline starts at the anchor and
    // is turned by angleRadians (positive turns clockwise on screen). The size is the face's
    // unscaled size; ascent and descent come from the port's font metrics; width is the text's
    // width in pixels. Answers false when it drew nothing.
    virtual bool DrawGLTextLabel(const unsigned char* faceName, int16_t textSize, int16_t ascent,
                                 int16_t descent, uint8_t style, const unsigned char* text,
                                 int16_t width, const FPoint& anchor, const FColour& colour,
                                 double angleRadians) = 0;
};
