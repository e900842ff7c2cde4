// The start-up's order of steps and progress texts, and its three guarded groups.

#include "app/startup/StartupSteps.h"
#include "app/tests/startup/StartupTestSupport.h"
#include "platform/powerplant/LException.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using startuptest::AlertRecorder;

// Fills every slot with a step that records its name; the queries answer yes.
struct Recorder {
    std::vector<std::string> log;
    SStartupSteps steps;
    bool inGroup = false;

    SStartupSteps::Step Named(const char* name)
    {
        return [this, name] { log.push_back(name); };
    }
    Recorder()
    {
        steps.status = [this](int16_t item) { log.push_back("status " + std::to_string(item)); };
        SStartupSteps& s = steps;
        s.initFileDialogTexts = Named("file dialog texts");
        s.checkScreen = Named("screen");
        s.playStartupSound = Named("sound");
        s.showSplash = Named("splash");
        s.makeTranslator = Named("translator");
        s.probeMachine = Named("machine");
        s.retitleAboutItem = Named("about item");
        s.readPreferences = Named("read preferences");
        s.preferencesFileExists = [this] {
            log.push_back("preferences file?");
            return true;
        };
        s.openKeyedDataFile = Named("keyed data file");
        s.readTimingFlag = Named("timing flag");
        s.checkForUpdates = Named("update check");
        s.fillTrigTables = Named("trig tables");
        s.setUndoTexts = Named("undo texts");
        s.makeManagers = Named("managers");
        s.skipsCalendars = [] { return false; };
        s.applyPreferences = Named("apply preferences");
        s.hasOpenGLProbePane = [] { return true; };
        s.probeOpenGL = Named("probe OpenGL");
        s.warnAboutOpenGL = Named("OpenGL warning");
        s.drawSplash = Named("draw splash");
        s.makeLayerHandlers = Named("layer handlers");
        s.buildBodyMenus = Named("body menus");
        s.loadConstellations = Named("constellations");
        s.makeDefaultOptions = Named("default options");
        s.applyShaderPolicy = Named("shader policy");
        s.setTileTemplate = Named("tile template");
        s.setUpAllSkyImages = Named("all-sky images");
        s.setUpContinentOutlines = Named("continent outlines");
        s.setBackgroundShaders = Named("background shaders");
        s.readRecordSettings = Named("record settings");
        s.makePluginManager = Named("plug-in manager");
        s.makeHoverCursor = Named("hover cursor");
        s.loadCalendars = Named("calendars");
        s.prepareDomePools = Named("dome pools");
        s.rebuildGoMenu = Named("Go menu");
        s.makePanoramaThumbnails = Named("thumbnails");
        s.loadEquipment = Named("equipment");
        s.associatePanoramaLocations = Named("panorama locations");
        s.buildSoundMenu = Named("sound menu");
        s.makePlanetSurfaceChunker = Named("surface chunker");
        s.countWindowMenuItems = Named("Window menu count");
        s.deletePreferencesRecord = Named("record deleted");
        s.makeApplicationSituation = Named("application situation");
        s.startMouseTracker = Named("mouse tracker");
        s.bringSplashToFront = Named("splash to front");
        s.endStartingUp = Named("starting up over");
        s.setUpCurrentTheme = Named("theme");
        s.obeyCommandLine = Named("command line");
        s.closeSplash = Named("splash closed");
    }
};

std::string Joined(const std::vector<std::string>& log)
{
    std::string text;
    for (const std::string& line : log)
        text += line + "; ";
    return text;
}

TEST(StartupSequence, RunsEveryStepAndProgressTextInItsOrder)
{
    Recorder recorder;
    RunStartupSequence(recorder.steps);
    const std::vector<std::string> expected = {
        "file dialog texts", "screen", "sound", "splash", "translator", "machine", "status 4", "about item",
        "read preferences", "preferences file?", "keyed data file", "timing flag", "update check", "trig tables",
        "undo texts", "managers", "status 3", "apply preferences", "status 21", "probe OpenGL", "OpenGL warning",
        "draw splash", "layer handlers", "body menus", "status 16", "constellations", "default options",
        "shader policy", "tile template", "status 25", "all-sky images", "status 26", "continent outlines",
        "background shaders", "record settings", "status 14", "plug-in manager", "hover cursor", "calendars",
        "dome pools", "Go menu", "thumbnails", "status 24", "equipment", "panorama locations", "status 17",
        "sound menu", "surface chunker", "Window menu count", "record deleted", "application situation",
        "mouse tracker", "splash to front", "starting up over", "theme", "command line", "splash closed"};
    EXPECT_EQ(recorder.log, expected);
}

