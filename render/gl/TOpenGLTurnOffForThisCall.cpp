// Ending and resuming the attached drawer's frame around one call.
#include "render/gl/TOpenGLTurnOffForThisCall.h"

#include "render/gl/OpenGLRendererSlot.h"
#include "render/gl/TOpenGLDrawer.h"

TOpenGLTurnOffForThisCall::TOpenGLTurnOffForThisCall() : mDrawer(GetOpenGLRenderer())
{
    if (mDrawer != nullptr) {
        mDrawer->EndDrawing();
        SetOpenGLRenderer(nullptr);
    }
}

TOpenGLTurnOffForThisCall::~TOpenGLTurnOffForThisCall()
{
    if (mDrawer != nullptr) {
        mDrawer->BeginSceneDrawing(nullptr);
        SetOpenGLRenderer(mDrawer);
    }
}
