// The calendars and the dome message server during the start-up, through fakes of their
// managers: which editions load the calendars when and on which thread, a quit while they load,
// and the dome pools prepared only in the dome editions.

#include "app/editions/TArdentProduct.h"
#include "app/editions/TLanthornProduct.h"
#include "app/editions/TOutsetLiteProduct.h"
#include "app/editions/TOutsetProduct.h"
#include "app/startup/StartupCalendars.h"
#include "app/startup/StartupDomePools.h"
#include "app/startup/TCalendarStartupThread.h"
#include "framework/shell/FrameworkEvent.h"
#include "framework/shell/LPeriodical.h"
#include "framework/shell/ShellGlobals.h"
#include "framework/shell/WinMain.h"
#include "prefs/TPreferences.h"
#include "platform/win32/WinControls.h"
#include "platform/win32/WinUser.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// A calendar manager with `steps` loading steps (the last answers false).
struct FakeCalendars : IStartupCalendars {
    explicit FakeCalendars(int16_t count) : steps(count) {}
    bool RunStartupStep(int16_t step) override
    {
        if (during)
            during(step);
        std::lock_guard<std::mutex> hold(lock);
        calls.push_back(step);
        threads.push_back(std::this_thread::get_id());
        return step + 1 < steps;
    }
    void StartupDone() override { doneOn.push_back(std::this_thread::get_id()); }

    int16_t steps;
    std::function<void(int16_t)> during;
    std::mutex lock;
    std::vector<int16_t> calls;
    std::vector<std::thread::id> threads;
    std::vector<std::thread::id> doneOn;
};

// The main thread's loop for a while: messages dispatched, repeaters run, until done or 10 s.
bool PumpUntil(const std::function<bool()>& done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        MSG message{};
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        FrameworkEvent event{};
        LPeriodical::RunRepeaters(event);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

ECalendarLoading LoadingOf(const TProduct& product)
{
    return CalendarLoadingFor(product.IsDomeRenderer(), product.IsDomeController());
}

TEST(StartupCalendars, TheEditionDecidesWhenAndWhereTheyLoad)
{
    struct Case {
        const char* edition;
        std::unique_ptr<TProduct> product;
        ECalendarLoading loading;
    };
    Case cases[] = {
        {"dome renderer", std::make_unique<TLanthornProduct>(), ECalendarLoading::kLater},
        {"dome controller", std::make_unique<TOutsetProduct>(), ECalendarLoading::kAtOnce},
        {"dome controller without calendars", std::make_unique<TOutsetLiteProduct>(), ECalendarLoading::kAtOnce},
        {"any other", std::make_unique<TArdentProduct>(false), ECalendarLoading::kOnThread},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadingOf(*c.product), c.loading) << c.edition;
}

TEST(StartupCalendars, LaterMakesNoCallAndAtOnceRunsEveryStepOnTheMainThread)
{
    FakeCalendars later(5);
    EXPECT_EQ(LoadStartupCalendars(ECalendarLoading::kLater, later, nullptr), nullptr);
    EXPECT_TRUE(later.calls.empty());

    FakeCalendars atOnce(5);
    EXPECT_EQ(LoadStartupCalendars(ECalendarLoading::kAtOnce, atOnce, nullptr), nullptr);
    EXPECT_EQ(atOnce.calls, (std::vector<int16_t>{0, 1, 2, 3, 4}));
    for (const std::thread::id& id : atOnce.threads)
        EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_TRUE(atOnce.doneOn.empty()) << "no thread, no end report";

    // An edition without calendars: step 0 answers false at once.
    FakeCalendars none(1);
    LoadStartupCalendars(ECalendarLoading::kAtOnce, none, nullptr);
    EXPECT_EQ(none.calls, (std::vector<int16_t>{0}));
}

TEST(StartupCalendars, OnTheirThreadTheEndIsToldOnTheMainThread)
{
    // The end is posted to the program's main window.
    static const HWND main = [] {
        if (MainWindow == nullptr) {
            RegisterFrameworkWindowClasses();
            CreateMainWindow();
        }
        return MainWindow;
    }();
    for (int16_t count : {int16_t(5), int16_t(1)}) {
        FakeCalendars calendars(count);
        std::unique_ptr<TCalendarStartupThread> loading =
            LoadStartupCalendars(ECalendarLoading::kOnThread, calendars, main);
        ASSERT_NE(loading, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return loading->HasReported(); })) << count;
        EXPECT_FALSE(loading->IsLoading());
        std::vector<int16_t> expected;
        for (int16_t step = 0; step < count; ++step)
            expected.push_back(step);
        EXPECT_EQ(calendars.calls, expected);
        for (const std::thread::id& id : calendars.threads)
            EXPECT_NE(id, std::this_thread::get_id()) << "the steps run on the loading thread";
        ASSERT_EQ(calendars.doneOn.size(), 1u) << "one end report";
        EXPECT_EQ(calendars.doneOn[0], std::this_thread::get_id()) << "told on the main thread";
    }
}

TEST(StartupCalendars, AQuitWhileTheyLoadStopsAfterTheStepAndJoinsTheThread)
{
    FakeCalendars calendars(5);
    std::atomic<TCalendarStartupThread*> owner{nullptr};
    std::atomic<bool> inStep{false};
    std::atomic<bool> sawStop{false};
    // Step 1 lasts until the quit asks the thread to stop (at most 10 s).
    calendars.during = [&](int16_t step) {
        if (step != 1)
            return;
        inStep = true;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            TCalendarStartupThread* loading = owner.load();
            if (loading != nullptr && loading->IsStopRequested()) {
                sawStop = true;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    std::unique_ptr<TCalendarStartupThread> loading =
        LoadStartupCalendars(ECalendarLoading::kOnThread, calendars, nullptr);
    owner = loading.get();
    ASSERT_TRUE(PumpUntil([&] { return inStep.load(); }));
    loading.reset(); // the quit: returns once the thread has ended
    EXPECT_TRUE(sawStop.load());
    EXPECT_EQ(calendars.calls, (std::vector<int16_t>{0, 1})) << "no step after the quit";
    EXPECT_TRUE(calendars.doneOn.empty()) << "a stopped loading reports nothing";
    FrameworkEvent event{};
    LPeriodical::RunRepeaters(event); // nothing of the loading is left among the repeaters
    EXPECT_TRUE(calendars.doneOn.empty());
}

struct FakeDomeServer : IStartupDomeServer {
    void CreateReceivePool(int32_t connections) override { calls.push_back("receive " + std::to_string(connections)); }
    void ConnectReceiveQueue() override { calls.push_back("reader"); }
    void CreateReplyPool(int32_t connections) override { calls.push_back("reply " + std::to_string(connections)); }
    std::vector<std::string> calls;
};

TEST(StartupDomePools, PreparedWithTheConnectionLimitOnlyInDomeEditions)
{
    const TPreferences record;
    struct Case {
        const char* edition;
        std::unique_ptr<TProduct> product;
        std::vector<std::string> calls;
    };
    const std::vector<std::string> prepared = {"receive 5", "reader", "reply 5"};
    Case cases[] = {
        {"dome renderer", std::make_unique<TLanthornProduct>(), prepared},
        {"dome controller", std::make_unique<TOutsetProduct>(), prepared},
        {"no dome", std::make_unique<TArdentProduct>(false), {}},
    };
    for (const Case& c : cases) {
        FakeDomeServer server;
        PrepareDomePools(c.product->IsDomeEdition(), record.mDomeValue138, server);
        EXPECT_EQ(server.calls, c.calls) << c.edition;
    }
}

} // namespace
