#pragma once
// Where star discs and their marks go: the OpenGL drawer with its star sprites, an off-screen
// buffer plotted in 1/256 pixel, or a plain drawing port (the print path), which paints black
// ovals. The sky view's scene gives the layer the canvas of the frame being drawn.

#include "math/Points.h"

#include <cstdint>

class TGLColour;
struct RGBColor;
struct TCartesian;

class StarCanvas {
public:
    enum class Path { None, OpenGL, Offscreen, Port };
    virtual ~StarCanvas() = default;
    virtual Path GetPath() const = 0;

    // The window point of a unit direction (J2000 equatorial); false behind the projection.
    virtual bool SkyToWindow(const TCartesian& direction, FPoint& outPoint) = 0;
    virtual double RadiansPerPixel() const = 0;

    // OpenGL: one star sprite of size pixels (white when the colour is null), enlarged when
    // bright; immediate draws it at once instead of in the drawer's batch. Lines go untextured.
    virtual void DrawSprite(const FPoint& centre, float size, const TGLColour* colour, bool bright, bool immediate)
    {
        (void)centre, (void)size, (void)colour, (void)bright, (void)immediate;
    }
    // Off-screen buffer: a large disc (whole pixels) and a sub-pixel star (1/256 pixel).
    virtual void PaintStarDisc(int32_t x, int32_t y, int32_t radius, const TGLColour* colour)
    {
        (void)x, (void)y, (void)radius, (void)colour;
    }
    virtual void PlotStar(int32_t size256, int32_t x256, int32_t y256, const TGLColour* colour)
    {
        (void)size256, (void)x256, (void)y256, (void)colour;
    }
    // Port: a black oval over the rectangle.
    virtual void PaintOval(const FRect& rect) { (void)rect; }
    // Every path: a line of width 1 in the colour.
    virtual void DrawLine(const FPoint& from, const FPoint& to, const TGLColour& colour) = 0;
    // Red night-vision mode: marks are drawn white.
    virtual bool IsNightVision() const { return false; }
};
