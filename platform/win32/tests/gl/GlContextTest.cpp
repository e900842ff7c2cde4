// Pixel formats, contexts on windows, buffer swaps into the window, shared contexts and the
// entry points wglGetProcAddress offers.
#include "platform/win32/tests/gl/GlTestWindow.h"

#include "platform/win32/WinFile.h"

#include <GL/glext.h>

#include <cstring>
#include <string>

using namespace gltest;

TEST(GlPixelFormat, FormatsAreDescribedHonestly)
{
    HWND hwnd = MakeWindow();
    HDC dc = GetDC(hwnd);
    const int count = DescribePixelFormat(dc, 1, 0, nullptr);
    ASSERT_GE(count, 1);
    for (int i = 1; i <= count; ++i) {
        PIXELFORMATDESCRIPTOR pfd{};
        ASSERT_EQ(DescribePixelFormat(dc, i, sizeof pfd, &pfd), count);
        EXPECT_EQ(pfd.nSize, sizeof pfd);
        EXPECT_EQ(pfd.iPixelType, PFD_TYPE_RGBA);
        EXPECT_EQ(pfd.dwFlags & (PFD_DOUBLEBUFFER | PFD_SUPPORT_OPENGL | PFD_DRAW_TO_WINDOW),
                  PFD_DOUBLEBUFFER | PFD_SUPPORT_OPENGL | PFD_DRAW_TO_WINDOW);
        EXPECT_EQ(pfd.dwFlags & PFD_GENERIC_FORMAT, 0u) << i;
        EXPECT_EQ(pfd.cAccumBits, 0) << i;
    }
    PIXELFORMATDESCRIPTOR first{};
    DescribePixelFormat(dc, 1, sizeof first, &first);
    EXPECT_EQ(first.cColorBits, 32);
    EXPECT_EQ(first.cAlphaBits, 8);
    EXPECT_EQ(first.cDepthBits, 24);
    EXPECT_EQ(first.cStencilBits, 8);

    PIXELFORMATDESCRIPTOR outside{};
    EXPECT_EQ(DescribePixelFormat(dc, 0, sizeof outside, &outside), 0);
    EXPECT_EQ(DescribePixelFormat(dc, count + 1, sizeof outside, &outside), 0);
    EXPECT_EQ(DescribePixelFormat(nullptr, 1, 0, nullptr), 0);

    // Asking for no stencil still gets a format; asking for a stencil gets one with it.
    PIXELFORMATDESCRIPTOR wanted{};
    wanted.nSize = sizeof wanted;
    wanted.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    wanted.cColorBits = 24;
    wanted.cDepthBits = 16;
    wanted.cStencilBits = 8;
    const int chosen = ChoosePixelFormat(dc, &wanted);
    ASSERT_GE(chosen, 1);
    PIXELFORMATDESCRIPTOR got{};
    DescribePixelFormat(dc, chosen, sizeof got, &got);
    EXPECT_GE(got.cStencilBits, 8);
    wanted.iPixelType = PFD_TYPE_COLORINDEX;
    EXPECT_EQ(ChoosePixelFormat(dc, &wanted), 0);

    // No context before a format is set; a window keeps its first format.
    SetLastError(0);
    EXPECT_EQ(wglCreateContext(dc), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PIXEL_FORMAT);
    EXPECT_EQ(GetPixelFormat(dc), 0);
    EXPECT_TRUE(SetPixelFormat(dc, 2, &got));
    EXPECT_TRUE(SetPixelFormat(dc, 2, &got));
    EXPECT_FALSE(SetPixelFormat(dc, 1, &got));
    EXPECT_EQ(GetPixelFormat(dc), 2);
    EXPECT_FALSE(SetPixelFormat(dc, count + 1, &got));
    HDC memory = CreateCompatibleDC(dc);
    EXPECT_FALSE(SetPixelFormat(memory, 1, &got));
    EXPECT_EQ(GetPixelFormat(memory), 0);
    DeleteDC(memory);
    DestroyWindow(hwnd);
}

