// The two text-texture caches, GDI rendering and the textured quad.
#include "render/gl/TextTextures.h"

#include "foundation/strings/LString.h"
#include "render/gl/BitmapFonts.h"
#include "render/gl/OpenGLRendererSlot.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/gl/TOpenGLDrawerHost.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int32_t kSmallSlots = 100;
constexpr int32_t kLargeSlots = 50;
TTextTexture gSmallCache[kSmallSlots];
TTextTexture gLargeCache[kLargeSlots];
uint32_t gFrameCounter = 1;

std::string Text(const unsigned char* pascal)
{
    return pascal != nullptr ? std::string(reinterpret_cast<const char*>(pascal + 1), pascal[0])
                             : std::string();
}

uint32_t Hash(const unsigned char* pascal)
{
    LStr255 s(pascal != nullptr ? pascal : reinterpret_cast<const unsigned char*>("\0"));
    return s.Hash();
}

} // namespace

uint32_t GetSceneFrameCounter()
{
    return gFrameCounter;
}

void AdvanceSceneFrameCounter()
{
    ++gFrameCounter;
}

TTextTexture* GetTextTextureCache(bool large, int32_t& outCount)
{
    outCount = large ? kLargeSlots : kSmallSlots;
    return large ? gLargeCache : gSmallCache;
}

uint32_t TextTextureKey(const unsigned char* faceName, int32_t size, int32_t style,
                        const unsigned char* text)
{
    return Hash(faceName) + Hash(text) + uint32_t(size) + uint32_t(style);
}

bool FindTextTextureSlot(TTextTexture*& outSlot, const unsigned char* faceName, int32_t size,
                         int32_t ascent, int32_t descent, int32_t style,
                         const unsigned char* text, int32_t width)
{
    const bool large = width > 256 || int64_t(ascent) + descent > 32;
    int32_t count = 0;
    TTextTexture* cache = GetTextTextureCache(large, count);
    const uint32_t key = TextTextureKey(faceName, size, style, text);
    const std::string face = Text(faceName);
    const std::string words = Text(text);
    TTextTexture* oldest = &cache[0];
    for (int32_t i = 0; i < count; ++i) {
        TTextTexture& slot = cache[i];
        // The key is a quick filter; the slot's own record decides.
        if (slot.key == key && slot.texture != 0 && slot.size == size && slot.style == style &&
            slot.face == face && slot.text == words) {
            outSlot = &slot;
            return true;
        }
        if (slot.lastUse < oldest->lastUse)
            oldest = &slot;
    }
    if (oldest->textureWidth == 0.0f || oldest->textureHeight == 0.0f) {
        oldest->textureWidth = large ? 512.0f : 256.0f;
        oldest->textureHeight = large ? 64.0f : 32.0f;
    }
    outSlot = oldest;
    return false;
}

