// The window's buffers under the names the program uses: while a context is current on a window
// or pixel buffer, framebuffer 0 is that drawable's framebuffer object, and GL_BACK, GL_FRONT and
// their left halves name its colour buffer. The program calls glDrawBuffer, glReadBuffer and
// glBindFramebuffer through these definitions, which take precedence over libGL's; the layer
// itself calls the driver's functions directly.
#include "platform/win32/gl/GlInternal.h"

#include <EGL/egl.h>

#include <string_view>

namespace win32::gl {

namespace {

using BindFramebufferProc = void (*)(GLenum, GLuint);
using BufferProc = void (*)(GLenum);

template <class F> F Resolve(F& slot, const char* name)
{
    if (slot == nullptr)
        slot = reinterpret_cast<F>(eglGetProcAddress(name));
    return slot;
}

BindFramebufferProc sBindFramebuffer = nullptr;
BufferProc sDrawBuffer = nullptr;
BufferProc sReadBuffer = nullptr;

// The current drawable's framebuffer object, 0 when no drawable is current.
GLuint CurrentDrawableFramebuffer()
{
    Context* c = CurrentContext();
    if (c == nullptr || c->drawable == nullptr)
        return 0;
    auto it = c->framebuffers.find(c->drawable);
    return it == c->framebuffers.end() ? 0 : it->second;
}

// The colour attachment for the names of a window's colour buffers while the drawable's own
// framebuffer object is bound at `binding`.
GLenum MapWindowBuffer(GLenum mode, GLenum binding)
{
    switch (mode) {
    case GL_BACK:
    case GL_BACK_LEFT:
    case GL_FRONT:
    case GL_FRONT_LEFT:
    case GL_FRONT_AND_BACK:
    case GL_LEFT:
        break;
    default:
        return mode;
    }
    const GLuint fbo = CurrentDrawableFramebuffer();
    GLint bound = 0;
    glGetIntegerv(binding, &bound);
    return (fbo != 0 && GLuint(bound) == fbo) ? GLenum(GL_COLOR_ATTACHMENT0) : mode;
}

void BindFramebufferEXT(GLenum target, GLuint framebuffer)
{
    ::glBindFramebuffer(target, framebuffer);
}

} // namespace

void RealBindFramebuffer(GLenum target, GLuint framebuffer)
{
    if (auto f = Resolve(sBindFramebuffer, "glBindFramebuffer"))
        f(target, framebuffer);
}

void RealDrawBuffer(GLenum mode)
{
    if (auto f = Resolve(sDrawBuffer, "glDrawBuffer"))
        f(mode);
}

void RealReadBuffer(GLenum mode)
{
    if (auto f = Resolve(sReadBuffer, "glReadBuffer"))
        f(mode);
}

PROC WindowFramebufferEntryPoint(const char* name)
{
    if (std::string_view(name) == "glBindFramebuffer")
        return reinterpret_cast<PROC>(&::glBindFramebuffer);
    if (std::string_view(name) == "glBindFramebufferEXT")
        return reinterpret_cast<PROC>(&BindFramebufferEXT);
    return nullptr;
}

} // namespace win32::gl

using namespace win32::gl;

extern "C" {

void glBindFramebuffer(GLenum target, GLuint framebuffer)
{
    RealBindFramebuffer(target, framebuffer != 0 ? framebuffer : CurrentDrawableFramebuffer());
}

void glDrawBuffer(GLenum mode)
{
    RealDrawBuffer(MapWindowBuffer(mode, GL_DRAW_FRAMEBUFFER_BINDING));
}

void glReadBuffer(GLenum mode)
{
    RealReadBuffer(MapWindowBuffer(mode, GL_READ_FRAMEBUFFER_BINDING));
}

} // extern "C"
