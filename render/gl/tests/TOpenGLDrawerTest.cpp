// The drawer's set-up, frames and destruction on a real headless context, and the pixel-format
// choice and failure paths on fake format lists and fake drivers.
#include "render/gl/tests/DrawerTestSupport.h"

#include "framework/draw/TCorvaneGDI.h"
#include "render/gl/GLExtensionLoader.h"
#include "render/gl/TextureMemoryBudget.h"

#include <cstring>

using namespace drawertest;

namespace {

PIXELFORMATDESCRIPTOR Format(DWORD flags, BYTE colour, BYTE alpha, BYTE stencil,
                             BYTE type = PFD_TYPE_RGBA)
{
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof pfd;
    pfd.dwFlags = flags | PFD_SUPPORT_OPENGL | PFD_DRAW_TO_WINDOW;
    pfd.iPixelType = type;
    pfd.cColorBits = colour;
    pfd.cAlphaBits = alpha;
    pfd.cStencilBits = stencil;
    return pfd;
}

constexpr DWORD kDouble = PFD_DOUBLEBUFFER;
constexpr DWORD kGeneric = PFD_GENERIC_FORMAT | PFD_DOUBLEBUFFER;

TEST(PixelFormatChoice, FakeFormatLists)
{
    struct Case {
        const char* what;
        std::vector<PIXELFORMATDESCRIPTOR> formats;
        int doubleBuffered;
        int alpha;
    } cases[] = {
        {"generic first ends the search", {Format(kGeneric, 32, 8, 8), Format(kDouble, 32, 8, 8)}, 0, 0},
        {"none with a stencil: the first double-buffered RGBA",
         {Format(0, 32, 8, 0), Format(kDouble, 32, 0, 0), Format(kDouble, 24, 8, 0)}, 2, 0},
        {"several with a stencil: the first of them",
         {Format(kDouble, 32, 0, 0), Format(kDouble, 32, 8, 8), Format(kDouble, 24, 0, 8)}, 2, 2},
        {"colour index is never taken",
         {Format(kDouble, 32, 8, 8, PFD_TYPE_COLORINDEX), Format(kDouble, 16, 0, 8)}, 2, 0},
        {"alpha needs 8 alpha bits", {Format(kDouble, 32, 7, 8), Format(kDouble, 32, 8, 8)}, 1, 2},
        {"alpha needs 23 colour bits", {Format(kDouble, 16, 8, 8), Format(kDouble, 24, 8, 8)}, 1, 2},
        {"alpha needs a stencil", {Format(kDouble, 32, 8, 0)}, 1, 0},
        {"a generic format after the choice does not matter",
         {Format(kDouble, 32, 8, 8), Format(kGeneric, 32, 8, 8)}, 1, 1},
        {"no formats", {}, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseDoubleBufferedFormat(c.formats), c.doubleBuffered) << c.what;
        EXPECT_EQ(ChooseAlphaFormat(c.formats, 8), c.alpha) << c.what;
    }
}

TEST(VideoMemory, MeasuredAndUnmeasuredSizes)
{
    constexpr uint64_t MB = 1048576;
    struct Case {
        bool measured;
        uint64_t total;
        int32_t width, height, bits, maxTexture;
        double mb;
    } cases[] = {
        {true, 100 * MB, 1024, 768, 32, 0, 96.0},
        {true, 20 * MB, 1024, 768, 32, 0, 32.0},
        {false, 0, 1024, 768, 32, 2048, 64.0},
        {false, 0, 1024, 768, 32, 512, 32.0},
        {true, 0, 1024, 768, 32, 1024, 64.0},         // a total of 0 is not a measurement
        {true, 256 * MB, 1920, 1080, 32, 0, 256.0},   // llvmpipe's answer
        {true, 4095 * MB, 1920, 1080, 32, 0, 4095.0 + 1920.0 * 1080 * 4 / MB},
        {true, 100 * MB, -5, 768, 32, 0, 96.0},       // odd screen metrics add nothing
    };
    for (const Case& c : cases)
        EXPECT_NEAR(VideoMemoryFromMeasurement(c.measured, c.total, c.width, c.height, c.bits,
                                               c.maxTexture),
                    c.mb, 1e-9)
            << c.total / MB;
    struct Round {
        double in, out;
    } rounds[] = {{0.5, 8}, {7.9, 8}, {9.9, 8}, {10.0, 12}, {14.0, 16}, {103, 96}, {112, 128},
                  {3584, 4096}, {4096.9, 4096}, {4102.9, 4102.9}};
    for (const Round& r : rounds)
        EXPECT_DOUBLE_EQ(RoundVideoMemorySize(r.in), r.out) << r.in;
    SetTextureMemoryBudget(100.0);
    EXPECT_DOUBLE_EQ(GetTextureMemoryBudgetMB(), 90.0);
}

// A drawer on llvmpipe: what the probe finds, the contexts it makes, its frames.
TEST(OpenGLDrawer, SetUpProbesTheDriverAndSharesContexts)
{
    UseProgramResources();
    AlertRecorder alerts;
    TTestPane pane(kWidth, kHeight);
    TOpenGLDrawer first;
    EXPECT_FALSE(first.IsReady());
    first.AttachToPane(&pane);
    ASSERT_TRUE(first.IsReady());
    EXPECT_TRUE(alerts.messages.empty());
    EXPECT_TRUE(gOpenGLReady);
    EXPECT_TRUE(IsOpenGLReady());
    EXPECT_EQ(gGLContexts.GetCount(), 2); // the master and the drawer's own
    ASSERT_NE(pane.GetHWND(), nullptr);
    EXPECT_EQ(GetParent(pane.GetHWND()), pane.GetSuperviewHWND());
    EXPECT_EQ(first.GetDrawMode(), 1);
    EXPECT_FALSE(first.IsFrameOpen());
    EXPECT_EQ(GetOpenGLRenderer(), nullptr);

    EXPECT_TRUE(first.HasBlendColour());
    EXPECT_TRUE(first.HasTextureRectangle());
    EXPECT_TRUE(first.HasSeparateSpecular());
    EXPECT_TRUE(first.HasMirroredRepeat());
    EXPECT_EQ(first.GetClampMode(), uint32_t(GL_CLAMP_TO_EDGE));
    EXPECT_EQ(first.GetGenerateMipmap(), 0u); // no extended features in the default profile
    EXPECT_FLOAT_EQ(first.GetMinLineWidth(), 1.0f);
    EXPECT_TRUE(first.HasDestinationAlpha());
    EXPECT_TRUE(gCompressedTexturesAvailable);
    EXPECT_EQ(gTextureBudgetSide, 512);
    EXPECT_DOUBLE_EQ(GetVideoMemoryMB(), 256.0);
    EXPECT_NE(glext::glBlendEquationEXT, nullptr);
    EXPECT_NE(glext::glActiveTexture, nullptr);

    // A second set-up on the same drawer does nothing.
    HWND window = pane.GetHWND();
    first.AttachToPane(&pane);
    EXPECT_EQ(pane.GetHWND(), window);
    EXPECT_EQ(gGLContexts.GetCount(), 2);

    // Later drawers make one context each, sharing the master's objects.
    {
        TTestPane otherPane(50, 50);
        TOpenGLDrawer second;
        second.AttachToPane(&otherPane);
        ASSERT_TRUE(second.IsReady());
        EXPECT_EQ(gGLContexts.GetCount(), 3);
        ASSERT_TRUE(first.MakeCurrent());
        GLuint list = glGenLists(1);
        glNewList(list, GL_COMPILE);
        glEndList();
        first.EndDrawing();
        ASSERT_TRUE(second.MakeCurrent());
        EXPECT_TRUE(glIsList(list));
        second.EndDrawing();
    }
    EXPECT_EQ(gGLContexts.GetCount(), 2);
}

TEST(OpenGLDrawer, FramesArePixelExactAndClampedAndEmptyFramesDrawNowhere)
{
    SharedDrawer& shared = SharedDrawer::Get();
    TOpenGLDrawer& drawer = shared.drawer;
    ASSERT_TRUE(drawer.IsReady());

    ASSERT_TRUE(drawer.MakeCurrent());
    EXPECT_EQ(GetOpenGLRenderer(), &drawer); // the pane's preparation attached it
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], kWidth);
    EXPECT_EQ(viewport[3], kHeight);
    // A rectangle at the top-left window pixel lands in the top GL row.
    drawer.Clear(TGLColour(0, 0, 0, 1));
    drawer.SetDrawMode(5);
    drawer.FillRect(FRect(0, 0, 1, 1), TGLColour(1, 0, 0, 1));
    GLubyte pixel[4];
    glReadPixels(0, kHeight - 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255);
    // The drawing port's shapes reach the drawer while it is attached.
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    ASSERT_EQ(port.GetOpenGLRenderer(), GetOpenGLPortRenderer());
    port.SetForeColour(RGBColor{0, 65535, 0});
    port.PaintRect(FRect(0, 0, 1, 1));
    glReadPixels(0, kHeight - 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 0);
    EXPECT_EQ(pixel[1], 255);
    // Detached through the port, the drawer is no longer the attached one.
    port.SetOpenGLRenderer(nullptr);
    EXPECT_EQ(GetOpenGLRenderer(), nullptr);
    SetOpenGLRenderer(&drawer);
    EXPECT_EQ(GetOpenGLRenderer(), &drawer);
    drawer.EndDrawing();
    EXPECT_FALSE(drawer.IsFrameOpen());
    EXPECT_EQ(GetOpenGLRenderer(), nullptr);
    EXPECT_EQ(port.GetOpenGLRenderer(), nullptr);

    // A pane wider than 10000 pixels gets a viewport and projection of 10000.
    shared.pane.SetSize(12000, 300);
    ASSERT_TRUE(drawer.MakeCurrent());
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 10000);
    EXPECT_EQ(viewport[3], 300);
    GLdouble projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    EXPECT_NEAR(projection[0], 2.0 / 10000, 1e-9); // float matrices
    EXPECT_NEAR(projection[5], -2.0 / 300, 1e-8);
    EXPECT_NEAR(projection[12], -1.0, 1e-6);
    EXPECT_NEAR(projection[13], 1.0, 1e-6);
    drawer.EndDrawing();

    // Width 0: false, the frame counts as open, but drawing reaches no other pane's context.
    TTestPane otherPane(40, 40);
    TOpenGLDrawer other;
    other.AttachToPane(&otherPane);
    ASSERT_TRUE(other.MakeCurrent());
    other.Clear(TGLColour(0, 0, 0, 1));
    shared.pane.SetSize(0, 100);
    EXPECT_FALSE(drawer.MakeCurrent());
    EXPECT_TRUE(drawer.IsFrameOpen());
    EXPECT_FALSE(drawer.IsDrawing());
    drawer.Clear(TGLColour(1, 1, 1, 1));
    drawer.FillRect(FRect(0, 0, 40, 40), TGLColour(1, 1, 1, 1));
    TGLColour colour;
    EXPECT_FALSE(drawer.ReadPixel(0, 0, colour));
    EXPECT_EQ(drawer.CaptureRect(TRect32(0, 0, 10, 10)), nullptr);
    drawer.EndDrawing();
    ASSERT_TRUE(other.MakeCurrent());
    glReadPixels(5, 5, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 0);
    other.EndDrawing();
    shared.pane.SetSize(kWidth, kHeight);
}

