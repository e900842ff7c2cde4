#pragma once
// The OpenGL renderer of one pane: its child window, pixel format and rendering context (shared
// with every other view), the capability probe, frames with a pixel-exact projection, the cached
// draw-mode presets and state switches, and the two-dimensional primitives, clears and read-backs.
// Every OpenGL view draws in window pixels: origin at the pane's top left, x right, y down.
// Main thread only.

#include "math/Points.h"
#include "platform/powerplant/TArray.h"
#include "platform/win32/WinGL.h"
#include "render/colour/TGLColour.h"

#include <cstdint>
#include <memory>
#include <vector>

class TOpenGLPane;
struct GrafPort;
struct TGLPolygon;

// Process-wide OpenGL state. The first context is the master, shared with every other; it lives
// until the program ends.
extern TArray<HGLRC> gGLContexts;
// The outcome of the latest drawer set-up.
extern bool gOpenGLReady;
// The core-named compressed-texture entry points are all loaded.
extern bool gCompressedTexturesAvailable;
// Texture images are shrunk to at most 2 x side x side pixels: 512, or 2048 in the dome editions.
extern int32_t gTextureBudgetSide;

// The use-OpenGL preference (with an application present).
bool IsOpenGLDrawingOn();
// OpenGL drawing is on and the latest drawer set-up got a rendering context.
bool IsOpenGLReady();
// Called after groups of GL calls; reports nothing.
int32_t CheckGLError();

// Pixel-format choice over a device's formats (described 1..n): the first double-buffered RGBA
// format with a stencil, else the first double-buffered RGBA one; a generic (software) format
// ends the search. The alpha choice also needs the alpha bits, 23 colour bits and a stencil.
// 0 when none suits.
int ChooseDoubleBufferedFormat(HDC dc);
int ChooseAlphaFormat(HDC dc, int minimumAlphaBits);
int ChooseDoubleBufferedFormat(const std::vector<PIXELFORMATDESCRIPTOR>& formats);
int ChooseAlphaFormat(const std::vector<PIXELFORMATDESCRIPTOR>& formats, int minimumAlphaBits);
// The formats the set-up chooses from; tests replace the list (null restores the device's).
using TPixelFormatLister = std::vector<PIXELFORMATDESCRIPTOR> (*)(HDC dc);
void SetPixelFormatLister(TPixelFormatLister lister);

// glBlendEquationEXT and glBlendColorEXT when the loader bound them, else nothing.
void SetBlendEquation(uint32_t mode);
void SetBlendColour(float red, float green, float blue, float alpha);
// The shared star textures are loaded (presets 2 and 16 depend on it). The star textures set it
// once they exist; until then it stays false unless a caller sets it.
bool AreStarTexturesLoaded();
void SetStarTexturesLoaded(bool loaded);

// Fills the polygons together as one (every second one fed backwards, so holes given in the
// outline's winding cut out), each vertex in its polygon's colour. A context must be current.
void TessellatePolygons(const std::vector<const TGLPolygon*>& polygons);

// The preset a QuickDraw transfer mode draws with, and the software quad mapper's pixel-mapping
// kind of a preset.
int32_t TransferModeToDrawMode(int32_t transferMode);
int32_t DrawModeToMapKind(int32_t drawMode, double opacity);

// A 32-bit ARGB image read back from a frame, top row first (0xAARRGGBB per pixel).
struct TCapturedImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
    uint32_t Pixel(int32_t h, int32_t v) const { return pixels[size_t(v) * size_t(width) + size_t(h)]; }
};

class TOpenGLDrawer {
public:
    TOpenGLDrawer();
    virtual ~TOpenGLDrawer();
    TOpenGLDrawer(const TOpenGLDrawer&) = delete;
    TOpenGLDrawer& operator=(const TOpenGLDrawer&) = delete;

