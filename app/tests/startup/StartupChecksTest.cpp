// The start-up's machine checks: screen depth and size, the platform code, the movie services
// and the OpenGL warnings.

#include "app/startup/ScanAlert.h"
#include "app/startup/StartupChecks.h"
#include "app/tests/startup/StartupTestSupport.h"
#include "framework/product/TProduct.h"
#include "framework/shell/ShellGlobals.h"
#include "platform/win32/WinProcess.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

using startuptest::AlertRecorder;
using startuptest::Text;

class StartupChecksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        startuptest::UseProgramResources();
        StartupMachine() = {};
    }
    void TearDown() override { StartupMachine() = {}; }
};

TEST_F(StartupChecksTest, TheScanAlertsKeepTheButtonTheScanAsksFor)
{
    AlertRecorder alerts;
    // The missing planet data file ends the program: its button says so; the others are OK.
    ShowScanAlert("No planet data file.", "", Text(10030, 25));
    ShowScanAlert("A damaged catalogue.", "It is passed over.", "");
    ASSERT_EQ(alerts.alerts.size(), 2u);
    EXPECT_EQ(alerts.alerts[0], "No planet data file.||25/32767");
    EXPECT_EQ(alerts.alerts[1], "A damaged catalogue.|It is passed over.|32766/32767");
}

TEST_F(StartupChecksTest, ScreenSizeBelow1024By768Asks)
{
    struct Case {
        int32_t width, height;
        bool asks;
    };
    const Case cases[] = {{1024, 768, false}, {1920, 1080, false}, {1023, 768, true}, {1024, 767, true}};
    for (const Case& c : cases) {
        AlertRecorder alerts;
        alerts.answer = kAlertAnswerCancel; // Cancel goes on
        StartupMachine().screenWidth = [&] { return c.width; };
        StartupMachine().screenHeight = [&] { return c.height; };
        CheckScreenSize();
        ASSERT_EQ(alerts.alerts.size(), c.asks ? 1u : 0u) << c.width << " x " << c.height;
        if (c.asks) {
            LStr255 explanation(int16_t(10030), int16_t(87));
            explanation.ReplaceParameter(1, LStr255("1024"));
            explanation.ReplaceParameter(2, LStr255("768"));
            EXPECT_EQ(alerts.alerts[0], Text(10030, 86) + "|" + explanation.ToStdString() + "|25/88");
            EXPECT_EQ(explanation.ToStdString().find("@"), std::string::npos);
        }
    }
}

TEST_F(StartupChecksTest, OKToTheScreenSizeAlertEndsWithOne)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            AlertRecorder alerts;
            StartupMachine().screenWidth = [] { return 1023; };
            StartupMachine().screenHeight = [] { return 768; };
            CheckScreenSize();
            std::exit(0);
        },
        testing::ExitedWithCode(1), "");
}

TEST_F(StartupChecksTest, ScreenDepthOf8BitsOrFewerEndsWithOne)
{
    for (int depth : {16, 24, 32}) {
        AlertRecorder alerts;
        StartupMachine().screenDepth = [depth] { return depth; };
        CheckScreenDepth();
        EXPECT_TRUE(alerts.alerts.empty()) << depth;
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            SetAlertHandler([](const AlertRequest& request) {
                std::fprintf(stderr, "alert %s %d/%d\n", request.message.ToStdString().c_str(), request.okTitle,
                             request.cancelTitle);
                return kAlertAnswerCancel;
            });
            StartupMachine().screenDepth = [] { return 8; };
            CheckScreenDepth();
            std::exit(0);
        },
        testing::ExitedWithCode(1), "alert " + Text(10030, 65) + " 25/32767");
}

TEST_F(StartupChecksTest, PlatformCodes)
{
    struct Case {
        uint16_t architecture, level;
        bool nt;
        int32_t code;
    };
    const Case cases[] = {
        {PROCESSOR_ARCHITECTURE_INTEL, 5, false, 65285}, {PROCESSOR_ARCHITECTURE_INTEL, 5, true, 65286},
        {PROCESSOR_ARCHITECTURE_INTEL, 3, false, 65281}, {PROCESSOR_ARCHITECTURE_INTEL, 6, true, 65289},
        {PROCESSOR_ARCHITECTURE_INTEL, 15, false, 65290}, {1, 0, false, 65292},
        {2, 0, false, 65294}, {3, 0, true, 65296},
        {PROCESSOR_ARCHITECTURE_AMD64, 6, true, 65308},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlatformCodeFor(c.architecture, c.level, c.nt), c.code)
            << c.architecture << "/" << c.level << (c.nt ? " NT" : "");
}

TEST_F(StartupChecksTest, ThisMachineGivesItsCodeAndAMovieStartThatFailsEndsWithOne)
{
    CheckSystemVersion(); // the system family, as the application main reads it
    StartupMachine().startMovies = [] { return true; };
    InitPlatformCode();
#if defined(__x86_64__)
    EXPECT_EQ(gPlatformCode, 65308);
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            StartupMachine().startMovies = [] { return false; };
            InitPlatformCode();
            std::exit(0);
        },
        testing::ExitedWithCode(1), "");
}

TEST_F(StartupChecksTest, TheOpenGLWarningNeedsAProbeOrTheSwitchOff)
{
    struct Case {
        bool needsOpenGL, ready, probeRan, useOpenGL;
        bool warns;
    };
    const Case cases[] = {
        {true, false, false, true, false}, // nothing probed: nothing is known about this machine
        {true, false, true, true, true},   {true, false, false, false, true},
        {true, true, true, true, false},   {false, false, true, true, false},
    };
    startuptest::UseStartupTestProduct();
    for (const Case& c : cases) {
        startuptest::sNeedsOpenGL = c.needsOpenGL;
        AlertRecorder alerts;
        StartupMachine().openGLReady = [&] { return c.ready; };
        WarnAboutOpenGL(c.probeRan, c.useOpenGL);
        ASSERT_EQ(alerts.alerts.size(), c.warns ? 1u : 0u)
            << c.needsOpenGL << c.ready << c.probeRan << c.useOpenGL;
        if (c.warns) {
            EXPECT_EQ(alerts.alerts[0], Text(10030, 91) + "|" + Text(10030, 92) + "|88/32767");
        }
    }
    startuptest::sNeedsOpenGL = false;
}

} // namespace
