#pragma once
// The layer's GL state behind HGLRC, pixel-buffer handles and GL pixel formats. Internal to
// platform/win32/gl.
//
// Every context is an EGL context of one process-wide display (Mesa's surfaceless platform when
// there is one). What a context draws into is a Drawable: a window or a pixel buffer. A drawable's
// pixels live in renderbuffers, one set per share group (the renderbuffers of a group are visible
// to all its contexts); each context reaches them through a framebuffer object of its own.

#define GL_GLEXT_PROTOTYPES 1
#include "platform/win32/WinGL.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace win32::gl {

// ---- Entry points (GlEntryPointTable.cpp, generated) ----

struct EntryPointRow
{
    const char* name;
    int feature; // index into kEntryPointFeatures: "GL_VERSION_x_y" or an extension name
};
extern const char* const kEntryPointFeatures[];
extern const EntryPointRow kEntryPointRows[]; // sorted by name (strcmp order)
extern const size_t kEntryPointRowCount;

// ---- Pixel formats (GlPixelFormat.cpp) ----

struct FormatInfo
{
    int colourBits;
    int alphaBits;
    int depthBits;
    int stencilBits;
};
int FormatCount();
// Null outside 1..FormatCount().
const FormatInfo* FormatAt(int format);
void Describe(int format, PIXELFORMATDESCRIPTOR& out);
// The format set on a DC (its window's, or the DC's own for DCs without a window), 0 for none.
int FormatOfDC(HDC dc);
void SetFormatOfDC(HDC dc, int format); // for pixel-buffer DCs
void ForgetFormatOfDC(HDC dc);

// ---- Contexts and drawables (GlContext.cpp) ----

struct Context;
struct ShareGroup
{
    int contexts = 0; // live contexts in the group
};

struct Storage
{
    GLuint colour = 0;       // renderbuffer
    GLuint depthStencil = 0; // renderbuffer, 0 without depth and stencil
    int width = 0;
    int height = 0;
};

struct Pbuffer;

struct Drawable
{
    HWND window = nullptr;      // window drawables
    Pbuffer* pbuffer = nullptr; // pixel-buffer drawables
    int format = 0;
    std::map<ShareGroup*, Storage> storage;
    Context* lastContext = nullptr; // the context that last drew here
    // The read-back of each buffer swap, kept so that a frame does not allocate the window's
    // size in pixels again.
    std::vector<uint32_t> readBack;
};

struct Context
{
    void* egl = nullptr; // EGLContext
    int format = 0;
    std::shared_ptr<ShareGroup> group;
    bool everCurrent = false;
    bool viewportSet = false;
    std::map<Drawable*, GLuint> framebuffers;
    // Read on first question (GlProcAddress.cpp).
    bool infoRead = false;
    int major = 0;
    int minor = 0;
    std::set<std::string> extensions;
    int swapInterval = 1;
    // Where it is current: thread id (0 = nowhere), drawable and the DC it was made current with.
    unsigned long thread = 0;
    Drawable* drawable = nullptr;
    HDC dc = nullptr;
};

