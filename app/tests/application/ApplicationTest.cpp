// The application object and its main: the memory probe, the shutdown's order and guards, the
// layer-handler list outliving the application, night vision and the animation query.

#include "app/ApplicationMain.h"
#include "app/TXApplication.h"
#include "app/tests/application/ApplicationFakes.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/text/SmallText.h"
#include "foundation/valuelist/tests/ValueListTestSupport.h"
#include "framework/product/TProduct.h"
#include "framework/shell/NightVision.h"
#include "layers/framework/TLHList.h"
#include "layers/framework/TLayerHandler.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinUser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using apptest::MakeTestProduct;
using apptest::sForbidNightVision;

std::vector<std::string> sLog;

class TRecordingHandler : public TLayerHandler {
public:
    TRecordingHandler() : TLayerHandler(1, 1) {}
    ~TRecordingHandler() override { sLog.push_back("handler deleted"); }
    TLayer* MakeLayer(LayerSituation*) override { return nullptr; }
};

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseProgramResources();
        SetProductMaker(&MakeTestProduct);
        GetProduct(true);
        sForbidNightVision = false;
        sLog.clear();
        mFilterStarts = 0;
        mFilterStops = 0;
        mFilterWorks = true;
        TXApplication::InstallRedFilter({[this] {
                                             ++mFilterStarts;
                                             return mFilterWorks;
                                         },
                                         [this] { ++mFilterStops; },
                                         [](double) {}});
    }
    void TearDown() override
    {
        TXApplication::InstallRedFilter({});
        TXApplication::SetShutdownObserver(nullptr);
    }

    int mFilterStarts = 0;
    int mFilterStops = 0;
    bool mFilterWorks = true;
};

} // namespace

TEST_F(ApplicationTest, MemorySizesSaturateAndASecondReadingChangesNothing)
{
    TApplicationMain::ResetSystemInfoForTesting();
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    status.ullTotalPhys = 64ULL << 30;
    status.ullTotalPageFile = 3ULL << 30;
    TApplicationMain::RecordSystemMemory(status);
    EXPECT_EQ(gTotalPhysicalMemory, 0xFFFFFFFFu);
    EXPECT_EQ(gTotalPageFile, 3u << 30);
    EXPECT_TRUE(gSystemInfoRead);
    EXPECT_EQ(RecordedTotalPhysicalMemory(), 64ULL << 30);
    // Both sizes known: the probe does not read again.
    TApplicationMain::ReadSystemInfo();
    EXPECT_EQ(gTotalPageFile, 3u << 30);
    EXPECT_EQ(RecordedTotalPhysicalMemory(), 64ULL << 30);

    // From nothing, the probe reads this machine.
    TApplicationMain::ResetSystemInfoForTesting();
    TApplicationMain::ReadSystemInfo();
    EXPECT_GT(gTotalPhysicalMemory, 0u);
    EXPECT_TRUE(gSystemInfoRead);
}

TEST_F(ApplicationTest, ANewApplicationHasItsInitialValues)
{
    TXApplication application;
    EXPECT_EQ(TXApplication::GetTXApplication(), &application);
    EXPECT_TRUE(application.IsStartingUp());
    EXPECT_FALSE(application.IsQuitPending());
    EXPECT_EQ(application.GetNextWindowCommand(), 10000);
    EXPECT_FALSE(application.GetPreferences().mShowToolTips);
    for (int i = 0; i < 17; ++i) {
        const WindowPlacement& place = application.GetWindowPlacement(i);
        EXPECT_EQ(place.mTop, -999);
        EXPECT_EQ(place.mLeft, -999);
        EXPECT_EQ(place.mBottom, -1000);
        EXPECT_EQ(place.mRight, -1000);
        EXPECT_FALSE(place.mFlag1 || place.mFlag2);
    }
    {
        // A second object leaves the program's application in place.
        TXApplication second;
        EXPECT_EQ(TXApplication::GetTXApplication(), &application);
    }
    EXPECT_EQ(TXApplication::GetTXApplication(), &application);
}

