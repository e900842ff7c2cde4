// Bitmap fonts from GDI fonts, and GLU in a window's context.
#include "platform/win32/tests/gl/GlTestWindow.h"

#include "platform/win32/WinFile.h"

#include <GL/glu.h>

#include <cstring>
#include <vector>

using namespace gltest;

namespace {

HFONT MakeFont(const char* face, int pixelHeight, int weight = 400, bool italic = false, BYTE quality = 0)
{
    LOGFONTA lf{};
    lf.lfHeight = -pixelHeight;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfQuality = quality;
    std::strncpy(lf.lfFaceName, face, sizeof lf.lfFaceName - 1);
    return CreateFontIndirectA(&lf);
}

// Columns of the window that hold a pixel of `colour` in rows [top, bottom).
void LitColumns(const GlWindow& w, COLORREF colour, int top, int bottom, int& first, int& last)
{
    first = -1;
    last = -1;
    for (int x = 0; x < kWidth * 4; ++x)
        for (int y = top; y < bottom; ++y)
            if (w.Shown(x, y) == colour) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
}

} // namespace

TEST(GlFontBitmaps, TextAdvancesByItsGdiExtentAndDrawsItsGlyphs)
{
    GlWindow w(1, true, kWidth * 4, kHeight);
    struct Case
    {
        const char* face;
        int height, weight;
        bool italic;
    } fonts[] = {
        {"Arial", 14, 400, false}, {"Arial", 14, 700, false}, {"Times New Roman", 20, 400, true}};
    const char* const texts[] = {"Hello, world", "a b  c", " ", "W.W"};
    for (const Case& f : fonts) {
        HFONT font = MakeFont(f.face, f.height, f.weight, f.italic);
        HGDIOBJ old = SelectObject(w.dc, font);
        const GLuint base = glGenLists(256);
        ASSERT_TRUE(wglUseFontBitmapsA(w.dc, 0, 256, base)) << f.face;
        for (const char* text : texts) {
            SIZE extent{};
            ASSERT_TRUE(GetTextExtentPoint32A(w.dc, text, int(std::strlen(text)), &extent));
            PixelProjection(kWidth * 4, kHeight);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            glColor3f(1, 1, 1);
            glRasterPos2i(10, 20);
            glListBase(base);
            glCallLists(GLsizei(std::strlen(text)), GL_UNSIGNED_BYTE, text);
            GLfloat position[4] = {};
            glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
            EXPECT_FLOAT_EQ(position[0] - 10, GLfloat(extent.cx)) << f.face << " \"" << text << '"';
            EXPECT_FLOAT_EQ(position[1], 20);
            SwapBuffers(w.dc);
            int first, last;
            LitColumns(w, RGB(255, 255, 255), 0, kHeight, first, last);
            if (std::strspn(text, " ") == std::strlen(text)) {
                EXPECT_EQ(first, -1) << "a space draws nothing";
                EXPECT_GT(extent.cx, 0) << "but it advances";
                continue;
            }
            // The glyphs sit near the raster position and within about the text's extent.
            EXPECT_GE(first, 10 - 2) << text;
            EXPECT_LE(first, 10 + 3) << text;
            EXPECT_LE(last, 10 + extent.cx + (f.italic ? 4 : 1)) << text;
            EXPECT_GE(last, 10 + extent.cx - 4) << text;
        }
        SelectObject(w.dc, old);
        DeleteObject(font);
    }
}

