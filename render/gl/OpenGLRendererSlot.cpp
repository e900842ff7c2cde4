// The attached OpenGL renderer: the drawer, and the port renderer that hands it the drawing
// port's calls. The port is the one record of what is attached: a renderer the port let go of
// (detached through the port, or refused there) is no longer the attached drawer.
#include "render/gl/OpenGLRendererSlot.h"

#include "framework/draw/TCorvaneGDI.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/gl/TOpenGLPortRenderer.h"

namespace {
TOpenGLDrawer* gRenderer = nullptr;
TOpenGLPortRenderer gPortRenderer;
} // namespace

TOpenGLDrawer* GetOpenGLRenderer()
{
    // Without a drawer the port is not touched (it is made on first use).
    if (gRenderer == nullptr)
        return nullptr;
    if (TCorvaneGDI::Instance().GetOpenGLRenderer() != &gPortRenderer) {
        gRenderer = nullptr;
        gPortRenderer.SetDrawer(nullptr);
    }
    return gRenderer;
}

void SetOpenGLRenderer(TOpenGLDrawer* drawer)
{
    TOpenGLDrawer* const taken =
        drawer != nullptr && drawer->IsReady() && drawer->IsFrameOpen() ? drawer : nullptr;
    if (taken == nullptr && gRenderer == nullptr)
        return;
    gRenderer = taken;
    gPortRenderer.SetDrawer(taken);
    TCorvaneGDI::Instance().SetOpenGLRenderer(taken != nullptr ? &gPortRenderer : nullptr);
}

TPortRenderer* GetOpenGLPortRenderer()
{
    return &gPortRenderer;
}