TEST_F(ApplicationTest, TheShutdownRunsItsStepsInOrderAndAFailingStepDoesNotStopTheNext)
{
    TXApplication::SetShutdownObserver([](const char* step) {
        sLog.push_back(step);
        if (std::string(step) == "no target")
            throw std::runtime_error("refused");
    });
    {
        auto application = std::make_unique<TXApplication>();
        application->GetPreferences().mNightVision = true;
        application->Neighbours().closeFloatingWindows = [] { sLog.push_back("windows closed"); };
        testing::internal::CaptureStderr();
        application.reset();
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(errors, "Nocturo: quitting, step \"no target\" failed: refused\n");
    }
    const std::vector<std::string> expected = {
        "night vision off", "end DDE service", "close floating windows", "windows closed", "no target",
        "save state",       "delete sub-commanders",  "delete Go menu", "forget layer handlers",
        "stop calendar loading", "release grid tables", "release theme images", "close keyed file",
        "release members"};
    EXPECT_EQ(sLog, expected);
    // Night vision was turned off without a question, and the filter stopped.
    EXPECT_EQ(mFilterStops, 1);
}

TEST_F(ApplicationTest, TheLayerHandlerListOutlivesTheApplicationAndGoesRightAfterIt)
{
    auto application = std::make_unique<TXApplication>();
    auto* list = new TLHList();
    list->AddHandler(new TRecordingHandler());
    application->SetLayerHandlers(list);
    TXApplication::SetShutdownObserver([list](const char* step) {
        sLog.push_back(step);
        // While the application goes, the list and its handlers still exist.
        EXPECT_EQ(list->CountHandlers(), 1);
    });
    TApplicationMain::TearDown(std::move(application));
    ASSERT_GE(sLog.size(), 2u);
    EXPECT_EQ(sLog[sLog.size() - 2], "release members");
    EXPECT_EQ(sLog.back(), "handler deleted");
    EXPECT_EQ(gLabelFont, nullptr);
}

TEST_F(ApplicationTest, NightVisionSwitchesThroughTheRedFilter)
{
    TXApplication application;
    int questions = 0;
    OSType answer = kAlertAnswerCancel;
    const AlertHandler previous = SetAlertHandler([&](const AlertRequest& request) {
        ++questions;
        EXPECT_EQ(request.message.ToStdString(), "Turn night vision off?");
        return answer;
    });

    // On twice starts the filter once.
    application.NightVisionOn();
    application.NightVisionOn();
    EXPECT_EQ(mFilterStarts, 1);
    EXPECT_TRUE(application.IsNightVisionOn());
    // Off with Cancel changes nothing; with OK the filter stops.
    application.NightVisionOff(true);
    EXPECT_TRUE(application.IsNightVisionOn());
    EXPECT_EQ(mFilterStops, 0);
    answer = kAlertAnswerOK;
    application.NightVisionOff(true);
    EXPECT_FALSE(application.IsNightVisionOn());
    EXPECT_EQ(mFilterStops, 1);
    EXPECT_EQ(questions, 2);

    // A filter that cannot start leaves night vision off.
    mFilterWorks = false;
    application.NightVisionOn();
    EXPECT_FALSE(application.IsNightVisionOn());

    // An edition that forbids it turns night vision off unasked.
    mFilterWorks = true;
    application.NightVisionOn();
    ASSERT_TRUE(application.IsNightVisionOn());
    sForbidNightVision = true;
    application.NightVisionOn();
    EXPECT_FALSE(application.IsNightVisionOn());
    EXPECT_EQ(questions, 2);

    // Without a red filter (the program until the colour ramp exists) it stays off.
    sForbidNightVision = false;
    TXApplication::InstallRedFilter({});
    application.NightVisionOn();
    EXPECT_FALSE(application.IsNightVisionOn());
    SetAlertHandler(previous);
}

