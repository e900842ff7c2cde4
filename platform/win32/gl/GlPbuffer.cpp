// WGL_ARB_pbuffer and WGL_ARB_render_texture over framebuffer objects: a pixel buffer is a
// drawable of its own size with a memory DC standing for its device context; binding it as a
// texture copies its colour buffer into the texture bound in the current context.
#include "platform/win32/gl/GlInternal.h"

#include "platform/win32/WinFile.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/ui/GdiObjects.h"

#include <map>
#include <set>

namespace win32::gl {

namespace {

constexpr int kMaxPbufferSide = 8192;

std::set<Pbuffer*> sPbuffers;
std::map<HDC, Pbuffer*> sPbufferDCs;

Pbuffer* FindPbuffer(HPBUFFERARB handle)
{
    auto* p = reinterpret_cast<Pbuffer*>(handle);
    if (sPbuffers.count(p) == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return p;
}

bool ValidBuffer(int buffer)
{
    return buffer == WGL_FRONT_LEFT_ARB || buffer == WGL_BACK_LEFT_ARB;
}

GLenum TextureTarget(const Pbuffer& p)
{
    if (p.textureTarget == WGL_TEXTURE_2D_ARB)
        return GL_TEXTURE_2D;
    if (p.textureTarget == WGL_TEXTURE_CUBE_MAP_ARB)
        return GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X +
                      (p.cubeMapFace - WGL_TEXTURE_CUBE_MAP_POSITIVE_X_ARB));
    return 0;
}

} // namespace

Pbuffer* PbufferOfDC(HDC dc)
{
    auto it = sPbufferDCs.find(dc);
    return it == sPbufferDCs.end() ? nullptr : it->second;
}

HPBUFFERARB CreatePbufferARB(HDC dc, int format, int width, int height, const int* attributes)
{
    if (dc == nullptr || gdi::FindDC(dc) == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    const FormatInfo* f = FormatAt(format);
    if (f == nullptr) {
        SetLastError(ERROR_INVALID_PIXEL_FORMAT);
        return nullptr;
    }
    auto p = std::make_unique<Pbuffer>();
    bool largest = false;
    for (const int* a = attributes; a != nullptr && a[0] != 0; a += 2) {
        switch (a[0]) {
        case WGL_PBUFFER_LARGEST_ARB:
            largest = a[1] != 0;
            break;
        case WGL_TEXTURE_FORMAT_ARB:
            if (a[1] != WGL_TEXTURE_RGB_ARB && a[1] != WGL_TEXTURE_RGBA_ARB &&
                a[1] != WGL_NO_TEXTURE_ARB) {
                SetLastError(ERROR_INVALID_DATA);
                return nullptr;
            }
            p->textureFormat = a[1];
            break;
        case WGL_TEXTURE_TARGET_ARB:
            if (a[1] != WGL_TEXTURE_2D_ARB && a[1] != WGL_TEXTURE_CUBE_MAP_ARB &&
                a[1] != WGL_TEXTURE_1D_ARB && a[1] != WGL_NO_TEXTURE_ARB) {
                SetLastError(ERROR_INVALID_DATA);
                return nullptr;
            }
            p->textureTarget = a[1];
            break;
        case WGL_MIPMAP_TEXTURE_ARB:
            p->mipmapTexture = a[1] != 0;
            break;
        default:
            SetLastError(ERROR_INVALID_DATA);
            return nullptr;
        }
    }
    // A texture format needs a target and the other way round; RGBA needs alpha bits; a cube map
    // is square.
    if ((p->textureFormat == WGL_NO_TEXTURE_ARB) != (p->textureTarget == WGL_NO_TEXTURE_ARB) ||
        (p->textureFormat == WGL_TEXTURE_RGBA_ARB && f->alphaBits == 0) ||
        (p->textureTarget == WGL_TEXTURE_CUBE_MAP_ARB && width != height)) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    if (width <= 0 || height <= 0) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    if (width > kMaxPbufferSide || height > kMaxPbufferSide) {
        if (!largest) {
            SetLastError(ERROR_NO_SYSTEM_RESOURCES);
            return nullptr;
        }
        width = std::min(width, kMaxPbufferSide);
        height = std::min(height, kMaxPbufferSide);
    }
    p->width = width;
    p->height = height;
    p->drawable.pbuffer = p.get();
    p->drawable.format = format;
    RegisterDrawable(p->drawable);
    Pbuffer* raw = p.release();
    sPbuffers.insert(raw);
    return reinterpret_cast<HPBUFFERARB>(raw);
}

HDC GetPbufferDCARB(HPBUFFERARB handle)
{
    Pbuffer* p = FindPbuffer(handle);
    if (p == nullptr)
        return nullptr;
    if (p->dc == nullptr) {
        p->dc = CreateCompatibleDC(nullptr);
        if (p->dc == nullptr) {
            SetLastError(ERROR_NO_SYSTEM_RESOURCES);
            return nullptr;
        }
        sPbufferDCs[p->dc] = p;
        SetFormatOfDC(p->dc, p->drawable.format);
    }
    return p->dc;
}

int ReleasePbufferDCARB(HPBUFFERARB handle, HDC dc)
{
    Pbuffer* p = FindPbuffer(handle);
    if (p == nullptr)
        return 0;
    if (dc == nullptr || dc != p->dc) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    if (Context* c = CurrentContext(); c != nullptr && c->dc == dc)
        wglMakeCurrent(nullptr, nullptr);
    sPbufferDCs.erase(dc);
    ForgetFormatOfDC(dc);
    DeleteDC(dc);
    p->dc = nullptr;
    return 1;
}

BOOL DestroyPbufferARB(HPBUFFERARB handle)
{
    Pbuffer* p = FindPbuffer(handle);
    if (p == nullptr)
        return FALSE;
    if (Context* c = CurrentContext(); c != nullptr && c->drawable == &p->drawable)
        wglMakeCurrent(nullptr, nullptr);
    if (p->dc != nullptr)
        ReleasePbufferDCARB(handle, p->dc);
    ForgetDrawable(p->drawable);
    sPbuffers.erase(p);
    delete p;
    return TRUE;
}

BOOL QueryPbufferARB(HPBUFFERARB handle, int attribute, int* value)
{
    Pbuffer* p = FindPbuffer(handle);
    if (p == nullptr)
        return FALSE;
    if (value == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    switch (attribute) {
    case WGL_PBUFFER_WIDTH_ARB:
        *value = p->width;
        return TRUE;
    case WGL_PBUFFER_HEIGHT_ARB:
        *value = p->height;
        return TRUE;
    case WGL_PBUFFER_LOST_ARB:
        *value = 0;
        return TRUE;
    case WGL_TEXTURE_FORMAT_ARB:
        *value = p->textureFormat;
        return TRUE;
    case WGL_TEXTURE_TARGET_ARB:
        *value = p->textureTarget;
        return TRUE;
    case WGL_MIPMAP_TEXTURE_ARB:
        *value = p->mipmapTexture;
        return TRUE;
    case WGL_MIPMAP_LEVEL_ARB:
        *value = p->mipmapLevel;
        return TRUE;
    case WGL_CUBE_MAP_FACE_ARB:
        *value = p->cubeMapFace;
        return TRUE;
    default:
        SetLastError(ERROR_INVALID_DATA);
        return FALSE;
    }
}

BOOL SetPbufferAttribARB(HPBUFFERARB handle, const int* attributes)
{
    Pbuffer* p = FindPbuffer(handle);
    if (p == nullptr)
        return FALSE;
    Pbuffer changed = *p;
    for (const int* a = attributes; a != nullptr && a[0] != 0; a += 2) {
        if (a[0] == WGL_MIPMAP_LEVEL_ARB && a[1] >= 0)
            changed.mipmapLevel = a[1];
        else if (a[0] == WGL_CUBE_MAP_FACE_ARB && a[1] >= WGL_TEXTURE_CUBE_MAP_POSITIVE_X_ARB &&
                 a[1] <= WGL_TEXTURE_CUBE_MAP_NEGATIVE_Z_ARB)
            changed.cubeMapFace = a[1];
        else {
            SetLastError(ERROR_INVALID_DATA);
            return FALSE;
        }
    }
    p->mipmapLevel = changed.mipmapLevel;
    p->cubeMapFace = changed.cubeMapFace;
    return TRUE;
}

BOOL BindTexImageARB(HPBUFFERARB handle, int buffer)
{
    Pbuffer* p = FindPbuffer(handle);
    if (p == nullptr)
        return FALSE;
    Context* c = CurrentContext();
    const GLenum target = TextureTarget(*p);
    if (!ValidBuffer(buffer) || target == 0 || c == nullptr || p->bound) {
        SetLastError(ERROR_INVALID_OPERATION);
        return FALSE;
    }
    const GLenum internal = p->textureFormat == WGL_TEXTURE_RGBA_ARB ? GL_RGBA8 : GL_RGB8;
    const int level = p->mipmapTexture ? p->mipmapLevel : 0;
    Drawable& d = p->drawable;
    if (d.storage.count(c->group.get()) != 0) {
        // The pixel buffer's renderbuffers are this context's too: copy on the GPU.
        GLint previousRead = 0, previousReadBuffer = 0;
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previousRead);
        glGetIntegerv(GL_READ_BUFFER, &previousReadBuffer);
        {
            ScopedPixelDefaults defaults;
            BindDrawableFramebuffer(*c, d, GL_READ_FRAMEBUFFER);
            glCopyTexImage2D(target, level, internal, 0, 0, p->width, p->height, 0);
        }
        RealBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(previousRead));
        RealReadBuffer(GLenum(previousReadBuffer));
    } else {
        // Drawn by a context of another share group (or not yet drawn): through main memory.
        std::vector<uint32_t> pixels;
        int width = p->width, height = p->height;
        Context* painter = d.lastContext;
        if (painter == nullptr || !ReadDrawablePixels(*painter, d, pixels, width, height))
            pixels.assign(size_t(width) * size_t(height), 0u);
        ScopedPixelDefaults defaults;
        glTexImage2D(target, level, GLint(internal), width, height, 0, GL_BGRA,
                     GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
    }
    p->bound = true;
    return TRUE;
}

BOOL ReleaseTexImageARB(HPBUFFERARB handle, int buffer)
{
    Pbuffer* p = FindPbuffer(handle);
    if (p == nullptr)
        return FALSE;
    if (!ValidBuffer(buffer)) {
        SetLastError(ERROR_INVALID_DATA);
        return FALSE;
    }
    // Releasing a buffer that is not bound does nothing and succeeds.
    p->bound = false;
    return TRUE;
}

} // namespace win32::gl
