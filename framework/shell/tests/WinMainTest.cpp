// The program's entry: the command line made from a shell's arguments, and the media layer's
// version check. (RunApplication is the program's; this test program has none to run.)

#include "framework/shell/WinMain.h"

#include "framework/shell/MediaLayerStart.h"
#include "foundation/strings/LString.h"
#include "framework/shell/ShellGlobals.h"
#include "platform/quicktime/MacResources.h"
#include "platform/win32/kernel/InstanceChannel.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinUser.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <cstring>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

bool RunApplication()
{
    return true;
}

namespace {

TEST(CommandLine, ADocumentArgumentBecomesAQuotedAbsolutePathAndOnlyAnExplicitSwitchPrints)
{
    const std::string cwd = std::filesystem::current_path().string();
    const struct {
        std::vector<const char*> args;
        std::string text;
    } cases[] = {
        {{"nocturo"}, ""},
        {{"nocturo", "/p"}, ""},
        {{"nocturo", "/home/u/projects/a.NCF"}, "\"/home/u/projects/a.NCF\""},
        {{"nocturo", "/x/sky map.NCF", "/p"}, "\"/x/sky map.NCF\" /p"},
        {{"nocturo", "/p", "/x/./y/../z.NCF"}, "\"/x/z.NCF\" /p"},
        {{"nocturo", "rel.NCF", "second.NCF"}, "\"" + cwd + "/rel.NCF\""},
        {{"nocturo", ""}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeCommandLineText(int(c.args.size()), c.args.data()), c.text) << c.args.size();
}

std::string sShownText;
int RecordBox(const char* text, const char*, UINT)
{
    sShownText = text;
    return IDOK;
}

TEST(MediaLayerVersion, SixThreeAndLaterAreAcceptedAndAnOlderOneIsExplained)
{
    ASSERT_EQ(OpenResourceFile(TestProgramPath("/Win32Data.qtr")), 0);
    EXPECT_NEAR(QuickTimeVersionFromGestalt(0x06300000), 6.3, 1e-5);
    EXPECT_NEAR(QuickTimeVersionFromGestalt(0x07008000), 7.0, 1e-5);
    win32::SetMessageBoxHook(RecordBox);
    const struct {
        int32_t answer;
        bool accepted;
    } cases[] = {{0x06300000, true}, {0x06200000, false}, {0x07000000, true}, {0x05900000, false}};
    for (const auto& c : cases) {
        MediaLayerAnswers answers;
        answers.quickTimeVersion = c.answer;
        SetMediaLayerAnswers(answers);
        sShownText.clear();
        EXPECT_EQ(IsQuickTimeVersionOK(), c.accepted) << std::hex << c.answer;
        EXPECT_EQ(sShownText.empty(), c.accepted) << std::hex << c.answer;
    }
    MediaLayerAnswers answers;
    answers.quickTimeVersion = 0x06200000;
    SetMediaLayerAnswers(answers);
    IsQuickTimeVersionOK();
    EXPECT_NE(sShownText.find("6.3"), std::string::npos) << sShownText;
    EXPECT_NE(sShownText.find("6.2"), std::string::npos) << sShownText;
    win32::SetMessageBoxHook(nullptr);
    SetMediaLayerAnswers(MediaLayerAnswers());
}

TEST(MediaLayerVersion, TheMovieServicesAreReadyOnlyWhenEverythingAnswers)
{
    win32::SetMessageBoxHook(RecordBox);
    const struct {
        int16_t gestalt;
        int16_t enterMovies;
        bool ready;
    } cases[] = {{0, 0, true}, {-5551, 0, false}, {0, -1, false}};
    for (const auto& c : cases) {
        MediaLayerAnswers answers;
        answers.gestaltResult = c.gestalt;
        answers.enterMoviesResult = c.enterMovies;
        SetMediaLayerAnswers(answers);
        sShownText.clear();
        CheckQuickTimeMovies();
        EXPECT_EQ(IsQuickTimeReady(), c.ready);
        EXPECT_TRUE(sShownText.empty()) << "no message for a missing answer";
    }
    win32::SetMessageBoxHook(nullptr);
    SetMediaLayerAnswers(MediaLayerAnswers());
}

// A start in this process (as the first instance, in a runtime folder of its own): this test
// program has no resource file beside it, so the start ends at the resource file at the latest.
int StartHere(const char* commandLine, const char* folderName)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / (folderName + std::to_string(GetCurrentProcessId()));
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
    const std::string saved = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    win32::CloseInstanceChannel();
    const HWND savedMain = MainWindow;
    MainWindow = nullptr;
    std::vector<char> text(commandLine, commandLine + std::strlen(commandLine) + 1);
    const int result = WinMain(nullptr, nullptr, text.data(), SW_SHOWDEFAULT);
    EXPECT_EQ(MainWindow, nullptr) << "the start ended before any window existed";
    MainWindow = savedMain;
    win32::CloseInstanceChannel();
    setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return result;
}

TEST(ProgramEntry, FailedStartsShowTheirStringAndEndWithOne)
{
    win32::SetMessageBoxHook(RecordBox);
    // The "d" key held: the media layer is asked for GDI drawing; here it refuses to start.
    const SHORT dKey = VkKeyScanA('d');
    win32::SetKeyDown(dKey & 0xFF, true);
    MediaLayerAnswers refusing;
    refusing.startResult = -1;
    SetMediaLayerAnswers(refusing);
    sShownText.clear();
    EXPECT_EQ(StartHere("\"/tmp/a.NCF\"", "nc-entry-a-"), 1);
    EXPECT_EQ(LastMediaLayerStartFlags(), kMediaLayerUseGDI);
    EXPECT_NE(sShownText.find("media layer"), std::string::npos) << sShownText;
    win32::SetKeyDown(dKey & 0xFF, false);

    // No resource file beside the program: string 4.
    SetMediaLayerAnswers(MediaLayerAnswers());
    sShownText.clear();
    EXPECT_EQ(StartHere(std::string(300, 'x').c_str(), "nc-entry-b-"), 1);
    EXPECT_EQ(LastMediaLayerStartFlags(), 0);
    EXPECT_EQ(sShownText, "Unable to locate Win32data.qtr file. Please re-install.");
    EXPECT_EQ(CommandLineText().Length(), 0) << "255 characters or more are dropped";
    EXPECT_EQ(LongCommandLineText(), std::string(300, 'x')) << "and kept apart";
    StartHere("\"/tmp/a.NCF\"", "nc-entry-c-");
    EXPECT_EQ(std::string(CommandLineText().Chars(), CommandLineText().Length()), "\"/tmp/a.NCF\"");
    EXPECT_TRUE(LongCommandLineText().empty());
    win32::SetMessageBoxHook(nullptr);
}

} // namespace
