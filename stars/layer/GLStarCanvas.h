#pragma once
// The star canvases of the sky view: the OpenGL drawer with its star sprites (stars show as round
// points when the sprites failed to load), and a drawing port (printing), both projecting through
// the scene's projector in the J2000 equatorial frame.

#include "stars/layer/StarCanvas.h"

#include <memory>

class LayerScene;
class TCorvaneGDI;
class TOpenGLDrawer;
class TProjector;

class GLStarCanvas : public StarCanvas {
public:
    GLStarCanvas(TOpenGLDrawer& drawer, TProjector& projector) : mDrawer(drawer), mProjector(projector) {}
    Path GetPath() const override { return Path::OpenGL; }
    bool SkyToWindow(const TCartesian& direction, FPoint& outPoint) override;
    double RadiansPerPixel() const override;
    void DrawSprite(const FPoint& centre, float size, const TGLColour* colour, bool bright, bool immediate) override;
    void DrawLine(const FPoint& from, const FPoint& to, const TGLColour& colour) override;

private:
    TOpenGLDrawer& mDrawer;
    TProjector& mProjector;
};

class PortStarCanvas : public StarCanvas {
public:
    PortStarCanvas(TCorvaneGDI& port, TProjector& projector) : mPort(port), mProjector(projector) {}
    Path GetPath() const override { return Path::Port; }
    bool SkyToWindow(const TCartesian& direction, FPoint& outPoint) override;
    double RadiansPerPixel() const override;
    void PaintOval(const FRect& rect) override;
    void DrawLine(const FPoint& from, const FPoint& to, const TGLColour& colour) override;

private:
    TCorvaneGDI& mPort;
    TProjector& mProjector;
};

class TScreenEnvironment;

// Without OpenGL: stars drawn by the processor into the scene's off-screen image, the largest as
// prepared icons; marks through the drawing port into the same image.
class OffscreenStarCanvas : public StarCanvas {
public:
    OffscreenStarCanvas(TScreenEnvironment& environment, TCorvaneGDI& port, TProjector& projector)
        : mEnvironment(environment), mPort(port), mProjector(projector) {}
    Path GetPath() const override { return Path::Offscreen; }
    bool SkyToWindow(const TCartesian& direction, FPoint& outPoint) override;
    double RadiansPerPixel() const override;
    void PaintStarDisc(int32_t x, int32_t y, int32_t sizeClass, const TGLColour* colour) override;
    void PlotStar(int32_t size256, int32_t x256, int32_t y256, const TGLColour* colour) override;
    void DrawLine(const FPoint& from, const FPoint& to, const TGLColour& colour) override;

private:
    TScreenEnvironment& mEnvironment;
    TCorvaneGDI& mPort;
    TProjector& mProjector;
};

// The canvas of one draw of the layer in a sky view: the drawing port when printing, else the
// OpenGL drawer whose frame is open, else the scene's off-screen image while a frame draws into
// it. Null when the scene has no projector or none of these.
std::unique_ptr<StarCanvas> MakeSceneStarCanvas(LayerScene* scene, bool printing);
