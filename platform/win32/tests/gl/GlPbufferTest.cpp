// Pixel buffers: chosen through the ARB pixel-format query, drawn by a context of their own and
// bound as a texture of the window's context.
#include "platform/win32/tests/gl/GlTestWindow.h"

#include "platform/win32/WinFile.h"

#include <vector>

using namespace gltest;

namespace {

struct Wgl
{
    PFNWGLCHOOSEPIXELFORMATARBPROC choose =
        Load<PFNWGLCHOOSEPIXELFORMATARBPROC>("wglChoosePixelFormatARB");
    PFNWGLGETPIXELFORMATATTRIBIVARBPROC attribiv =
        Load<PFNWGLGETPIXELFORMATATTRIBIVARBPROC>("wglGetPixelFormatAttribivARB");
    PFNWGLCREATEPBUFFERARBPROC create = Load<PFNWGLCREATEPBUFFERARBPROC>("wglCreatePbufferARB");
    PFNWGLGETPBUFFERDCARBPROC getDC = Load<PFNWGLGETPBUFFERDCARBPROC>("wglGetPbufferDCARB");
    PFNWGLRELEASEPBUFFERDCARBPROC releaseDC =
        Load<PFNWGLRELEASEPBUFFERDCARBPROC>("wglReleasePbufferDCARB");
    PFNWGLDESTROYPBUFFERARBPROC destroy = Load<PFNWGLDESTROYPBUFFERARBPROC>("wglDestroyPbufferARB");
    PFNWGLQUERYPBUFFERARBPROC query = Load<PFNWGLQUERYPBUFFERARBPROC>("wglQueryPbufferARB");
    PFNWGLBINDTEXIMAGEARBPROC bind = Load<PFNWGLBINDTEXIMAGEARBPROC>("wglBindTexImageARB");
    PFNWGLRELEASETEXIMAGEARBPROC release =
        Load<PFNWGLRELEASETEXIMAGEARBPROC>("wglReleaseTexImageARB");
    PFNWGLSETPBUFFERATTRIBARBPROC set =
        Load<PFNWGLSETPBUFFERATTRIBARBPROC>("wglSetPbufferAttribARB");
    bool ok() const
    {
        return choose && attribiv && create && getDC && releaseDC && destroy && query && bind &&
               release && set;
    }
};

const int kTextureAttributes[] = {WGL_TEXTURE_FORMAT_ARB, WGL_TEXTURE_RGBA_ARB,
                                  WGL_TEXTURE_TARGET_ARB, WGL_TEXTURE_2D_ARB, 0};

int ChooseTextureFormat(const Wgl& wgl, HDC dc)
{
    const int wanted[] = {WGL_DRAW_TO_PBUFFER_ARB,
                          1,
                          WGL_COLOR_BITS_ARB,
                          32,
                          WGL_ALPHA_BITS_ARB,
                          8,
                          WGL_DEPTH_BITS_ARB,
                          24,
                          WGL_STENCIL_BITS_ARB,
                          0,
                          WGL_BIND_TO_TEXTURE_RGBA_ARB,
                          1,
                          0};
    const float none[] = {0, 0};
    int format = 0;
    UINT count = 0;
    if (!wgl.choose(dc, wanted, none, 1, &format, &count) || count != 1)
        return 0;
    return format;
}

// Draws the bound texture over the window and shows it.
void ShowTexture(const GlWindow& w)
{
    PixelProjection();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(0, 0);
    glTexCoord2f(1, 0);
    glVertex2f(kWidth, 0);
    glTexCoord2f(1, 1);
    glVertex2f(kWidth, kHeight);
    glTexCoord2f(0, 1);
    glVertex2f(0, kHeight);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    SwapBuffers(w.dc);
}

} // namespace

