// Bitmap fonts on the shared drawer: widths and pixels against GDI's own text, the font table,
// fonts whose lists cannot be made.
#include "render/gl/tests/DrawerTestSupport.h"

#include "render/gl/BitmapFonts.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <set>
#include <utility>

using namespace drawertest;

namespace {

std::string Pascal(const char* text)
{
    return std::string(1, char(std::strlen(text))) + text;
}
const unsigned char* U(const std::string& s)
{
    return reinterpret_cast<const unsigned char*>(s.data());
}

class BitmapFontTest : public DrawerFrameTest {
protected:
    void SetUp() override
    {
        DrawerFrameTest::SetUp();
        ForgetBitmapFonts();
        D().SetDrawMode(4);
        D().DisableTexturing();
    }
    void TearDown() override
    {
        SetFontBitmapMaker(nullptr);
        DrawerFrameTest::TearDown();
    }
    static float RasterH()
    {
        GLfloat position[4];
        glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
        return position[0];
    }
};

// The lit pixels of a text drawn by GDI at (x, y) (its cell's top left) into a black DIB.
std::set<std::pair<int, int>> GdiText(const char* face, int size, int style, const char* text,
                                      int x, int y, int& outAscent, int& outWidth)
{
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    SelectObject(dc, bitmap);
    const std::string name = Pascal(face);
    const LOGFONTA logFont = MakeLogFont(U(name), size, style);
    HFONT font = CreateFontIndirectA(&logFont);
    SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    outAscent = metrics.tmAscent;
    SIZE extent{};
    GetTextExtentPoint32A(dc, text, int(std::strlen(text)), &extent);
    outWidth = extent.cx;
    // The glyphs as a one-bit glyph bitmap holds them (unsmoothed), each at the advance of the
    // smoothed font that measures the text.
    LOGFONTA plainFont = logFont;
    plainFont.lfQuality = NONANTIALIASED_QUALITY;
    HFONT plain = CreateFontIndirectA(&plainFont);
    for (size_t i = 0; text[i] != '\0'; ++i) {
        SIZE before{};
        SelectObject(dc, font);
        GetTextExtentPoint32A(dc, text, int(i), &before);
        SelectObject(dc, plain);
        TextOutA(dc, x + int(before.cx), y, text + i, 1);
    }
    SelectObject(dc, font);
    DeleteObject(plain);
    std::set<std::pair<int, int>> lit;
    const auto* pixels = static_cast<const uint32_t*>(bits);
    for (int v = 0; v < kHeight; ++v)
        for (int h = 0; h < kWidth; ++h)
            if ((pixels[v * kWidth + h] & 0xFF00u) > 0x8000u)
                lit.insert({h, v});
    DeleteDC(dc);
    DeleteObject(bitmap);
    DeleteObject(font);
    return lit;
}

TEST_F(BitmapFontTest, TextMatchesGdiInWidthAndPixels)
{
    struct Case {
        const char* face;
        int size, style;
        const char* text;
    } cases[] = {{"Arial", 14, 0, "Vega 12h"}, {"Times New Roman", 18, 1, "Sirius"}};
    for (const Case& c : cases) {
        D().Clear(TGLColour(0, 0, 0, 1));
        int ascent = 0;
        int width = 0;
        const auto gdi = GdiText(c.face, c.size, c.style, c.text, 10, 20, ascent, width);
        ASSERT_FALSE(gdi.empty()) << c.face;
        glColor4f(1, 1, 1, 1);
        glRasterPos2f(10.0f, float(20 + ascent));
        const float start = RasterH();
        EXPECT_TRUE(TOpenGLDrawer::DrawBitmapFontString(U(Pascal(c.face)), c.size, c.style,
                                                        U(Pascal(c.text))));
        EXPECT_FLOAT_EQ(RasterH() - start, float(width)) << c.face;
        auto image = D().CaptureRect(TRect32(0, 0, kHeight, kWidth));
        ASSERT_NE(image, nullptr);
        std::set<std::pair<int, int>> gl;
        for (int v = 0; v < kHeight; ++v)
            for (int h = 0; h < kWidth; ++h)
                if ((image->Pixel(h, v) & 0xFF00u) > 0x8000u)
                    gl.insert({h, v});
        std::vector<std::pair<int, int>> onlyGl, onlyGdi;
        std::set_difference(gl.begin(), gl.end(), gdi.begin(), gdi.end(), std::back_inserter(onlyGl));
        std::set_difference(gdi.begin(), gdi.end(), gl.begin(), gl.end(), std::back_inserter(onlyGdi));
        // Glyphs drawn one by one may light a pixel where neighbouring glyphs' cells overlap.
        EXPECT_LE(onlyGl.size() + onlyGdi.size(), gdi.size() / 50)
            << c.face << ": " << onlyGl.size() << " only in GL (first " << (onlyGl.empty() ? -1 : onlyGl[0].first) << ","
            << (onlyGl.empty() ? -1 : onlyGl[0].second) << "), " << onlyGdi.size() << " only in GDI of " << gdi.size();
    }
}

TEST_F(BitmapFontTest, TableGrowsOncePerFont)
{
    const std::string arial = Pascal("Arial");
    const std::string lower = Pascal("arial");
    const std::string text = Pascal("M31");
    glRasterPos2f(5, 50);
    const int32_t before = GetBitmapFontTableCount();
    TOpenGLDrawer::DrawBitmapFontString(U(arial), 12, 0, U(text));
    TOpenGLDrawer::DrawBitmapFontString(U(arial), 12, 1, U(text));
    EXPECT_EQ(GetBitmapFontTableCount(), before + 2);
    for (int i = 0; i < 3; ++i) {
        TOpenGLDrawer::DrawBitmapFontString(U(arial), 12, 0, U(text));
        TOpenGLDrawer::DrawBitmapFontString(U(arial), 12, 1, U(text));
    }
    EXPECT_EQ(GetBitmapFontTableCount(), before + 2);
    TOpenGLDrawer::DrawBitmapFontString(U(arial), 13, 0, U(text)); // another size
    TOpenGLDrawer::DrawBitmapFontString(U(lower), 12, 0, U(text)); // another case
    EXPECT_EQ(GetBitmapFontTableCount(), before + 4);
    uint32_t plain = 0, bold = 0;
    GetBitmapFontListBase(U(arial), 12, 0, plain);
    GetBitmapFontListBase(U(arial), 12, 1, bold);
    EXPECT_NE(plain, 0u);
    EXPECT_NE(plain, bold);
    // An empty text draws nothing and answers true.
    const float h = RasterH();
    EXPECT_TRUE(TOpenGLDrawer::DrawBitmapFontString(U(arial), 12, 0, U(std::string(1, '\0'))));
    EXPECT_FLOAT_EQ(RasterH(), h);
}

BOOL FailingMaker(HDC, DWORD, DWORD, DWORD)
{
    return FALSE;
}

TEST_F(BitmapFontTest, FontsWithoutListsBorrowOrDrawNothing)
{
    const std::string arial = Pascal("Arial");
    const std::string text = Pascal("Mars");
    // No font made yet: no lists to borrow, so the text draws nothing (not the glyphs of
    // whatever lists happen to start at 1).
    SetFontBitmapMaker(&FailingMaker);
    glRasterPos2f(5, 50);
    const float h = RasterH();
    EXPECT_TRUE(TOpenGLDrawer::DrawBitmapFontString(U(arial), 30, 0, U(text)));
    EXPECT_FLOAT_EQ(RasterH(), h);
    uint32_t base = 1;
    GetBitmapFontListBase(U(arial), 30, 0, base);
    EXPECT_EQ(base, 0u);
    // With fonts made, the nearest size lends its lists.
    SetFontBitmapMaker(nullptr);
    uint32_t ten = 0, twenty = 0;
    GetBitmapFontListBase(U(arial), 10, 0, ten);
    GetBitmapFontListBase(U(arial), 20, 0, twenty);
    SetFontBitmapMaker(&FailingMaker);
    uint32_t eighteen = 0;
    GetBitmapFontListBase(U(arial), 18, 1, eighteen);
    EXPECT_EQ(eighteen, twenty);
    // Faces and sizes from settings are cut and bounded.
    const std::string longFace = Pascal("A face name that is much longer than thirty-one");
    const LOGFONTA font = MakeLogFont(U(longFace), 0, 7);
    EXPECT_EQ(std::strlen(font.lfFaceName), 31u);
    EXPECT_EQ(font.lfHeight, -1);
    EXPECT_EQ(font.lfWeight, FW_BOLD);
    EXPECT_EQ(font.lfItalic, 1);
    EXPECT_EQ(font.lfUnderline, 1);
}

// Strings drawn from the glyph texture light exactly the pixels, in exactly the colours, of the
// same strings drawn by the font's display lists, and leave the raster position where they do.
TEST_F(BitmapFontTest, GlyphTextureDrawsWhatTheListsDraw)
{
    std::string every;
    for (int code = 32; code < 256; ++code)
        every += char(code);
    struct Case {
        const char* face;
        int size, style;
        std::string text;
        float red, green, blue, alpha; // blended over the background when alpha < 1
        float h, v;
        float shift; // a glBitmap move after the raster position: left of the window when < -h
    } cases[] = {
        {"Arial", 9, 0, "Mars 12h 34m -05 06' Vir", 1, 1, 1, 1, 4, 30, 0},
        {"Arial", 13, 1, "Altitude: +45", 0.8f, 0.2f, 0.1f, 1, 3.5f, 60.25f, 0},
        {"Times New Roman", 18, 2, "Sirius A", 0.3f, 0.9f, 0.6f, 0.4f, 20.7f, 80.5f, 0},
        {"Arial", 12, 0, "Wolf 359 far left", 1, 0.5f, 0, 0.75f, 5.4f, 40, -30},
        {"Courier New", 11, 0, every, 0.6f, 0.6f, 1, 1, 1, 90, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.face) + " " + c.text.substr(0, 12));
        const std::string face = Pascal(c.face);
        const std::string text = std::string(1, char(c.text.size())) + c.text;
        uint32_t base = 0;
        GetBitmapFontListBase(U(face), c.size, c.style, base);
        ASSERT_NE(base, 0u);
        if (c.alpha < 1) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            glDisable(GL_BLEND);
        }
        float after[2][4] = {};
        std::vector<uint32_t> frames[2];
        for (int way = 0; way < 2; ++way) {
            D().Clear(TGLColour(0.2f, 0.3f, 0.5f, 1));
            glColor4f(c.red, c.green, c.blue, c.alpha);
            glRasterPos2f(c.h, c.v);
            if (c.shift != 0)
                glBitmap(0, 0, 0, 0, c.shift, 0, nullptr);
            if (way == 0) {
                ASSERT_TRUE(DrawGlyphAtlasString(base, U(text)));
            } else {
                glPushAttrib(GL_LIST_BIT);
                glListBase(base);
                glCallLists(GLsizei(c.text.size()), GL_UNSIGNED_BYTE, c.text.data());
                glPopAttrib();
            }
            glGetFloatv(GL_CURRENT_RASTER_POSITION, after[way]);
            auto image = D().CaptureRect(TRect32(0, 0, kHeight, kWidth));
            ASSERT_NE(image, nullptr);
            frames[way] = image->pixels;
        }
        EXPECT_EQ(after[0][0], after[1][0]);
        EXPECT_EQ(after[0][1], after[1][1]);
        size_t differing = 0, lit = 0;
        for (size_t i = 0; i < frames[1].size(); ++i) {
            differing += frames[0][i] != frames[1][i] ? 1 : 0;
            lit += frames[1][i] != frames[1][0] ? 1 : 0;
        }
        EXPECT_GT(lit, 20u); // the lists drew the text at all
        EXPECT_EQ(differing, 0u) << "of " << lit << " pixels of text";
    }
    glDisable(GL_BLEND);
}

