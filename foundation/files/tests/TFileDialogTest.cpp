// The file dialogs, answered by the layer's hook.
#include "foundation/files/TFileDialog.h"

#include "foundation/services/FrameworkServices.h"
#include "platform/quicktime/MacResources.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// What the hook saw last, and what it answers next.
win32::FileDialogRequest sSeen;
std::string sAnswer;
bool sChoose = false;
DWORD sFilterIndex = 0;
int sAsked = 0;

bool Hook(const win32::FileDialogRequest& request, std::string& outPath, DWORD& outFilterIndex)
{
    ++sAsked;
    sSeen = request;
    outPath = sAnswer;
    outFilterIndex = sFilterIndex;
    return sChoose;
}

class FileDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static const OSErr opened = OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
        ASSERT_EQ(opened, 0);
        win32::SetFileDialogHook(&Hook);
        char pattern[] = "/tmp/nc-dialogs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        mRoot = pattern;
        LastChosenFolder[0] = '\0';
        sChoose = false;
        sFilterIndex = 0;
        sAsked = 0;
        mPrevious = SetAlertHandler([this](const AlertRequest& request) {
            ++mAlerts;
            mMessage.assign(request.message.Chars(), request.message.Length());
            return kAlertAnswerOK;
        });
    }
    void TearDown() override
    {
        win32::SetFileDialogHook(nullptr);
        SetAlertHandler(mPrevious);
        std::filesystem::remove_all(mRoot);
    }
    void Choose(const std::string& path, DWORD filterIndex = 0)
    {
        sChoose = true;
        sAnswer = path;
        sFilterIndex = filterIndex;
    }
    std::string mRoot;
    AlertHandler mPrevious;
    int mAlerts = 0;
    std::string mMessage;
};

std::string Text(const LString& s) { return std::string(s.Chars(), s.Length()); }

} // namespace

TEST_F(FileDialogTest, SaveAndOpenAndTheLastFolder)
{
    TFileDialog save;
    FSSpec spec{};
    LStr255 name;
    // A one-character proposal starts empty; the document filter and "txt" by default.
    Choose(mRoot + "/Orion");
    ASSERT_TRUE(save.AskSaveFile(spec, name, LStr255("O")));
    EXPECT_EQ(sSeen.initialName, "");
    EXPECT_EQ(sSeen.filter, std::string("Nocturo Files (*.NCF)\0*.ncf\0", 28));
    EXPECT_EQ(std::string(save.Record().lpstrDefExt), "txt");
    EXPECT_EQ(sSeen.flags, 0x88006u);
    // "Orion" with the document filter becomes "Orion.ncf".
    EXPECT_EQ(Text(name), "Orion.ncf");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(spec.name + 1), spec.name[0]),
              mRoot + "/Orion.ncf");
    EXPECT_EQ(std::string(LastChosenFolder), mRoot + "/");

    // The next dialog opens there, after an open and after a cancel.
    TFileDialog open;
    Choose(mRoot + "/sub/a.ncf");
    std::filesystem::create_directory(mRoot + "/sub");
    ASSERT_TRUE(open.AskOpenFile(spec, name));
    EXPECT_EQ(sSeen.initialFolder, mRoot + "/");
    EXPECT_EQ(sSeen.flags, 0x81004u);
    sChoose = false;
    EXPECT_FALSE(open.AskOpenFile(spec, name));
    EXPECT_EQ(sSeen.initialFolder, mRoot + "/sub/");
    EXPECT_EQ(name.Length(), 0);
    EXPECT_FALSE(open.AskOpenFile(spec, name));
    EXPECT_EQ(sSeen.initialFolder, mRoot + "/sub/");

    // A name with its own extension keeps it; "*.*" takes the default extension.
    TFileDialog any;
    any.SetTypeFilter(FourCC("PICT"));
    Choose(mRoot + "/notes", 1);
    ASSERT_TRUE(any.AskSaveFile(spec, name, LStr255("notes")));
    EXPECT_EQ(Text(name), "notes.txt");
    Choose(mRoot + "/sky.png", 1);
    ASSERT_TRUE(any.AskSaveFile(spec, name, LStr255("sky")));
    EXPECT_EQ(Text(name), "sky.png");
}