Context* FindContext(HGLRC handle);
Context* CurrentContext(); // this thread's
// The drawable of a window (made on first use) or of a pixel-buffer DC; null for other DCs.
Drawable* DrawableOfDC(HDC dc);
// The drawable's size as it should be now: the window's client size (at least 1x1) or the pixel
// buffer's size.
void DrawableSize(const Drawable& d, int& width, int& height);
// Binds the context's framebuffer object for `d` (the context must be current), making or resizing
// the group's storage for the drawable's present size.
GLuint BindDrawableFramebuffer(Context& c, Drawable& d, GLenum target);
// Makes `c` current on this thread for a moment without changing what wglGetCurrentContext answers,
// and puts the previous EGL context back on destruction.
class ScopedEglCurrent
{
public:
    explicit ScopedEglCurrent(Context& c);
    ~ScopedEglCurrent();
    ScopedEglCurrent(const ScopedEglCurrent&) = delete;
    ScopedEglCurrent& operator=(const ScopedEglCurrent&) = delete;
    bool ok() const { return mOk; }

private:
    void* mPrevious = nullptr;
    bool mSwitched = false;
    bool mOk = false;
};
// Pixel buffers' drawables are registered at creation and forgotten before they go.
void RegisterDrawable(Drawable& d);
// Drops every context's framebuffer and every group's storage of a drawable that goes away.
void ForgetDrawable(Drawable& d);
// Reads the drawable's pixels as 0xAARRGGBB words, bottom row first, through `c` (current, or made
// current for the call), into `pixels` resized to width x height. False when `c` holds no storage
// of the drawable.
bool ReadDrawablePixels(Context& c, Drawable& d, std::vector<uint32_t>& pixels, int& width, int& height);
// Saves and resets the pixel transfer and pack/unpack state around the layer's own pixel copies.
class ScopedPixelDefaults
{
public:
    ScopedPixelDefaults();
    ~ScopedPixelDefaults();
    ScopedPixelDefaults(const ScopedPixelDefaults&) = delete;
    ScopedPixelDefaults& operator=(const ScopedPixelDefaults&) = delete;
    static constexpr size_t kCount = 30;

private:
    GLfloat mSaved[kCount] = {};
    GLint mPackBuffer = 0;
    GLint mUnpackBuffer = 0;
};
// An EGL context of the process display with no drawable, for questions asked without a current
// context; null when GL is not available. The caller destroys it with DestroyBareContext.
void* CreateBareContext();
void DestroyBareContext(void* egl);
bool MakeBareCurrent(void* egl); // null makes none current

// ---- Pixel buffers (GlPbuffer.cpp) ----

struct Pbuffer
{
    Drawable drawable;
    int width = 0;
    int height = 0;
    int textureFormat = WGL_NO_TEXTURE_ARB;
    int textureTarget = WGL_NO_TEXTURE_ARB;
    bool mipmapTexture = false;
    int mipmapLevel = 0;
    int cubeMapFace = WGL_TEXTURE_CUBE_MAP_POSITIVE_X_ARB;
    HDC dc = nullptr;
    bool bound = false; // bound as a texture (wglBindTexImageARB)
};
Pbuffer* PbufferOfDC(HDC dc);

// The WGL extension functions (GlPbuffer.cpp, GlProcAddress.cpp).
const char* GetExtensionsStringARB(HDC dc);
const char* GetExtensionsStringEXT();
BOOL GetPixelFormatAttribivARB(HDC dc, int format, int layer, UINT count, const int* attributes,
                               int* values);
BOOL GetPixelFormatAttribfvARB(HDC dc, int format, int layer, UINT count, const int* attributes,
                               float* values);
BOOL ChoosePixelFormatARB(HDC dc, const int* intAttributes, const float* floatAttributes,
                          UINT maxFormats, int* formats, UINT* formatCount);
HPBUFFERARB CreatePbufferARB(HDC dc, int format, int width, int height, const int* attributes);
HDC GetPbufferDCARB(HPBUFFERARB pbuffer);
int ReleasePbufferDCARB(HPBUFFERARB pbuffer, HDC dc);
BOOL DestroyPbufferARB(HPBUFFERARB pbuffer);
BOOL QueryPbufferARB(HPBUFFERARB pbuffer, int attribute, int* value);
BOOL BindTexImageARB(HPBUFFERARB pbuffer, int buffer);
BOOL ReleaseTexImageARB(HPBUFFERARB pbuffer, int buffer);
BOOL SetPbufferAttribARB(HPBUFFERARB pbuffer, const int* attributes);

// The driver's own glBindFramebuffer, glDrawBuffer and glReadBuffer (GlWindowBuffers.cpp), beside
// the layer's definitions of those names that the program calls; and the layer's entry points for
// "glBindFramebuffer" and "glBindFramebufferEXT" (null for other names).
void RealBindFramebuffer(GLenum target, GLuint framebuffer);
void RealDrawBuffer(GLenum mode);
void RealReadBuffer(GLenum mode);
PROC WindowFramebufferEntryPoint(const char* name);

// The version and extensions of a current context, read once.
void ReadContextInfo(Context& c);
bool HasExtension(Context& c, const char* name);

} // namespace win32::gl
