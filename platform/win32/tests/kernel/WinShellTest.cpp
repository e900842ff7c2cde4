// The shell calls: XDG special folders, folder creation, the trash and symbolic-link shortcuts.

#include "platform/win32/WinShell.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class WinShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/nc-winshell-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        mRoot = pattern;
        setenv("HOME", (mRoot + "/home").c_str(), 1);
        setenv("XDG_DATA_HOME", (mRoot + "/data").c_str(), 1);
        fs::create_directories(mRoot + "/home");
    }
    void TearDown() override { fs::remove_all(mRoot); }

    std::string mRoot;
};

TEST_F(WinShellTest, SpecialFoldersAreTheXdgFolders)
{
    char path[MAX_PATH];
    ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path), S_OK);
    EXPECT_EQ(std::string(path), mRoot + "/data");
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, path), S_OK);
    EXPECT_EQ(std::string(path), mRoot + "/home/.local/share");
    unsetenv("XDG_CONFIG_HOME");
    ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, path), S_OK);
    EXPECT_EQ(std::string(path), mRoot + "/home/.config");
    EXPECT_TRUE(fs::is_directory(path));
    // A folder path that does not fit the buffer fails rather than being cut.
    setenv("XDG_DATA_HOME", ("/" + std::string(300, 'x')).c_str(), 1);
    EXPECT_EQ(SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, path), E_FAIL);
    EXPECT_EQ(path[0], '\0');
}

