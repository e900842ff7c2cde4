// Timer tasks: periods to milliseconds, starting and restarting on windows, suspension, failing
// work, and real WM_TIMER messages through the main window's procedure.

#include "framework/shell/LTimerTask.h"

#include "framework/shell/tests/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class CountingTask : public LTimerTask {
public:
    void Fire() override
    {
        ++mFired;
        if (mThrows)
            throw std::runtime_error("tick failed");
    }
    int mFired = 0;
    bool mThrows = false;
};

TEST(TimerTasks, PeriodsAreTruncatedToWholeMilliseconds)
{
    const struct {
        double seconds;
        UINT ms;
    } cases[] = {{0.0999, 99}, {0.5, 500}, {0.0005, 0}, {0.0166, 16}, {1.0, 1000}, {-1.0, 0}, {0.0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(LTimerTask::PeriodToMilliseconds(c.seconds), c.ms) << c.seconds;
}

TEST(TimerTasks, AStartOnAWindowUsesTheTaskAsTimerIdAndARestartMovesIt)
{
    HWND main = EnsureMainWindow();
    HWND other = CreateWindowExA(0, kWindowClass, "other", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                 nullptr, nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    CountingTask task;
    ASSERT_EQ(task.Start(main, 0.05, 0.05), 0);
    EXPECT_TRUE(task.IsRunning());
    EXPECT_EQ(task.GetTimerID(), reinterpret_cast<UINT_PTR>(&task));
    ASSERT_EQ(task.Start(other, 0.05, 0.05), 0);
    EXPECT_EQ(task.GetWindow(), other);
    EXPECT_FALSE(KillTimer(main, reinterpret_cast<UINT_PTR>(&task))) << "the old timer is gone";

    task.Stop();
    EXPECT_FALSE(task.IsRunning());
    EXPECT_EQ(task.Start(reinterpret_cast<HWND>(uintptr_t(0x5EAD)), 0.05, 0.05), -50) << "no such window";
    EXPECT_FALSE(task.IsRunning());
    DestroyWindow(other);
}

TEST(TimerTasks, SuspendersHoldBackOnlyTheTasksThatObeyThem)
{
    HWND main = EnsureMainWindow();
    CountingTask obeying;
    obeying.SetObeysSuspension(true);
    CountingTask free;
    ASSERT_EQ(obeying.Start(main, 1, 1), 0);
    ASSERT_EQ(free.Start(main, 1, 1), 0);
    {
        LTimerSuspender outer;
        {
            LTimerSuspender inner;
            DispatchTimer(obeying.GetTimerID());
            DispatchTimer(free.GetTimerID());
        }
        DispatchTimer(obeying.GetTimerID()); // still held: one suspender is left
        EXPECT_TRUE(IsTimerSuspended(&obeying));
        EXPECT_FALSE(IsTimerSuspended(&free));
    }
    DispatchTimer(obeying.GetTimerID());
    EXPECT_EQ(obeying.mFired, 1) << "the held-back ticks are lost, not deferred";
    EXPECT_EQ(free.mFired, 1);
    EXPECT_TRUE(IsTimerSuspended(nullptr));
}

TEST(TimerTasks, FailingWorkAndUnknownIdsLeaveTheDispatchAlone)
{
    HWND main = EnsureMainWindow();
    CountingTask task;
    task.mThrows = true;
    ASSERT_EQ(task.Start(main, 1, 1), 0);
    EXPECT_NO_THROW(DispatchTimer(task.GetTimerID()));
    EXPECT_TRUE(task.IsRunning());

    UINT_PTR goneID = 0;
    {
        CountingTask gone;
        ASSERT_EQ(gone.Start(main, 1, 1), 0);
        goneID = gone.GetTimerID();
    }
    EXPECT_NO_THROW(DispatchTimer(goneID));
    EXPECT_NO_THROW(DispatchTimer(0));
    EXPECT_EQ(task.mFired, 1);
}

TEST(TimerTasks, RealTicksReachTheTaskThroughTheMainWindowAndOutliveFailures)
{
    HWND main = EnsureMainWindow();
    CountingTask task;
    task.mThrows = true; // every tick fails; the timer must go on
    ASSERT_EQ(task.Start(main, 0.02, 0.02), 0);
    EXPECT_TRUE(PumpUntil([&] { return task.mFired >= 3; }, 10.0));

    static int sFunctorTicks;
    sFunctorTicks = 0;
    LTimerTaskFunctor functor(main, 0.02, 0.02, [](LTimerTaskFunctor* self) {
        if (++sFunctorTicks == 2)
            self->Stop(); // a task may stop itself from its own firing
    });
    EXPECT_TRUE(functor.IsRunning());
    EXPECT_FALSE(functor.ObeysSuspension());
    EXPECT_TRUE(PumpUntil([] { return sFunctorTicks >= 2; }, 10.0));
    EXPECT_FALSE(functor.IsRunning());
}

} // namespace