TEST(StartupSequence, AbsentStepsAreSkippedWithTheirProgressTexts)
{
    Recorder recorder;
    SStartupSteps& s = recorder.steps;
    // The neighbours that do not exist yet, and an edition that leaves the calendars for later.
    s.probeOpenGL = nullptr;
    s.loadConstellations = nullptr;
    s.setUpAllSkyImages = nullptr;
    s.setUpContinentOutlines = nullptr;
    s.makePluginManager = nullptr;
    s.loadEquipment = nullptr;
    s.skipsCalendars = [] { return true; };
    s.preferencesFileExists = [] { return false; };
    RunStartupSequence(s);
    std::vector<std::string> statuses;
    for (const std::string& line : recorder.log)
        if (line.rfind("status ", 0) == 0)
            statuses.push_back(line);
    EXPECT_EQ(statuses, (std::vector<std::string>{"status 4", "status 3", "status 17"}));
    const std::string log = Joined(recorder.log);
    EXPECT_EQ(log.find("keyed data file"), std::string::npos) << "no user preferences file, no keyed data file";
    EXPECT_EQ(log.find("calendars"), std::string::npos);
    EXPECT_NE(log.find("dome pools"), std::string::npos);
}

// A step of a guarded group that raises the framework's exception: the failure alert, exit 1.
struct GroupCase {
    const char* step;
    SStartupSteps::Step SStartupSteps::*slot;
};

TEST(StartupSequenceDeathTest, AFrameworkFailureInAGuardedGroupAlertsAndEndsWithOne)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    startuptest::UseProgramResources();
    const std::string failed = startuptest::Text(10030, 7);
    const GroupCase cases[] = {
        {"preferences (group 1)", &SStartupSteps::readPreferences},
        {"keyed data file (group 2)", &SStartupSteps::openKeyedDataFile},
        {"constellations (group 3)", &SStartupSteps::loadConstellations},
        {"plug-in manager (group 3)", &SStartupSteps::makePluginManager},
    };
    for (const GroupCase& c : cases) {
        EXPECT_EXIT(
            {
                Recorder recorder;
                recorder.steps.*c.slot = [] { ThrowError(-43, "damaged"); };
                SetAlertHandler([](const AlertRequest& request) {
                    std::fprintf(stderr, "alert [%s] buttons %d %d %d\n", request.message.ToStdString().c_str(),
                                 request.okTitle, request.cancelTitle, request.otherTitle);
                    return kAlertAnswerOK;
                });
                RunStartupSequence(recorder.steps);
                std::fprintf(stderr, "went on\n");
                std::exit(0);
            },
            testing::ExitedWithCode(1), "alert \\[" + failed + "\\] buttons 25 32767 32767")
            << c.step;
    }
}

TEST(StartupSequenceDeathTest, WithAlertsSuppressedAGuardedFailureStillEndsWithOne)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Recorder recorder;
            recorder.steps.readPreferences = [] { ThrowError(-43, "damaged"); };
            // What the suppressing edition's filter does: no window, the answer OK at once.
            SetAlertTextFilter([](LStr255&, LStr255&) { return false; });
            SetAlertHandler([](const AlertRequest&) {
                std::fprintf(stderr, "a window\n");
                return kAlertAnswerOK;
            });
            RunStartupSequence(recorder.steps);
            std::exit(0);
        },
        testing::ExitedWithCode(1), "^$");
}

TEST(StartupSequence, OtherFailuresLeaveTheSequenceWithoutAnAlert)
{
    AlertRecorder alerts;
    {
        // The framework's exception outside the groups (the equipment step).
        Recorder recorder;
        recorder.steps.loadEquipment = [] { ThrowError(-43, "equipment"); };
        EXPECT_THROW(RunStartupSequence(recorder.steps), LException);
        EXPECT_EQ(Joined(recorder.log).find("sound menu"), std::string::npos) << "no later step runs";
    }
    {
        // Another exception inside a group.
        Recorder recorder;
        recorder.steps.loadConstellations = [] { throw std::runtime_error("other"); };
        EXPECT_THROW(RunStartupSequence(recorder.steps), std::runtime_error);
    }
    EXPECT_TRUE(alerts.alerts.empty());
}

} // namespace