TEST(GlContext, FixedFunctionAndShaderDrawingReachTheWindow)
{
    GlWindow w;
    ASSERT_NE(w.rc, nullptr);
    ASSERT_EQ(wglGetCurrentContext(), w.rc);
    EXPECT_EQ(wglGetCurrentDC(), w.dc);
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    EXPECT_NE(version.find("Compatibility"), std::string::npos) << version;

    // The first frame: a blue clear and a red triangle covering the lower-left half.
    PixelProjection();
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glColor3f(1, 0, 0);
    glBegin(GL_TRIANGLES);
    glVertex2f(0, 0);
    glVertex2f(kWidth, 0);
    glVertex2f(0, kHeight);
    glEnd();
    GLint stencilBits = 0, depthBits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    EXPECT_EQ(stencilBits, 8);
    EXPECT_EQ(depthBits, 24);
    // Reading back in GL: the red triangle at the bottom left.
    GLubyte rgba[4] = {};
    glReadPixels(2, 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    EXPECT_EQ(rgba[0], 255);
    EXPECT_EQ(rgba[2], 0);
    ASSERT_TRUE(SwapBuffers(w.dc));
    EXPECT_EQ(w.Shown(2, kHeight - 3), RGB(255, 0, 0)); // bottom left
    EXPECT_EQ(w.Shown(kWidth - 3, 2), RGB(0, 0, 255));  // top right
    EXPECT_EQ(w.Shown(kWidth - 4, kHeight - 1), RGB(255, 0, 0));

    // The second frame: a GLSL 1.10 program colours a full-window quad green.
    auto createShader = Load<PFNGLCREATESHADERPROC>("glCreateShader");
    auto shaderSource = Load<PFNGLSHADERSOURCEPROC>("glShaderSource");
    auto compileShader = Load<PFNGLCOMPILESHADERPROC>("glCompileShader");
    auto getShaderiv = Load<PFNGLGETSHADERIVPROC>("glGetShaderiv");
    auto createProgram = Load<PFNGLCREATEPROGRAMPROC>("glCreateProgram");
    auto attachShader = Load<PFNGLATTACHSHADERPROC>("glAttachShader");
    auto linkProgram = Load<PFNGLLINKPROGRAMPROC>("glLinkProgram");
    auto getProgramiv = Load<PFNGLGETPROGRAMIVPROC>("glGetProgramiv");
    auto useProgram = Load<PFNGLUSEPROGRAMPROC>("glUseProgram");
    ASSERT_TRUE(createShader && shaderSource && compileShader && getShaderiv && createProgram &&
                attachShader && linkProgram && getProgramiv && useProgram);
    const char* vs = "#version 110\nvoid main() { gl_Position = ftransform(); }\n";
    const char* fs = "#version 110\nuniform float g;\nvoid main() { gl_FragColor = vec4(0.0, 1.0, "
                     "0.0, 1.0); }\n";
    GLuint program = createProgram();
    for (auto [type, source] :
         {std::pair{GLenum(GL_VERTEX_SHADER), vs}, std::pair{GLenum(GL_FRAGMENT_SHADER), fs}}) {
        GLuint shader = createShader(type);
        shaderSource(shader, 1, &source, nullptr);
        compileShader(shader);
        GLint ok = 0;
        getShaderiv(shader, GL_COMPILE_STATUS, &ok);
        ASSERT_EQ(ok, GL_TRUE);
        attachShader(program, shader);
    }
    linkProgram(program);
    GLint linked = 0;
    getProgramiv(program, GL_LINK_STATUS, &linked);
    ASSERT_EQ(linked, GL_TRUE);
    useProgram(program);
    glRectf(0, 0, kWidth, kHeight);
    useProgram(0);
    ASSERT_TRUE(SwapBuffers(w.dc));
    EXPECT_EQ(w.Shown(kWidth / 2, kHeight / 2), RGB(0, 255, 0));
    EXPECT_EQ(w.Shown(kWidth - 3, 2), RGB(0, 255, 0));
}

TEST(GlContext, SwapPresentsTheWindowsNewSizeAndWithoutACurrentContext)
{
    GlWindow w;
    PixelProjection();
    glClearColor(1, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Swapping with no context current presents what the window's last context drew.
    ASSERT_TRUE(wglMakeCurrent(nullptr, nullptr));
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_EQ(wglGetCurrentDC(), nullptr);
    ASSERT_TRUE(SwapBuffers(w.dc));
    EXPECT_EQ(w.Shown(kWidth - 1, kHeight - 1), RGB(255, 255, 0));

    // A larger window gets a larger back buffer at the next wglMakeCurrent.
    ASSERT_TRUE(MoveWindow(w.hwnd, 0, 0, kWidth * 2, kHeight * 2, FALSE));
    ASSERT_TRUE(wglMakeCurrent(w.dc, w.rc));
    PixelProjection(kWidth * 2, kHeight * 2);
    glClearColor(0, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(SwapBuffers(w.dc));
    EXPECT_EQ(w.Shown(kWidth * 2 - 1, kHeight * 2 - 1), RGB(0, 255, 255));
}

TEST(GlContext, BadHandlesAndFormatsAreRefused)
{
    GlWindow w;
    HWND other = MakeWindow();
    HDC otherDC = GetDC(other);
    PIXELFORMATDESCRIPTOR pfd{};
    SetPixelFormat(otherDC, 2, &pfd);
    // A context only goes current on a DC of its own format.
    SetLastError(0);
    EXPECT_FALSE(wglMakeCurrent(otherDC, w.rc));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PIXEL_FORMAT);
    EXPECT_EQ(wglGetCurrentContext(), w.rc); // the failure left the current context alone
    EXPECT_FALSE(wglMakeCurrent(w.dc, reinterpret_cast<HGLRC>(&pfd)));
    EXPECT_FALSE(wglMakeCurrent(nullptr, w.rc));
    EXPECT_FALSE(wglDeleteContext(nullptr));
    EXPECT_FALSE(SwapBuffers(nullptr));
    EXPECT_EQ(wglCreateContext(nullptr), nullptr);

    // Deleting the current context leaves none current.
    HGLRC second = wglCreateContext(w.dc);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(wglMakeCurrent(w.dc, second));
    EXPECT_TRUE(wglDeleteContext(second));
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_FALSE(wglMakeCurrent(w.dc, second));
    DestroyWindow(other);
}

TEST(GlContext, SharedContextsSeeEachOthersTextures)
{
    GlWindow a;
    GlWindow b(1, false);
    ASSERT_TRUE(wglShareLists(a.rc, b.rc));

    // A 1x1 magenta texture and a display list made in a.
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    const GLubyte magenta[4] = {255, 0, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, magenta);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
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
    glEndList();

    // b draws with both.
    ASSERT_TRUE(wglMakeCurrent(b.dc, b.rc));
    EXPECT_TRUE(glIsTexture(texture));
    PixelProjection();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glColor3f(1, 1, 1);
    glCallList(list);
    ASSERT_TRUE(SwapBuffers(b.dc));
    EXPECT_EQ(b.Shown(kWidth / 2, kHeight / 2), RGB(255, 0, 255));

    // A context that has been current holds objects of its own: it cannot join a group any more.
    SetLastError(0);
    HGLRC late = wglCreateContext(b.dc);
    ASSERT_TRUE(wglMakeCurrent(b.dc, late));
    EXPECT_FALSE(glIsTexture(texture));
    EXPECT_FALSE(wglShareLists(a.rc, late));
    EXPECT_EQ(GetLastError(), ERROR_BUSY);
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(late);
}

TEST(GlProcAddress, AnswersOnlyWhatTheContextOffers)
{
    EXPECT_EQ(wglGetProcAddress("glActiveTexture"), nullptr); // no context current
    GlWindow w;
    EXPECT_NE(wglGetProcAddress("glActiveTexture"), nullptr);
    EXPECT_NE(wglGetProcAddress("glActiveTextureARB"), nullptr);
    EXPECT_NE(wglGetProcAddress("glUseProgramObjectARB"), nullptr);
    EXPECT_NE(wglGetProcAddress("glBlendColorEXT"), nullptr);
    EXPECT_NE(wglGetProcAddress("glCompressedTexImage2DARB"), nullptr);
    EXPECT_NE(wglGetProcAddress("glTexImage3D"), nullptr);
    EXPECT_NE(wglGetProcAddress("wglCreatePbufferARB"), nullptr);
    EXPECT_NE(wglGetProcAddress("wglChoosePixelFormatARB"), nullptr);
    EXPECT_NE(wglGetProcAddress("wglBindTexImageARB"), nullptr);
    // Extensions the driver does not list, names nobody defines, 1.1 functions and odd names.
    const std::string extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (extensions.find("GL_ARB_vertex_blend ") == std::string::npos) {
        EXPECT_EQ(wglGetProcAddress("glWeightfvARB"), nullptr);
    }
    if (extensions.find("GL_EXT_vertex_shader ") == std::string::npos) {
        EXPECT_EQ(wglGetProcAddress("glBeginVertexShaderEXT"), nullptr);
    }
    for (const char* name : {"glNoSuchFunctionARB", "glBegin", "", "glActiveTexture ",
                             "wglNoSuchARB", "wglMakeContextCurrentARB"})
        EXPECT_EQ(wglGetProcAddress(name), nullptr) << '"' << name << '"';
    EXPECT_EQ(wglGetProcAddress(nullptr), nullptr);

    auto extensionsString = Load<PFNWGLGETEXTENSIONSSTRINGARBPROC>("wglGetExtensionsStringARB");
    ASSERT_NE(extensionsString, nullptr);
    const std::string wgl = extensionsString(w.dc);
    for (const char* name :
         {"WGL_ARB_extensions_string", "WGL_ARB_pbuffer", "WGL_ARB_render_texture",
          "WGL_ARB_pixel_format", "WGL_EXT_swap_control"})
        EXPECT_NE((" " + wgl + " ").find(std::string(" ") + name + " "), std::string::npos) << name;
    EXPECT_EQ(wgl.find("WGL_ARB_make_current_read"), std::string::npos);
    EXPECT_EQ(extensionsString(nullptr), nullptr);

    auto swapInterval = Load<PFNWGLSWAPINTERVALEXTPROC>("wglSwapIntervalEXT");
    auto getSwapInterval = Load<PFNWGLGETSWAPINTERVALEXTPROC>("wglGetSwapIntervalEXT");
    ASSERT_TRUE(swapInterval && getSwapInterval);
    EXPECT_TRUE(swapInterval(0));
    EXPECT_EQ(getSwapInterval(), 0);
    EXPECT_FALSE(swapInterval(-1));
}

TEST(GlVideoMemory, AnswersFromGlOrTheEstimate)
{
    DWORD total = 0, available = 0;
    ASSERT_TRUE(GetLocalVideoMemory(&total, &available)); // no context current: one made for it
    EXPECT_GT(total, 0u);
    EXPECT_LE(available, total);
    GlWindow w;
    DWORD again = 0;
    ASSERT_TRUE(GetLocalVideoMemory(&again, nullptr));
    EXPECT_EQ(again, total);
    EXPECT_EQ(wglGetCurrentContext(), w.rc);
    const std::string extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (extensions.find("GL_NVX_gpu_memory_info") == std::string::npos &&
        extensions.find("GL_ATI_meminfo") == std::string::npos) {
        EXPECT_EQ(total, kSoftwareVideoMemoryBytes);
    }
}

TEST(GlContext, AChildWindowPresentsIntoItsPartOfTheTopLevel)
{
    HWND top = MakeWindow(100, 80);
    HDC topDC = GetDC(top);
    RECT all{0, 0, 100, 80};
    FillRect(topDC, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HWND child = CreateWindowExA(0, "GlTestWindow", "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 10,
                                 20, 40, 30, top, nullptr, nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    HDC dc = GetDC(child);
    PIXELFORMATDESCRIPTOR pfd{};
    ASSERT_TRUE(SetPixelFormat(dc, 1, &pfd));
    HGLRC rc = wglCreateContext(dc);
    ASSERT_TRUE(wglMakeCurrent(dc, rc));
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 40);
    EXPECT_EQ(viewport[3], 30);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(SwapBuffers(dc));
    EXPECT_EQ(win32::GetComposedPixel(top, 10, 20), RGB(255, 0, 0));
    EXPECT_EQ(win32::GetComposedPixel(top, 49, 49), RGB(255, 0, 0));
    EXPECT_EQ(win32::GetComposedPixel(top, 9, 20), RGB(255, 255, 255));
    EXPECT_EQ(win32::GetComposedPixel(top, 50, 49), RGB(255, 255, 255));
    EXPECT_EQ(win32::GetComposedPixel(top, 10, 50), RGB(255, 255, 255));
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(rc);
    // A window that is gone takes nothing with it that a new window could find.
    DestroyWindow(top);
    EXPECT_FALSE(SwapBuffers(dc));
    GlWindow next;
    EXPECT_EQ(GetPixelFormat(next.dc), 1);
}

TEST(GlContext, SwapsLeaveTheProgramsPixelStateAlone)
{
    GlWindow w;
    PixelProjection();
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Odd pixel state the buffer copy must neither use nor change, with the attribute stacks in
    // use by the program.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    glPixelStorei(GL_PACK_ALIGNMENT, 8);
    glPixelStorei(GL_PACK_ROW_LENGTH, 7);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 2);
    glPixelTransferf(GL_RED_SCALE, 0.5f);
    glPixelTransferf(GL_GREEN_BIAS, -1.0f);
    ASSERT_TRUE(SwapBuffers(w.dc));
    EXPECT_EQ(w.Shown(kWidth / 2, kHeight / 2), RGB(255, 255, 255));
    GLint alignment = 0, rowLength = 0, skip = 0, attribDepth = 0, clientDepth = 0;
    GLfloat scale = 0, bias = 0;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    glGetIntegerv(GL_PACK_ROW_LENGTH, &rowLength);
    glGetIntegerv(GL_PACK_SKIP_PIXELS, &skip);
    glGetFloatv(GL_RED_SCALE, &scale);
    glGetFloatv(GL_GREEN_BIAS, &bias);
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &attribDepth);
    glGetIntegerv(GL_CLIENT_ATTRIB_STACK_DEPTH, &clientDepth);
    EXPECT_EQ(alignment, 8);
    EXPECT_EQ(rowLength, 7);
    EXPECT_EQ(skip, 2);
    EXPECT_FLOAT_EQ(scale, 0.5f);
    EXPECT_FLOAT_EQ(bias, -1.0f);
    EXPECT_EQ(attribDepth, 1);
    EXPECT_EQ(clientDepth, 1);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    glPopClientAttrib();
    glPopAttrib();
}

TEST(GlContext, ASwapInsidePaintingPresentsTheWholeWindow)
{
    GlWindow w;
    PixelProjection();
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The private DC is the paint DC, with only a corner to paint, and a clip region of its own.
    ValidateRect(w.hwnd, nullptr);
    RECT corner{0, 0, 4, 4};
    InvalidateRect(w.hwnd, &corner, FALSE);
    PAINTSTRUCT ps;
    ASSERT_EQ(BeginPaint(w.hwnd, &ps), w.dc);
    HRGN clip = CreateRectRgn(0, 0, 2, 2);
    SelectClipRgn(w.dc, clip);
    ASSERT_TRUE(SwapBuffers(w.dc));
    SelectClipRgn(w.dc, nullptr);
    DeleteObject(clip);
    EndPaint(w.hwnd, &ps);
    EXPECT_EQ(w.Shown(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(w.Shown(kWidth - 1, kHeight - 1), RGB(0, 0, 255));
}

namespace {

LRESULT WideProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GETMINMAXINFO) {
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMaxTrackSize = POINT{40000, 40000};
        return 0;
    }
    return QuietProc(hwnd, message, wParam, lParam);
}

} // namespace

TEST(GlContext, AWindowWiderThanTheLargestRenderbufferStillDraws)
{
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = WideProc;
    wc.lpszClassName = "GlWideWindow";
    RegisterClassExA(&wc);
    HWND hwnd = CreateWindowExA(0, "GlWideWindow", "", WS_POPUP, 0, 0, 30000, 4, nullptr, nullptr,
                                nullptr, nullptr);
    RECT client{};
    GetClientRect(hwnd, &client);
    HDC dc = GetDC(hwnd);
    PIXELFORMATDESCRIPTOR pfd{};
    SetPixelFormat(dc, 1, &pfd);
    HGLRC rc = wglCreateContext(dc);
    ASSERT_TRUE(wglMakeCurrent(dc, rc));
    GLint largest = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    if (largest >= client.right) {
        GTEST_SKIP() << "the window is no wider than the largest renderbuffer";
    }
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    ASSERT_TRUE(SwapBuffers(dc));
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(dc, 100, 3), RGB(0, 255, 0));
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(rc);
    DestroyWindow(hwnd);
}

TEST(GlContext, ContextsSharingWithOneMasterShareWithEachOther)
{
    // A master context that is never current, and two views' contexts made to share with it.
    GlWindow a(1, false);
    GlWindow b(1, false);
    HGLRC master = wglCreateContext(a.dc);
    ASSERT_NE(master, nullptr);
    ASSERT_TRUE(wglShareLists(master, a.rc));
    ASSERT_TRUE(wglShareLists(master, b.rc));
    ASSERT_TRUE(wglMakeCurrent(a.dc, a.rc));
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glColor3f(1, 0.5f, 0);
    glEndList();
    ASSERT_TRUE(wglMakeCurrent(b.dc, b.rc));
    EXPECT_TRUE(glIsList(list));
    // Deleting the master leaves the others their objects.
    EXPECT_TRUE(wglDeleteContext(master));
    ASSERT_TRUE(wglMakeCurrent(a.dc, a.rc));
    EXPECT_TRUE(glIsList(list));
}
