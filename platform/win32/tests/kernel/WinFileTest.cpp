// The kernel file calls: handles, positions, searches, attributes, copying and moving.

#include "platform/win32/WinFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class WinFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/nc-winfile-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        mRoot = pattern;
    }
    void TearDown() override { fs::remove_all(mRoot); }

    std::string Path(const std::string& name) const { return mRoot + "/" + name; }
    void Write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(Path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string mRoot;
};

TEST_F(WinFileTest, ReadsWritesPositionsAndCuts)
{
    HANDLE file = CreateFileA(Path("a.bin").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
        CREATE_NEW, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(file, "0123456789", 10, &written, nullptr));
    EXPECT_EQ(written, 10u);
    EXPECT_EQ(GetFileSize(file, nullptr), 10u);

    EXPECT_EQ(SetFilePointer(file, 8, nullptr, FILE_BEGIN), 8u);
    char buffer[8] = {};
    DWORD read = 0;
    ASSERT_TRUE(ReadFile(file, buffer, 4, &read, nullptr));  // a short read at the end succeeds
    EXPECT_EQ(read, 2u);
    EXPECT_EQ(std::string(buffer, 2), "89");

    EXPECT_EQ(SetFilePointer(file, -3, nullptr, FILE_END), 7u);
    EXPECT_EQ(SetFilePointer(file, -20, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), ERROR_NEGATIVE_SEEK);
    EXPECT_EQ(SetFilePointer(file, 4, nullptr, FILE_BEGIN), 4u);
    ASSERT_TRUE(SetEndOfFile(file));
    EXPECT_EQ(GetFileSize(file, nullptr), 4u);
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_EQ(Read("a.bin"), "0123");

    // Creating a file that exists fails; opening a missing one too.
    EXPECT_EQ(CreateFileA(Path("a.bin").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr),
        INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
    EXPECT_EQ(CreateFileA(Path("none").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
        INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(CreateFileA(Path("no/such").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr),
        INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    // A folder does not open as a file.
    EXPECT_EQ(CreateFileA(mRoot.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
        INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST_F(WinFileTest, MissingNamesAreFoundIgnoringCase)
{
    fs::create_directories(Path("Data/Catalogs"));
    Write("Data/Catalogs/Stars.DAT", "xyz");
    std::string wrongCase = Path("data/CATALOGS/stars.dat");
    EXPECT_EQ(win32::ResolvePathCase(wrongCase), Path("Data/Catalogs/Stars.DAT"));
    HANDLE file = CreateFileA(wrongCase.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    // A new file keeps its own name inside the existing folders.
    EXPECT_EQ(win32::ResolvePathCase(Path("DATA/catalogs/New File é.txt")),
        Path("Data/Catalogs/New File é.txt"));
    // An exact name wins over a case variant.
    Write("Data/Catalogs/stars.dat", "exact");
    EXPECT_EQ(win32::ResolvePathCase(Path("Data/Catalogs/stars.dat")), Path("Data/Catalogs/stars.dat"));
}

TEST_F(WinFileTest, SearchesListSortedEntriesWithTheirKinds)
{
    fs::create_directories(Path("sub"));
    Write("b.txt", "12345");
    Write(".hidden", "");
    fs::create_symlink(Path("sub"), Path("linkToSub"));
    fs::create_symlink(Path("gone"), Path("dangling"));

    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA((mRoot + "/*").c_str(), &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    std::vector<std::pair<std::string, DWORD>> entries;
    do
        entries.emplace_back(data.cFileName, data.dwFileAttributes);
    while (FindNextFileA(search, &data));
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    EXPECT_TRUE(FindClose(search));

    std::vector<std::pair<std::string, DWORD>> expected{
        {".", FILE_ATTRIBUTE_DIRECTORY},
        {"..", FILE_ATTRIBUTE_DIRECTORY},
        {".hidden", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN},
        {"b.txt", FILE_ATTRIBUTE_ARCHIVE},
        {"dangling", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_REPARSE_POINT},
        {"linkToSub", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT},
        {"sub", FILE_ATTRIBUTE_DIRECTORY},
    };
    EXPECT_EQ(entries, expected);

    search = FindFirstFileA((mRoot + "/B.*").c_str(), &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_STREQ(data.cFileName, "b.txt");
    EXPECT_EQ(data.nFileSizeLow, 5u);
    FindClose(search);

    EXPECT_EQ(FindFirstFileA((mRoot + "/*.none").c_str(), &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(FindFirstFileA((mRoot + "/missing/*").c_str(), &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST_F(WinFileTest, EntriesThatVanishDuringASearchArePassedOver)
{
    Write("xa", "");
    Write("xb", "");
    Write("xc", "");
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA((mRoot + "/X?").c_str(), &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_STREQ(data.cFileName, "xa");
    fs::remove(Path("xb"));
    ASSERT_TRUE(FindNextFileA(search, &data));
    EXPECT_STREQ(data.cFileName, "xc");
    EXPECT_FALSE(FindNextFileA(search, &data));
    FindClose(search);
}

TEST_F(WinFileTest, AttributesFoldersAndDeletion)
{
    EXPECT_TRUE(CreateDirectoryA(Path("f").c_str(), nullptr));
    EXPECT_FALSE(CreateDirectoryA(Path("f").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_FALSE(CreateDirectoryA(Path("x/y").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(GetFileAttributesA((Path("f") + "/").c_str()), FILE_ATTRIBUTE_DIRECTORY);
    Write("f/file", "1");
    EXPECT_EQ(GetFileAttributesA(Path("f/file/").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesA(Path("nothing").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

    EXPECT_FALSE(DeleteFileA(Path("f").c_str()));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(RemoveDirectoryA(Path("f").c_str()));
    EXPECT_EQ(GetLastError(), ERROR_DIR_NOT_EMPTY);
    // A link is deleted itself; its target stays.
    fs::create_symlink(Path("f/file"), Path("link"));
    EXPECT_TRUE(DeleteFileA(Path("link").c_str()));
    EXPECT_TRUE(fs::exists(Path("f/file")));
    EXPECT_TRUE(DeleteFileA(Path("f/file").c_str()));
    EXPECT_TRUE(RemoveDirectoryA(Path("f").c_str()));
}

TEST_F(WinFileTest, CopyAndMoveNeverLoseAFile)
{
    Write("src", "source");
    Write("dst", "old");
    EXPECT_FALSE(CopyFileA(Path("src").c_str(), Path("dst").c_str(), TRUE));
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
    EXPECT_TRUE(CopyFileA(Path("src").c_str(), Path("dst").c_str(), FALSE));
    EXPECT_EQ(Read("dst"), "source");
    // Copying a file onto itself (by another name) leaves it whole.
    fs::create_symlink(Path("src"), Path("alias"));
    EXPECT_FALSE(CopyFileA(Path("src").c_str(), Path("alias").c_str(), FALSE));
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    EXPECT_EQ(Read("src"), "source");
    EXPECT_FALSE(CopyFileA(Path("missing").c_str(), Path("new").c_str(), FALSE));
    EXPECT_FALSE(fs::exists(Path("new")));

    EXPECT_FALSE(MoveFileA(Path("src").c_str(), Path("dst").c_str()));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_TRUE(MoveFileA(Path("src").c_str(), Path("moved").c_str()));
    EXPECT_EQ(Read("moved"), "source");
    EXPECT_TRUE(MoveFileExA(Path("moved").c_str(), Path("dst").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(Read("dst"), "source");
    // Write-through moves the same way; a failed one still reports its error.
    EXPECT_TRUE(MoveFileExA(Path("dst").c_str(), Path("flushed").c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    EXPECT_EQ(Read("flushed"), "source");
    EXPECT_FALSE(fs::exists(Path("dst")));
    EXPECT_FALSE(MoveFileExA(Path("dst").c_str(), Path("again").c_str(), MOVEFILE_WRITE_THROUGH));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(WinFileTest, VolumesAreMountPointsLabelledByTheirName)
{
    fs::create_directories(Path("media/NC_DISC"));
    std::string roots[] = {"/", Path("media/NC_DISC") + "/"};
    win32::SetVolumeRootsForTesting(roots, 2);
    char list[512];
    DWORD length = GetLogicalDriveStringsA(sizeof list, list);
    EXPECT_EQ(std::string(list, length), std::string("/\0", 2) + roots[1] + std::string("\0", 1));
    char label[256];
    ASSERT_TRUE(GetVolumeInformationA(roots[1].c_str(), label, sizeof label, nullptr, nullptr,
        nullptr, nullptr, 0));
    EXPECT_STREQ(label, "NC_DISC");
    win32::SetVolumeRootsForTesting(nullptr, 0);
}

TEST_F(WinFileTest, ReadOnlyViewsOutliveTheirHandles)
{
    Write("data.bin", std::string("\x01\x02\x03\x04\x05", 5));
    HANDLE file = CreateFileA(Path("data.bin").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // Only read-only mappings of the whole file, named by nothing, are made.
    EXPECT_EQ(CreateFileMappingA(file, nullptr, 0x04, 0, 0, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 9, nullptr), nullptr);
    HANDLE mapping = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    ASSERT_NE(mapping, nullptr);
    EXPECT_EQ(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 6), nullptr);
    EXPECT_EQ(MapViewOfFile(mapping, FILE_MAP_READ, 0, 1, 0), nullptr);
    auto* view = static_cast<const unsigned char*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(CloseHandle(mapping));
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_EQ(view[0], 1);
    EXPECT_EQ(view[4], 5);
    EXPECT_TRUE(UnmapViewOfFile(view));
    EXPECT_FALSE(UnmapViewOfFile(view));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(WinFileTest, EmptyFilesAndBadHandlesAreNotMapped)
{
    Write("empty.bin", "");
    HANDLE file = CreateFileA(Path("empty.bin").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILE_INVALID);
    CloseHandle(file);
    EXPECT_EQ(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READONLY, 0, 0, nullptr), nullptr);
    EXPECT_EQ(MapViewOfFile(nullptr, FILE_MAP_READ, 0, 0, 0), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

}  // namespace