TEST(GlFontBitmaps, GlyphsMatchWhatTextOutDraws)
{
    GlWindow w;
    HFONT font = MakeFont("Arial", 16);
    HGDIOBJ old = SelectObject(w.dc, font);
    const GLuint base = glGenLists(256);
    ASSERT_TRUE(wglUseFontBitmapsA(w.dc, 0, 256, base));
    // GL: the text with its baseline 30 pixels above the bottom (window row kHeight - 30).
    PixelProjection();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 1, 1);
    glRasterPos2i(4, 30);
    glListBase(base);
    glCallLists(2, GL_UNSIGNED_BYTE, "Tg");
    SwapBuffers(w.dc);
    std::vector<bool> gl;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            gl.push_back(w.Shown(x, y) == RGB(255, 255, 255));

    // GDI: the same text at the same baseline, white on black, its glyphs unsmoothed as a glyph
    // bitmap holds them and each at the advance of the DC's font.
    SIZE first{};
    ASSERT_TRUE(GetTextExtentPoint32A(w.dc, "T", 1, &first));
    HFONT monochrome = MakeFont("Arial", 16, 400, false, NONANTIALIASED_QUALITY);
    SelectObject(w.dc, monochrome);
    RECT all{0, 0, kWidth, kHeight};
    FillRect(w.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SetTextColor(w.dc, RGB(255, 255, 255));
    SetBkMode(w.dc, TRANSPARENT);
    SetTextAlign(w.dc, TA_LEFT | TA_BASELINE);
    TextOutA(w.dc, 4, kHeight - 30, "T", 1);
    TextOutA(w.dc, 4 + int(first.cx), kHeight - 30, "g", 1);
    int same = 0, lit = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const COLORREF c = GetPixel(w.dc, x, y);
            const bool gdi = GetRValue(c) + GetGValue(c) + GetBValue(c) >= 3 * 128;
            lit += gdi;
            same += gdi && gl[size_t(y) * kWidth + size_t(x)];
            EXPECT_EQ(gdi, bool(gl[size_t(y) * kWidth + size_t(x)])) << x << "," << y;
        }
    EXPECT_GT(lit, 20);
    EXPECT_EQ(same, lit);
    SelectObject(w.dc, old);
    DeleteObject(monochrome);
    DeleteObject(font);
}

TEST(GlFontBitmaps, ThinStrokesOfSmallTextKeepTheirPixels)
{
    // A 9-pixel label: the stems of "i", "l" and "r" are thinner than a pixel once smoothed, and
    // a glyph cut at half coverage would lose them.
    GlWindow w;
    HFONT font = MakeFont("Arial", 9);
    HGDIOBJ old = SelectObject(w.dc, font);
    const GLuint base = glGenLists(256);
    ASSERT_TRUE(wglUseFontBitmapsA(w.dc, 0, 256, base));
    for (const char* letter : {"i", "l", "r", "I"}) {
        PixelProjection();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3f(1, 1, 1);
        glRasterPos2i(4, 30);
        glListBase(base);
        glCallLists(1, GL_UNSIGNED_BYTE, letter);
        SwapBuffers(w.dc);
        int rows = 0;
        for (int y = 0; y < kHeight; ++y) {
            bool any = false;
            for (int x = 0; x < kWidth && !any; ++x)
                any = w.Shown(x, y) == RGB(255, 255, 255);
            rows += any ? 1 : 0;
        }
        EXPECT_GE(rows, 4) << "\"" << letter << "\" keeps its stem";
    }
    SelectObject(w.dc, old);
    DeleteObject(font);
}

TEST(GlFontBitmaps, RefusedWithoutAContextOrALiveDC)
{
    HWND hwnd = MakeWindow();
    HDC dc = GetDC(hwnd);
    SetLastError(0);
    EXPECT_FALSE(wglUseFontBitmapsA(dc, 0, 256, 1));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_OPERATION);
    GlWindow w;
    EXPECT_FALSE(wglUseFontBitmapsA(nullptr, 0, 256, 1));
    EXPECT_TRUE(wglUseFontBitmapsA(w.dc, 32, 0, 1));
    // Codes past 255 make empty lists that do not move the raster position.
    const GLuint base = glGenLists(2);
    ASSERT_TRUE(wglUseFontBitmapsA(w.dc, 255, 2, base));
    PixelProjection();
    glRasterPos2i(5, 5);
    glCallList(base + 1);
    GLfloat position[4] = {};
    glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
    EXPECT_FLOAT_EQ(position[0], 5);
    DestroyWindow(hwnd);
}

