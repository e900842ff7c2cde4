// Progress texts in the splash window, in pixels: drawn at once, erased before each text.

#include "app/ClassRegistration.h"
#include "app/TXApplication.h"
#include "app/startup/SplashWindow.h"
#include "app/tests/application/ApplicationFakes.h"
#include "app/tests/startup/StartupTestSupport.h"
#include "framework/dialogs/StDialogHandler.h"
#include "framework/product/TProduct.h"
#include "framework/shell/ShellGlobals.h"
#include "framework/shell/WinMain.h"
#include "framework/windows/LWindow.h"
#include "platform/powerplant/FourCharCode.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinUser.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class StatusPaneTest : public ::testing::Test {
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
        mSplash = std::make_unique<StDialogHandler>(SplashWindowResourceID(3010), mApplication.get());
        PrepareSplashWindow(Window());
        ShowSplashWindow(Window());
        LPane* stat = Window()->FindPaneByID(int32_t(FourCC("Stat")));
        ASSERT_NE(stat, nullptr);
        ASSERT_TRUE(stat->GetFrameInLocal(mFrame));
        mBackground = Pixel(mFrame.left + 1, mFrame.top + 1);
    }
    void TearDown() override
    {
        mSplash.reset();
        mApplication.reset();
    }
    LWindow* Window() const { return mSplash->GetDialog(); }
    // The window's own pixels (what the screen gets composed from).
    COLORREF Pixel(int x, int y) const { return GetPixel(Window()->GetWindowDC(), x, y); }
    // The pixels in the frame from x onwards that differ from the background.
    int InkFrom(int fromX) const
    {
        int ink = 0;
        for (int y = mFrame.top; y < mFrame.bottom; ++y)
            for (int x = fromX; x < mFrame.right; ++x)
                ink += Pixel(x, y) != mBackground ? 1 : 0;
        return ink;
    }

    std::unique_ptr<TXApplication> mApplication;
    std::unique_ptr<StDialogHandler> mSplash;
    TRect16 mFrame;
    COLORREF mBackground = 0;
};

TEST_F(StatusPaneTest, AShorterTextAfterALongerOneLeavesNoTrace)
{
    const int middle = mFrame.left + (mFrame.right - mFrame.left) / 2;
    EXPECT_EQ(InkFrom(mFrame.left), 0) << "the pane starts empty";
    EXPECT_EQ(win32::GetComposedPixel(Window()->GetOwnHWND(), mFrame.left + 1, mFrame.top + 1), mBackground)
        << "the splash is on the screen";
    mApplication->SetStatusPaneText(LStr255("Reading the continent outlines and the constellations..."), Window());
    EXPECT_GT(InkFrom(middle), 0) << "a long text reaches the pane's right half at once";
    mApplication->SetStatusPaneText(LStr255("Go"), Window());
    EXPECT_GT(InkFrom(mFrame.left), 0);
    EXPECT_EQ(InkFrom(middle), 0) << "nothing of the longer text is left";
    // The same text twice is drawn twice, with the same pixels.
    const int before = InkFrom(mFrame.left);
    mApplication->SetStatusPaneText(LStr255("Go"), Window());
    EXPECT_EQ(InkFrom(mFrame.left), before);
}

TEST_F(StatusPaneTest, NoWindowOrNoStatusPaneChangesNothing)
{
    mApplication->SetStatusPaneText(LStr255("nowhere"), nullptr);
    // A window without a 'Stat' static text: the status text of the splash is the pane's, so a
    // window of another view stays untouched.
    LPane* stat = Window()->FindPaneByID(int32_t(FourCC("Stat")));
    stat->SetPaneID(int32_t(FourCC("Stax")));
    mApplication->SetStatusPaneText(LStr255("Reading the continent outlines..."), Window());
    EXPECT_EQ(InkFrom(mFrame.left), 0);
    LStr255 text;
    stat->GetText(text);
    EXPECT_EQ(text.Length(), 0);
}

} // namespace
