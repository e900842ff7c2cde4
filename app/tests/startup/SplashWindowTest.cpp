// The splash window: every edition's splash view in its own window, made and deleted by the
// start-up's dialog handler, painted in the view's own colours, without 'More' and OK.

#include "app/ClassRegistration.h"
#include "app/TXApplication.h"
#include "app/startup/SplashWindow.h"
#include "app/tests/startup/StartupTestSupport.h"
#include "framework/dialogs/StDialogHandler.h"
#include "framework/shell/ShellGlobals.h"
#include "framework/shell/WinMain.h"
#include "framework/windows/LWindow.h"
#include "platform/powerplant/FourCharCode.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinUser.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The splash view's dark blue (its erase attachment: 8224 10280 16448).
constexpr COLORREF kViewBlue = RGB(0x20, 0x28, 0x40);

class SplashWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        startuptest::UseProgramResources();
        static const bool registered = [] {
            RegisterClasses();
            RegisterFrameworkWindowClasses();
            return true;
        }();
        (void)registered;
        static HWND main = CreateMainWindow();
        MainWindow = main;
        startuptest::UseStartupTestProduct();
        mApplication = std::make_unique<TXApplication>();
    }
    void TearDown() override { mApplication.reset(); }

    // The pixels of a pane's frame in the window that differ from the view's blue.
    static int InkIn(LWindow* window, int32_t paneID)
    {
        LPane* pane = window->FindPaneByID(paneID);
        TRect16 frame{};
        if (pane == nullptr || !pane->GetFrameInLocal(frame))
            return -1;
        int ink = 0;
        for (int y = frame.top; y < frame.bottom; ++y)
            for (int x = frame.left; x < frame.right; ++x)
                ink += GetPixel(window->GetWindowDC(), x, y) != kViewBlue ? 1 : 0;
        return ink;
    }

    std::unique_ptr<TXApplication> mApplication;
};

TEST_F(SplashWindowTest, EveryEditionsViewHasItsSplashWindow)
{
    for (int16_t view = 3010; view <= 3018; ++view) {
        const int16_t id = SplashWindowResourceID(view);
        EXPECT_EQ(id, view + 10);
        StDialogHandler handler(id, mApplication.get());
        LWindow* window = handler.GetDialog();
        ASSERT_NE(window, nullptr) << id;
        EXPECT_FALSE(window->IsVisible()) << "shown only once its captions are filled: " << id;
        for (int32_t pane : {int32_t(FourCC("1111")), int32_t(FourCC("2222")), int32_t(FourCC("3333")),
                             int32_t(FourCC("Stat")), int32_t(FourCC("More")), int32_t(FourCC("Away")), int32_t(900)})
            EXPECT_NE(window->FindPaneByID(pane), nullptr) << id << " " << pane;
        RGBColor background{};
        ASSERT_TRUE(FindViewBackground(window, background)) << id;
        EXPECT_EQ(background.red, 8224);
        EXPECT_EQ(background.green, 10280);
        EXPECT_EQ(background.blue, 16448);
    }
}

TEST_F(SplashWindowTest, ShownInTheViewsColoursWithoutMoreAndOK)
{
    const HWND native = [&] {
        StDialogHandler handler(SplashWindowResourceID(3010), mApplication.get());
        LWindow* window = handler.GetDialog();
        PrepareSplashWindow(window);
        EXPECT_FALSE(window->FindPaneByID(int32_t(FourCC("More")))->IsVisible());
        EXPECT_FALSE(window->FindPaneByID(900)->IsVisible());
        RGBColor background{};
        window->GetColours(nullptr, &background);
        EXPECT_EQ(background.blue, 16448) << "erasing a progress text gives the view's blue";

        window->FindPaneByID(int32_t(FourCC("2222")))->SetText(LStr255("Version 1.0"));
        mApplication->SetStatusPaneText(LStr255("Starting up..."), window);
        ShowSplashWindow(window);
        const HWND own = window->GetOwnHWND();
        EXPECT_TRUE(IsWindowVisible(own));
        // Away from the texts the screen shows the view's blue, also where the hidden buttons were.
        EXPECT_EQ(win32::GetComposedPixel(own, 3, 3), kViewBlue);
        EXPECT_EQ(win32::GetComposedPixel(own, 400, 250), kViewBlue);
        EXPECT_EQ(win32::GetComposedPixel(own, 330, 230), kViewBlue) << "the OK button is hidden";
        EXPECT_GT(InkIn(window, int32_t(FourCC("1111"))), 0) << "the title is drawn";
        EXPECT_GT(InkIn(window, int32_t(FourCC("2222"))), 0) << "the version is drawn";
        EXPECT_GT(InkIn(window, int32_t(FourCC("Stat"))), 0) << "the progress text is drawn";
        return own;
    }();
    EXPECT_FALSE(IsWindow(native)) << "the handler deletes the window when it goes";
}

} // namespace