TEST(GlPbuffer, DrawnInItsOwnContextAndBoundAsATexture)
{
    GlWindow w;
    Wgl wgl;
    ASSERT_TRUE(wgl.ok());
    const int format = ChooseTextureFormat(wgl, w.dc);
    ASSERT_GE(format, 1);
    const int asked[] = {WGL_ALPHA_BITS_ARB, WGL_DEPTH_BITS_ARB, WGL_DRAW_TO_PBUFFER_ARB,
                         WGL_BIND_TO_TEXTURE_RGBA_ARB};
    int values[4] = {};
    ASSERT_TRUE(wgl.attribiv(w.dc, format, 0, 4, asked, values));
    EXPECT_EQ(values[0], 8);
    EXPECT_GE(values[1], 24);
    EXPECT_EQ(values[2], 1);
    EXPECT_EQ(values[3], 1);

    HPBUFFERARB pbuffer = wgl.create(w.dc, format, 32, 16, kTextureAttributes);
    ASSERT_NE(pbuffer, nullptr);
    HDC pdc = wgl.getDC(pbuffer);
    ASSERT_NE(pdc, nullptr);
    EXPECT_EQ(GetPixelFormat(pdc), format);
    HGLRC prc = wglCreateContext(pdc);
    ASSERT_NE(prc, nullptr);
    ASSERT_TRUE(wglShareLists(w.rc, prc));
    int width = 0, height = 0;
    ASSERT_TRUE(wgl.query(pbuffer, WGL_PBUFFER_WIDTH_ARB, &width));
    ASSERT_TRUE(wgl.query(pbuffer, WGL_PBUFFER_HEIGHT_ARB, &height));
    EXPECT_EQ(width, 32);
    EXPECT_EQ(height, 16);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // Releasing a buffer that is not bound succeeds, so drawing can always begin with it.
    EXPECT_TRUE(wgl.release(pbuffer, WGL_FRONT_LEFT_ARB));
    for (auto [left, right] :
         {std::pair{RGB(255, 0, 0), RGB(0, 255, 0)}, std::pair{RGB(0, 0, 255), RGB(255, 255, 0)}}) {
        ASSERT_TRUE(wgl.release(pbuffer, WGL_FRONT_LEFT_ARB));
        ASSERT_TRUE(wglMakeCurrent(pdc, prc));
        EXPECT_EQ(wglGetCurrentDC(), pdc);
        PixelProjection(32, 16);
        glClearColor(GetRValue(left) / 255.0f, GetGValue(left) / 255.0f, GetBValue(left) / 255.0f,
                     1);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3ub(GetRValue(right), GetGValue(right), GetBValue(right));
        glRectf(16, 0, 32, 16);
        ASSERT_TRUE(wglMakeCurrent(w.dc, w.rc));
        glBindTexture(GL_TEXTURE_2D, texture);
        ASSERT_TRUE(wgl.bind(pbuffer, WGL_FRONT_LEFT_ARB));
        EXPECT_FALSE(wgl.bind(pbuffer, WGL_FRONT_LEFT_ARB)); // bound already
        ShowTexture(w);
        EXPECT_EQ(w.Shown(4, kHeight / 2), left);
        EXPECT_EQ(w.Shown(kWidth - 4, kHeight / 2), right);
    }

    EXPECT_TRUE(wglDeleteContext(prc));
    EXPECT_EQ(wgl.releaseDC(pbuffer, w.dc), 0); // not its DC
    EXPECT_EQ(wgl.releaseDC(pbuffer, pdc), 1);
    EXPECT_TRUE(wgl.destroy(pbuffer));
    EXPECT_FALSE(wgl.destroy(pbuffer));
    int value = 0;
    EXPECT_FALSE(wgl.query(pbuffer, WGL_PBUFFER_WIDTH_ARB, &value));
}

TEST(GlPbuffer, AContextThatSharesNothingStillBindsIt)
{
    GlWindow w;
    Wgl wgl;
    const int format = ChooseTextureFormat(wgl, w.dc);
    HPBUFFERARB pbuffer = wgl.create(w.dc, format, 8, 8, kTextureAttributes);
    ASSERT_NE(pbuffer, nullptr);
    HDC pdc = wgl.getDC(pbuffer);
    HGLRC prc = wglCreateContext(pdc);
    ASSERT_TRUE(wglMakeCurrent(pdc, prc));
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(wglMakeCurrent(w.dc, w.rc));
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    ASSERT_TRUE(wgl.bind(pbuffer, WGL_FRONT_LEFT_ARB));
    ShowTexture(w);
    EXPECT_EQ(w.Shown(kWidth / 2, kHeight / 2), RGB(255, 0, 255));
    // Destroying the buffer while its context is current leaves no context current.
    ASSERT_TRUE(wglMakeCurrent(pdc, prc));
    EXPECT_TRUE(wgl.destroy(pbuffer));
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    wglDeleteContext(prc);
}

