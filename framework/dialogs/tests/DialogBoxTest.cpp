// The dialog window and its handler driven through real input: the default and cancel buttons,
// the control messages, the owner link, and the modal loop's steps.

#include "framework/dialogs/tests/DialogTestSupport.h"

#include "framework/controls/LPushButton.h"
#include "framework/panes/LControl.h"
#include "framework/shell/LPeriodical.h"

#include <chrono>

using namespace dialogtest;
using windowtest::WindowFixture;

namespace {

class DialogFixture : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        handler = std::make_unique<StDialogHandler>(kQuestion, application);
        dialog = dynamic_cast<LDialogBox*>(handler->GetDialog());
        ASSERT_NE(dialog, nullptr);
        dialog->Show();
        windowtest::Drain();
    }
    void TearDown() override
    {
        handler.reset();
        WindowFixture::TearDown();
    }
    LPushButton* Button(int32_t id) { return dynamic_cast<LPushButton*>(dialog->FindPaneByID(id)); }
    int Count(const std::vector<int32_t>& answers, int32_t message)
    {
        return int(std::count(answers.begin(), answers.end(), message));
    }

    std::unique_ptr<StDialogHandler> handler;
    LDialogBox* dialog = nullptr;
};

} // namespace

TEST_F(DialogFixture, TheRecordNamesTheDefaultAndCancelButtons)
{
    EXPECT_EQ(dialog->GetDefaultButtonID(), 1);
    EXPECT_EQ(dialog->GetCancelButtonID(), 2);
    ASSERT_NE(Button(1), nullptr);
    EXPECT_TRUE(Button(1)->IsDefaultButton());
    EXPECT_FALSE(Button(2)->IsDefaultButton());
    EXPECT_TRUE(GetWindowLongA(Button(1)->GetHWND(), GWL_STYLE) & BS_DEFPUSHBUTTON);
    // Showing gives the default button the keyboard focus.
    EXPECT_EQ(GetFocus(), Button(1)->GetHWND());
}

TEST_F(DialogFixture, ReturnClicksTheDefaultButtonOnceWhereverTheFocusIs)
{
    struct Case {
        const char* where;
        HWND focus;
    } cases[] = {
        {"the default button", Button(1)->GetHWND()},
        {"the edit field", dialog->FindPaneByID(5)->GetHWND()},
        {"the window itself", dialog->GetOwnHWND()},
    };
    for (const Case& c : cases) {
        SetFocus(c.focus);
        PressKey(VK_RETURN);
        const std::vector<int32_t> answers = RunSteps(*handler);
        EXPECT_EQ(Count(answers, msg_DialogOK), 1) << c.where;
        EXPECT_EQ(Count(answers, msg_DialogCancel), 0) << c.where;
    }
}

TEST_F(DialogFixture, EscapeClicksTheCancelButton)
{
    SetFocus(dialog->FindPaneByID(5)->GetHWND());
    PressKey(VK_ESCAPE);
    EXPECT_EQ(RunSteps(*handler), std::vector<int32_t>{msg_DialogCancel});
}

TEST_F(DialogFixture, WithoutADefaultButtonReturnGoesUpTheChain)
{
    dialog->SetDefaultButtonID(-1);
    EXPECT_FALSE(Button(1)->IsDefaultButton());
    FrameworkEvent key;
    key.kind = kEventKeyDown;
    key.message = 13;
    const size_t before = application->keys.size();
    EXPECT_TRUE(dialog->HandleDialogKey(key)); // the application answers every key
    ASSERT_EQ(application->keys.size(), before + 1);
    EXPECT_EQ(application->keys.back() & 0xFF, 13);
}

