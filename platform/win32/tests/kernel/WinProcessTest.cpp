// Process calls: atoms, named mutexes, the key-state table, the program file, libraries and the
// instance channel's request checks.

#include "platform/win32/WinProcess.h"
#include "platform/win32/WinUser.h"
#include "platform/win32/kernel/InstanceChannel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

TEST(GlobalAtoms, AddFindNameAndReferenceCount)
{
    ATOM a = GlobalAddAtomA("C:\\Docs\\Sky.NCF");
    ASSERT_GE(a, 0xC000);
    EXPECT_EQ(GlobalAddAtomA("c:\\docs\\sky.ncf"), a) << "names compare ignoring case";
    EXPECT_EQ(GlobalFindAtomA("C:\\DOCS\\SKY.NCF"), a);

    char name[8];
    EXPECT_EQ(GlobalGetAtomNameA(a, name, sizeof name), 7u) << "cut to the buffer with a terminator";
    EXPECT_STREQ(name, "C:\\Docs");

    EXPECT_EQ(GlobalDeleteAtom(a), 0);
    EXPECT_EQ(GlobalFindAtomA("C:\\Docs\\Sky.NCF"), a) << "one reference left";
    EXPECT_EQ(GlobalDeleteAtom(a), 0);
    EXPECT_EQ(GlobalFindAtomA("C:\\Docs\\Sky.NCF"), 0);
    EXPECT_EQ(GlobalDeleteAtom(a), a) << "deleting a gone atom fails";
    EXPECT_EQ(GlobalGetAtomNameA(a, name, sizeof name), 0u);
}

TEST(GlobalAtoms, RefusesEmptyAndOverlongNames)
{
    EXPECT_EQ(GlobalAddAtomA(""), 0);
    EXPECT_EQ(GlobalAddAtomA(nullptr), 0);
    std::string longest(255, 'x');
    ATOM a = GlobalAddAtomA(longest.c_str());
    EXPECT_NE(a, 0);
    GlobalDeleteAtom(a);
    EXPECT_EQ(GlobalAddAtomA(std::string(256, 'x').c_str()), 0);
}

class MutexTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/nc-mutex-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        mFolder = pattern;
        mOld = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
        setenv("XDG_RUNTIME_DIR", mFolder.c_str(), 1);
        win32::CloseInstanceChannel();
    }
    void TearDown() override
    {
        win32::CloseInstanceChannel();
        setenv("XDG_RUNTIME_DIR", mOld.c_str(), 1);
        std::system(("rm -rf '" + mFolder + "'").c_str());
    }
    std::string mFolder, mOld;
};

TEST_F(MutexTest, SecondHandleOfANameReportsAlreadyExistsUntilTheFirstCloses)
{
    HANDLE first = CreateMutexA(nullptr, TRUE, "NC/Test Instance 1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    EXPECT_GE(win32::InstanceChannelListenFd(), 0) << "the first owner opens the channel";

    HANDLE second = CreateMutexA(nullptr, TRUE, "NC/Test Instance 1");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);

    HANDLE other = CreateMutexA(nullptr, TRUE, "NC/Another name");
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);

    CloseHandle(second);
    CloseHandle(first);
    HANDLE again = CreateMutexA(nullptr, TRUE, "NC/Test Instance 1");
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS) << "closing the owner frees the name";
    CloseHandle(again);
    CloseHandle(other);
}

TEST_F(MutexTest, RuntimeFolderOpenToOthersIsNotUsed)
{
    chmod(mFolder.c_str(), 0755);
    std::string folder = win32::RuntimeFolder();
    EXPECT_NE(folder, mFolder);
    chmod(mFolder.c_str(), 0700);
    EXPECT_EQ(win32::RuntimeFolder(), mFolder);
}

