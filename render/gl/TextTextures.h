#pragma once
// Text textures: a whole text rendered once with GDI, uploaded as a GL texture, cached in one of
// two caches (100 slots of 256 x 32, 50 slots of 512 x 64) and drawn as one textured quad at any
// sub-pixel position and angle.

#include "math/Points.h"
#include "platform/win32/WinGdi.h"
#include "render/colour/TGLColour.h"

#include <cstdint>
#include <memory>
#include <string>

// The scene frame counter the caches record as last use (the sky view's frame step advances it).
uint32_t GetSceneFrameCounter();
void AdvanceSceneFrameCounter();

struct TTextTexture {
    uint32_t key = 0;
    int32_t textWidth = 0;
    float textureHeight = 0.0f;
    float textureWidth = 0.0f;
    uint32_t texture = 0;
    uint32_t lastUse = 0;
    // What the slot holds: the key alone can be shared by different fonts of one text.
    std::string face;
    int32_t size = 0;
    int32_t style = 0;
    std::string text;
};

// Hash(face) + Hash(text) + size + style, wrapping.
uint32_t TextTextureKey(const unsigned char* faceName, int32_t size, int32_t style,
                        const unsigned char* text);
// The slot holding the text (true), or the slot to fill: the least recently used of its cache.
bool FindTextTextureSlot(TTextTexture*& outSlot, const unsigned char* faceName, int32_t size,
                         int32_t ascent, int32_t descent, int32_t style,
                         const unsigned char* text, int32_t width);
// The text's slot, rendered and uploaded when new; null without an attached drawer or when the
// GDI bitmap cannot be made.
TTextTexture* GetTextTexture(const unsigned char* faceName, int32_t size, int32_t ascent,
                             int32_t descent, int32_t style, const unsigned char* text,
                             int32_t width);
// Draws the text with its baseline a third of the ascent below the point, turned by the angle
// (radians, clockwise on the screen); false when it could not draw.
bool DrawTextureFontString(const unsigned char* faceName, int32_t size, int32_t ascent,
                           int32_t descent, int32_t style, const unsigned char* text,
                           int32_t width, const FPoint& point, const TGLColour& colour,
                           double angle);

// The quad's corners (top left, top right, bottom right, bottom left) of a text texture W wide.
void TextQuadCorners(const FPoint& point, int32_t ascent, int32_t descent, float quadWidth,
                     double angle, FPoint outCorners[4]);
// The point on whole pixels when sub-pixel placement is off: the whole part of coordinate + 0.5.
FPoint SnapTextPoint(const FPoint& point, bool subPixel);
// The caches' slots, for inspection.
TTextTexture* GetTextTextureCache(bool large, int32_t& outCount);

// One text rendered by GDI into a 24-bit DIB and copied to RGBA with the grey level as alpha.
class TTextBitmap {
public:
    TTextBitmap() = default;
    ~TTextBitmap();
    TTextBitmap(const TTextBitmap&) = delete;
    TTextBitmap& operator=(const TTextBitmap&) = delete;

    bool Create(int32_t width, int32_t height, const LOGFONTA* font);
    // Selects the font into the bitmap's DC unless it is the one selected already.
    void SelectFont(const LOGFONTA& font);
    bool IsCreated(int32_t width, int32_t height) const
    {
        return mBits != nullptr && mWidth == width && mHeight == height;
    }
    // Uploads into the bound 2-D texture: a full image, or with replace over the old one.
    void RenderToTexture(const char* text, bool replace);

private:
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    HDC mDC = nullptr;
    HBITMAP mBitmap = nullptr;
    HGDIOBJ mOldBitmap = nullptr;
    uint8_t* mBits = nullptr;
    HFONT mFont = nullptr;
    HGDIOBJ mOldFont = nullptr;
    LOGFONTA mFontRecord{};
    std::unique_ptr<uint8_t[]> mRGBA;
};
