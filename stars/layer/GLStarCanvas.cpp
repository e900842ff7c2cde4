#include "stars/layer/GLStarCanvas.h"

#include "bodies/draw/BodyScene.h"
#include "framework/draw/TCorvaneGDI.h"
#include "layers/scene/LayerScene.h"
#include "platform/quicktime/QuickDraw.h"
#include "render/gl/OpenGLRendererSlot.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/offscreen/TScreenEnvironment.h"
#include "render/projection/TProjector.h"
#include "render/projection/TRenderScene.h"

namespace {

constexpr int32_t kEquatorialJ2000 = 4;

double PixelAngle(const TProjector& projector)
{
    double scale = projector.GetScale();
    return scale > 0.0 ? 1.0 / scale : 0.0;
}

} // namespace

bool GLStarCanvas::SkyToWindow(const TCartesian& direction, FPoint& outPoint)
{
    return mProjector.SkyToWindowF(kEquatorialJ2000, direction, outPoint);
}

double GLStarCanvas::RadiansPerPixel() const { return PixelAngle(mProjector); }

void GLStarCanvas::DrawSprite(const FPoint& centre, float size, const TGLColour* colour, bool bright, bool)
{
    // The drawer falls back to round points of the same size without its star images.
    mDrawer.DrawStar(centre, size, colour, bright);
}

void GLStarCanvas::DrawLine(const FPoint& from, const FPoint& to, const TGLColour& colour)
{
    // The marks go over the discs drawn before them, as they would one star at a time.
    mDrawer.DrawCollectedStars();
    mDrawer.DrawLine(from, to, colour, 1.0f, 0);
}

bool PortStarCanvas::SkyToWindow(const TCartesian& direction, FPoint& outPoint)
{
    return mProjector.SkyToWindowF(kEquatorialJ2000, direction, outPoint);
}

double PortStarCanvas::RadiansPerPixel() const { return PixelAngle(mProjector); }

void PortStarCanvas::PaintOval(const FRect& rect)
{
    mPort.SetForeColour(RGBColor{0, 0, 0});
    mPort.PaintOval(rect);
}

void PortStarCanvas::DrawLine(const FPoint& from, const FPoint& to, const TGLColour& colour)
{
    mPort.DrawLine(from, to, colour, 1.0f, 0);
}

bool OffscreenStarCanvas::SkyToWindow(const TCartesian& direction, FPoint& outPoint)
{
    return mProjector.SkyToWindowF(kEquatorialJ2000, direction, outPoint);
}

double OffscreenStarCanvas::RadiansPerPixel() const { return PixelAngle(mProjector); }

void OffscreenStarCanvas::PaintStarDisc(int32_t x, int32_t y, int32_t sizeClass, const TGLColour*)
{
    // The icons are white; the class picks the size.
    const auto clampToShort = [](int32_t value) {
        return int16_t(value < -32768 ? -32768 : value > 32767 ? 32767 : value);
    };
    mEnvironment.DrawStarIcon(Point{clampToShort(y), clampToShort(x)}, sizeClass);
}

void OffscreenStarCanvas::PlotStar(int32_t size256, int32_t x256, int32_t y256, const TGLColour* colour)
{
    mEnvironment.DrawStar(size256, y256, x256, colour);
}

void OffscreenStarCanvas::DrawLine(const FPoint& from, const FPoint& to, const TGLColour& colour)
{
    mPort.DrawLine(from, to, colour, 1.0f, 0);
}

std::unique_ptr<StarCanvas> MakeSceneStarCanvas(LayerScene* scene, bool printing)
{
    auto* render = dynamic_cast<TRenderScene*>(scene);
    if (render == nullptr)
        return nullptr;
    if (printing)
        return std::make_unique<PortStarCanvas>(TCorvaneGDI::Instance(), render->GetProjector());
    if (TOpenGLDrawer* drawer = GetOpenGLRenderer())
        return std::make_unique<GLStarCanvas>(*drawer, render->GetProjector());
    if (auto* body = dynamic_cast<TBodyScene*>(scene)) {
        TScreenEnvironment* environment = body->GetScreenEnvironment();
        if (environment != nullptr && environment->HasOffscreen() && environment->IsDrawing())
            return std::make_unique<OffscreenStarCanvas>(*environment, TCorvaneGDI::Instance(),
                                                         render->GetProjector());
    }
    return nullptr;
}
