// Rendering contexts over EGL: the process display, contexts and their share groups, making them
// current on windows and pixel buffers through framebuffer objects, and the buffer swap that
// copies a window's back buffer into its backing image.
#include "platform/win32/gl/GlInternal.h"

#include "platform/win32/WinFile.h"
#include "platform/win32/WinUser.h"
#include "platform/win32/ui/GdiObjects.h"
#include "platform/win32/ui/WindowImpl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <pthread.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace win32::gl {

namespace {

EGLDisplay sDisplay = EGL_NO_DISPLAY;
EGLConfig sConfig = nullptr; // null with EGL_KHR_no_config_context
bool sDisplayTried = false;

std::set<Context*> sContexts;
std::map<HWND, std::unique_ptr<Drawable>> sWindowDrawables;
std::set<Drawable*> sDrawables; // windows' and pixel buffers'

thread_local Context* tCurrent = nullptr;

unsigned long ThisThread()
{
    return static_cast<unsigned long>(pthread_self());
}

bool HasToken(const char* list, const char* name)
{
    if (list == nullptr)
        return false;
    const size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n)
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0'))
            return true;
    return false;
}

// The display: Mesa's surfaceless platform (no window system needed), else the default display
// when it can make contexts without surfaces.
bool EnsureDisplay()
{
    if (sDisplayTried)
        return sDisplay != EGL_NO_DISPLAY;
    sDisplayTried = true;
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    EGLDisplay display = EGL_NO_DISPLAY;
    if (HasToken(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay != nullptr)
            display =
                getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    }
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor))
            return false;
    }
    const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
    if (!HasToken(extensions, "EGL_KHR_surfaceless_context")) {
        eglTerminate(display);
        return false;
    }
    if (!HasToken(extensions, "EGL_KHR_no_config_context") &&
        !HasToken(extensions, "EGL_MESA_configless_context")) {
        const EGLint wanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
        EGLint count = 0;
        if (!eglChooseConfig(display, wanted, &sConfig, 1, &count) || count < 1) {
            eglTerminate(display);
            return false;
        }
    }
    sDisplay = display;
    return true;
}

EGLContext MakeEglContext(EGLContext shareWith)
{
    if (!EnsureDisplay() || !eglBindAPI(EGL_OPENGL_API))
        return EGL_NO_CONTEXT;
    // The compatibility profile of the highest version the driver has (asking for no version
    // gives it).
    const EGLint attributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
    return eglCreateContext(sDisplay, sConfig, shareWith, attributes);
}

bool EglMakeCurrent(EGLContext context)
{
    return eglMakeCurrent(sDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, context) == EGL_TRUE;
}

void MakeStorage(Storage& s, const FormatInfo& f, int width, int height)
{
    GLint previous = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &previous);
    if (s.colour == 0)
        glGenRenderbuffers(1, &s.colour);
    glBindRenderbuffer(GL_RENDERBUFFER, s.colour);
    glRenderbufferStorage(GL_RENDERBUFFER, f.alphaBits != 0 ? GL_RGBA8 : GL_RGB8, width, height);
    if (f.depthBits != 0 || f.stencilBits != 0) {
        if (s.depthStencil == 0)
            glGenRenderbuffers(1, &s.depthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, s.depthStencil);
        glRenderbufferStorage(GL_RENDERBUFFER,
                              f.stencilBits != 0 ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT24,
                              width, height);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, GLuint(previous));
    s.width = width;
    s.height = height;
}

} // namespace

Context* FindContext(HGLRC handle)
{
    auto* c = reinterpret_cast<Context*>(handle);
    return sContexts.count(c) != 0 ? c : nullptr;
}

Context* CurrentContext()
{
    return tCurrent;
}

Drawable* DrawableOfDC(HDC dc)
{
    if (Pbuffer* p = PbufferOfDC(dc))
        return &p->drawable;
    HWND hwnd = WindowFromDC(dc);
    if (hwnd == nullptr || WindowFromHandle(hwnd) == nullptr)
        return nullptr;
    if (sWindowDrawables.count(hwnd) == 0) {
        // Windows that are gone give back their back buffers now.
        for (auto it = sWindowDrawables.begin(); it != sWindowDrawables.end();) {
            if (WindowFromHandle(it->first) != nullptr) {
                ++it;
                continue;
            }
            ForgetDrawable(*it->second);
            it = sWindowDrawables.erase(it);
        }
    }
    auto& d = sWindowDrawables[hwnd];
    if (d == nullptr) {
        d = std::make_unique<Drawable>();
        d->window = hwnd;
        sDrawables.insert(d.get());
    }
    d->format = FormatOfDC(dc);
    return d.get();
}