TEST_F(FileDialogTest, TypeFiltersAndAnyCase)
{
    struct Case {
        OSType type;
        std::string filter;
    };
    const Case cases[] = {
        {FourCC("x3DS"), std::string("3D models (*.3ds)\0*.3ds\0", 24)},
        {FourCC("PICT"), std::string("All files (*.*)\0*.*\0", 20)},
        {FourCC("xDAT"), std::string("Data files (*.ncd)\0*.ncd\0", 25)},
    };
    for (const Case& c : cases) {
        TFileDialog dialog;
        dialog.SetTypeFilter(c.type);
        EXPECT_EQ(std::string(dialog.Filter(), c.filter.size() + 1), c.filter + '\0');
        FSSpec spec{};
        LStr255 name;
        dialog.AskOpenFile(spec, name);
        EXPECT_EQ(sSeen.filter, c.filter);
    }
    EXPECT_TRUE(win32::MatchesFilterPatterns("ORION.NCF", "*.ncf"));
    EXPECT_TRUE(win32::MatchesFilterPatterns("a.MPG", "*.mov;*.mpg"));
    EXPECT_FALSE(win32::MatchesFilterPatterns("a.ncfx", "*.ncf"));
}

TEST_F(FileDialogTest, PathsTooLongAreRefused)
{
    // A 256-byte choice cannot be held by a file specification: refused with the alert.
    TFileDialog dialog;
    FSSpec spec{};
    LStr255 name;
    const std::string longPath = mRoot + "/" + std::string(256 - mRoot.size() - 1 - 4, 'n') + ".ncf";
    ASSERT_EQ(longPath.size(), 256u);
    Choose(longPath);
    EXPECT_FALSE(dialog.AskOpenFile(spec, name));
    EXPECT_EQ(mAlerts, 1);
    EXPECT_EQ(mMessage, std::string(LStr255(10150, 40).Chars(), LStr255(10150, 40).Length()));

    // The layer: a path longer than nMaxFile gives FNERR_BUFFERTOOSMALL.
    char small[16] = {};
    OPENFILENAMEA record{};
    record.lStructSize = kOpenFileName32Size;
    record.lpstrFile = small;
    record.nMaxFile = sizeof small;
    Choose(mRoot + "/a-long-enough-name.ncf");
    EXPECT_FALSE(GetOpenFileNameA(&record));
    EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
    sChoose = false;
    EXPECT_FALSE(GetOpenFileNameA(&record));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    record.lStructSize = 12;
    EXPECT_FALSE(GetOpenFileNameA(&record));
    EXPECT_EQ(CommDlgExtendedError(), DWORD(CDERR_STRUCTSIZE));

    // Without a hook (headless) every dialog is cancelled.
    win32::SetFileDialogHook(nullptr);
    record.lStructSize = sizeof record;
    EXPECT_FALSE(GetOpenFileNameA(&record));
}

TEST_F(FileDialogTest, TheFolderPicker)
{
    TFileDialog dialog;
    FSSpec spec{};
    int32_t word = 5;
    Choose(mRoot);
    ASSERT_TRUE(dialog.AskChooseFolder(spec, word));
    EXPECT_EQ(word, 0);
    EXPECT_EQ(sSeen.kind, win32::FileDialogRequest::Kind::folder);
    EXPECT_EQ(sSeen.title, "Pick a Directory");
    char path[1024];
    ASSERT_EQ(FSSpecToNativePathName(&spec, path, sizeof path, kFSSpecFullPath), noErr);
    EXPECT_EQ(std::string(path).substr(0, mRoot.size()), mRoot);
    // A choice without a local path, and a cancel.
    Choose("");
    EXPECT_FALSE(dialog.AskChooseFolder(spec, word));
    sChoose = false;
    EXPECT_FALSE(dialog.AskChooseFolder(spec, word));
    EXPECT_EQ(sAsked, 3);
}
