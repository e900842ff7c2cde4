// The quit task over real windows: each regular window is asked to close in turn, the one that
// becomes active first, and the program quits after the last; a window gone meanwhile is skipped.
// The application's window slots over the Window menu of a real bar and the single dialogs.

#include "app/ClassRegistration.h"
#include "app/TProgramWindows.h"
#include "app/TQuitPeriodical.h"
#include "app/TXApplication.h"
#include "app/preferences/TPreferenceDialog.h"
#include "app/tests/application/ApplicationFakes.h"
#include "framework/product/TProduct.h"
#include "framework/menus/LMenu.h"
#include "framework/menus/LMenuBar.h"
#include "framework/menus/MenuRoleIDs.h"
#include "framework/menus/TWindowMenu.h"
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

namespace {

// Bar 130 made first: its Window menu (26) holds the placeholder and a separator.
class WindowSlotsOverRealWindows : public QuitOverRealWindows {
protected:
    void SetUp() override
    {
        QuitOverRealWindows::SetUp();
        LMenu::ResetMenuIDCounterForTesting();
        mBar = std::make_unique<LMenuBar>(130);
        MenuRoleIDs[MenuRole::Window] = 26;
        GetProgramWindowMenu().RecordFixedItems();
        InstallWindowManager(); // as the program's entry does: the Window menu finds real windows
        InstallWindowNeighbours(*mApplication);
    }
    void TearDown() override
    {
        QuitOverRealWindows::TearDown();
        mBar.reset();
        MenuRoleIDs.Clear();
    }
    LWindow* OpenTitled(const char* title)
    {
        LWindow* window = Open();
        window->SetText(LStr255(title));
        return window;
    }
    struct SStatus {
        bool enabled;
        uint16_t mark;
    };
    SStatus Status(CommandT command)
    {
        bool enabled = false, usesMark = false;
        uint16_t mark = 0;
        Str255 name{};
        mApplication->GetCommandStatus(command, enabled, usesMark, mark, name);
        return {enabled, usesMark ? mark : uint16_t(0)};
    }
    std::unique_ptr<LMenuBar> mBar;
};

} // namespace

TEST_F(WindowSlotsOverRealWindows, WindowMenuCommandsComeFromTheApplicationAndFindTheirWindows)
{
    const int32_t first = mApplication->GetNextWindowCommand();
    LWindow* alpha = OpenTitled("Alpha");
    LWindow* beta = OpenTitled("Beta & Co");
    AddToWindowMenu(alpha);
    AddToWindowMenu(beta);
    AddToWindowMenu(beta); // once only
    LMenu* menu = TWindowMenu::GetWindowMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->CountItems(), 4);
    EXPECT_EQ(menu->IndexOfCommand(first), 3);
    EXPECT_EQ(menu->IndexOfCommand(first + 1), 4);
    EXPECT_EQ(mApplication->GetNextWindowCommand(), first + 2);

    // The front window's item carries the mark; the other's is plain.
    ASSERT_EQ(GetFrontRegularWindow(), beta);
    EXPECT_TRUE(Status(first).enabled);
    EXPECT_EQ(Status(first).mark, 0);
    EXPECT_EQ(Status(first + 1).mark, 0xFFA5);
    // The command brings its window forward and is left to the rest of the chain.
    EXPECT_FALSE(mApplication->DoCommand(first, nullptr));
    windowtest::Drain();
    EXPECT_EQ(GetFrontRegularWindow(), alpha);

    // A window without an entry in front: the front document is still the listed one.
    LWindow* other = OpenTitled("Other");
    ASSERT_EQ(GetFrontRegularWindow(), other);
    EXPECT_EQ(mApplication->Neighbours().frontDocumentWindow(), alpha->GetOwnHWND());

    // A destroyed window leaves the menu; its command falls through to disabled.
    delete alpha;
    windowtest::Drain();
    EXPECT_EQ(menu->CountItems(), 3);
    EXPECT_FALSE(Status(first).enabled);
    EXPECT_TRUE(Status(first + 1).enabled);
    EXPECT_EQ(mApplication->Neighbours().frontDocumentWindow(), beta->GetOwnHWND());
}

TEST_F(WindowSlotsOverRealWindows, TheSingleDialogsAreAskedToCloseAndForgottenWhenGone)
{
    RegisterClasses();
    gPreferenceDialog = dynamic_cast<TPreferenceDialog*>(LWindow::CreateFromResource(2095, mApplication.get()));
    ASSERT_NE(gPreferenceDialog, nullptr);
    gFindDialog = OpenTitled("Find");
    LWindow* document = OpenTitled("Document");
    mApplication->Neighbours().closePreferencesDialogs();
    windowtest::Drain();
    EXPECT_EQ(gPreferenceDialog, nullptr);
    EXPECT_TRUE(IsOpen(gFindDialog));
    mApplication->Neighbours().closeFloatingWindows();
    windowtest::Drain();
    EXPECT_EQ(gFindDialog, nullptr);
    EXPECT_TRUE(IsOpen(document));
    // Nothing open: nothing to ask.
    mApplication->Neighbours().closeFloatingWindows();
}
