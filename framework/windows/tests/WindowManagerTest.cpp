// The window manager: modality across the three layers, a window shown behind a modal window,
// system dialogs between DisableWindowsForModal and RestoreModalFocus, and edge snapping.

#include "framework/windows/tests/WindowTestSupport.h"

#include "framework/resources/ScreenUtilities.h"
#include "framework/shell/ShellWindowProcs.h"
#include "platform/powerplant/LException.h"
#include "platform/win32/WinProcess.h"

using namespace windowtest;

namespace {

bool IsTopmost(LWindow* w)
{
    return (GetWindowLongA(w->GetOwnHWND(), GWL_EXSTYLE) & LONG(WS_EX_TOPMOST)) != 0;
}

bool IsEnabledNatively(LWindow* w)
{
    return IsWindowEnabled(w->GetOwnHWND()) != FALSE;
}

} // namespace

class WindowModality : public WindowFixture {};

TEST_F(WindowModality, ModalOverFloatingTakesItOutOfTheTopmostBandUntilHidden)
{
    LWindow* document = Make(kDocument);
    LWindow* palette = Make(kPalette);
    palette->Show();
    ASSERT_TRUE(IsTopmost(palette));
    EXPECT_EQ(GetFrontFloatingWindow(), palette);
    EXPECT_EQ(GetFrontRegularWindow(), document);

    LWindow* dialog = Make(kDialog);
    dialog->Show();
    EXPECT_EQ(GetActiveModalWindow(), dialog);
    EXPECT_TRUE(IsModalWindowInFront());
    EXPECT_FALSE(IsTopmost(palette));
    EXPECT_FALSE(IsEnabledNatively(palette));
    EXPECT_FALSE(IsEnabledNatively(document));
    EXPECT_FALSE(palette->IsActive());
    EXPECT_FALSE(document->IsActive());
    EXPECT_EQ(FindDialogWindow(), dialog->GetOwnHWND());

    dialog->Hide();
    EXPECT_TRUE(IsTopmost(palette)) << "back in the topmost band";
    EXPECT_TRUE(IsEnabledNatively(palette));
    EXPECT_TRUE(IsEnabledNatively(document));
    EXPECT_TRUE(document->IsActive());
    EXPECT_FALSE(IsModalWindowInFront());
}

TEST_F(WindowModality, HidingTheUpperOfTwoModalsEnablesAndActivatesOnlyTheLower)
{
    LWindow* document = Make(kDocument);
    LWindow* palette = Make(kPalette);
    palette->Show();
    LWindow* lower = Make(kDialog);
    lower->Show();
    LWindow* upper = Make(kDialog);
    upper->Show();
    EXPECT_EQ(GetActiveModalWindow(), upper);
    EXPECT_FALSE(IsEnabledNatively(lower));

    upper->Hide();
    EXPECT_EQ(GetActiveModalWindow(), lower);
    EXPECT_TRUE(IsEnabledNatively(lower));
    EXPECT_TRUE(lower->IsActive());
    EXPECT_FALSE(IsEnabledNatively(document));
    EXPECT_FALSE(IsEnabledNatively(palette));
    EXPECT_FALSE(IsTopmost(palette));
}

TEST_F(WindowModality, RegularWindowShownBehindAModalStaysDisabledAndTheModalKeepsTheKeys)
{
    Make(kDocument);
    LWindow* dialog = Make(kDialog);
    dialog->Show();
    ASSERT_EQ(GetActiveModalWindow(), dialog);

    LWindow* late = Make(kDocument); // shown when created
    EXPECT_TRUE(IsWindowVisible(late->GetOwnHWND()));
    EXPECT_FALSE(IsEnabledNatively(late));
    EXPECT_FALSE(late->IsActive());
    EXPECT_EQ(GetActiveModalWindow(), dialog) << "Return and Escape still go to the dialog";
    EXPECT_EQ(FindDialogWindow(), dialog->GetOwnHWND());
    EXPECT_NE(GetActiveWindow(), late->GetOwnHWND());

    dialog->Hide();
    EXPECT_TRUE(IsEnabledNatively(late));
}

// A second start hands over a document while a modal question waits: the question keeps the
// activation (Return and Escape), and the document's window opens disabled behind it.
TEST_F(WindowModality, AHandOverWhileAModalWaitsLeavesTheModalActive)
{
    application->SetState(LApplication::kRunning);
    WakeupMessageId = RegisterWindowMessageA(kWakeupMessageName);
    Make(kDocument);
    LWindow* dialog = Make(kDialog);
    dialog->Show();
    ASSERT_EQ(GetActiveModalWindow(), dialog);

    for (const char* text : {"\"/tmp/handed over.NCF\"", ""}) {
        const ATOM atom = text[0] != '\0' ? GlobalAddAtomA(text) : ATOM(0);
        MainWindowProc(MainWindow, WakeupMessageId, atom, 0);
        EXPECT_EQ(GetActiveModalWindow(), dialog) << text;
        EXPECT_EQ(FindDialogWindow(), dialog->GetOwnHWND()) << text;
        LWindow* opened = Make(kDocument);
        EXPECT_FALSE(IsEnabledNatively(opened)) << text;
        EXPECT_FALSE(opened->IsActive()) << text;
    }
    dialog->Hide();
}

