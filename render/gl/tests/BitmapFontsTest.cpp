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

} // namespace