TEST(OpenGLDrawer, DestroyedWhileAttachedLeavesThePortWithoutRenderer)
{
    // The set-up's first scene drawing looks for the star images by the program's names.
    UseProgramResources();
    TTestPane pane(30, 30);
    {
        TOpenGLDrawer drawer;
        drawer.AttachToPane(&pane);
        ASSERT_TRUE(drawer.MakeCurrent());
        ASSERT_EQ(GetOpenGLRenderer(), &drawer);
        EXPECT_EQ(TCorvaneGDI::Instance().GetOpenGLRenderer(), GetOpenGLPortRenderer());
    }
    EXPECT_EQ(GetOpenGLRenderer(), nullptr);
    EXPECT_EQ(TCorvaneGDI::Instance().GetOpenGLRenderer(), nullptr);
    // A drawer that was never ready touches no context.
    const int32_t contexts = gGLContexts.GetCount();
    { TOpenGLDrawer never; }
    EXPECT_EQ(gGLContexts.GetCount(), contexts);
}

struct OpenGLOffHost : TOpenGLDrawerHost {
    bool IsOpenGLDrawingOn() const override { return false; }
};

TEST(OpenGLDrawer, WithOpenGLOffNeverReadyAndNoWindow)
{
    ScopedHost<OpenGLOffHost> host;
    AlertRecorder alerts;
    TTestPane pane(30, 30);
    TOpenGLDrawer drawer;
    drawer.AttachToPane(&pane);
    EXPECT_FALSE(drawer.IsReady());
    EXPECT_EQ(pane.GetHWND(), nullptr);
    EXPECT_FALSE(drawer.MakeCurrent());
    EXPECT_TRUE(alerts.messages.empty());
    EXPECT_FALSE(IsOpenGLReady());
}

