// The default drawer host and the installed one.
#include "render/gl/TOpenGLDrawerHost.h"

namespace {
TOpenGLDrawerHost* gHost = nullptr;
}

TOpenGLDrawerHost& TOpenGLDrawerHost::GetDefault()
{
    static TOpenGLDrawerHost sDefault;
    return sDefault;
}

TOpenGLDrawerHost& GetOpenGLDrawerHost()
{
    return gHost != nullptr ? *gHost : TOpenGLDrawerHost::GetDefault();
}

void SetOpenGLDrawerHost(TOpenGLDrawerHost* host)
{
    gHost = host;
}