namespace {

struct Tessellation
{
    std::vector<GLdouble*> vertices;
    int triangles = 0;
    int current = 0;
    GLenum type = 0;
    double area = 0;
    GLdouble* fan[2] = {};
    std::vector<GLdouble*> strip;
};

void Begin(GLenum type, void* data)
{
    auto* t = static_cast<Tessellation*>(data);
    t->type = type;
    t->strip.clear();
}

void Vertex(void* vertex, void* data)
{
    auto* t = static_cast<Tessellation*>(data);
    t->strip.push_back(static_cast<GLdouble*>(vertex));
}

double Area(const GLdouble* a, const GLdouble* b, const GLdouble* c)
{
    const double v = ((b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1])) / 2;
    return v < 0 ? -v : v;
}

void End(void* data)
{
    auto* t = static_cast<Tessellation*>(data);
    const auto& s = t->strip;
    for (size_t i = 2; i < s.size(); ++i) {
        const GLdouble *a, *b, *c;
        if (t->type == GL_TRIANGLES) {
            if (i % 3 != 2)
                continue;
            a = s[i - 2], b = s[i - 1], c = s[i];
        } else if (t->type == GL_TRIANGLE_FAN) {
            a = s[0], b = s[i - 1], c = s[i];
        } else {
            a = s[i - 2], b = s[i - 1], c = s[i];
        }
        t->area += Area(a, b, c);
        ++t->triangles;
    }
}

} // namespace

TEST(GlGlu, MipmapsAndTessellationInAWindowContext)
{
    GlWindow w;
    // A 5 x 3 image is scaled to a power of two and gets every level down to 1 x 1.
    std::vector<GLubyte> image(5 * 3 * 4, 200);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    ASSERT_EQ(
        gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA, 5, 3, GL_RGBA, GL_UNSIGNED_BYTE, image.data()),
        0);
    GLint width = 0, height = 0, lastWidth = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    EXPECT_EQ(width & (width - 1), 0);
    EXPECT_EQ(height & (height - 1), 0);
    int levels = 0;
    for (GLint level = 0; level < 16; ++level) {
        GLint levelWidth = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &levelWidth);
        if (levelWidth == 0)
            break;
        lastWidth = levelWidth;
        ++levels;
    }
    EXPECT_EQ(lastWidth, 1);
    EXPECT_GE(levels, 3);
    EXPECT_NE(gluGetString(GLU_VERSION), nullptr);
    EXPECT_NE(gluGetString(GLU_EXTENSIONS), nullptr);
    EXPECT_EQ(
        gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA, -1, 3, GL_RGBA, GL_UNSIGNED_BYTE, image.data()),
        GLU_INVALID_VALUE);

    // A concave L of area 3 becomes triangles of the same area, and draws as the L.
    GLdouble points[6][3] = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}};
    Tessellation t;
    GLUtesselator* tess = gluNewTess();
    ASSERT_NE(tess, nullptr);
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<void (*)()>(&Begin));
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<void (*)()>(&Vertex));
    gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<void (*)()>(&End));
    gluTessBeginPolygon(tess, &t);
    gluTessBeginContour(tess);
    for (auto& p : points)
        gluTessVertex(tess, p, p);
    gluTessEndContour(tess);
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);
    EXPECT_EQ(t.triangles, 4);
    EXPECT_DOUBLE_EQ(t.area, 3.0);

    tess = gluNewTess();
    gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<void (*)()>(&glBegin));
    gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<void (*)()>(&glVertex3dv));
    gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<void (*)()>(&glEnd));
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, 2, 0, 2);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(0, 1, 0);
    gluTessBeginPolygon(tess, nullptr);
    gluTessBeginContour(tess);
    for (auto& p : points)
        gluTessVertex(tess, p, p);
    gluTessEndContour(tess);
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);
    SwapBuffers(w.dc);
    EXPECT_EQ(w.Shown(kWidth / 4, kHeight / 4), RGB(0, 255, 0));         // upper arm of the L
    EXPECT_EQ(w.Shown(kWidth * 3 / 4, kHeight * 3 / 4), RGB(0, 255, 0)); // lower arm
    EXPECT_EQ(w.Shown(kWidth * 3 / 4, kHeight / 4), RGB(0, 0, 0));       // the notch
}