void DrawableSize(const Drawable& d, int& width, int& height)
{
    width = height = 1;
    if (d.pbuffer != nullptr) {
        width = d.pbuffer->width;
        height = d.pbuffer->height;
    } else if (const Window* w = WindowFromHandle(d.window)) {
        width = std::max(w->ClientWidth(), 1);
        height = std::max(w->ClientHeight(), 1);
    }
}

GLuint BindDrawableFramebuffer(Context& c, Drawable& d, GLenum target)
{
    const FormatInfo* f = FormatAt(d.format != 0 ? d.format : c.format);
    int width, height;
    DrawableSize(d, width, height);
    // A window wider or taller than the driver's largest renderbuffer gets the largest one; the
    // part beyond it stays as it was in the window.
    GLint largest = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    if (largest > 0) {
        width = std::min(width, int(largest));
        height = std::min(height, int(largest));
    }
    Storage& s = d.storage[c.group.get()];
    const bool fresh = s.colour == 0;
    if (fresh || s.width != width || s.height != height)
        MakeStorage(s, *f, width, height);
    GLuint& fbo = c.framebuffers[&d];
    if (fbo == 0)
        glGenFramebuffers(1, &fbo);
    RealBindFramebuffer(target, fbo);
    glFramebufferRenderbuffer(target, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, s.colour);
    glFramebufferRenderbuffer(target, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              f->depthBits != 0 ? s.depthStencil : 0);
    glFramebufferRenderbuffer(target, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              f->stencilBits != 0 ? s.depthStencil : 0);
    if (target != GL_READ_FRAMEBUFFER)
        RealDrawBuffer(GL_COLOR_ATTACHMENT0);
    if (target != GL_DRAW_FRAMEBUFFER)
        RealReadBuffer(GL_COLOR_ATTACHMENT0);
    if (fresh && target != GL_READ_FRAMEBUFFER) {
        // A new back buffer starts black (with no alpha), as a window's first frame does.
        GLfloat clear[4];
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        GLboolean mask[4];
        glGetBooleanv(GL_COLOR_WRITEMASK, mask);
        const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(clear[0], clear[1], clear[2], clear[3]);
        glColorMask(mask[0], mask[1], mask[2], mask[3]);
        if (scissor)
            glEnable(GL_SCISSOR_TEST);
    }
    return fbo;
}

ScopedEglCurrent::ScopedEglCurrent(Context& c)
{
    mPrevious = eglGetCurrentContext();
    if (mPrevious == c.egl) {
        mOk = true;
        return;
    }
    mSwitched = true;
    mOk = EglMakeCurrent(c.egl);
}

ScopedEglCurrent::~ScopedEglCurrent()
{
    if (mSwitched)
        EglMakeCurrent(static_cast<EGLContext>(mPrevious));
}

