// The drawer's set-up, frames, buffer swap and destruction, and the pixel-format choice.
#include "render/gl/TOpenGLDrawer.h"

#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/LString.h"
#include "platform/powerplant/LException.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinUser.h"
#include "render/gl/OpenGLRendererSlot.h"
#include "render/gl/TOpenGLDrawerHost.h"
#include "render/gl/TOpenGLPane.h"

#include <GL/gl.h>

#include <algorithm>

TArray<HGLRC> gGLContexts;
bool gOpenGLReady = false;
bool gCompressedTexturesAvailable = false;
int32_t gTextureBudgetSide = 512;

namespace {

constexpr int16_t kDrawerAlerts = 10150;
constexpr int16_t kAlertCancelTitle = 18;
constexpr int16_t kAlertMessage = 19;
constexpr int16_t kAlertExplanation = 20;
constexpr int16_t kOtherNames = 10031;
constexpr int16_t kOpenGLHelpURL = 17;
constexpr double kLargestFrame = 10000.0;

TPixelFormatLister gPixelFormatLister = nullptr;
// The drawer whose frame last made the shared context current.
const TOpenGLDrawer* gLastDrawerOnSharedContext = nullptr;

std::vector<PIXELFORMATDESCRIPTOR> DeviceFormats(HDC dc)
{
    std::vector<PIXELFORMATDESCRIPTOR> formats;
    const int count = DescribePixelFormat(dc, 1, 0, nullptr);
    for (int i = 1; i <= count; ++i) {
        PIXELFORMATDESCRIPTOR pfd{};
        DescribePixelFormat(dc, i, sizeof pfd, &pfd);
        formats.push_back(pfd);
    }
    return formats;
}

std::vector<PIXELFORMATDESCRIPTOR> ListFormats(HDC dc)
{
    return gPixelFormatLister != nullptr ? gPixelFormatLister(dc) : DeviceFormats(dc);
}

bool IsDoubleBufferedRGBA(const PIXELFORMATDESCRIPTOR& pfd)
{
    return (pfd.dwFlags & PFD_DOUBLEBUFFER) != 0 && pfd.iPixelType == PFD_TYPE_RGBA;
}

double ClampFrameSide(int32_t side, double low)
{
    return std::clamp(double(side), low, kLargestFrame);
}

void ShowSetUpFailure()
{
    TOpenGLDrawerHost& host = GetOpenGLDrawerHost();
    LStr255 message(kDrawerAlerts, kAlertMessage);
    LStr255 explanation(kDrawerAlerts, kAlertExplanation);
    host.SubstituteProductName(message);
    host.SubstituteProductName(explanation);
    const OSType answer = DoAlert(0, kDrawerAlerts, message, explanation, kAlertKeepTitle,
                                  kAlertCancelTitle, kAlertHideButton);
    if (answer == kAlertAnswerCancel) {
        LStr255 url(kOtherNames, kOpenGLHelpURL);
        host.OpenURL(url);
    }
}

} // namespace

bool IsOpenGLDrawingOn()
{
    return GetOpenGLDrawerHost().IsOpenGLDrawingOn();
}

bool IsOpenGLReady()
{
    return IsOpenGLDrawingOn() && gOpenGLReady;
}

int32_t CheckGLError()
{
    return 0;
}

int ChooseDoubleBufferedFormat(const std::vector<PIXELFORMATDESCRIPTOR>& formats)
{
    int remembered = 0;
    for (size_t i = 0; i < formats.size(); ++i) {
        const PIXELFORMATDESCRIPTOR& pfd = formats[i];
        if ((pfd.dwFlags & PFD_GENERIC_FORMAT) != 0)
            break;
        if (IsDoubleBufferedRGBA(pfd)) {
            if (remembered == 0)
                remembered = int(i + 1);
            if (pfd.cStencilBits != 0)
                return int(i + 1);
        }
    }
    return remembered;
}

int ChooseAlphaFormat(const std::vector<PIXELFORMATDESCRIPTOR>& formats, int minimumAlphaBits)
{
    for (size_t i = 0; i < formats.size(); ++i) {
        const PIXELFORMATDESCRIPTOR& pfd = formats[i];
        if ((pfd.dwFlags & PFD_GENERIC_FORMAT) != 0)
            break;
        if (IsDoubleBufferedRGBA(pfd) && pfd.cAlphaBits >= minimumAlphaBits &&
            pfd.cColorBits >= 23 && pfd.cStencilBits != 0)
            return int(i + 1);
    }
    return 0;
}

