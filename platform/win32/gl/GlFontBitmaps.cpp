// Glyph bitmaps of a DC's font: each character is drawn, unsmoothed, by the GDI text code into a
// memory bitmap and cut to its lit pixels (GetFontGlyphBitmaps); wglUseFontBitmapsA makes each a
// display list of one glBitmap that advances by the character's width.
#include "platform/win32/gl/GlInternal.h"

#include "platform/win32/WinFile.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/ui/GdiObjects.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A memory DC over a top-down 32-bit DIB section, white text on black.
class GlyphCanvas
{
public:
    GlyphCanvas(HDC like, HGDIOBJ font, int width, int height) : mWidth(width), mHeight(height)
    {
        mDC = CreateCompatibleDC(like);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        mBitmap = CreateDIBSection(mDC, &info, DIB_RGB_COLORS, &mBits, nullptr, 0);
        if (mDC == nullptr || mBitmap == nullptr || mBits == nullptr)
            return;
        mOldBitmap = SelectObject(mDC, mBitmap);
        mOldFont = SelectObject(mDC, font);
        SetTextColor(mDC, RGB(255, 255, 255));
        SetBkMode(mDC, TRANSPARENT);
        SetTextAlign(mDC, TA_LEFT | TA_TOP);
        mOk = true;
    }
    ~GlyphCanvas()
    {
        if (mDC != nullptr) {
            if (mOldFont != nullptr)
                SelectObject(mDC, mOldFont);
            if (mOldBitmap != nullptr)
                SelectObject(mDC, mOldBitmap);
            DeleteDC(mDC);
        }
        if (mBitmap != nullptr)
            DeleteObject(mBitmap);
    }
    GlyphCanvas(const GlyphCanvas&) = delete;
    GlyphCanvas& operator=(const GlyphCanvas&) = delete;

    bool ok() const { return mOk; }
    HDC dc() const { return mDC; }
    void Clear() { std::memset(mBits, 0, size_t(mWidth) * size_t(mHeight) * 4); }
    bool Lit(int x, int y) const
    {
        const auto* p =
            static_cast<const uint8_t*>(mBits) + (size_t(y) * size_t(mWidth) + size_t(x)) * 4;
        return (int(p[0]) + int(p[1]) + int(p[2])) >= 3 * 128;
    }

private:
    int mWidth, mHeight;
    HDC mDC = nullptr;
    HBITMAP mBitmap = nullptr;
    void* mBits = nullptr;
    HGDIOBJ mOldBitmap = nullptr;
    HGDIOBJ mOldFont = nullptr;
    bool mOk = false;
};

} // namespace

using namespace win32::gl;

BOOL GetFontGlyphBitmaps(HDC dc, DWORD first, DWORD count, std::vector<FontGlyphBitmap>& out)
{
    out.clear();
    if (dc == nullptr || win32::gdi::FindDC(dc) == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (count == 0)
        return TRUE;
    TEXTMETRICA metrics{};
    if (!GetTextMetricsA(dc, &metrics)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Room for the widest glyph with a margin each side for glyphs that reach beyond their cell
    // (italics, overhangs).
    const int margin = std::max<int>(4, metrics.tmHeight / 2 + int(metrics.tmOverhang));
    const int width = int(metrics.tmMaxCharWidth) + 2 * margin;
    const int height = int(metrics.tmHeight) + 2 * margin;
    const int baseline = margin + int(metrics.tmAscent);
    // Glyph bitmaps are one bit deep: the glyphs are drawn without smoothing, as a monochrome
    // bitmap holds them. Smoothed glyphs cut at half coverage lose the thin strokes of small
    // sizes (the "i" and "r" of a 9-pixel label).
    HGDIOBJ dcFont = GetCurrentObject(dc, OBJ_FONT);
    LOGFONTA plain{};
    HFONT monochrome = nullptr;
    if (GetObjectA(dcFont, int(sizeof plain), &plain) == int(sizeof plain)) {
        plain.lfQuality = NONANTIALIASED_QUALITY;
        monochrome = CreateFontIndirectA(&plain);
    }
    struct FontRelease {
        HFONT font;
        ~FontRelease()
        {
            if (font != nullptr)
                DeleteObject(font);
        }
    } release{monochrome};
    GlyphCanvas canvas(dc, monochrome != nullptr ? monochrome : dcFont, width, height);
    if (!canvas.ok()) {
        SetLastError(ERROR_NO_SYSTEM_RESOURCES);
        return FALSE;
    }

    out.resize(count);
    for (DWORD i = 0; i < count; ++i) {
        const DWORD code = first + i;
        FontGlyphBitmap& glyph = out[i];
        int x0 = width, x1 = 0, y0 = height, y1 = 0;
        if (code <= 0xFF) {
            const char ch = char(code);
            SIZE extent{};
            // The advance is the DC's own font's, the one text is measured with.
            if (GetTextExtentPoint32A(dc, &ch, 1, &extent))
                glyph.advance = float(extent.cx);
            canvas.Clear();
            TextOutA(canvas.dc(), margin, margin, &ch, 1);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    if (canvas.Lit(x, y)) {
                        x0 = std::min(x0, x);
                        x1 = std::max(x1, x + 1);
                        y0 = std::min(y0, y);
                        y1 = std::max(y1, y + 1);
                    }
        }
        if (x0 >= x1)
            continue;
        // Rows run bottom to top, most significant bit leftmost.
        const int w = x1 - x0, h = y1 - y0, rowBytes = (w + 7) / 8;
        glyph.width = w;
        glyph.height = h;
        glyph.xorig = float(margin - x0);
        glyph.yorig = float(y1 - baseline);
        glyph.bits.assign(size_t(rowBytes) * size_t(h), 0);
        for (int r = 0; r < h; ++r) {
            const int y = y1 - 1 - r;
            for (int x = x0; x < x1; ++x)
                if (canvas.Lit(x, y))
                    glyph.bits[size_t(r) * size_t(rowBytes) + size_t((x - x0) / 8)] |=
                        uint8_t(0x80u >> ((x - x0) % 8));
        }
    }
    return TRUE;
}

BOOL wglUseFontBitmapsA(HDC dc, DWORD first, DWORD count, DWORD listBase)
{
    if (dc == nullptr || win32::gdi::FindDC(dc) == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (CurrentContext() == nullptr) {
        SetLastError(ERROR_INVALID_OPERATION);
        return FALSE;
    }
    if (count == 0)
        return TRUE;
    std::vector<FontGlyphBitmap> glyphs;
    if (!GetFontGlyphBitmaps(dc, first, count, glyphs))
        return FALSE;

    win32::gl::ScopedPixelDefaults defaults; // glBitmap reads its bytes when the list is made
    for (DWORD i = 0; i < count; ++i) {
        const FontGlyphBitmap& glyph = glyphs[i];
        glNewList(GLuint(listBase + i), GL_COMPILE);
        if (glyph.bits.empty()) {
            // Mesa drops a glBitmap without pixels from a display list, advance and all.
            static const GLubyte kNothing[1] = {0};
            glBitmap(0, 0, 0, 0, glyph.advance, 0, kNothing);
        } else {
            glBitmap(glyph.width, glyph.height, glyph.xorig, glyph.yorig, glyph.advance, 0,
                     glyph.bits.data());
        }
        glEndList();
    }
    return TRUE;
}