TTextTexture* GetTextTexture(const unsigned char* faceName, int32_t size, int32_t ascent,
                             int32_t descent, int32_t style, const unsigned char* text,
                             int32_t width)
{
    TOpenGLDrawer* drawer = GetOpenGLRenderer();
    if (drawer == nullptr)
        return nullptr;
    TTextTexture* slot = nullptr;
    if (FindTextTextureSlot(slot, faceName, size, ascent, descent, style, text, width)) {
        slot->lastUse = gFrameCounter;
        return slot;
    }
    const LOGFONTA font = MakeLogFont(faceName, size, style);
    // One GDI bitmap for each cache size, kept for the run: making the DC, the DIB section and
    // the font for every new text would cost more than rendering it.
    static TTextBitmap* sBitmaps[2] = {nullptr, nullptr};
    const int32_t w = int32_t(slot->textureWidth);
    const int32_t h = int32_t(slot->textureHeight);
    TTextBitmap*& kept = sBitmaps[w > 256 ? 1 : 0];
    if (kept == nullptr || !kept->IsCreated(w, h)) {
        delete kept;
        kept = new TTextBitmap;
        if (!kept->Create(w, h, nullptr)) {
            delete kept;
            kept = nullptr;
            return nullptr;
        }
    }
    TTextBitmap& bitmap = *kept;
    bitmap.SelectFont(font);
    const std::string words = Text(text);
    // A reused slot gets a fresh texture object rather than new pixels in the old one: the
    // old one may still be read by drawing the driver has queued, and overwriting it would make
    // the driver finish all of that first. The name usually comes back the same.
    if (slot->texture != 0) {
        const GLuint old = slot->texture;
        glDeleteTextures(1, &old);
        slot->texture = 0;
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    slot->texture = name;
    glBindTexture(GL_TEXTURE_2D, slot->texture);
    drawer->ForgetBoundTexture(); // bound behind the drawer's cache
    bitmap.RenderToTexture(words.c_str(), false);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    slot->key = TextTextureKey(faceName, size, style, text);
    slot->textWidth = width;
    slot->lastUse = gFrameCounter;
    slot->face = Text(faceName);
    slot->size = size;
    slot->style = style;
    slot->text = words;
    return slot;
}

FPoint SnapTextPoint(const FPoint& point, bool subPixel)
{
    if (subPixel)
        return point;
    return {std::trunc(point.v + 0.5f), std::trunc(point.h + 0.5f)};
}

void TextQuadCorners(const FPoint& point, int32_t ascent, int32_t descent, float quadWidth,
                     double angle, FPoint outCorners[4])
{
    const double a = ascent;
    const double top = -2.0 * a / 3.0;
    const double bottom = descent + a / 3.0;
    const double offsets[4][2] = {{0, top}, {quadWidth, top}, {quadWidth, bottom}, {0, bottom}};
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    for (int i = 0; i < 4; ++i) {
        double h = offsets[i][0];
        double v = offsets[i][1];
        if (angle != 0.0) {
            const double turnedH = h * c - v * s;
            const double turnedV = h * s + v * c;
            h = turnedH;
            v = turnedV;
        }
        outCorners[i] = {float(point.v + v), float(point.h + h)};
    }
}

bool DrawTextureFontString(const unsigned char* faceName, int32_t size, int32_t ascent,
                           int32_t descent, int32_t style, const unsigned char* text,
                           int32_t width, const FPoint& point, const TGLColour& colour,
                           double angle)
{
    TOpenGLDrawer* drawer = GetOpenGLRenderer();
    if (drawer == nullptr || !drawer->IsDrawing())
        return false;
    if (!std::isfinite(point.v) || !std::isfinite(point.h) || !std::isfinite(angle))
        return false;
    const FPoint at = SnapTextPoint(point, GetOpenGLDrawerHost().IsSubPixelTextOn());
    TTextTexture* slot = GetTextTexture(faceName, size, ascent, descent, style, text, width);
    if (slot == nullptr)
        return false;
    const float quadWidth = float(slot->textWidth) + 3.0f;
    FPoint corners[4];
    TextQuadCorners(at, ascent, descent, quadWidth, angle, corners);
    const float s1 = std::clamp(quadWidth / slot->textureWidth, 0.0f, 1.0f);
    const float t1 = std::clamp(float(ascent + descent) / slot->textureHeight, 0.0f, 1.0f);
    drawer->BindTexture(slot->texture, false);
    drawer->SetDrawMode(15);
    glColor4f(colour.red, colour.green, colour.blue, colour.alpha);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(corners[0].h, corners[0].v);
    glTexCoord2f(0.0f, t1);
    glVertex2f(corners[3].h, corners[3].v);
    glTexCoord2f(s1, t1);
    glVertex2f(corners[2].h, corners[2].v);
    glTexCoord2f(s1, 0.0f);
    glVertex2f(corners[1].h, corners[1].v);
    glEnd();
    return true;
}

TTextBitmap::~TTextBitmap()
{
    if (mFont != nullptr) {
        SelectObject(mDC, mOldFont);
        DeleteObject(mFont);
    }
    if (mBitmap != nullptr && mDC != nullptr)
        SelectObject(mDC, mOldBitmap);
    if (mDC != nullptr)
        DeleteDC(mDC);
    if (mBitmap != nullptr)
        DeleteObject(mBitmap);
}

bool TTextBitmap::Create(int32_t width, int32_t height, const LOGFONTA* font)
{
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096)
        return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = 40;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    mDC = CreateCompatibleDC(nullptr);
    if (mDC == nullptr)
        return false;
    void* bits = nullptr;
    mBitmap = CreateDIBSection(mDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (mBitmap == nullptr || bits == nullptr)
        return false;
    mBits = static_cast<uint8_t*>(bits);
    mOldBitmap = SelectObject(mDC, mBitmap);
    if (font != nullptr) {
        mFont = CreateFontIndirectA(font);
        if (mFont != nullptr)
            mOldFont = SelectObject(mDC, mFont);
    }
    mRGBA.reset(new uint8_t[size_t(width) * size_t(height) * 4]);
    SetBkColor(mDC, RGB(0, 0, 0));
    SetTextColor(mDC, RGB(255, 255, 255));
    mWidth = width;
    mHeight = height;
    return true;
}

void TTextBitmap::SelectFont(const LOGFONTA& font)
{
    if (mDC == nullptr)
        return;
    if (mFont != nullptr && std::memcmp(&mFontRecord, &font, sizeof font) == 0)
        return;
    HFONT made = CreateFontIndirectA(&font);
    if (made == nullptr)
        return;
    HGDIOBJ previous = SelectObject(mDC, made);
    if (mFont != nullptr)
        DeleteObject(mFont);
    else
        mOldFont = previous;
    mFont = made;
    mFontRecord = font;
}

void TTextBitmap::RenderToTexture(const char* text, bool replace)
{
    if (mBits == nullptr)
        return;
    const size_t rowBytes = (size_t(mWidth) * 3 + 3) & ~size_t(3); // DIB rows are 4-byte aligned
    std::memset(mBits, 0, rowBytes * size_t(mHeight));
    RECT rect{0, 0, mWidth, mHeight};
    DrawTextA(mDC, text, -1, &rect, DT_SINGLELINE);
    GdiFlush();
    for (int32_t v = 0; v < mHeight; ++v) {
        const uint8_t* from = mBits + size_t(v) * rowBytes;
        uint8_t* to = mRGBA.get() + size_t(v) * size_t(mWidth) * 4;
        for (int32_t h = 0; h < mWidth; ++h, from += 3, to += 4) {
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            to[3] = uint8_t((from[0] + from[1] + from[2]) / 3);
        }
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (replace)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, mWidth, mHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                        mRGBA.get());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, 4, mWidth, mHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     mRGBA.get());
}
