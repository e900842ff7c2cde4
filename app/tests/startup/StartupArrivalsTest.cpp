// A second start's wake-up and a DDE Open that arrive while the start-up runs: the whole start-up
// of the application in a process of its own, with the program's data folder, a private user
// folder and the documents faked. Both requests wait and are carried out after the first
// document, in the order they came, once the program runs.

#include "app/ClassRegistration.h"
#include "app/DDEService.h"
#include "app/TXApplication.h"
#include "app/tests/application/ApplicationFakes.h"
#include "app/tests/startup/StartupTestSupport.h"
#include "foundation/files/tests/FilesTestSupport.h"
#include "foundation/folders/ProgramFolders.h"
#include "framework/shell/ShellGlobals.h"
#include "framework/shell/ShellWindowProcs.h"
#include "framework/shell/WinMain.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinUser.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

// The documents of the run; the third one ends the run loop.
class ArrivalDocuments : public apptest::FakeDocuments {
public:
    IAppDocument* MakeUntitled() override
    {
        Note();
        return FakeDocuments::MakeUntitled();
    }
    IAppDocument* MakeFromFile(const FSSpec& file) override
    {
        Note();
        IAppDocument* document = FakeDocuments::MakeFromFile(file);
        if (documents.size() >= 3)
            TXApplication::GetTXApplication()->SetState(LApplication::kQuitting);
        return document;
    }

private:
    // Whether the program was running when the document came.
    void Note()
    {
        TXApplication* application = TXApplication::GetTXApplication();
        log.push_back(application->GetState() == LApplication::kRunning && !application->IsStartingUp() ? "(running)"
                                                                                                          : "(starting)");
    }
};

void RunStartUpWithArrivals()
{
    // A stuck run fails instead of waiting for ever.
    std::thread([] {
        std::this_thread::sleep_for(std::chrono::seconds(60));
        std::fprintf(stderr, "the run did not end\n");
        std::_Exit(3);
    }).detach();

    nc_test::TempFolder folder;
    folder.MakeFolder("home");
    folder.MakeFolder("runtime");
    std::filesystem::permissions(folder.Path("runtime"), std::filesystem::perms::owner_all);
    setenv("HOME", folder.Path("home").c_str(), 1);
    setenv("XDG_DATA_HOME", folder.Path("home/share").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", folder.Path("runtime").c_str(), 1);
    folder.Write("wake.NCF", "document");
    folder.Write("dde.NCF", "document");

    startuptest::UseProgramResources();
    RegisterProgramStrings();
    RegisterClasses();
    RegisterFrameworkWindowClasses();
    CreateMainWindow();
    WakeupMessageId = RegisterWindowMessageA(kWakeupMessageName);
    ResetProgramFoldersForTesting();
    RecordProgramFolderPath(TestProgramPath("/nocturo"));
    if (!LocateDataFolder()) {
        std::fprintf(stderr, "no data folder\n");
        std::_Exit(2);
    }
    startuptest::UseStartupTestProduct();

    ArrivalDocuments documents;
    auto application = std::make_unique<TXApplication>();
    application->SetDocumentList(&documents);
    application->SetSpareMemorySource([] { return int64_t(1) << 32; });
    SStartupSteps& steps = application->StartupNeighbours();
    // The data folder's scan is the layer tests' matter.
    steps.makeLayerHandlers = [] {};
    // Inside a step of the start-up: the wake-up of a second start reaches the main window, then
    // a DDE client asks to open a file.
    steps.loadEquipment = [&] {
        const std::string handedOver = "\"" + folder.Path("wake.NCF") + "\"";
        MainWindowProc(MainWindow, WakeupMessageId, GlobalAddAtomA(handedOver.c_str()), 0);
        const std::string command = "Open(\"" + folder.Path("dde.NCF") + "\")";
        DdeStringHandle* topic = DdeCreateStringHandleA(gDDEInstance, "System", 0);
        HDDEDATA data = DdeCreateDataHandle(gDDEInstance, command.c_str(), DWORD(command.size() + 1), 0, nullptr, 0, 0);
        const auto answer = reinterpret_cast<uintptr_t>(DDECallback(XTYP_EXECUTE, 0, nullptr, topic, nullptr, data, 0, 0));
        DdeFreeDataHandle(data);
        DdeFreeStringHandle(gDDEInstance, topic);
        std::fprintf(stderr, "DDE answer %s; documents while starting up: %zu\n",
                     answer == DDE_FACK ? "taken" : "refused", documents.log.size());
    };
    application->Run();
    std::string log;
    for (const std::string& entry : documents.log)
        log += entry + "; ";
    std::fprintf(stderr, "documents: %s\n", log.c_str());
    std::fflush(stderr);
    std::_Exit(application->GetState() == LApplication::kQuitting ? 0 : 4);
}

TEST(StartupArrivalsDeathTest, AWakeupAndADDEOpenWaitForTheFirstDocumentInTheirOrder)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunStartUpWithArrivals(), testing::ExitedWithCode(0),
                "DDE answer taken; documents while starting up: 0.*"
                "documents: \\(starting\\); new untitled; \\(running\\); new [^;]*/wake\\.NCF; \\(running\\); "
                "new [^;]*/dde\\.NCF; ");
}

} // namespace
