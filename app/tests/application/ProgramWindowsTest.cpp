// The quit task over real windows: each regular window is asked to close in turn, the one that
// becomes active first, and the program quits after the last; a window gone meanwhile is skipped.

#include "app/TProgramWindows.h"
#include "app/TQuitPeriodical.h"
#include "app/TXApplication.h"
#include "app/tests/application/ApplicationFakes.h"
#include "framework/product/TProduct.h"
#include "framework/shell/FrameworkEvent.h"
#include "framework/windows/tests/WindowTestSupport.h"

#include <gtest/gtest.h>

using namespace apptest;

namespace {

class QuitOverRealWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        windowtest::EnsureFramework();
        SetProductMaker(&MakeTestProduct);
        GetProduct(true);
        mApplication = std::make_unique<TXApplication>();
        mApplication->SetStartingUp(false);
        mApplication->SetState(LApplication::kRunning);
        mApplication->SetDocumentList(&mDocuments);
        ASSERT_TRUE(LCommander::SwitchTarget(mApplication.get()));
        InstallProgramWindows();
    }
    void TearDown() override
    {
        for (LWindow* window : std::vector<LWindow*>(LWindow::GetWindowList()))
            delete window;
        windowtest::Drain();
        TQuitPeriodical::InstallWindows({});
        SetWindowEnvironment(nullptr);
        delete gQuitPeriodical;
        mApplication.reset();
    }
    LWindow* Open()
    {
        LWindow* window = LWindow::CreateFromResource(windowtest::kDocument, mApplication.get());
        window->Show();
        window->Select();
        windowtest::Drain();
        return window;
    }
    void Step()
    {
        ASSERT_NE(gQuitPeriodical, nullptr);
        gQuitPeriodical->SpendTime(FrameworkEvent{});
        windowtest::Drain();
    }
    bool IsOpen(LWindow* window) const
    {
        const auto& list = LWindow::GetWindowList();
        return std::find(list.begin(), list.end(), window) != list.end();
    }

    FakeDocuments mDocuments;
    std::unique_ptr<TXApplication> mApplication;
};

} // namespace

TEST_F(QuitOverRealWindows, TheQuitClosesTheRealWindowsOneByOneThenQuits)
{
    LWindow* older = Open();
    LWindow* front = Open();
    ASSERT_EQ(GetFrontRegularWindow(), front);
    mDocuments.MakeUntitled();
    mDocuments.At(0).modified = true; // one modified document: no question of the application's
    mApplication->Quit(kSaveOptionAsk);
    ASSERT_NE(gQuitPeriodical, nullptr);

    for (int step = 0; step < 8 && (IsOpen(front) || IsOpen(older)); ++step) {
        const bool frontWasOpen = IsOpen(front);
        Step();
        if (frontWasOpen) {
            EXPECT_TRUE(IsOpen(older)) << "the older window was closed before the front one";
        }
    }
    EXPECT_FALSE(IsOpen(front));
    EXPECT_FALSE(IsOpen(older));
    if (gQuitPeriodical != nullptr) {
        Step();
    }
    EXPECT_EQ(gQuitPeriodical, nullptr);
    EXPECT_EQ(mApplication->GetState(), LApplication::kQuitting);
}

TEST_F(QuitOverRealWindows, TheWindowThatBecomesActiveIsNamedAndADestroyedOneForgotten)
{
    LWindow* window = Open();
    LWindow* other = Open();
    new TQuitPeriodical;
    window->Select();
    windowtest::Drain();
    ASSERT_NE(gQuitPeriodical, nullptr);
    EXPECT_EQ(gQuitPeriodical->GetWindowToClose(), window);
    delete window;
    windowtest::Drain();
    // The deleted window is forgotten; the one that became active in its place is named.
    EXPECT_EQ(gQuitPeriodical->GetWindowToClose(), other);
    delete other;
    windowtest::Drain();
    EXPECT_EQ(gQuitPeriodical->GetWindowToClose(), nullptr);
}