std::vector<PIXELFORMATDESCRIPTOR> GenericFormatsOnly(HDC)
{
    return {Format(kGeneric, 32, 8, 8), Format(kDouble, 32, 8, 8)};
}

struct UrlHost : TOpenGLDrawerHost {
    mutable std::vector<std::string> opened;
    bool OpenURL(LString& url) override
    {
        opened.push_back(url.ToStdString());
        return true;
    }
    void SubstituteProductName(LString& text) const override
    {
        std::string s = text.ToStdString();
        const size_t at = s.find("@NC");
        if (at != std::string::npos)
            s.replace(at, 3, "Nocturo");
        text = LStr255(s.c_str());
    }
};

TEST(OpenGLDrawer, NoSuitableFormatShowsTheAlertAndLeavesNothingBehind)
{
    UseProgramResources();
    ScopedHost<UrlHost> host;
    TTestPane goodPane(30, 30);
    TOpenGLDrawer good;
    good.AttachToPane(&goodPane);
    ASSERT_TRUE(gOpenGLReady);
    const int32_t contexts = gGLContexts.GetCount();

    SetPixelFormatLister(&GenericFormatsOnly);
    AlertRecorder alerts;
    alerts.answer = kAlertAnswerCancel;
    TTestPane pane(30, 30);
    TOpenGLDrawer drawer;
    drawer.AttachToPane(&pane);
    SetPixelFormatLister(nullptr);
    EXPECT_FALSE(drawer.IsReady());
    EXPECT_FALSE(gOpenGLReady); // a failure after a success
    EXPECT_EQ(pane.GetHWND(), nullptr);
    EXPECT_EQ(gGLContexts.GetCount(), contexts);
    ASSERT_EQ(alerts.messages.size(), 1u);
    EXPECT_EQ(alerts.messages[0], "Nocturo could not set up OpenGL drawing for this window.");
    EXPECT_EQ(alerts.cancelTitles[0], 18);
    ASSERT_EQ(host.opened.size(), 1u);
    EXPECT_EQ(host.opened[0], LStr255(10031, 17).ToStdString());
    EXPECT_FALSE(drawer.MakeCurrent());
}

