// Periodicals: the idler and repeater lists, timers and their host windows, ticks skipped while a
// button press is in progress, and lists that change while they run.

#include "framework/shell/LPeriodical.h"

#include "framework/shell/FrameworkEvent.h"
#include "framework/shell/LApplication.h"
#include "framework/shell/tests/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<std::string> gRan;

class NamedPeriodical : public LPeriodical {
public:
    explicit NamedPeriodical(std::string name, bool obeys = false) : LPeriodical(obeys), mName(std::move(name)) {}
    void SpendTime(const FrameworkEvent& event) override
    {
        gRan.push_back(mName);
        mLastEvent = event;
        if (mWork)
            mWork();
    }
    std::string mName;
    FrameworkEvent mLastEvent;
    std::function<void()> mWork;
};

class Periodicals : public ::testing::Test {
protected:
    void SetUp() override { gRan.clear(); }
    FrameworkEvent mEvent;
};

TEST_F(Periodicals, AListHoldsAPeriodicalOnceAndRunsInOrder)
{
    NamedPeriodical a("a"), b("b");
    a.AddToIdlers();
    a.AddToIdlers();
    b.AddToIdlers();
    b.AddToRepeaters();
    EXPECT_TRUE(a.IsIdler());
    EXPECT_FALSE(a.IsRepeater());
    LPeriodical::RunIdlers(mEvent);
    LPeriodical::RunRepeaters(mEvent);
    EXPECT_EQ((std::vector<std::string>{"a", "b", "b"}), gRan);

    a.RemoveFromIdlers();
    EXPECT_FALSE(a.IsIdler());
}

TEST_F(Periodicals, ListsMayChangeWhileTheyRun)
{
    NamedPeriodical a("a"), c("c");
    auto* b = new NamedPeriodical("b");
    a.AddToIdlers();
    b->AddToIdlers();
    c.AddToIdlers();
    // a deletes b and takes itself out; c still runs, b does not.
    a.mWork = [&] {
        delete b;
        a.RemoveFromIdlers();
    };
    LPeriodical::RunIdlers(mEvent);
    EXPECT_EQ((std::vector<std::string>{"a", "c"}), gRan);
    gRan.clear();
    LPeriodical::RunIdlers(mEvent);
    EXPECT_EQ((std::vector<std::string>{"c"}), gRan);
}

TEST_F(Periodicals, TimersRunOnTheMainWindowOrThePanesWindowAndStopWithTheList)
{
    HWND main = EnsureMainWindow();
    NamedPeriodical plain("plain");
    EXPECT_EQ(plain.SetIdleTimer(0.0166), 0);
    EXPECT_EQ(plain.GetTimerWindow(), main);
    EXPECT_DOUBLE_EQ(plain.GetInterval(), 0.0166);
    EXPECT_TRUE(plain.IsIdler() && plain.IsRepeater()) << "a running timer counts as both";

    HWND paneWindow = CreateWindowExA(0, kWindowClass, "pane host", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50,
                                      nullptr, nullptr, nullptr, nullptr);
    static HWND sPaneWindow;
    static LPeriodical* sPane;
    sPaneWindow = paneWindow;
    NamedPeriodical pane("pane");
    sPane = &pane;
    LPeriodical::SetHostWindowFinder([](LPeriodical* p) { return p == sPane ? sPaneWindow : nullptr; });
    EXPECT_EQ(pane.SetRepeatTimer(1.0), 0);
    EXPECT_EQ(pane.GetTimerWindow(), paneWindow);
    LPeriodical::SetHostWindowFinder(nullptr);

    pane.AddToRepeaters();
    pane.RemoveFromRepeaters();
    EXPECT_FALSE(pane.IsTimerRunning()) << "leaving the repeaters stops the timer too";
    plain.RemoveFromIdlers();
    EXPECT_FALSE(plain.IsTimerRunning());
    DestroyWindow(paneWindow);
}

TEST_F(Periodicals, TimerTicksWaitWhileAPressIsInProgressUnlessTheyRunDuringPresses)
{
    NamedPeriodical skipper("skipper"), presser("presser");
    presser.SetRunsDuringPresses(true);
    LApplication::CurrentEvent().modifiers = kModifierShift;
    SetMouseDownInProgress(true);
    skipper.TimerFired(nullptr);
    presser.TimerFired(nullptr);
    SetMouseDownInProgress(false);
    skipper.TimerFired(nullptr);
    EXPECT_EQ((std::vector<std::string>{"presser", "skipper"}), gRan);
    EXPECT_EQ(skipper.mLastEvent.kind, kEventNone);
    EXPECT_EQ(skipper.mLastEvent.modifiers, kModifierShift) << "the loop's current modifiers";
    LApplication::CurrentEvent().modifiers = 0;
}

TEST_F(Periodicals, APeriodOnATimerRunsFromTheMessageLoopAndSurvivesFailingTicks)
{
    EnsureMainWindow();
    NamedPeriodical ticker("tick", true);
    int ticks = 0;
    ticker.mWork = [&] {
        if (++ticks == 1)
            throw std::runtime_error("first tick fails");
    };
    ASSERT_EQ(ticker.SetRepeatTimer(0.02), 0);
    EXPECT_TRUE(PumpUntil([&] { return ticks >= 3; }, 10.0));

    // Held back while a suspender lives (the periodical obeys suspension).
    LTimerSuspender suspender;
    const int before = ticks;
    PumpUntil([] { return false; }, 0.2);
    EXPECT_EQ(ticks, before);
}

} // namespace