namespace {

// The pixel store and pixel transfer values the layer's own copies need, with their defaults. They
// are saved and put back one by one rather than on the attribute stacks, which the program may
// have filled.
struct PixelValue
{
    GLenum name;
    bool store; // glPixelStore, else glPixelTransfer
    GLfloat value;
};
constexpr PixelValue kPixelDefaults[] = {
    {GL_PACK_SWAP_BYTES, true, 0},    {GL_PACK_LSB_FIRST, true, 0},
    {GL_PACK_ROW_LENGTH, true, 0},    {GL_PACK_SKIP_ROWS, true, 0},
    {GL_PACK_SKIP_PIXELS, true, 0},   {GL_PACK_IMAGE_HEIGHT, true, 0},
    {GL_PACK_SKIP_IMAGES, true, 0},   {GL_PACK_ALIGNMENT, true, 1},
    {GL_UNPACK_SWAP_BYTES, true, 0},  {GL_UNPACK_LSB_FIRST, true, 0},
    {GL_UNPACK_ROW_LENGTH, true, 0},  {GL_UNPACK_SKIP_ROWS, true, 0},
    {GL_UNPACK_SKIP_PIXELS, true, 0}, {GL_UNPACK_IMAGE_HEIGHT, true, 0},
    {GL_UNPACK_SKIP_IMAGES, true, 0}, {GL_UNPACK_ALIGNMENT, true, 1},
    {GL_MAP_COLOR, false, 0},         {GL_MAP_STENCIL, false, 0},
    {GL_INDEX_SHIFT, false, 0},       {GL_INDEX_OFFSET, false, 0},
    {GL_RED_SCALE, false, 1},         {GL_GREEN_SCALE, false, 1},
    {GL_BLUE_SCALE, false, 1},        {GL_ALPHA_SCALE, false, 1},
    {GL_DEPTH_SCALE, false, 1},       {GL_RED_BIAS, false, 0},
    {GL_GREEN_BIAS, false, 0},        {GL_BLUE_BIAS, false, 0},
    {GL_ALPHA_BIAS, false, 0},        {GL_DEPTH_BIAS, false, 0},
};
static_assert(sizeof kPixelDefaults / sizeof kPixelDefaults[0] == ScopedPixelDefaults::kCount);

void SetPixelValue(const PixelValue& p, GLfloat value)
{
    if (p.store)
        glPixelStorei(p.name, GLint(value));
    else
        glPixelTransferf(p.name, value);
}

} // namespace

ScopedPixelDefaults::ScopedPixelDefaults()
{
    glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &mPackBuffer);
    glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &mUnpackBuffer);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    for (size_t i = 0; i < kCount; ++i) {
        glGetFloatv(kPixelDefaults[i].name, &mSaved[i]);
        SetPixelValue(kPixelDefaults[i], kPixelDefaults[i].value);
    }
}

ScopedPixelDefaults::~ScopedPixelDefaults()
{
    for (size_t i = 0; i < kCount; ++i)
        SetPixelValue(kPixelDefaults[i], mSaved[i]);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, GLuint(mPackBuffer));
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, GLuint(mUnpackBuffer));
}

bool ReadDrawablePixels(Context& c, Drawable& d, std::vector<uint32_t>& pixels, int& width, int& height)
{
    auto it = d.storage.find(c.group.get());
    if (it == d.storage.end() || it->second.colour == 0)
        return false;
    ScopedEglCurrent current(c);
    if (!current.ok())
        return false;
    width = it->second.width;
    height = it->second.height;
    GLint previousRead = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previousRead);
    GLint previousReadBuffer = 0;
    glGetIntegerv(GL_READ_BUFFER, &previousReadBuffer);
    {
        ScopedPixelDefaults defaults;
        BindDrawableFramebuffer(c, d, GL_READ_FRAMEBUFFER);
        pixels.resize(size_t(width) * size_t(height));
        glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
    }
    RealBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(previousRead));
    RealReadBuffer(GLenum(previousReadBuffer));
    return true;
}

void RegisterDrawable(Drawable& d)
{
    sDrawables.insert(&d);
}

void ForgetDrawable(Drawable& d)
{
    sDrawables.erase(&d);
    for (auto& [group, storage] : d.storage) {
        // The renderbuffers go with any live context of their group.
        for (Context* c : sContexts) {
            if (c->group.get() != group)
                continue;
            ScopedEglCurrent current(*c);
            if (current.ok()) {
                glDeleteRenderbuffers(1, &storage.colour);
                if (storage.depthStencil != 0)
                    glDeleteRenderbuffers(1, &storage.depthStencil);
            }
            break;
        }
    }
    d.storage.clear();
    for (Context* c : sContexts) {
        auto it = c->framebuffers.find(&d);
        if (it == c->framebuffers.end())
            continue;
        ScopedEglCurrent current(*c);
        if (current.ok())
            glDeleteFramebuffers(1, &it->second);
        c->framebuffers.erase(it);
        if (c->drawable == &d)
            c->drawable = nullptr;
    }
}

void* CreateBareContext()
{
    return MakeEglContext(EGL_NO_CONTEXT);
}