// A driver that reports OpenGL 1.1 fails the probe after the context exists.
const char* OldDriverString(GLenum name)
{
    if (name == GL_VERSION)
        return "1.1.0";
    if (name == GL_EXTENSIONS)
        return "GL_EXT_blend_color";
    return "Old";
}

TEST(OpenGLDrawer, FailedProbeGivesBackContextWindowAndFrame)
{
    UseProgramResources();
    AlertRecorder alerts;
    TTestPane pane(30, 30);
    TOpenGLDrawer first; // makes the master, so the failing drawer's own context is the third
    first.AttachToPane(&pane);
    ASSERT_TRUE(first.IsReady());
    const int32_t contexts = gGLContexts.GetCount();

    const glext::TLoaderSources previous =
        glext::SetLoaderSources({nullptr, &OldDriverString, nullptr, nullptr});
    TTestPane failingPane(30, 30);
    TOpenGLDrawer failing;
    failing.AttachToPane(&failingPane);
    glext::SetLoaderSources(previous);
    EXPECT_FALSE(failing.IsReady());
    EXPECT_FALSE(failing.IsFrameOpen());
    EXPECT_EQ(GetOpenGLRenderer(), nullptr);
    EXPECT_EQ(gGLContexts.GetCount(), contexts);
    EXPECT_EQ(failingPane.GetHWND(), nullptr);
    EXPECT_EQ(alerts.messages.size(), 1u);
    EXPECT_FALSE(gOpenGLReady);
}

} // namespace

namespace {

struct SingleContextHost : TOpenGLDrawerHost {
    bool IsDomeRenderer() const override { return true; }
};

// One context for every view: it stays listed when a drawer goes, and drawers sharing it do not
// trust each other's state.
TEST(OpenGLDrawer, SingleContextEditionKeepsItsContextAndResetsSharedState)
{
    UseProgramResources();
    ScopedHost<SingleContextHost> host;
    TTestPane paneA(40, 40), paneB(40, 40);
    auto a = std::make_unique<TOpenGLDrawer>();
    a->AttachToPane(&paneA);
    ASSERT_TRUE(a->IsReady());
    ASSERT_EQ(gGLContexts.GetCount(), 1);
    const HGLRC shared = gGLContexts[1];
    TOpenGLDrawer b;
    b.AttachToPane(&paneB);
    ASSERT_TRUE(b.IsReady());
    EXPECT_EQ(b.GetContext(), shared);
    EXPECT_EQ(gGLContexts.GetCount(), 1);

    ASSERT_TRUE(b.MakeCurrent());
    b.SetDrawMode(4);
    b.EndDrawing();
    ASSERT_TRUE(a->MakeCurrent());
    a->SetDrawMode(5); // a's record says nothing of what b left
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    a->EndDrawing();
    ASSERT_TRUE(b.MakeCurrent());
    b.SetDrawMode(4); // b's cache was reset: preset 4 is applied again
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    b.EndDrawing();

    a.reset();
    EXPECT_EQ(gGLContexts.GetCount(), 1); // still listed for the drawers to come
    TTestPane paneC(40, 40);
    TOpenGLDrawer c;
    c.AttachToPane(&paneC);
    EXPECT_EQ(c.GetContext(), shared);
}

} // namespace