TEST(GlPbuffer, BadRequestsAreRefused)
{
    GlWindow w;
    Wgl wgl;
    const int format = ChooseTextureFormat(wgl, w.dc);
    const int noAlphaFormat = 3; // 24-bit colour
    int alpha = -1;
    const int alphaName = WGL_ALPHA_BITS_ARB;
    ASSERT_TRUE(wgl.attribiv(w.dc, noAlphaFormat, 0, 1, &alphaName, &alpha));
    ASSERT_EQ(alpha, 0);
    const int formatOnly[] = {WGL_TEXTURE_FORMAT_ARB, WGL_TEXTURE_RGBA_ARB, 0};
    const int unknown[] = {0x7777, 1, 0};
    const int cube[] = {WGL_TEXTURE_FORMAT_ARB, WGL_TEXTURE_RGBA_ARB, WGL_TEXTURE_TARGET_ARB,
                        WGL_TEXTURE_CUBE_MAP_ARB, 0};
    const int largest[] = {WGL_PBUFFER_LARGEST_ARB, 1, 0};
    struct Case
    {
        int format, width, height;
        const int* attributes;
        DWORD error;
    } cases[] = {
        {format, 0, 16, nullptr, ERROR_INVALID_DATA},
        {format, 16, -1, nullptr, ERROR_INVALID_DATA},
        {format, 16, 16, formatOnly, ERROR_INVALID_DATA},
        {format, 16, 16, unknown, ERROR_INVALID_DATA},
        {format, 16, 8, cube, ERROR_INVALID_DATA},
        {noAlphaFormat, 16, 16, kTextureAttributes, ERROR_INVALID_DATA},
        {0, 16, 16, nullptr, ERROR_INVALID_PIXEL_FORMAT},
        {format, 100000, 16, nullptr, ERROR_NO_SYSTEM_RESOURCES},
    };
    for (const Case& c : cases) {
        SetLastError(0);
        EXPECT_EQ(wgl.create(w.dc, c.format, c.width, c.height, c.attributes), nullptr) << c.width;
        EXPECT_EQ(GetLastError(), c.error) << c.width << " " << c.height;
    }
    EXPECT_EQ(wgl.create(nullptr, format, 16, 16, nullptr), nullptr);

    // The largest buffer there is, when asked for.
    HPBUFFERARB big = wgl.create(w.dc, format, 100000, 16, largest);
    ASSERT_NE(big, nullptr);
    int width = 0;
    wgl.query(big, WGL_PBUFFER_WIDTH_ARB, &width);
    EXPECT_GT(width, 0);
    EXPECT_LT(width, 100000);
    // A buffer without a texture format cannot be bound; unknown queries and settings fail.
    EXPECT_FALSE(wgl.bind(big, WGL_FRONT_LEFT_ARB));
    int value = 0;
    EXPECT_FALSE(wgl.query(big, 0x7777, &value));
    const int level[] = {WGL_MIPMAP_LEVEL_ARB, 2, 0};
    EXPECT_TRUE(wgl.set(big, level));
    EXPECT_TRUE(wgl.query(big, WGL_MIPMAP_LEVEL_ARB, &value));
    EXPECT_EQ(value, 2);
    EXPECT_FALSE(wgl.set(big, unknown));
    EXPECT_TRUE(wgl.destroy(big));

    // The format query refuses unknown attributes and formats.
    const int wantedUnknown[] = {0x7777, 1, 0};
    int formats[4];
    UINT count = 0;
    EXPECT_FALSE(wgl.choose(w.dc, wantedUnknown, nullptr, 4, formats, &count));
    int v = 0;
    const int colour = WGL_COLOR_BITS_ARB;
    EXPECT_FALSE(wgl.attribiv(w.dc, 99, 0, 1, &colour, &v));
    const int count1 = WGL_NUMBER_PIXEL_FORMATS_ARB;
    EXPECT_TRUE(wgl.attribiv(w.dc, 0, 0, 1, &count1, &v));
    EXPECT_EQ(v, DescribePixelFormat(w.dc, 1, 0, nullptr));
}