void DestroyBareContext(void* egl)
{
    if (egl != nullptr && sDisplay != EGL_NO_DISPLAY)
        eglDestroyContext(sDisplay, static_cast<EGLContext>(egl));
}

bool MakeBareCurrent(void* egl)
{
    return sDisplay != EGL_NO_DISPLAY &&
           EglMakeCurrent(egl != nullptr ? static_cast<EGLContext>(egl) : EGL_NO_CONTEXT);
}

} // namespace win32::gl

using namespace win32;
using namespace win32::gl;

HGLRC wglCreateContext(HDC dc)
{
    if (dc == nullptr || gdi::FindDC(dc) == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    const int format = FormatOfDC(dc);
    if (format == 0) {
        SetLastError(ERROR_INVALID_PIXEL_FORMAT);
        return nullptr;
    }
    EGLContext egl = MakeEglContext(EGL_NO_CONTEXT);
    if (egl == EGL_NO_CONTEXT) {
        SetLastError(ERROR_NO_SYSTEM_RESOURCES);
        return nullptr;
    }
    auto* c = new Context;
    c->egl = egl;
    c->format = format;
    c->group = std::make_shared<ShareGroup>();
    c->group->contexts = 1;
    sContexts.insert(c);
    return reinterpret_cast<HGLRC>(c);
}

BOOL wglShareLists(HGLRC fromHandle, HGLRC toHandle)
{
    Context* from = FindContext(fromHandle);
    Context* to = FindContext(toHandle);
    if (from == nullptr || to == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (from == to || from->group == to->group)
        return TRUE;
    // EGL shares at creation: `to` is made again, sharing with `from`, which is only sound while
    // it holds nothing of its own.
    if (to->everCurrent || to->group->contexts > 1) {
        SetLastError(ERROR_BUSY);
        return FALSE;
    }
    EGLContext shared = MakeEglContext(static_cast<EGLContext>(from->egl));
    if (shared == EGL_NO_CONTEXT) {
        SetLastError(ERROR_NO_SYSTEM_RESOURCES);
        return FALSE;
    }
    eglDestroyContext(sDisplay, static_cast<EGLContext>(to->egl));
    to->egl = shared;
    to->group = from->group;
    ++to->group->contexts;
    return TRUE;
}

BOOL wglMakeCurrent(HDC dc, HGLRC handle)
{
    if (handle == nullptr) {
        if (tCurrent != nullptr) {
            glFlush();
            tCurrent->thread = 0;
            tCurrent->drawable = nullptr;
            tCurrent->dc = nullptr;
            tCurrent = nullptr;
        }
        if (sDisplay != EGL_NO_DISPLAY)
            EglMakeCurrent(EGL_NO_CONTEXT);
        return TRUE;
    }
    Context* c = FindContext(handle);
    if (c == nullptr || dc == nullptr || gdi::FindDC(dc) == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (c->thread != 0 && c->thread != ThisThread()) {
        SetLastError(ERROR_BUSY);
        return FALSE;
    }
    if (FormatOfDC(dc) != c->format) {
        SetLastError(ERROR_INVALID_PIXEL_FORMAT);
        return FALSE;
    }
    Drawable* d = DrawableOfDC(dc);
    if (d == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (tCurrent != nullptr && tCurrent != c) {
        glFlush();
        tCurrent->thread = 0;
        tCurrent->drawable = nullptr;
        tCurrent->dc = nullptr;
        tCurrent = nullptr;
    }
    if (!EglMakeCurrent(static_cast<EGLContext>(c->egl))) {
        SetLastError(ERROR_INVALID_OPERATION);
        return FALSE;
    }
    tCurrent = c;
    c->thread = ThisThread();
    c->everCurrent = true;
    c->drawable = d;
    c->dc = dc;
    d->lastContext = c;
    BindDrawableFramebuffer(*c, *d, GL_FRAMEBUFFER);
    if (!c->viewportSet) {
        // The first drawable a context is made current on gives its viewport and scissor box.
        int width, height;
        DrawableSize(*d, width, height);
        glViewport(0, 0, width, height);
        glScissor(0, 0, width, height);
        c->viewportSet = true;
    }
    return TRUE;
}

HGLRC wglGetCurrentContext()
{
    return reinterpret_cast<HGLRC>(tCurrent);
}

HDC wglGetCurrentDC()
{
    return tCurrent != nullptr ? tCurrent->dc : nullptr;
}

BOOL wglDeleteContext(HGLRC handle)
{
    Context* c = FindContext(handle);
    if (c == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (c->thread != 0 && c->thread != ThisThread()) {
        SetLastError(ERROR_BUSY);
        return FALSE;
    }
    if (c == tCurrent)
        wglMakeCurrent(nullptr, nullptr);
    const bool lastOfGroup = --c->group->contexts == 0;
    auto forget = [&](Drawable& d) {
        if (lastOfGroup)
            d.storage.erase(c->group.get()); // the renderbuffers go with the group
        if (d.lastContext == c)
            d.lastContext = nullptr;
    };
    for (Drawable* d : sDrawables)
        forget(*d);
    sContexts.erase(c);
    if (eglGetCurrentContext() == c->egl)
        EglMakeCurrent(EGL_NO_CONTEXT);
    eglDestroyContext(sDisplay, static_cast<EGLContext>(c->egl));
    delete c;
    return TRUE;
}

BOOL SwapBuffers(HDC dc)
{
    gdi::DCObject* object = dc != nullptr ? gdi::FindDC(dc) : nullptr;
    if (object == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (PbufferOfDC(dc) != nullptr)
        return TRUE; // a pixel buffer's back buffer is what it shows
    HWND hwnd = WindowFromDC(dc);
    Window* window = WindowFromHandle(hwnd);
    if (window == nullptr || object->surface == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (FormatOfDC(dc) == 0) {
        SetLastError(ERROR_INVALID_PIXEL_FORMAT);
        return FALSE;
    }
    auto found = sWindowDrawables.find(hwnd);
    if (found == sWindowDrawables.end())
        return TRUE; // nothing was drawn yet
    Drawable& d = *found->second;
    Context* c = (tCurrent != nullptr && tCurrent->drawable == &d) ? tCurrent : d.lastContext;
    if (c == nullptr || FindContext(reinterpret_cast<HGLRC>(c)) == nullptr)
        return TRUE;
    std::vector<uint32_t>& pixels = d.readBack;
    int width = 0, height = 0;
    if (!ReadDrawablePixels(*c, d, pixels, width, height))
        return TRUE;

    // Into the window's part of the backing image.
    gdi::Target target = gdi::TargetOf(*object);
    if (!target)
        return FALSE;
    // The window's visible part: like the buffer swap it stands for, the copy ignores the paint
    // region of BeginPaint and the program's clip region.
    const gdi::Region clip = object->visible
                                 ? *object->visible
                                 : gdi::Region::FromRect(0, 0, target.width, target.height);
    const POINT origin = object->origin;
    // A back buffer made before the window shrank reaches no further than the client area.
    const int shownWidth = std::min(width, window->ClientWidth());
    const int shownHeight = std::min(height, window->ClientHeight());
    const bool direct = target.bitsPerPixel == 32;
    for (int y = 0; y < shownHeight; ++y) {
        const int ty = origin.y + y;
        const std::vector<gdi::Span>* spans = clip.SpansAt(ty);
        if (spans == nullptr || ty < 0 || ty >= target.height)
            continue;
        const uint32_t* row = pixels.data() + size_t(height - 1 - y) * size_t(width);
        for (const gdi::Span& span : *spans) {
            const int x1 = std::max({span.x1, int(origin.x), 0});
            const int x2 = std::min({span.x2, int(origin.x) + shownWidth, target.width});
            if (direct && x2 > x1) {
                // Whole 32-bit pixels: one pass over the span that the compiler can vectorise.
                uint32_t* out = reinterpret_cast<uint32_t*>(target.Row(ty)) + x1;
                const uint32_t* in = row + (x1 - origin.x);
                const uint32_t fixed = target.fixedBits;
                for (int i = 0; i < x2 - x1; ++i)
                    out[i] = (in[i] & 0x00FFFFFFu) | fixed;
                continue;
            }
            for (int x = x1; x < x2; ++x)
                target.Put32(x, ty, (row[x - origin.x] & 0x00FFFFFFu) | target.fixedBits);
        }
    }
    RequestHostRepaint(window);
    return TRUE;
}