// The texture path leaves the state as it found it, draws nothing where the raster position is
// invalid, and gives way to the lists where quads would be drawn differently.
TEST_F(BitmapFontTest, GlyphTextureKeepsTheStateAndGivesWay)
{
    const std::string arial = Pascal("Arial");
    const std::string text = Pascal("Vega");
    uint32_t base = 0;
    GetBitmapFontListBase(U(arial), 12, 0, base);
    ASSERT_NE(base, 0u);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glScalef(2, 3, 1);
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glColor4f(0.25f, 0.5f, 0.75f, 1);
    GLfloat projection[16], modelview[16], scale[16], viewport[4];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    glGetFloatv(GL_TEXTURE_MATRIX, scale);
    glGetFloatv(GL_VIEWPORT, viewport);
    glRasterPos2f(5, 50);
    ASSERT_TRUE(DrawGlyphAtlasString(base, U(text)));
    GLint bound = 0, mode = 0, matrixMode = 0, polygon[2] = {};
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    glGetIntegerv(GL_POLYGON_MODE, polygon);
    EXPECT_EQ(GLuint(bound), texture);
    EXPECT_EQ(mode, GL_DECAL);
    EXPECT_EQ(matrixMode, GL_MODELVIEW);
    EXPECT_EQ(polygon[0], GL_LINE);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    GLfloat now[16], colour[4], nowViewport[4];
    glGetFloatv(GL_PROJECTION_MATRIX, now);
    EXPECT_EQ(std::memcmp(now, projection, sizeof now), 0);
    glGetFloatv(GL_MODELVIEW_MATRIX, now);
    EXPECT_EQ(std::memcmp(now, modelview, sizeof now), 0);
    glGetFloatv(GL_TEXTURE_MATRIX, now);
    EXPECT_EQ(std::memcmp(now, scale, sizeof now), 0);
    glGetFloatv(GL_VIEWPORT, nowViewport);
    EXPECT_EQ(std::memcmp(nowViewport, viewport, sizeof viewport), 0);
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[2], 0.75f);
    glDisable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &texture);
    D().ForgetBoundTexture();

    // States whose quads would differ from bitmaps: the lists draw instead.
    const GLenum differing[] = {GL_ALPHA_TEST, GL_TEXTURE_2D, GL_FOG};
    for (GLenum cap : differing) {
        glEnable(cap);
        glRasterPos2f(5, 50);
        EXPECT_FALSE(DrawGlyphAtlasString(base, U(text))) << cap;
        EXPECT_FLOAT_EQ(RasterH(), 5) << cap;
        glDisable(cap);
    }
    // Outside the window the raster position is invalid: nothing is drawn or moved.
    D().Clear(TGLColour(0, 0, 0, 1));
    glColor4f(1, 1, 1, 1);
    glRasterPos2f(-50, 50);
    EXPECT_TRUE(DrawGlyphAtlasString(base, U(text)));
    GLboolean valid = GL_TRUE;
    glGetBooleanv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
    EXPECT_FALSE(valid);
    auto image = D().CaptureRect(TRect32(0, 0, kHeight, kWidth));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(std::count(image->pixels.begin(), image->pixels.end(), image->pixels[0]),
              std::ptrdiff_t(image->pixels.size()));
    // A stand-in maker's lists have no texture.
    SetFontBitmapMaker([](HDC dc, DWORD first, DWORD count, DWORD listBase) {
        return wglUseFontBitmapsA(dc, first, count, listBase);
    });
    uint32_t made = 0;
    GetBitmapFontListBase(U(arial), 27, 0, made);
    ASSERT_NE(made, 0u);
    glRasterPos2f(5, 50);
    EXPECT_FALSE(DrawGlyphAtlasString(made, U(text)));
}

} // namespace