TEST(InstanceChannel, AcceptsOnlyKnownRequestsOfPrintableBoundedFields)
{
    struct Case {
        std::string bytes;
        bool ok;
    } cases[] = {
        {"FIND\nNCAppClass\nNocturo\n", true},
        {"POST\nNCAppClass\nNocturo\nNC Wakeup Message\n\"/home/u/a b.NCF\"\n", true},
        {"POST\nNCAppClass\nNocturo\nNC Wakeup Message\n\n", true},          // no text: a new document
        {"POST\nNCAppClass\nNocturo\n\nx\n", false},                          // no message name
        {"FIND\nNCAppClass\nNocturo", false},                                 // unterminated
        {"FIND\nNCAppClass\n", false},                                        // too few fields
        {"POST\na\nb\nc\nd\ne\n", false},                                     // too many
        {"KILL\na\nb\n", false},                                              // unknown kind
        {"FIND\nNC\tApp\nNocturo\n", false},                                  // control byte
        {"FIND\nNC\x7F\nNocturo\n", false},
        {"FIND\n" + std::string(256, 'a') + "\nNocturo\n", false},            // overlong field
        {"FIND\n" + std::string(255, 'a') + "\nNocturo\n", true},
        {"POST\nc\nt\nm\ncaf\xE9 \xB0\n", true},                              // Windows-1252 bytes pass
        {"", false},
    };
    for (const auto& c : cases) {
        std::vector<std::string> fields;
        EXPECT_EQ(win32::ParseInstanceRequest(c.bytes, fields), c.ok) << c.bytes;
    }
}

TEST(KeyState, FeedsAsyncAndToggleStates)
{
    win32::ResetKeyStates();
    EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), 0);
    win32::SetKeyDown(VK_LSHIFT, true);
    EXPECT_TRUE(GetAsyncKeyState(VK_SHIFT) & 0x8000);
    win32::SetKeyDown(VK_RSHIFT, true);
    win32::SetKeyDown(VK_LSHIFT, false);
    EXPECT_TRUE(GetKeyState(VK_SHIFT) & 0x8000) << "still held on the right";
    win32::SetKeyDown(VK_RSHIFT, false);
    EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000);

    win32::SetKeyDown(VK_CAPITAL, true);
    win32::SetKeyDown(VK_CAPITAL, true); // auto-repeat does not flip again
    win32::SetKeyDown(VK_CAPITAL, false);
    EXPECT_EQ(GetKeyState(VK_CAPITAL), 1);
    win32::SetKeyDown(VK_CAPITAL, true);
    win32::SetKeyDown(VK_CAPITAL, false);
    EXPECT_EQ(GetKeyState(VK_CAPITAL), 0);

    EXPECT_EQ(GetAsyncKeyState(-1), 0);
    EXPECT_EQ(GetAsyncKeyState(300), 0);
    win32::ResetKeyStates();
}

// A press between two queries is reported once, by the first query after it, even when the key
// is up again by then; a key that stays held reports no new press.
TEST(KeyState, AsyncQueryReportsAPressSinceTheLastQueryOnce)
{
    win32::ResetKeyStates();
    win32::SetKeyDown(VK_ESCAPE, true);
    win32::SetKeyDown(VK_ESCAPE, false);
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 1);
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 0);

    win32::SetKeyDown(VK_SPACE, true);
    EXPECT_EQ(GetAsyncKeyState(VK_SPACE), SHORT(0x8001));
    win32::SetKeyDown(VK_SPACE, true); // the host's repeat
    EXPECT_EQ(GetAsyncKeyState(VK_SPACE), SHORT(0x8000));
    win32::SetKeyDown(VK_SPACE, false);

    win32::SetKeyDown(VK_LSHIFT, true); // the plain key records the press too
    EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), SHORT(0x8001));
    win32::SetKeyDown(VK_LSHIFT, false);

    win32::SetKeyDown(VK_CAPITAL, true); // the lock's toggle stays GetKeyState's
    win32::SetKeyDown(VK_CAPITAL, false);
    EXPECT_EQ(GetAsyncKeyState(VK_CAPITAL), 1);
    EXPECT_EQ(GetAsyncKeyState(VK_CAPITAL), 0);
    EXPECT_EQ(GetKeyState(VK_CAPITAL), 1);
    win32::ResetKeyStates();
}

TEST(ProgramFile, FullPathAndCutToSmallBuffers)
{
    char path[4096];
    DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    ASSERT_GT(n, 0u);
    EXPECT_EQ(path[0], '/');
    EXPECT_NE(std::string(path).find("win32_kernel_tests"), std::string::npos);

    char small[8];
    EXPECT_EQ(GetModuleFileNameA(nullptr, small, sizeof small), DWORD(sizeof small));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(std::string(small), std::string(path).substr(0, 7));
}