TEST_F(WindowModality, SystemDialogBetweenDisableAndRestoreLeavesTheModalActive)
{
    LWindow* document = Make(kDocument);
    LWindow* palette = Make(kPalette);
    palette->Show();
    LWindow* dialog = Make(kDialog);
    dialog->Show();

    DisableWindowsForModal(nullptr);
    EXPECT_FALSE(IsEnabledNatively(dialog));
    // ... the system dialog runs here ...
    RestoreModalFocus();
    EXPECT_TRUE(IsEnabledNatively(dialog));
    EXPECT_EQ(GetActiveWindow(), dialog->GetOwnHWND());
    EXPECT_TRUE(dialog->IsActive());
    EXPECT_FALSE(IsEnabledNatively(document));
    EXPECT_FALSE(IsEnabledNatively(palette));

    // Without a modal window the others come back.
    dialog->Hide();
    DisableWindowsForModal(nullptr);
    EXPECT_FALSE(IsEnabledNatively(document));
    RestoreModalFocus();
    EXPECT_TRUE(IsEnabledNatively(document));
    EXPECT_TRUE(IsEnabledNatively(palette));
    EXPECT_TRUE(IsTopmost(palette));
}

TEST_F(WindowModality, SelectingBringsTheLayerFrontAndSuspendResumeFollowTheAttributes)
{
    LWindow* first = Make(kDocument);
    LWindow* second = Make(kDocument);
    EXPECT_EQ(GetFrontRegularWindow(), second);
    EXPECT_FALSE(first->IsActive());
    first->Select();
    EXPECT_EQ(GetFrontRegularWindow(), first);
    EXPECT_TRUE(first->IsActive());
    EXPECT_FALSE(second->IsActive());
    EXPECT_TRUE(IsFrontOfLayer(first));

    second->SetAttributes(second->GetAttributes() | kWindowHideOnSuspend);
    SuspendAllWindows();
    EXPECT_FALSE(first->IsActive());
    EXPECT_FALSE(IsWindowVisible(second->GetOwnHWND()));
    EXPECT_EQ(second->GetVisibleState(), TriState::Latent);
    ResumeAllWindows();
    EXPECT_TRUE(IsWindowVisible(second->GetOwnHWND()));
    EXPECT_TRUE(second->IsVisible());

    // A window hidden before the suspend stays hidden after the resume.
    second->Hide();
    SuspendAllWindows();
    ResumeAllWindows();
    EXPECT_FALSE(IsWindowVisible(second->GetOwnHWND()));
}

class WindowSnapping : public WindowFixture {
protected:
    // Puts the window's outer right edge `gap` pixels left of the screen's and asks for a move.
    RECT ProposeAtRightGap(LWindow* w, int gap)
    {
        const TRect16 screen = GetMainScreenRect();
        const TRect16 outer = w->GetWindowBounds();
        const int width = outer.right - outer.left;
        w->MoveWindowTo(300, int16_t(screen.right - gap - width));
        POINT cursor{};
        GetCursorPos(&cursor);
        LApplication::CurrentEvent().where = TPoint16{int16_t(cursor.y), int16_t(cursor.x)};
        RECT proposed{};
        GetWindowRect(w->GetOwnHWND(), &proposed);
        SendMessageA(w->GetOwnHWND(), WM_MOVING, 0, reinterpret_cast<LPARAM>(&proposed));
        return proposed;
    }
    SnappingEnvironment environment;
};

TEST_F(WindowSnapping, SnapsWithinTheDistanceOfTheScreenEdgeOnly)
{
    SetWindowEnvironment(&environment);
    LWindow* w = Make(kDocument);
    const LONG screenRight = GetMainScreenRect().right;

    EXPECT_EQ(ProposeAtRightGap(w, 10).right, screenRight) << "at exactly D it snaps flush";
    EXPECT_EQ(ProposeAtRightGap(w, 3).right, screenRight);
    EXPECT_EQ(ProposeAtRightGap(w, 11).right, screenRight - 11) << "D + 1 stays";
    const RECT vertical = ProposeAtRightGap(w, 10);
    EXPECT_EQ(vertical.top, 300 - 0) << "the far vertical edges do not pull";

    win32::SetKeyDown(VK_SHIFT, true);
    EXPECT_EQ(ProposeAtRightGap(w, 5).right, screenRight - 5) << "Shift keeps the proposal";
    win32::SetKeyDown(VK_SHIFT, false);
}

TEST_F(WindowSnapping, SnapsToAnotherWindowsEdgeAndNotWhenOff)
{
    LWindow* still = Make(kDocument);
    LWindow* moving = Make(kDocument);
    const TRect16 other = still->GetWindowBounds();
    const TRect16 outer = moving->GetWindowBounds();
    // Just right of the other window, 7 pixels off its right edge.
    moving->MoveWindowTo(other.top, int16_t(other.right + 7));
    POINT cursor{};
    GetCursorPos(&cursor);
    LApplication::CurrentEvent().where = TPoint16{int16_t(cursor.y), int16_t(cursor.x)};
    RECT proposed{};
    GetWindowRect(moving->GetOwnHWND(), &proposed);
    RECT untouched = proposed;
    SendMessageA(moving->GetOwnHWND(), WM_MOVING, 0, reinterpret_cast<LPARAM>(&untouched));
    EXPECT_EQ(untouched.left, other.right + 7) << "snapping is off by default";

    SetWindowEnvironment(&environment);
    SendMessageA(moving->GetOwnHWND(), WM_MOVING, 0, reinterpret_cast<LPARAM>(&proposed));
    EXPECT_EQ(proposed.left, other.right) << "flush with the other window's right edge";
    EXPECT_EQ(proposed.right - proposed.left, outer.right - outer.left);
    EXPECT_EQ(proposed.top, other.top);
}