    // ---- Set-up and frames ----
    // The one-time set-up on the host pane (not owned); a failure shows the alert and leaves the
    // drawer not ready, so the host draws through GDI.
    void AttachToPane(TOpenGLPane* pane);
    bool IsReady() const { return mReady; }
    bool HasDestinationAlpha() const { return mAlphaBits > 7; }
    // Opens a frame; false without a pane or context, or for an empty frame.
    bool MakeCurrent();
    // Opens a frame and makes the shared star textures ready (render/texture/StarTextures.cpp).
    void BeginSceneDrawing(void* scene);
    // ---- Stars (render/texture/StarTextures.cpp) ----
    // Loads the three star images once per run (while the pane has a window) and picks the star
    // draw mode: 16 while the scene draws dark on light, else 2.
    void LoadStarTextures(void* scene);
    // One star of `size` pixels at the centre (v, h), its colour (white when null) scaled by the
    // class's brightness factor, as one, five or two textured quads; round smoothed points
    // while no star images are loaded. Nothing for a size or centre that is not finite.
    void DrawStar(const FPoint& centre, float size, const TGLColour* colour, bool enlarge);
    void DrawStarQuads(const FPoint& centre, float size, const TGLColour* colour, bool enlarge);
    // The textured stars collected from this drawer are drawn now, in one array of quads; the
    // drawing's end does it too.
    void DrawCollectedStars();
    // Forgets this drawer's collected stars without drawing them (the drawer goes).
    void ForgetCollectedStars();
    void EndDrawing();
    void SwapBuffers();
    // A frame is open on this drawer's context: the drawing and read-back operations need it.
    bool IsDrawing() const { return mDrawing && mContextCurrent; }
    bool IsFrameOpen() const { return mDrawing; }
    HGLRC GetContext() const { return mContext; }
    int32_t GetAlphaBits() const { return mAlphaBits; }

    // ---- Capabilities (the probe's results) ----
    bool HasBlendColour() const { return mHasBlendColour; }
    bool HasTextureRectangle() const { return mHasTextureRectangle; }
    bool HasSeparateSpecular() const { return mHasSeparateSpecular; }
    bool HasMirroredRepeat() const { return mHasMirroredRepeat; }
    uint32_t GetGenerateMipmap() const { return mGenerateMipmap; }
    uint32_t GetClampMode() const { return mClampMode; }
    float GetMinLineWidth() const { return mMinLineWidth; }
    // The probe on the context that is current (the set-up runs it; tests run it on fake strings).
    void ProbeExtensions();

    // ---- Text ----
    // Draws the length-prefixed text at the current raster position in the current colour with
    // the bitmap font of the face, size (points) and style; true. Needs no drawer.
    static bool DrawBitmapFontString(const unsigned char* faceName, int32_t size, int32_t style,
                                     const unsigned char* text);

    // ---- Presets and state switches ----
    void SetDrawMode(int32_t mode);
    void ApplyDrawModePreset(int32_t mode);
    int32_t GetDrawMode() const { return mDrawMode; }
    void SetLineWidth(float width);
    float GetLineWidth() const { return mLineWidth; }
    void BindTexture(uint32_t name, bool rectangle);
    void DisableTexturing();
    // The binding is unknown until the next real bind: every path that binds or deletes a
    // texture directly calls it.
    void ForgetBoundTexture() { mBoundTextureKnown = false; }
    // Forgets every state the drawer remembers (preset, texture binding, texturing, line
    // width): the next switch sets it for real. For GL calls the drawer did not see run, or ran
    // unseen: a display list compiled from the drawer's calls, and each time such a list runs.
    void ResetStateCaches();
    bool IsTexturing() const { return mTexturing; }