TEST(SystemAnswers, NtFamilyVersionAndMemory)
{
    OSVERSIONINFOA info{};
    EXPECT_FALSE(GetVersionExA(&info)) << "the size field must be filled";
    info.dwOSVersionInfoSize = sizeof info;
    ASSERT_TRUE(GetVersionExA(&info));
    EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_WIN32_NT);
    EXPECT_GE(info.dwMajorVersion, 5u);

    MEMORYSTATUS status{};
    GlobalMemoryStatus(&status);
    EXPECT_GT(status.dwTotalPhys, 0u);
    EXPECT_LE(status.dwAvailPhys, status.dwTotalPhys);
    EXPECT_LE(status.dwMemoryLoad, 100u);
}

TEST(WinProcess, SystemInfoAnswersTheHostProcessor)
{
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
#if defined(__x86_64__)
    EXPECT_EQ(info.wProcessorArchitecture, PROCESSOR_ARCHITECTURE_AMD64);
#endif
    EXPECT_EQ(info.wProcessorLevel, 6);
    EXPECT_GE(info.dwNumberOfProcessors, 1u);
    EXPECT_GT(info.dwPageSize, 0u);
    GetSystemInfo(nullptr); // no record: nothing happens
}

double Seven(double) { return 7.0; }

TEST(Libraries, BuiltinNamesAndSystemLibraries)
{
    win32::RegisterBuiltinProc("MSIMG32.DLL", "AlphaBlend", reinterpret_cast<FARPROC>(&Seven));
    HMODULE builtin = LoadLibraryA("msimg32.dll");
    ASSERT_NE(builtin, nullptr);
    EXPECT_EQ(GetProcAddress(builtin, "AlphaBlend"), reinterpret_cast<FARPROC>(&Seven));
    EXPECT_EQ(GetProcAddress(builtin, "GradientFill"), nullptr);
    EXPECT_TRUE(FreeLibrary(builtin));

    HMODULE libm = LoadLibraryA("libm.so.6");
    ASSERT_NE(libm, nullptr);
    auto cosine = reinterpret_cast<double (*)(double)>(GetProcAddress(libm, "cos"));
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(GetProcAddress(libm, "no_such_function_here"), nullptr);
    FreeLibrary(libm);

    EXPECT_EQ(LoadLibraryA("/nonexistent/libnothing.so"), nullptr);
}

} // namespace

namespace {

TEST(StartupServices, SocketsVersionAndProgramStrings)
{
    WSADATA data;
    ASSERT_EQ(WSAStartup(0x0002, &data), 0);
    EXPECT_EQ(data.wVersion, 0x0002) << "version 2.0 as asked";
    EXPECT_EQ(WSAStartup(0x0303, &data), 0);
    EXPECT_EQ(data.wVersion, 0x0202);
    EXPECT_NE(WSAStartup(0x0000, &data), 0);
    EXPECT_EQ(WSACleanup(), 0);

    win32::RegisterProgramString(15, "Unable to initialize Windows socket library.");
    char text[256];
    EXPECT_EQ(LoadStringA(nullptr, 15, text, sizeof text), 44);
    EXPECT_STREQ(text, "Unable to initialize Windows socket library.");
    EXPECT_EQ(LoadStringA(nullptr, 15, text, 7), 6);
    EXPECT_STREQ(text, "Unable");
    EXPECT_EQ(LoadStringA(nullptr, 9999, text, sizeof text), 0);
    EXPECT_STREQ(text, "");
}

} // namespace

namespace {

TEST(KeyState, VkKeyScanGivesTheKeyAndShiftThatTypeACharacter)
{
    struct Case {
        char c;
        SHORT expected;
    } cases[] = {{'d', 'D'}, {'D', 0x100 | 'D'}, {'7', '7'}, {'&', 0x100 | '7'}, {'.', VK_OEM_PERIOD},
                 {'?', 0x100 | VK_OEM_2}, {' ', VK_SPACE}, {'\xE9', -1}};
    for (const auto& c : cases)
        EXPECT_EQ(VkKeyScanA(c.c), c.expected) << int(c.c);
}

} // namespace

namespace {

TEST(KeyState, AsyncStateTakesWaitingHostInputFirst)
{
    // A polling drag loop must see a release that is still waiting in the host.
    win32::ResetKeyStates();
    win32::SetKeyDown(VK_LBUTTON, true);
    win32::SetHostInputPump([] { win32::SetKeyDown(VK_LBUTTON, false); });
    EXPECT_TRUE(GetKeyState(VK_LBUTTON) & 0x8000) << "the message-time state does not pull input";
    EXPECT_FALSE(GetAsyncKeyState(VK_LBUTTON) & 0x8000);
    win32::SetHostInputPump(nullptr);
    win32::ResetKeyStates();
}

} // namespace