int ChooseDoubleBufferedFormat(HDC dc)
{
    return ChooseDoubleBufferedFormat(ListFormats(dc));
}

int ChooseAlphaFormat(HDC dc, int minimumAlphaBits)
{
    return ChooseAlphaFormat(ListFormats(dc), minimumAlphaBits);
}

void SetPixelFormatLister(TPixelFormatLister lister)
{
    gPixelFormatLister = lister;
}

void TOpenGLPane::PrepareDrawing(TOpenGLDrawer& drawer)
{
    if (drawer.IsReady() && drawer.IsFrameOpen())
        SetOpenGLRenderer(&drawer);
}

TOpenGLDrawer::TOpenGLDrawer() = default;

TOpenGLDrawer::~TOpenGLDrawer()
{
    ForgetCollectedStars();
    mDrawMode = 0;
    // The port must not keep a drawer that no longer exists.
    if (GetOpenGLRenderer() == this)
        SetOpenGLRenderer(nullptr);
    if (gLastDrawerOnSharedContext == this)
        gLastDrawerOnSharedContext = nullptr;
    if (!mReady)
        return;
    SetCurrentContext(nullptr);
    if (mContext == nullptr)
        return;
    // The single shared context stays listed (and alive) for the whole run, so the fonts and
    // text textures made on it stay valid for the drawers that come later.
    if (!GetOpenGLDrawerHost().IsDomeRenderer()) {
        gGLContexts.Remove(mContext);
        wglDeleteContext(mContext);
    }
    mContext = nullptr;
}

void TOpenGLDrawer::AttachToPane(TOpenGLPane* pane)
{
    if (!IsOpenGLDrawingOn()) {
        mAttachTried = true;
        return;
    }
    if (mAttachTried)
        return;
    mReady = false;
    mAttachTried = true;
    bool frameBegun = false;
    try {
        mPane = pane;
        ThrowIfNil(mPane);
        CreateContext();
        mReady = true;
        ApplyDrawModePreset(1);
        if (GetOpenGLRenderer() == nullptr) {
            BeginSceneDrawing(nullptr);
            frameBegun = true;
        }
        ProbeExtensions();
        if (frameBegun)
            EndDrawing();
    } catch (const LException&) {
        ReleaseFailedSetUp(frameBegun);
        mReady = false;
        gOpenGLReady = false;
        if (IsOpenGLDrawingOn())
            ShowSetUpFailure();
        return;
    }
    gOpenGLReady = mReady;
}

// Gives back what a set-up that failed after its context creation made: its frame, its own
// context (never the master or the single shared one) and the child window over the pane.
void TOpenGLDrawer::ReleaseFailedSetUp(bool frameBegun)
{
    if (frameBegun || mDrawing)
        EndDrawing();
    if (mContext != nullptr) {
        if (wglGetCurrentContext() == mContext)
            wglMakeCurrent(nullptr, nullptr);
        if (mOwnsContext) {
            gGLContexts.Remove(mContext);
            wglDeleteContext(mContext);
        }
        mContext = nullptr;
    }
    mContextCurrent = false;
    if (mPane != nullptr)
        mPane->DestroyNativeWindow();
}

