// Two real copies: this test program plays the first instance (the framework's main window and
// an application in its event loop) and starts itself again as second instances, whose real
// entry hands their command lines over through the per-user channel and ends with 1.

#include "framework/shell/LApplication.h"
#include "framework/shell/ShellWindowProcs.h"
#include "framework/shell/WinMain.h"
#include "framework/shell/tests/ShellTestSupport.h"
#include "platform/quicktime/Files.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/kernel/InstanceChannel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kTextFileVariable = "NC_HANDOVER_TEXT_FILE";

class FirstInstanceApplication : public LApplication {
public:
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
        FSSpecToNativePathName(&document, path, sizeof path, kFSSpecFullPath);
        mLog.push_back(std::string("open ") + path);
        return nullptr;
    }
    std::vector<std::string> mLog;
};

std::string ThisProgram()
{
    char path[4096] = {};
    GetModuleFileNameA(nullptr, path, sizeof path);
    return path;
}

class Handover : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::getenv(kTextFileVariable) != nullptr)
            GTEST_SKIP() << "runs in the first copy only";
        folder = fs::temp_directory_path() / ("nc-shell-handover-" + std::to_string(GetCurrentProcessId()));
        fs::create_directories(folder);
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
        savedRuntime = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        win32::CloseInstanceChannel();
        mutex = CreateMutexA(nullptr, TRUE, kInstanceMutexName);
        ASSERT_NE(mutex, nullptr);
        ASSERT_EQ(GetLastError(), ERROR_SUCCESS) << "this copy is the first";
        WakeupMessageId = RegisterWindowMessageA(kWakeupMessageName);
        win32::DeclareCrossingMessage(kWakeupMessageName);
        EnsureMainWindow();
    }
    void TearDown() override
    {
        if (mutex != nullptr)
            CloseHandle(mutex);
        win32::CloseInstanceChannel();
        if (!folder.empty()) {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
            setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
        }
    }

    // Starts a second copy with that command line and runs this copy's loop until it has taken
    // what the second copy handed over (or the copy has ended and its message has been seen).
    // Answers the second copy's exit status as std::system gives it.
    int StartSecondCopy(const std::string& commandLine, size_t expectedEntries)
    {
        const fs::path textFile = folder / "command-line";
        std::ofstream(textFile, std::ios::binary) << commandLine;
        const std::string command = std::string(kTextFileVariable) + "='" + textFile.string() +
                                    "' NC_TEST_CHILD_PROCESS=1 XDG_RUNTIME_DIR='" + folder.string() +
                                    "' timeout -k 2 30 '" + ThisProgram() +
                                    "' --gtest_filter=ChildProcess_Handover.* >/dev/null 2>&1";
        std::atomic<bool> ended{false};
        int status = -1;
        std::thread second([&] {
            status = std::system(command.c_str());
            ended = true;
            PostMessageA(MainWindow, WM_NULL, 0, 0); // wakes the loop to look

        });
        PumpUntil([&] { return ended && application.mLog.size() >= expectedEntries; }, 40.0);
        PumpUntil([] { return false; }, 0.1); // a message that should be ignored has its chance
        second.join();
        return status;
    }

    fs::path folder;
    std::string savedRuntime;
    HANDLE mutex = nullptr;
    FirstInstanceApplication application;
};

TEST_F(Handover, SecondStartsHandTheirCommandLinesToTheRunningFirst)
{
    application.SetState(LApplication::kRunning);
    const std::string path255 = "/tmp/" + std::string(244, 'p') + ".NCF"; // 253 characters
    const std::string quoted255 = "\"" + path255 + "\"";
    ASSERT_EQ(quoted255.size(), 255u);
    const struct {
        std::string commandLine;
        std::string received; // empty: nothing happens in the first copy
    } cases[] = {
        {"\"/tmp/sky map \xE9t\xE9.NCF\"", "open /tmp/sky map \xE9t\xE9.NCF"},
        {"", "new"},
        {"\"", "new"}, // nothing is left once the quote is removed
        {"\"/tmp/print me.NCF\" /p", "open /tmp/print me.NCF"},
        {quoted255, "open " + path255},
        // 256 characters and a path of 4000: the atom table refuses them, and the second copy
        // says so itself; the first neither opens another file nor a new document.
        {quoted255 + " ", ""},
        {"\"/tmp/" + std::string(3990, 'q') + ".NCF\"", ""},
    };
    for (const auto& c : cases) {
        const size_t before = application.mLog.size();
        const size_t expected = before + (c.received.empty() ? 0 : 1);
        EXPECT_EQ(StartSecondCopy(c.commandLine, expected), 0) << "the second copy's checks failed: "
                                                               << c.commandLine;
        ASSERT_EQ(application.mLog.size(), expected) << c.commandLine;
        if (!c.received.empty()) {
            EXPECT_EQ(application.mLog.back(), c.received);
        }
    }
}

TEST_F(Handover, ASecondStartWhileTheFirstIsStartingWaitsUntilItRuns)
{
    ASSERT_EQ(application.GetState(), LApplication::kStartingUp);
    EXPECT_EQ(StartSecondCopy("\"/tmp/too early.NCF\"", 0), 0);
    EXPECT_TRUE(application.mLog.empty()) << "nothing is opened while the start-up runs";

    application.SetState(LApplication::kRunning);
    PostWaitingWakeups();
    EXPECT_TRUE(PumpUntil([&] { return !application.mLog.empty(); }, 10.0));
    ASSERT_EQ(application.mLog.size(), 1u);
    EXPECT_EQ(application.mLog.front(), "open /tmp/too early.NCF");
}

// The second copy: its real entry, which must find the first copy and end with 1.
// A child process's entry: listed and run only in the copy the test above starts.
TEST(ChildProcess_Handover, HandsItsCommandLineOverAndEndsWithOne)
{
    const char* textFile = std::getenv(kTextFileVariable);
    ASSERT_NE(textFile, nullptr) << "started by Handover with the command line in a file";
    std::ifstream in(textFile, std::ios::binary);
    std::string commandLine((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(WinMain(nullptr, nullptr, commandLine.data(), SW_SHOWDEFAULT), 1);
    EXPECT_EQ(MainWindow, nullptr) << "a second instance makes no window";
}

} // namespace