TEST_F(DialogFixture, ANewDefaultButtonTakesTheStyleAndTheFocus)
{
    dialog->SetDefaultButtonID(4);
    EXPECT_FALSE(Button(1)->IsDefaultButton());
    EXPECT_TRUE(Button(4)->IsDefaultButton());
    EXPECT_EQ(GetFocus(), Button(4)->GetHWND());
    EXPECT_FALSE(GetWindowLongA(Button(1)->GetHWND(), GWL_STYLE) & BS_DEFPUSHBUTTON);
    SetFocus(Button(2)->GetHWND());
    dialog->SetDefaultButtonID(4); // the same id again changes nothing
    EXPECT_EQ(GetFocus(), Button(2)->GetHWND());
    EXPECT_TRUE(Button(4)->IsDefaultButton());
}

TEST_F(DialogFixture, RealClicksAnswerTheirButtonsMessages)
{
    PostClickOn(Button(1));
    EXPECT_EQ(RunSteps(*handler), std::vector<int32_t>{msg_DialogOK});
    PostClickOn(Button(2));
    EXPECT_EQ(RunSteps(*handler), std::vector<int32_t>{msg_DialogCancel});
}

TEST_F(DialogFixture, ClosingTheWindowHidesItAndAnswersCancel)
{
    PostMessageA(dialog->GetOwnHWND(), WM_CLOSE, 0, 0);
    EXPECT_EQ(RunSteps(*handler), std::vector<int32_t>{msg_DialogCancel});
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_EQ(handler->GetDialog(), dialog); // deleted only with the handler
    // A close between two steps answers the next one.
    dialog->Show();
    SendMessageA(dialog->GetOwnHWND(), WM_CLOSE, 0, 0);
    EXPECT_EQ(RunSteps(*handler), std::vector<int32_t>{msg_DialogCancel});
}

TEST_F(DialogFixture, ControlMessagesCloseTheDialogOrBecomeCommands)
{
    // 104 closes (under a handler the close hides the dialog and answers Cancel).
    Button(3)->AddListener(dialog);
    PostClickOn(Button(3));
    const std::vector<int32_t> answers = RunSteps(*handler);
    EXPECT_EQ(answers, std::vector<int32_t>{msg_DialogCancel});
    EXPECT_FALSE(dialog->IsVisible());

    // -5 reaches the chain as a command; 7 is ignored.
    const size_t before = application->commands.size();
    TMessage command(-5, 1);
    dialog->ReceiveMessage(command);
    TMessage other(7, 1);
    dialog->ReceiveMessage(other);
    ASSERT_EQ(application->commands.size(), before + 1);
    EXPECT_EQ(application->commands.back(), -5);
}

TEST_F(DialogFixture, TheLastOnMessageSkipsRadioTurnOnsAndOffValues)
{
    struct Step {
        MessageT message;
        int32_t value;
        int32_t lastOn;
    } steps[] = {{7, 1, 7}, {8, 0, 7}, {msg_RadioTurnedOn, 1, 7}, {9, 1, 9}};
    for (const Step& s : steps) {
        TMessage m(s.message, s.value);
        handler->ListenToMessage(m);
        EXPECT_EQ(handler->GetMessage(), s.message);
        EXPECT_EQ(handler->GetLastOnMessage(), s.lastOn) << s.message;
    }
    // A check box click: its message with the new value.
    PostClickOn(dialog->FindPaneByID(6));
    EXPECT_EQ(RunSteps(*handler), std::vector<int32_t>{7});
    EXPECT_EQ(handler->GetLastOnMessage(), 7);
}

TEST_F(DialogFixture, OnlyAboutIsEnabledThroughTheHandler)
{
    for (CommandT command : {cmd_About, cmd_New, cmd_Close, CommandT(4004)}) {
        bool enabled = command != cmd_About;
        bool usesMark = false;
        uint16_t mark = 0;
        unsigned char name[256] = {};
        handler->GetCommandStatus(command, enabled, usesMark, mark, name);
        EXPECT_EQ(enabled, command == cmd_About) << command;
    }
}

TEST_F(DialogFixture, AnEmptyStepWaitsAboutNinetySixMilliseconds)
{
    windowtest::Drain();
    handler->SetSleepUnits(kDefaultDialogSleepUnits);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(handler->DoDialog(), 0);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(90));
}