TEST_F(WinShellTest, CreatesFoldersLevelByLevel)
{
    std::string deep = mRoot + "/a/b/c/";
    EXPECT_EQ(SHCreateDirectoryExA(nullptr, deep.c_str(), nullptr), int(ERROR_SUCCESS));
    EXPECT_TRUE(fs::is_directory(mRoot + "/a/b/c"));
    EXPECT_EQ(SHCreateDirectoryExA(nullptr, deep.c_str(), nullptr), int(ERROR_ALREADY_EXISTS));
    std::ofstream(mRoot + "/a/file") << "x";
    EXPECT_EQ(SHCreateDirectoryExA(nullptr, (mRoot + "/a/file").c_str(), nullptr), int(ERROR_FILE_EXISTS));
    EXPECT_EQ(SHCreateDirectoryExA(nullptr, (mRoot + "/a/file/sub").c_str(), nullptr),
        int(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(SHCreateDirectoryExA(nullptr, "relative/path", nullptr), int(ERROR_BAD_PATHNAME));
}

TEST_F(WinShellTest, RecycleBinIsTheTrash)
{
    std::string item = mRoot + "/My Folder é";
    fs::create_directories(item + "/inner");
    std::ofstream(item + "/inner/f") << "x";
    std::string list = item + std::string("\0\0", 2);
    SHFILEOPSTRUCTA operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = list.c_str();
    operation.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_ALLOWUNDO;
    ASSERT_EQ(SHFileOperationA(&operation), 0);
    EXPECT_FALSE(operation.fAnyOperationsAborted);
    EXPECT_FALSE(fs::exists(item));
    std::string trash = mRoot + "/data/Trash";
    EXPECT_TRUE(fs::exists(trash + "/files/My Folder é/inner/f"));
    std::ifstream infoFile(trash + "/info/My Folder é.trashinfo");
    std::string header, pathLine, dateLine;
    std::getline(infoFile, header);
    std::getline(infoFile, pathLine);
    std::getline(infoFile, dateLine);
    EXPECT_EQ(header, "[Trash Info]");
    EXPECT_EQ(pathLine, "Path=" + mRoot + "/My%20Folder%20%C3%A9");
    EXPECT_EQ(dateLine.rfind("DeletionDate=", 0), 0u);
    EXPECT_EQ(dateLine.size(), std::string("DeletionDate=2026-01-01T00:00:00").size());

    // A second item of the same name gets a name of its own; the first stays.
    fs::create_directories(item);
    EXPECT_EQ(win32::MoveToTrash(item.c_str()), ERROR_SUCCESS);
    EXPECT_TRUE(fs::exists(trash + "/files/My Folder é.2"));
    EXPECT_TRUE(fs::exists(trash + "/info/My Folder é.2.trashinfo"));
    EXPECT_TRUE(fs::exists(trash + "/files/My Folder é/inner/f"));
    EXPECT_EQ(win32::MoveToTrash(item.c_str()), ERROR_FILE_NOT_FOUND);

    // Without undo the item is deleted; a link inside is removed, its target kept.
    std::string keep = mRoot + "/keep";
    std::ofstream(keep) << "k";
    fs::create_directories(mRoot + "/gone");
    fs::create_symlink(keep, mRoot + "/gone/link");
    std::string goneList = mRoot + "/gone" + std::string("\0\0", 2);
    operation.pFrom = goneList.c_str();
    operation.fFlags = FOF_SILENT | FOF_NOCONFIRMATION;
    EXPECT_EQ(SHFileOperationA(&operation), 0);
    EXPECT_FALSE(fs::exists(mRoot + "/gone"));
    EXPECT_TRUE(fs::exists(keep));
}

TEST_F(WinShellTest, ItemsOnAnotherFileSystemGoToItsOwnTrash)
{
    // /dev/shm is a file system of its own on most machines; the item goes to /dev/shm/.Trash-<uid>.
    std::error_code error;
    if (fs::status(mRoot).type() != fs::file_type::directory || !fs::is_directory("/dev/shm"))
        GTEST_SKIP() << "no second file system";
    char pattern[] = "/dev/shm/nc-trash-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        GTEST_SKIP() << "no second file system";
    std::string other = pattern;
    std::string item = other + "/item.txt";
    std::ofstream(item) << "x";
    std::string ownTrash = "/dev/shm/.Trash-" + std::to_string(getuid());
    bool trashExisted = fs::exists(ownTrash);
    std::string trashFiles, trashInfo;
    DWORD result = win32::MoveToTrash(item.c_str());
    for (const auto& entry : fs::directory_iterator("/dev/shm", error)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(".Trash-", 0) == 0 && fs::exists(entry.path() / "files" / "item.txt")) {
            trashFiles = (entry.path() / "files" / "item.txt").string();
            trashInfo = (entry.path() / "info" / "item.txt.trashinfo").string();
        }
    }
    bool sameDevice = fs::exists(mRoot + "/data/Trash/files/item.txt");
    EXPECT_EQ(result, ERROR_SUCCESS);
    EXPECT_FALSE(fs::exists(item));
    EXPECT_TRUE(sameDevice || !trashFiles.empty());
    if (!trashFiles.empty()) {
        EXPECT_TRUE(fs::exists(trashInfo));
        fs::remove(trashFiles);
        fs::remove(trashInfo);
    }
    if (!trashExisted)
        fs::remove_all(ownTrash, error);
    fs::remove_all(other);
}

TEST_F(WinShellTest, ShortcutsAreSymbolicLinks)
{
    fs::create_directories(mRoot + "/target dir");
    fs::create_symlink(mRoot + "/target dir", mRoot + "/Data.lnk");
    fs::create_symlink(mRoot + "/nowhere", mRoot + "/Broken.lnk");
    std::ofstream(mRoot + "/Plain.lnk") << "not a link";
    char target[MAX_PATH];
    EXPECT_EQ(win32::ResolveLinkA((mRoot + "/Data.lnk").c_str(), target, sizeof target), S_OK);
    EXPECT_EQ(std::string(target), mRoot + "/target dir");
    EXPECT_EQ(win32::ResolveLinkA((mRoot + "/data.LNK").c_str(), target, sizeof target), S_OK);
    EXPECT_EQ(win32::ResolveLinkA((mRoot + "/Broken.lnk").c_str(), target, sizeof target),
        HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(target[0], '\0');
    EXPECT_EQ(win32::ResolveLinkA((mRoot + "/Plain.lnk").c_str(), target, sizeof target), E_FAIL);
    EXPECT_EQ(win32::ResolveLinkA((mRoot + "/Data.lnk").c_str(), target, 5),
        HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER));
}

}  // namespace
