// wglGetProcAddress: the entry points beyond OpenGL 1.1 that the current context offers, and the
// WGL extension functions of this layer with their extension string.
#include "platform/win32/gl/GlInternal.h"

#include "platform/win32/WinFile.h"
#include "platform/win32/ui/GdiObjects.h"

#include <EGL/egl.h>

#include <cstdio>
#include <cstring>
#include <sstream>

namespace win32::gl {

namespace {

constexpr const char* kWglExtensions =
    "WGL_ARB_extensions_string WGL_EXT_extensions_string WGL_ARB_pixel_format WGL_ARB_pbuffer "
    "WGL_ARB_render_texture WGL_EXT_swap_control";

BOOL SwapIntervalEXT(int interval)
{
    Context* c = CurrentContext();
    if (c == nullptr) {
        SetLastError(ERROR_INVALID_OPERATION);
        return FALSE;
    }
    if (interval < 0) {
        SetLastError(ERROR_INVALID_DATA);
        return FALSE;
    }
    c->swapInterval = interval; // kept and answered; buffer swaps copy at once whatever it is
    return TRUE;
}

int GetSwapIntervalEXT()
{
    Context* c = CurrentContext();
    return c != nullptr ? c->swapInterval : 0;
}

struct WglFunction
{
    const char* name;
    PROC address;
};

const WglFunction kWglFunctions[] = {
    {"wglGetExtensionsStringARB", reinterpret_cast<PROC>(&GetExtensionsStringARB)},
    {"wglGetExtensionsStringEXT", reinterpret_cast<PROC>(&GetExtensionsStringEXT)},
    {"wglGetPixelFormatAttribivARB", reinterpret_cast<PROC>(&GetPixelFormatAttribivARB)},
    {"wglGetPixelFormatAttribfvARB", reinterpret_cast<PROC>(&GetPixelFormatAttribfvARB)},
    {"wglChoosePixelFormatARB", reinterpret_cast<PROC>(&ChoosePixelFormatARB)},
    {"wglCreatePbufferARB", reinterpret_cast<PROC>(&CreatePbufferARB)},
    {"wglGetPbufferDCARB", reinterpret_cast<PROC>(&GetPbufferDCARB)},
    {"wglReleasePbufferDCARB", reinterpret_cast<PROC>(&ReleasePbufferDCARB)},
    {"wglDestroyPbufferARB", reinterpret_cast<PROC>(&DestroyPbufferARB)},
    {"wglQueryPbufferARB", reinterpret_cast<PROC>(&QueryPbufferARB)},
    {"wglBindTexImageARB", reinterpret_cast<PROC>(&BindTexImageARB)},
    {"wglReleaseTexImageARB", reinterpret_cast<PROC>(&ReleaseTexImageARB)},
    {"wglSetPbufferAttribARB", reinterpret_cast<PROC>(&SetPbufferAttribARB)},
    {"wglSwapIntervalEXT", reinterpret_cast<PROC>(&SwapIntervalEXT)},
    {"wglGetSwapIntervalEXT", reinterpret_cast<PROC>(&GetSwapIntervalEXT)},
};

const EntryPointRow* FindRow(const char* name)
{
    size_t lo = 0, hi = kEntryPointRowCount;
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        const int cmp = std::strcmp(kEntryPointRows[mid].name, name);
        if (cmp == 0)
            return &kEntryPointRows[mid];
        if (cmp < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return nullptr;
}

bool Offers(Context& c, const char* feature)
{
    ReadContextInfo(c);
    int major = 0, minor = 0;
    if (std::sscanf(feature, "GL_VERSION_%d_%d", &major, &minor) == 2)
        return c.major > major || (c.major == major && c.minor >= minor);
    return HasExtension(c, feature);
}

} // namespace

void ReadContextInfo(Context& c)
{
    if (c.infoRead)
        return;
    c.infoRead = true;
    if (const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION)))
        std::sscanf(version, "%d.%d", &c.major, &c.minor);
    if (const auto* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS))) {
        std::istringstream words(list);
        std::string name;
        while (words >> name)
            c.extensions.insert(name);
    } else {
        GLint count = 0;
        glGetIntegerv(GL_NUM_EXTENSIONS, &count);
        for (GLint i = 0; i < count; ++i)
            if (const auto* name =
                    reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i))))
                c.extensions.insert(name);
    }
}

bool HasExtension(Context& c, const char* name)
{
    ReadContextInfo(c);
    return c.extensions.count(name) != 0;
}

const char* GetExtensionsStringARB(HDC dc)
{
    if (dc == nullptr || gdi::FindDC(dc) == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return kWglExtensions;
}

const char* GetExtensionsStringEXT()
{
    return kWglExtensions;
}

} // namespace win32::gl

using namespace win32::gl;

PROC wglGetProcAddress(LPCSTR name)
{
    Context* c = CurrentContext();
    if (name == nullptr || c == nullptr)
        return nullptr;
    for (const WglFunction& f : kWglFunctions)
        if (std::strcmp(f.name, name) == 0)
            return f.address;
    const EntryPointRow* row = FindRow(name);
    if (row == nullptr || !Offers(*c, kEntryPointFeatures[row->feature]))
        return nullptr;
    if (PROC own = WindowFramebufferEntryPoint(name))
        return own;
    return reinterpret_cast<PROC>(eglGetProcAddress(name));
}