namespace {
double sFadeNow = 0;
double FadeClock()
{
    return sFadeNow;
}

// The blue entry 255 of the display's colour ramp.
uint16_t BlueOfWhite()
{
    uint16_t ramp[3][256];
    HDC dc = GetDC(nullptr);
    EXPECT_TRUE(GetDeviceGammaRamp(dc, ramp));
    ReleaseDC(nullptr, dc);
    return ramp[2][255];
}
} // namespace

TEST_F(ApplicationTest, NightVisionTintsTheColourRampAtThePreferredLevel)
{
    TXApplication application;
    TApplicationMain::InstallNightVisionFilter();
    SetRedFadeClock(&FadeClock);
    sFadeNow = 100;
    ASSERT_EQ(BlueOfWhite(), 65535);
    application.GetPreferences().mNightVisionFactor = 0.5;

    application.NightVisionOn();
    ASSERT_TRUE(application.IsNightVisionOn());
    sFadeNow += kRedFadeSeconds;
    StepRedFade();
    EXPECT_EQ(BlueOfWhite(), uint16_t(std::trunc(65535 * 0.5 * kRedTintPerIntensity)));
    // A new level while it is on tints at once.
    TXApplication::RedFilterFade(1.0);
    EXPECT_EQ(BlueOfWhite(), uint16_t(std::trunc(65535 * 1.0 * kRedTintPerIntensity)));

    // Off fades back to the saved, linear ramp.
    application.NightVisionOff(false);
    sFadeNow += kRedFadeSeconds;
    StepRedFade();
    EXPECT_FALSE(IsRedFadeRunning());
    EXPECT_EQ(BlueOfWhite(), 65535);
    SetRedFadeClock(nullptr);
}

TEST_F(ApplicationTest, AnimatingFollowsTheScenesTimeAndLocation)
{
    TXApplication application;
    EXPECT_FALSE(application.IsAnimating()); // no scene slot
    struct Case {
        bool exists;
        int16_t flowMode;
        bool spaceship;
        bool animating;
    };
    const Case cases[] = {{true, 1, false, true},  {true, 2, false, false}, {true, 3, false, true},
                          {true, 2, true, true},   {true, 0, false, false}, {false, 1, false, false}};
    LCommander::SwitchTarget(&application);
    for (const Case& c : cases) {
        application.Neighbours().sceneFor = [c](const LView*) {
            return SSceneState{c.exists, c.flowMode, c.spaceship};
        };
        EXPECT_EQ(application.IsAnimating(), c.animating) << c.flowMode << " " << c.spaceship;
    }
    // Off duty nothing animates.
    LCommander::SwitchTarget(nullptr);
    application.Neighbours().sceneFor = [](const LView*) { return SSceneState{true, 1, false}; };
    EXPECT_FALSE(application.IsAnimating());
}

TEST_F(ApplicationTest, QuittingLetsTheBodyDatabaseSaveItsPendingChanges)
{
    TXApplication application;
    int saves = 0;
    bool pending = false;
    application.Neighbours().bodiesHaveUnsavedChanges = [&] { return pending; };
    application.Neighbours().saveChangedBodies = [&] { ++saves; };
    EXPECT_TRUE(application.ConfirmQuitSelf(kSaveOptionAsk));
    EXPECT_EQ(saves, 0);
    pending = true;
    EXPECT_TRUE(application.ConfirmQuitSelf(kSaveOptionAsk));
    EXPECT_EQ(saves, 1);
}

TEST_F(ApplicationTest, WithoutTheDataFolderTheAlertShowsBeforeAnyApplicationAndTheProgramEnds)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::string folder = testing::TempDir() + "nocturo-no-data/";
            std::filesystem::create_directories(folder);
            ResetProgramFoldersForTesting();
            RecordProgramFolderPath((folder + "nocturo").c_str());
            SetAlertHandler([](const AlertRequest& request) {
                std::fprintf(stderr, "alert %s; application %s\n", request.message.ToStdString().c_str(),
                             TXApplication::GetTXApplication() == nullptr ? "none" : "exists");
                return kAlertAnswerOK;
            });
            TApplicationMain::Run();
        },
        testing::ExitedWithCode(1), "alert Nocturo cannot find its data folder.; application none");
}
