// The application object: start-up and the run loop, exceptions inside loop steps, Quit and
// About, command status, and the main window's procedure (the hand-over's receiving side, the
// program's activation, menu commands, the quit request).

#include "framework/shell/LApplication.h"

#include "foundation/strings/LString.h"
#include "framework/shell/LPeriodical.h"
#include "framework/shell/LTimerTask.h"
#include "framework/shell/ShellWindowProcs.h"
#include "framework/shell/tests/ShellTestSupport.h"
#include "platform/quicktime/Files.h"
#include "platform/quicktime/MacResources.h"
#include "platform/win32/WinMenu.h"
#include "platform/win32/WinProcess.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

class TestApplication : public LApplication {
public:
    void StartUp() override
    {
        ++mStartUps;
        if (mStartUpThrows)
            throw std::runtime_error("start-up failed");
    }
    bool DoCommand(CommandT command, void* ioParam) override
    {
        if (command == cmd_New) {
            mLog.push_back("new");
            return true;
        }
        return LApplication::DoCommand(command, ioParam);
    }
    LCommander* OpenDocument(const FSSpec& document) override
    {
        char path[1024] = {};
        FSSpecToNativePathName(&document, path, sizeof path, 0);
        mLog.push_back(std::string("open ") + path);
        return nullptr;
    }
    void OnActivateProgram() override { mLog.push_back("front"); }
    void OnDeactivateProgram() override { mLog.push_back("back"); }

    int mStartUps = 0;
    bool mStartUpThrows = false;
    std::vector<std::string> mLog;
};

class Refuser : public LCommander {
public:
    explicit Refuser(LCommander* super) : LCommander(super) {}
    bool ConfirmQuitSelf(uint32_t) override { return !mRefuses; }
    bool mRefuses = true;
};

// Keeps the loop busy and counts its steps; the first step fails, the third quits.
class StepCounter : public LPeriodical {
public:
    explicit StepCounter(LApplication& application) : mApplication(application) {}
    void SpendTime(const FrameworkEvent&) override
    {
        ++mSteps;
        PostMessageA(MainWindow, WM_NULL, 0, 0);
        if (mSteps == 1)
            throw std::runtime_error("a failing step");
        if (mSteps == 3)
            mApplication.SetState(LApplication::kQuitting);
    }
    LApplication& mApplication;
    int mSteps = 0;
};

TEST(Application, AFailedStartUpNeverRunsTheLoop)
{
    EnsureMainWindow();
    TestApplication application;
    application.mStartUpThrows = true;
    application.Run();
    EXPECT_EQ(application.mStartUps, 1);
    EXPECT_EQ(application.GetState(), LApplication::kStartingUp);
}

TEST(Application, AnExceptionInsideALoopStepDoesNotEndTheLoop)
{
    EnsureMainWindow();
    TestApplication application;
    StepCounter counter(application);
    counter.AddToIdlers();
    PostMessageA(MainWindow, WM_NULL, 0, 0);
    application.Run();
    EXPECT_EQ(counter.mSteps, 3);
    EXPECT_EQ(application.GetState(), LApplication::kQuitting);
}

// The first loop step opens a popup menu whose loop meets a request to end the process (the
// signal's message) first; a guard ends a menu that outlives the request.
class MenuOpener : public LPeriodical {
public:
    void SpendTime(const FrameworkEvent&) override
    {
        if (mOpened)
            return;
        mOpened = true;
        HMENU menu = CreatePopupMenu();
        AppendMenuA(menu, MF_STRING, 1001, "Item");
        PostMessageA(MainWindow, kQuitRequestMessage, 0, 0);
        static bool sOutlived;
        sOutlived = false;
        LTimerTaskFunctor guard(MainWindow, 2.0, 2.0, [](LTimerTaskFunctor*) {
            if (win32::IsInMenuLoop()) {
                sOutlived = true;
                EndMenu();
            }
        });
        TrackPopupMenu(menu, 0, 10, 10, 0, MainWindow, nullptr);
        mMenuOutlivedTheRequest = sOutlived;
        DestroyMenu(menu);
    }
    bool mOpened = false;
    bool mMenuOutlivedTheRequest = false;
};

TEST(Application, ARequestToEndDuringAMenuEndsTheMenuAndThenTheProgram)
{
    EnsureMainWindow();
    TestApplication application;
    MenuOpener opener;
    opener.AddToIdlers();
    PostMessageA(MainWindow, WM_NULL, 0, 0);
    application.Run();
    opener.RemoveFromIdlers();
    EXPECT_TRUE(opener.mOpened);
    EXPECT_FALSE(opener.mMenuOutlivedTheRequest) << "the menu waited on after the request";
    EXPECT_EQ(application.GetState(), LApplication::kQuitting);
    EXPECT_FALSE(IsQuitRequested()) << "the event loop took the request";
}

TEST(Application, QuitAsksTheChainAndAboutAndQuitAreAlwaysEnabled)
{
    TestApplication application;
    application.SetState(LApplication::kRunning);
    auto* refuser = new Refuser(&application);
    EXPECT_TRUE(application.DispatchCommand(cmd_Quit, nullptr));
    EXPECT_EQ(application.GetState(), LApplication::kRunning) << "a document refused";
    refuser->mRefuses = false;
    LCommander::SetMenusNeedUpdate(true);
    application.DispatchCommand(cmd_Quit, nullptr);
    EXPECT_EQ(application.GetState(), LApplication::kQuitting);
    EXPECT_FALSE(LCommander::GetMenusNeedUpdate());

    bool enabled = false, usesMark = false;
    uint16_t mark = 0;
    unsigned char name[256] = {};
    for (CommandT command : {cmd_About, cmd_Quit}) {
        enabled = false;
        application.GetCommandStatus(command, enabled, usesMark, mark, name);
        EXPECT_TRUE(enabled) << command;
    }
    application.GetCommandStatus(-(128 * 65536 + 1), enabled, usesMark, mark, name);
    EXPECT_FALSE(enabled) << "an unknown synthetic command is disabled at the top";
}