TEST_F(DialogFixture, TimerTasksAreHeldOnlyWhileAStepRuns)
{
    EXPECT_FALSE(TimersHeld());
    struct Probe : LPeriodical {
        void SpendTime(const FrameworkEvent&) override { held = TimersHeld(); }
        bool held = false;
    } probe;
    probe.AddToRepeaters();
    handler->SetSleepUnits(0);
    handler->DoDialog();
    EXPECT_TRUE(probe.held);
    EXPECT_FALSE(TimersHeld());
}

TEST_F(DialogFixture, RequestCloseLeavesTheDialogOpen)
{
    dialog->RequestClose();
    EXPECT_TRUE(dialog->IsVisible());
}

// ---- The owner link ----

class DialogOwnerTest : public WindowFixture {};

TEST_F(DialogOwnerTest, TheOwnerIsBusyWhileItsDialogShows)
{
    LWindow* owner = Make(windowtest::kDocument);
    auto* dialog = dynamic_cast<LDialogBox*>(Make(kQuestion));
    ASSERT_NE(dialog, nullptr);
    dialog->SetOwnerWindow(owner);
    EXPECT_FALSE(owner->IsWindowBusy());
    dialog->Show();
    EXPECT_TRUE(owner->IsWindowBusy());
    dialog->Hide();
    EXPECT_FALSE(owner->IsWindowBusy());
    dialog->Show();
    delete dialog;
    EXPECT_FALSE(owner->IsWindowBusy());
    delete owner;
}

TEST_F(DialogOwnerTest, TheWindowInFrontAfterADialogClosesTakesTheKeyboardFocus)
{
    LWindow* owner = Make(windowtest::kDocument);
    owner->Show();
    owner->Select();
    windowtest::Drain();
    auto* dialog = dynamic_cast<LDialogBox*>(Make(kQuestion));
    ASSERT_NE(dialog, nullptr);
    dialog->SetOwnerWindow(owner);
    dialog->Show();
    dialog->Select();
    windowtest::Drain();
    ASSERT_EQ(GetActiveWindow(), dialog->GetOwnHWND());
    ASSERT_TRUE(IsChild(dialog->GetOwnHWND(), GetFocus())) << "the dialog's button has the keys";
    delete dialog;
    windowtest::Drain();
    EXPECT_EQ(GetActiveWindow(), owner->GetOwnHWND());
    const HWND focus = GetFocus();
    EXPECT_TRUE(focus == owner->GetOwnHWND() || IsChild(owner->GetOwnHWND(), focus))
        << "without the focus no key of the window reaches its target";
    delete owner;
}

TEST_F(DialogOwnerTest, NothingDanglesWhenTheOwnerGoesFirst)
{
    for (bool shownWhenOwnerDies : {true, false}) {
        LWindow* owner = Make(windowtest::kDocument);
        auto* dialog = dynamic_cast<LDialogBox*>(Make(kQuestion));
        ASSERT_NE(dialog, nullptr);
        dialog->SetOwnerWindow(owner);
        if (shownWhenOwnerDies)
            dialog->Show();
        delete owner;
        EXPECT_EQ(dialog->GetDialogOwner(), nullptr);
        dialog->Show(); // reaches no freed window
        dialog->Hide();
        delete dialog;
    }
}

TEST_F(DialogOwnerTest, AMessage104ClosesADialogOutsideAHandler)
{
    auto* dialog = dynamic_cast<LDialogBox*>(Make(kQuestion));
    ASSERT_NE(dialog, nullptr);
    const size_t before = LWindow::GetWindowList().size();
    TMessage close(msg_CloseDialog);
    dialog->ReceiveMessage(close);
    EXPECT_EQ(LWindow::GetWindowList().size(), before - 1);
}

TEST_F(DialogOwnerTest, AMissingResourceBuildsNoHandler)
{
    const size_t before = LWindow::GetWindowList().size();
    EXPECT_ANY_THROW(StDialogHandler(windowtest::kDialog, application)); // a view without links
    EXPECT_ANY_THROW(StDialogHandler(4321, application));
    EXPECT_EQ(LWindow::GetWindowList().size(), before);
}
