#pragma once
// Shared by the drawer tests: a pane over a layer window (a top-level parent with the program's
// view class for the drawer's child window), the program's resource file, an alert recorder, and
// one ready drawer per test program (a context costs about 200 ms).
#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/LString.h"
#include "platform/quicktime/MacResources.h"
#include "platform/win32/WinGL.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinUser.h"
#include "render/gl/OpenGLRendererSlot.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/gl/TOpenGLDrawerHost.h"
#include "render/gl/TOpenGLPane.h"
#include "cmake/TestPaths.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace drawertest {

inline LRESULT QuietProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND)
        return 1;
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

inline void RegisterClasses()
{
    static bool registered = false;
    if (registered)
        return;
    for (const char* name : {"LViewClass", "DrawerTestParent"}) {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.style = CS_OWNDC;
        wc.lpfnWndProc = QuietProc;
        wc.lpszClassName = name;
        RegisterClassExA(&wc);
    }
    registered = true;
}

inline void UseProgramResources()
{
    static const OSErr result = OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
    ASSERT_EQ(result, 0) << "build the resource file (target nc_resources) first";
}

// A pane at (0, 0) of a top-level window of the same size.
class TTestPane : public TOpenGLPane {
public:
    TTestPane(int16_t width, int16_t height) : mWidth(width), mHeight(height)
    {
        RegisterClasses();
        mParent = CreateWindowExA(0, "DrawerTestParent", "", WS_POPUP, 0, 0, width, height,
                                  nullptr, nullptr, nullptr, nullptr);
    }
    ~TTestPane() override
    {
        DestroyNativeWindow();
        DestroyWindow(mParent);
    }
    HWND GetHWND() const override { return mOwn; }
    HWND GetSuperviewHWND() const override { return mParent; }
    bool GetFrameInPort(TRect16& outFrame) const override
    {
        outFrame = TRect16{0, 0, mHeight, mWidth};
        return true;
    }
    void GetFrameSize(int16_t& outWidth, int16_t& outHeight) const override
    {
        outWidth = mWidth;
        outHeight = mHeight;
    }
    void GetFrameInLocal(TRect32& outFrame) const override
    {
        outFrame = TRect32(0, 0, mHeight, mWidth);
    }
    void SetHWND(HWND window) override { mOwn = window; }
    void DestroyNativeWindow() override
    {
        if (mOwn != nullptr)
            DestroyWindow(mOwn);
        mOwn = nullptr;
    }
    void SetSize(int16_t width, int16_t height)
    {
        mWidth = width;
        mHeight = height;
    }

private:
    HWND mParent = nullptr;
    HWND mOwn = nullptr;
    int16_t mWidth;
    int16_t mHeight;
};

// Records every alert and answers with the chosen button.
struct AlertRecorder {
    std::vector<std::string> messages;
    std::vector<int16_t> cancelTitles;
    OSType answer = kAlertAnswerOK;
    AlertHandler previous;
    AlertRecorder()
    {
        previous = SetAlertHandler([this](const AlertRequest& request) {
            messages.push_back(request.message.ToStdString());
            cancelTitles.push_back(request.cancelTitle);
            return answer;
        });
    }
    ~AlertRecorder() { SetAlertHandler(previous); }
};

// Installs a host for the life of the object.
template <class Host> struct ScopedHost : Host {
    ScopedHost() { SetOpenGLDrawerHost(this); }
    ~ScopedHost() override { SetOpenGLDrawerHost(nullptr); }
};

constexpr int16_t kWidth = 200;
constexpr int16_t kHeight = 100;

// The program's one ready drawer on a 200 x 100 pane.
struct SharedDrawer {
    TTestPane pane{kWidth, kHeight};
    TOpenGLDrawer drawer;
    SharedDrawer()
    {
        UseProgramResources();
        drawer.AttachToPane(&pane);
    }
    static SharedDrawer& Get()
    {
        static SharedDrawer* sShared = new SharedDrawer; // lives to the end of the program
        return *sShared;
    }
};

// Opens a frame on the shared drawer for one test, cleared to black in preset 1.
class DrawerFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(D().IsReady());
        ASSERT_TRUE(D().MakeCurrent());
        D().SetDrawMode(1);
        D().Clear(TGLColour(0, 0, 0, 1));
    }
    void TearDown() override { D().EndDrawing(); }
    static TOpenGLDrawer& D() { return SharedDrawer::Get().drawer; }
    // The pixel at window (h, v) as 0..255 components.
    static std::vector<int> Pixel(int h, int v)
    {
        TGLColour c;
        EXPECT_TRUE(D().ReadPixel(h, v, c));
        return {int(c.red * 255 + 0.5f), int(c.green * 255 + 0.5f), int(c.blue * 255 + 0.5f),
                int(c.alpha * 255 + 0.5f)};
    }
};

// True when each component is within tolerance.
inline ::testing::AssertionResult Near(const std::vector<int>& got, const std::vector<int>& want,
                                       int tolerance = 2)
{
    for (size_t i = 0; i < want.size(); ++i)
        if (std::abs(got[i] - want[i]) > tolerance) {
            std::string text;
            for (int g : got)
                text += std::to_string(g) + " ";
            return ::testing::AssertionFailure() << "got " << text;
        }
    return ::testing::AssertionSuccess();
}

} // namespace drawertest