TEST(Application, UndoIsDisabledWithTheTextOfItsList)
{
    ASSERT_EQ(OpenResourceFile(TestProgramPath("/Win32Data.qtr")), 0);
    TestApplication application;
    bool enabled = true, usesMark = false;
    uint16_t mark = 0;
    unsigned char name[256] = {};
    application.GetCommandStatus(cmd_Undo, enabled, usesMark, mark, name);
    EXPECT_FALSE(enabled);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), "Can't Undo");
}

class MainWindowProcedure : public ::testing::Test {
protected:
    void SetUp() override
    {
        main = EnsureMainWindow();
        WakeupMessageId = RegisterWindowMessageA(kWakeupMessageName);
    }
    ATOM Post(const char* text) { return text[0] ? GlobalAddAtomA(text) : 0; }
    LRESULT Wake(ATOM atom) { return MainWindowProc(main, WakeupMessageId, atom, 0); }

    HWND main = nullptr;
    TestApplication application;
};

TEST_F(MainWindowProcedure, AWakeupBeforeTheApplicationRunsWaitsUntilItRuns)
{
    const ATOM atom = Post("\"/tmp/early.NCF\"");
    Wake(atom);
    EXPECT_TRUE(application.mLog.empty()) << "nothing is opened while the start-up runs";
    EXPECT_NE(GlobalFindAtomA("\"/tmp/early.NCF\""), 0) << "the atom waits with it";

    application.SetState(LApplication::kRunning);
    PostWaitingWakeups();
    EXPECT_TRUE(PumpUntil([&] { return !application.mLog.empty(); }, 10.0));
    ASSERT_FALSE(application.mLog.empty());
    EXPECT_EQ(application.mLog.back(), "open /tmp/early.NCF");
    EXPECT_EQ(GlobalFindAtomA("\"/tmp/early.NCF\""), 0);
}

TEST_F(MainWindowProcedure, TheWakeupOpensTheHandedOverDocumentOrMakesANewOne)
{
    application.SetState(LApplication::kRunning);
    const char* texts[] = {"\"/tmp/sky map.NCF\"", "", "\"", "\"/tmp/x.NCF\" /p", "/tmp/bare path.NCF"};
    for (const char* text : texts) {
        const ATOM atom = Post(text);
        EXPECT_EQ(Wake(atom), 0);
        if (atom != 0) {
            EXPECT_EQ(GlobalFindAtomA(text), 0) << "the receiver deletes the atom: " << text;
        }
    }
    std::vector<std::string> documents;
    for (const std::string& entry : application.mLog)
        if (entry != "front" && entry != "back") // focusing the main window may activate the program
            documents.push_back(entry);
    EXPECT_EQ((std::vector<std::string>{"open /tmp/sky map.NCF", "new", "new", "open /tmp/x.NCF",
                                        "open /tmp/bare path.NCF"}),
              documents);
    EXPECT_EQ(GetFocus(), main);
}

TEST_F(MainWindowProcedure, MenuCommandsGoToTheTargetAndActivationTellsTheApplication)
{
    application.SetState(LApplication::kRunning);
    ASSERT_TRUE(LCommander::SwitchTarget(&application));
    LCommander::SetMenusNeedUpdate(false);
    MainWindowProc(main, WM_COMMAND, MAKEWPARAM(cmd_New, 0), 0);
    EXPECT_TRUE(LCommander::GetMenusNeedUpdate());
    MainWindowProc(main, WM_COMMAND, MAKEWPARAM(cmd_New, 2), 0); // a control's notification
    ASSERT_EQ((std::vector<std::string>{"new"}), application.mLog);

    application.mLog.clear();
    MainWindowProc(main, WM_ACTIVATEAPP, 0, 0);
    EXPECT_EQ(LCommander::GetTarget(), nullptr) << "no target in the background";
    MainWindowProc(main, WM_ACTIVATEAPP, 1, 0);
    EXPECT_EQ(LCommander::GetTarget(), &application) << "the target comes back";
    EXPECT_EQ((std::vector<std::string>{"back", "front"}), application.mLog);

    MainWindowProc(main, kQuitRequestMessage, 0, 0);
    EXPECT_EQ(application.GetState(), LApplication::kQuitting);
}

TEST(HandoverText, TheDocumentPathIsTheTextBetweenItsQuotes)
{
    const struct {
        const char* text;
        const char* path;
    } cases[] = {
        {"\"/a/b c.NCF\"", "/a/b c.NCF"},
        {"\"/a/x.NCF\" /p", "/a/x.NCF"},
        {"\"/a/b\"c.NCF\"", "/a/b\"c.NCF"},
        {"\"", ""},
        {"\"\"", ""},
        {"\"/a/unclosed.NCF", "/a/unclosed.NCF"},
        {"/a/plain.NCF", "/a/plain.NCF"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PathFromHandoverText(c.text), c.path) << c.text;
}

} // namespace
