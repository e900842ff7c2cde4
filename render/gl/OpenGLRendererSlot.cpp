// The attached OpenGL renderer.
#include "render/gl/OpenGLRendererSlot.h"

#include "render/gl/TOpenGLDrawer.h"

namespace {
TOpenGLDrawer* gRenderer = nullptr;
}

TOpenGLDrawer* GetOpenGLRenderer()
{
    return gRenderer;
}

void SetOpenGLRenderer(TOpenGLDrawer* drawer)
{
    gRenderer = drawer != nullptr && drawer->IsReady() && drawer->IsFrameOpen() ? drawer : nullptr;
}