    // ---- Primitives (they need an open frame) ----
    void DrawLine(const FPoint& from, const FPoint& to, const TGLColour& colour, float width,
                  uint16_t stipple);
    void FillRect(const FRect& rect, const TGLColour& colour);
    // Adds an opaque alpha to the rectangle (blend one, one with black of alpha 1), the colours
    // unchanged; only on a surface with 8 or more alpha bits.
    void FillAlphaOpaque(const FRect& rect);
    void DrawTexturedTriangle(const FPoint& a, const FPoint& b, const FPoint& c,
                              const FPoint& textureA, const FPoint& textureB,
                              const FPoint& textureC);
    void FillPolygonFan(const TGLPolygon* polygon, const TGLColour& centreColour);
    void FillBetweenPolygons(const TGLPolygon* inner, const TGLPolygon* outer);
    void Clear(const TGLColour& colour);
    void ClearAlpha();
    void SetAlphaOpaqueInRect(const FRect& rect);
    // Takes the polygon over (deleted, the pointer nulled); later drawing reaches only its inside
    // (or outside).
    void SetStencilFromPolygon(TGLPolygon*& ioPolygon, bool outside);
    void DisableStencil();
    // Switches the stencil test off and on again around drawing that ignores it (the stencil
    // itself stays as it is).
    void SetStencilTest(bool on);
    // The colour of a window pixel; false outside a frame or outside the viewport.
    bool ReadPixel(int32_t h, int32_t v, TGLColour& outColour);
    // The rectangle (pane-local) clipped to the frame; null outside a frame or when empty.
    std::unique_ptr<TCapturedImage> CaptureRect(const TRect32& rect);
    // The same pixels, top row first, in a new BGRA world over the program's memory
    // (CreateARGBOffscreen; no device context: read them through its pixel map). The caller
    // releases it with DisposeOffscreen. Null where CaptureRect answers null or the world
    // cannot be made.
    GrafPort* CaptureRectToWorld(const TRect32& rect);
    // Pictures and movie media do not exist yet: null and -50.
    void* CaptureRectAsPicture(const TRect32& rect);
    void* CaptureFrameAsPicture();
    int16_t AddFrameToMovie(void* media, const TRect16& rect, int32_t duration);

private:
    // The rectangle clipped to the frame and the viewport, and GL's lower-left corner of it;
    // false outside a frame or when nothing is left.
    bool FindCaptureArea(const TRect32& rect, TRect32& outArea, int32_t& outX, int32_t& outY);
    void CreateContext();
    void CreateChildWindow();
    void SetCurrentContext(HGLRC context);
    void MeasureTextureBudgetAndVideoMemory();
    void ReleaseFailedSetUp(bool frameBegun);
    void ApplyLitPreset();
    void ApplyLitMaximumPreset();
    void PolygonSmoothing();

    // The fields of the drawer, in the order the rest of the program relies on.
    int32_t mDrawMode = 0;
    float mLineWidth = 1.0f;
    uint32_t mBoundTexture = 0;
    bool mTexturing = false;
    HGLRC mContext = nullptr;
    TOpenGLPane* mPane = nullptr; // not owned
    bool mReady = false;
    bool mDrawing = false;
    bool mAttachTried = false;
    float mMinLineWidth = 0.11f;
    bool mHasBlendColour = false;
    bool mHasTextureRectangle = false;
    bool mHasSeparateSpecular = false;
    uint32_t mGenerateMipmap = 0;
    uint32_t mClampMode = 0x2900; // GL_CLAMP
    int32_t mAlphaBits = 0;
    bool mHasMirroredRepeat = false;

    // The frame's MakeCurrent made this drawer's context current.
    bool mContextCurrent = false;
    // mBoundTexture is what the context has bound.
    bool mBoundTextureKnown = true;
    // The texture-name change count when mBoundTexture was last known right.
    uint32_t mTextureNameCount = 0;
    // The context is one that other drawers use too (the single-context edition).
    bool mSharesContext = false;
    // This drawer's own child window and context, so a failed set-up can give them back.
    bool mOwnsContext = false;
    // The frame's size in pixels when the frame was opened (0 before): the star batches keep
    // the stars that reach over its edges apart.
    float mFrameWidth = 0.0f;
    float mFrameHeight = 0.0f;
};