void TOpenGLDrawer::CreateContext()
{
    TOpenGLDrawerHost& host = GetOpenGLDrawerHost();
    mContext = nullptr;
    try {
        CreateChildWindow();
        HWND window = mPane->GetHWND();
        ThrowIfNil(window);
        HDC dc = GetDC(window);

        const std::vector<PIXELFORMATDESCRIPTOR> formats = ListFormats(dc);
        int format = 0;
        if (host.IsNTPlatform() && host.IsAlphaFrameBufferOn())
            format = ChooseAlphaFormat(formats, 8);
        if (format == 0)
            format = ChooseDoubleBufferedFormat(formats);
        if (format == 0) {
            mReady = false;
            ThrowError(err_AssertFailed, "no suitable pixel format");
        }
        const PIXELFORMATDESCRIPTOR pfd = formats[size_t(format - 1)];
        mReady = true;
        mAlphaBits = pfd.cAlphaBits;
        SetPixelFormat(dc, format, &pfd);

        const bool single = host.IsDomeRenderer();
        if (!single && gGLContexts.GetCount() == 0) {
            HGLRC master = wglCreateContext(dc);
            ThrowIfNil(master);
            gGLContexts.AddItem(master);
        }
        if (single && gGLContexts.GetCount() != 0) {
            mContext = gGLContexts[1];
            mSharesContext = true;
        } else {
            mContext = wglCreateContext(dc);
            ThrowIfNil(mContext);
            if (gGLContexts.GetCount() != 0)
                wglShareLists(gGLContexts[1], mContext);
            gGLContexts.AddItem(mContext);
            mOwnsContext = !single;
            mSharesContext = single;
        }
        mReady = true;
        MeasureTextureBudgetAndVideoMemory();
    } catch (const LException&) {
        if (mPane != nullptr)
            mPane->DestroyNativeWindow();
        mReady = false;
        ThrowError(err_AssertFailed, "no OpenGL context for the pane");
    }
}

void TOpenGLDrawer::CreateChildWindow()
{
    HWND parent = mPane->GetSuperviewHWND();
    TRect16 frame;
    mPane->GetFrameInPort(frame); // a frame beyond 16 bits leaves the window at (0, 0, 0, 0)
    HWND window = CreateWindowExA(0, "LViewClass", "TScene",
                                  WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, frame.left,
                                  frame.top, frame.right - frame.left, frame.bottom - frame.top,
                                  parent, nullptr, nullptr, nullptr);
    if (window == nullptr)
        return; // the caller finds no window and fails
    SetWindowLongPtrA(window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(mPane));
    ShowWindow(window, SW_SHOW);
    mPane->SetHWND(window);
}

void TOpenGLDrawer::SetCurrentContext(HGLRC context)
{
    HWND window = mPane != nullptr ? mPane->GetHWND() : nullptr;
    if (context == nullptr) {
        if (wglGetCurrentContext() == mContext)
            wglMakeCurrent(nullptr, nullptr);
        mContextCurrent = false;
        return;
    }
    if (window != nullptr)
        wglMakeCurrent(GetDC(window), context);
}

bool TOpenGLDrawer::MakeCurrent()
{
    if (mPane == nullptr || !mReady)
        return false;
    mPane->ForgetFocus();
    mDrawing = true;
    mContextCurrent = false;
    mPane->PrepareDrawing(*this);
    int16_t width = 0;
    int16_t height = 0;
    mPane->GetFrameSize(width, height);
    if (width <= 0 || height <= 0)
        return false; // the frame stays open, but nothing draws into another pane's context
    HWND window = mPane->GetHWND();
    wglMakeCurrent(window != nullptr ? GetDC(window) : nullptr, mContext);
    mContextCurrent = mContext != nullptr && wglGetCurrentContext() == mContext;
    if (mSharesContext && gLastDrawerOnSharedContext != this) {
        ResetStateCaches();
        gLastDrawerOnSharedContext = this;
    }
    mFrameWidth = float(ClampFrameSide(width, 0.0));
    mFrameHeight = float(ClampFrameSide(height, 0.0));
    glViewport(0, 0, GLsizei(ClampFrameSide(width, 0.0)), GLsizei(ClampFrameSide(height, 0.0)));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, ClampFrameSide(width, 1.0), ClampFrameSide(height, 1.0), 0.0, -500.0, 500.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    return true;
}

// Another drawer on the same context may have changed the state this drawer caches, or a
// display list ran.
void TOpenGLDrawer::ResetStateCaches()
{
    mDrawMode = 0;
    mBoundTextureKnown = false;
    mTexturing = true; // unknown: the next DisableTexturing really turns it off
    mLineWidth = -1.0f;
}

void TOpenGLDrawer::BeginSceneDrawing(void* scene)
{
    MakeCurrent();
    LoadStarTextures(scene);
}

void TOpenGLDrawer::EndDrawing()
{
    DrawCollectedStars();
    mDrawing = false;
    SetOpenGLRenderer(nullptr);
}

void TOpenGLDrawer::SwapBuffers()
{
    if (mPane == nullptr || mPane->GetHWND() == nullptr)
        return;
    ::SwapBuffers(GetDC(mPane->GetHWND()));
}
