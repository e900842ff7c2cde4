// Files and their forks.

#include "foundation/files/LFile.h"

#include "foundation/files/tests/FilesTestSupport.h"
#include "platform/powerplant/LException.h"
#include "platform/quicktime/MacMemory.h"

#include <cstdlib>

using nc_test::TempFolder;

namespace {

ExceptionCode CodeOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const LException& e) {
        return e.GetErrorCode();
    }
    return 0;
}

}  // namespace

TEST(LFile, WritingTheDataForkCutsTheOldContent)
{
    TempFolder folder;
    folder.Write("big", std::string(100, 'o'));
    LFile file(folder.Spec("big"));
    file.OpenDataFork(fsRdWrPerm);
    EXPECT_EQ(file.WriteDataFork("0123456789", 10), 10);
    Handle data = file.ReadDataFork();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(GetHandleSize(data), 10);
    EXPECT_EQ(std::string(*data, 10), "0123456789");
    DisposeHandle(data);
    int32_t length = 0;
    char* block = file.ReadDataForkToBlock(length);
    EXPECT_EQ(length, 10);
    std::free(block);
    file.CloseDataFork();
    file.CloseDataFork();  // closing twice does nothing
    EXPECT_EQ(folder.Read("big"), "0123456789");
    EXPECT_EQ(file.GetDataForkRefNum(), -1);
}

TEST(LFile, ResourceSideFilesNeverOpenAsData)
{
    TempFolder folder;
    for (const char* name : {"Win32Data.qtr", "Sky.NCF.#RES", "WIN32DATA.QTR", "movie.mov.Qtr"}) {
        folder.Write(name, "x");
        LFile file(folder.Spec(name));
        EXPECT_EQ(CodeOf([&] { file.OpenDataFork(fsRdPerm); }), fnfErr) << name;
        EXPECT_EQ(file.GetDataForkRefNum(), -1);
    }
    folder.Write("notes.qtr.txt", "x");
    LFile plain(folder.Spec("notes.qtr.txt"));
    EXPECT_GT(plain.OpenDataFork(fsRdPerm), 0);
}

TEST(LFile, MissingFilesThrowAndExistenceIsReported)
{
    TempFolder folder;
    LFile missing(folder.Spec("none"));
    EXPECT_FALSE(missing.Exists());
    EXPECT_EQ(CodeOf([&] { missing.OpenDataFork(fsRdPerm); }), fnfErr);
    missing.CreateNewDataFile(FourCC("vEZA"), FourCC("TEXT"), -1);
    EXPECT_TRUE(missing.Exists());
    EXPECT_EQ(CodeOf([&] { missing.CreateNewDataFile(FourCC("vEZA"), FourCC("TEXT"), -1); }), dupFNErr);
    missing.OpenDataFork(fsRdWrPerm);
    EXPECT_EQ(missing.DeleteFile(), noErr);
    EXPECT_EQ(missing.GetDataForkRefNum(), -1);
    EXPECT_FALSE(missing.Exists());
}

TEST(LFile, ResourceForkFallsBackToTheSideFile)
{
    TempFolder folder;
    folder.Write("Sky.NCF", "not a resource file");
    LFile file(folder.Spec("Sky.NCF"));
    EXPECT_NE(CodeOf([&] { file.OpenResourceFork(fsRdPerm); }), 0);
    EXPECT_EQ(file.GetResourceForkRefNum(), -1);

    LFile created(folder.Spec("New.NCF"));
    created.CreateNewFile(FourCC("vEZA"), FourCC("xDOC"), -1);  // data file and empty side file
    EXPECT_TRUE(std::filesystem::exists(folder.Path("New.NCF.qtr")));
    EXPECT_GT(created.OpenResourceFork(fsRdPerm), 0);
    created.CloseResourceFork();
    EXPECT_EQ(created.GetResourceForkRefNum(), -1);
}

TEST(LFile, ReadsItsDataForkAsText)
{
    TempFolder folder;
    folder.Write("t.txt", "line one\r\nline two");
    LFile file(folder.Spec("t.txt"));
    char* text = file.ReadDataForkAsCString();
    EXPECT_STREQ(text, "line one\r\nline two");
    std::free(text);
    EXPECT_GT(file.GetDataForkRefNum(), 0);  // stays open until closed or destroyed
}
