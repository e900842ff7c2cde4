// Two copies of the program: the second finds the first's hidden window through the per-user
// channel and hands it a text in an atom with the registered wake-up message; the first receives
// it in its window procedure. The second copy is this test program started again with a filter.

#include "platform/win32/WinProcess.h"
#include "platform/win32/WinUser.h"
#include "platform/win32/kernel/InstanceChannel.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr const char* kMutexName = "NC/Handover Test Instance";
constexpr const char* kClassName = "NCHandoverTestClass";
constexpr const char* kTitle = "Nocturo Handover Test";
constexpr const char* kText = "\"/tmp/sky map \xE9t\xE9.NCF\" /p";

UINT gWakeup = 0;
bool gReceived = false;
std::string gReceivedText;

LRESULT FirstCopyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == gWakeup && gWakeup != 0) {
        char text[260] = {};
        if (wParam != 0) {
            GlobalGetAtomNameA(ATOM(wParam), text, sizeof text);
            GlobalDeleteAtom(ATOM(wParam));
        }
        gReceivedText = text;
        gReceived = true;
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

bool IsChild()
{
    return std::getenv("NC_HANDOVER_CHILD") != nullptr;
}

TEST(InstanceHandover, SecondCopyFindsTheFirstAndHandsItsTextOver)
{
    if (IsChild())
        GTEST_SKIP() << "runs in the first copy only";
    char pattern[] = "/tmp/nc-handover-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::string folder = pattern;
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    win32::CloseInstanceChannel();

    HANDLE mutex = CreateMutexA(nullptr, TRUE, kMutexName);
    ASSERT_NE(mutex, nullptr);
    ASSERT_EQ(GetLastError(), ERROR_SUCCESS);
    ASSERT_GE(win32::InstanceChannelListenFd(), 0);
    struct stat st{};
    ASSERT_EQ(stat((folder + "/nocturo-instance.sock").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u) << "the socket is the user's alone";

    gWakeup = RegisterWindowMessageA("NC Wakeup Message");
    win32::DeclareCrossingMessage("NC Wakeup Message");
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = 0x23;
    wc.lpfnWndProc = FirstCopyProc;
    wc.lpszClassName = kClassName;
    ASSERT_NE(RegisterClassExA(&wc), 0);
    HWND main = CreateWindowExA(WS_EX_APPWINDOW, kClassName, kTitle, 0x06CF0000, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(main, nullptr);

    // The second copy.
    std::string filter = "--gtest_filter=ChildProcess_InstanceHandover.*";
    std::vector<char*> argv{const_cast<char*>("/proc/self/exe"), filter.data(), nullptr};
    std::vector<std::string> env{"NC_HANDOVER_CHILD=1", "NC_TEST_CHILD_PROCESS=1", "XDG_RUNTIME_DIR=" + folder, "QT_QPA_PLATFORM=offscreen"};
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv.data(), envp.data()), 0);

    static bool sTimedOut;
    sTimedOut = false;
    UINT_PTR guard = SetTimer(nullptr, 0, 20000, [](HWND, UINT, UINT_PTR, DWORD) { sTimedOut = true; });
    MSG m;
    while (!gReceived && !sTimedOut && GetMessageA(&m, nullptr, 0, 0)) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    KillTimer(nullptr, guard);

    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second copy's checks failed";
    ASSERT_TRUE(gReceived);
    EXPECT_EQ(gReceivedText, kText);
    EXPECT_EQ(GlobalFindAtomA(kText), 0) << "the receiver deleted its atom";

    DestroyWindow(main);
    CloseHandle(mutex);
    win32::CloseInstanceChannel();
    std::system(("rm -rf '" + folder + "'").c_str());
}

// A child process's entry: listed and run only in the copy the test above starts.
TEST(ChildProcess_InstanceHandover, HandsOver)
{
    ASSERT_TRUE(IsChild());
    HANDLE mutex = CreateMutexA(nullptr, TRUE, kMutexName);
    ASSERT_NE(mutex, nullptr);
    ASSERT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_LT(win32::InstanceChannelListenFd(), 0);

    HWND first = FindWindowA(kClassName, kTitle);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(FindWindowA(kClassName, "Another title"), nullptr);

    // Only a registered message and an atom's printable text cross.
    EXPECT_FALSE(PostMessageA(first, WM_USER + 1, 0, 0));
    UINT wakeup = RegisterWindowMessageA("NC Wakeup Message");
    ATOM bad = GlobalAddAtomA("line\nbreak");
    EXPECT_FALSE(PostMessageA(first, wakeup, bad, 0));
    EXPECT_FALSE(PostMessageA(first, wakeup, 0xBEEF, 0)) << "not an atom";
    // A registered message the first copy did not declare does not cross.
    EXPECT_FALSE(PostMessageA(first, RegisterWindowMessageA("NocturoServerMessage"), 0, 0));

    ATOM atom = GlobalAddAtomA(kText);
    ASSERT_NE(atom, 0);
    EXPECT_TRUE(PostMessageA(first, wakeup, atom, 0));
    CloseHandle(mutex);
}

} // namespace
