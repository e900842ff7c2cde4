// File specifications and forks of the media layer.

#include "platform/quicktime/Files.h"
#include "platform/quicktime/PositionedReads.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string NameOf(const FSSpec& spec)
{
    return std::string(reinterpret_cast<const char*>(spec.name + 1), spec.name[0]);
}

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/nc-files-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        mRoot = pattern;
    }
    void TearDown() override { fs::remove_all(mRoot); }
    std::string mRoot;
};

TEST_F(FilesTest, MissingItemsFillTheSpecification)
{
    fs::create_directories(mRoot + "/Folder");
    FSSpec folder{};
    ASSERT_EQ(NativePathNameToFSSpec((mRoot + "/Folder").c_str(), &folder, false), noErr);
    int32_t folderId = 0;
    ASSERT_EQ(FSpGetFolderId(&folder, &folderId), noErr);

    // A missing file in an existing folder: -43 and a specification naming it, ready to create.
    FSSpec file{};
    EXPECT_EQ(FSMakeFSSpecFromCString(folder.volume, folderId, "new file.txt", &file), fnfErr);
    EXPECT_EQ(NameOf(file), mRoot + "/Folder/new file.txt");
    EXPECT_EQ(file.parentFolderId, folderId);
    EXPECT_EQ(file.volume, folder.volume);
    EXPECT_EQ(FSpCreate(&file, FourCC("vEZA"), FourCC("TEXT"), -1), noErr);
    EXPECT_EQ(FSpCreate(&file, FourCC("vEZA"), FourCC("TEXT"), -1), dupFNErr);
    FSSpec again{};
    EXPECT_EQ(FSMakeFSSpecFromCString(0, 0, (mRoot + "/Folder/new file.txt").c_str(), &again), noErr);
    EXPECT_EQ(again.parentFolderId, folderId);

    // A missing folder above the item is told apart; the file specification is still filled.
    FSSpec deep{};
    EXPECT_EQ(FSMakeFSSpecFromCString(0, 0, (mRoot + "/No/file").c_str(), &deep), dirNFErr);
    EXPECT_EQ(NameOf(deep), mRoot + "/No/file");

    // A path without the missing-allowed flag leaves the output untouched.
    FSSpec untouched{};
    untouched.name[0] = 0;
    EXPECT_EQ(NativePathNameToFSSpec((mRoot + "/none").c_str(), &untouched, false), fnfErr);
    EXPECT_EQ(untouched.name[0], 0);
    EXPECT_EQ(NativePathNameToFSSpec((mRoot + "/none").c_str(), &untouched, true), noErr);
    EXPECT_EQ(NameOf(untouched), mRoot + "/none");
}

TEST_F(FilesTest, ItemInformationTellsPlainFilesFromFoldersAndPipes)
{
    std::ofstream(mRoot + "/a.png") << "x";
    fs::create_directories(mRoot + "/b.png");
    ASSERT_EQ(::mkfifo((mRoot + "/c.png").c_str(), 0600), 0);
    const struct {
        const char* name;
        bool folder;
        bool regular;
    } cases[] = {{"/a.png", false, true}, {"/b.png", true, false}, {"/c.png", false, false}};
    for (const auto& c : cases) {
        FSSpec spec{};
        ASSERT_EQ(NativePathNameToFSSpec((mRoot + c.name).c_str(), &spec, false), noErr) << c.name;
        FSItemInfo info{};
        ASSERT_EQ(FSpGetItemInfo(&spec, &info), noErr) << c.name;
        EXPECT_EQ(info.isFolder, c.folder) << c.name;
        EXPECT_EQ(info.isRegular, c.regular) << c.name;
    }
}

TEST_F(FilesTest, PathsRoundTripAndFoldersEndWithASlash)
{
    const std::string names[] = {"plain", "with space", "caf\xC3\xA9", "Latin1 \xE9\xFC", "a.b.c"};
    for (const std::string& name : names) {
        std::string path = mRoot + "/" + name;
        std::ofstream(path) << "x";
        FSSpec spec{};
        ASSERT_EQ(NativePathNameToFSSpec(path.c_str(), &spec, false), noErr) << name;
        char buffer[300];
        ASSERT_EQ(FSSpecToNativePathName(&spec, buffer, sizeof buffer, kFSSpecFullPath), noErr);
        EXPECT_EQ(std::string(buffer), path);
        ASSERT_EQ(FSSpecToNativePathName(&spec, buffer, sizeof buffer, kFSSpecNameOnly), noErr);
        EXPECT_EQ(std::string(buffer), name);
        ASSERT_EQ(FSSpecToNativePathName(&spec, buffer, sizeof buffer, kFSSpecParentFolder), noErr);
        EXPECT_EQ(std::string(buffer), mRoot + "/");
    }
    FSSpec folder{};
    ASSERT_EQ(NativePathNameToFSSpec((mRoot + "/./sub/../").c_str(), &folder, true), noErr);
    EXPECT_EQ(NameOf(folder), mRoot);
    char buffer[300];
    ASSERT_EQ(FSSpecToNativePathName(&folder, buffer, sizeof buffer, kFSSpecFullPath), noErr);
    EXPECT_EQ(std::string(buffer), mRoot + "/");
    // A buffer one byte short gives -108 and an empty text.
    EXPECT_EQ(FSSpecToNativePathName(&folder, buffer, int32_t(mRoot.size() + 1), kFSSpecFullPath), memFullErr);
    EXPECT_EQ(buffer[0], '\0');
}

TEST_F(FilesTest, OverlongPathsFailRatherThanBeingCut)
{
    std::string path = mRoot + "/" + std::string(255 - mRoot.size() - 1, 'n');
    FSSpec spec{};
    EXPECT_EQ(NativePathNameToFSSpec(path.c_str(), &spec, true), noErr);
    EXPECT_EQ(spec.name[0], 255);
    EXPECT_EQ(NativePathNameToFSSpec((path + "x").c_str(), &spec, true), bdNamErr);
    EXPECT_EQ(FSMakeFSSpecFromCString(0, 0, (path + "x").c_str(), &spec), bdNamErr);
    EXPECT_EQ(NativePathNameToFSSpec("", &spec, true), bdNamErr);
}

TEST_F(FilesTest, FolderIdsStayTheSameForTheRun)
{
    fs::create_directories(mRoot + "/A/B");
    FSSpec a{}, b1{}, b2{};
    ASSERT_EQ(NativePathNameToFSSpec((mRoot + "/A").c_str(), &a, false), noErr);
    ASSERT_EQ(NativePathNameToFSSpec((mRoot + "/A/B").c_str(), &b1, false), noErr);
    int32_t idA = 0;
    ASSERT_EQ(FSpGetFolderId(&a, &idA), noErr);
    EXPECT_EQ(b1.parentFolderId, idA);
    ASSERT_EQ(FSMakeFSSpecFromCString(b1.volume, idA, "B", &b2), noErr);
    EXPECT_EQ(NameOf(b2), NameOf(b1));
    char buffer[300];
    ASSERT_EQ(FolderIdToPath(idA, buffer, sizeof buffer), noErr);
    EXPECT_EQ(std::string(buffer), mRoot + "/A");
    int32_t idAgain = 0;
    ASSERT_EQ(FSpGetFolderId(&a, &idAgain), noErr);
    EXPECT_EQ(idAgain, idA);
    std::ofstream(mRoot + "/A/f") << "x";
    FSSpec file{};
    ASSERT_EQ(NativePathNameToFSSpec((mRoot + "/A/f").c_str(), &file, false), noErr);
    EXPECT_EQ(FSpGetFolderId(&file, &idAgain), dirNFErr);
}

// A folder's number follows its disk item: when the item is found under another path (moved, or
// a new folder on the inode of a deleted one), the number names the new path.
TEST_F(FilesTest, AFolderNumberFollowsItsItemToANewPath)
{
    fs::create_directories(mRoot + "/Old/Inner");
    FSSpec old{};
    ASSERT_EQ(NativePathNameToFSSpec((mRoot + "/Old").c_str(), &old, false), noErr);
    int32_t id = 0;
    ASSERT_EQ(FSpGetFolderId(&old, &id), noErr);
    fs::rename(mRoot + "/Old", mRoot + "/New");
    FSSpec moved{};
    ASSERT_EQ(NativePathNameToFSSpec((mRoot + "/New").c_str(), &moved, false), noErr);
    int32_t idMoved = 0;
    ASSERT_EQ(FSpGetFolderId(&moved, &idMoved), noErr);
    EXPECT_EQ(idMoved, id);
    char buffer[300];
    ASSERT_EQ(FolderIdToPath(id, buffer, sizeof buffer), noErr);
    EXPECT_EQ(std::string(buffer), mRoot + "/New");
    FSSpec inner{};
    EXPECT_EQ(FSMakeFSSpecFromCString(moved.volume, id, "Inner", &inner), noErr);
}

// A positioned read takes the bytes at its offset and leaves the mark alone.
TEST_F(FilesTest, AReadAtAnOffsetLeavesTheMark)
{
    std::string path = mRoot + "/at";
    std::ofstream(path) << "0123456789";
    FSSpec spec{};
    ASSERT_EQ(NativePathNameToFSSpec(path.c_str(), &spec, false), noErr);
    int16_t ref = 0;
    ASSERT_EQ(FSpOpenDF(&spec, fsRdPerm, &ref), noErr);
    ASSERT_EQ(SetFPos(ref, fsFromStart, 3), noErr);
    char bytes[4] = {};
    int32_t count = 4;
    ASSERT_EQ(FSReadAt(ref, 5, &count, bytes), noErr);
    EXPECT_EQ(std::string(bytes, 4), "5678");
    count = 4;
    EXPECT_EQ(FSReadAt(ref, 8, &count, bytes), eofErr);
    EXPECT_EQ(count, 2);
    count = 1;
    EXPECT_EQ(FSReadAt(ref, -1, &count, bytes), paramErr);
    int32_t mark = 0;
    ASSERT_EQ(GetFPos(ref, &mark), noErr);
    EXPECT_EQ(mark, 3);
    ASSERT_EQ(FSClose(ref), noErr);
    count = 1;
    EXPECT_EQ(FSReadAt(ref, 0, &count, bytes), rfNumErr);
}

TEST_F(FilesTest, DataForkReadsWritesAndRefusesPositionsOutsideTheFile)
{
    std::string path = mRoot + "/ten";
    std::ofstream(path) << "0123456789";
    FSSpec spec{};
    ASSERT_EQ(NativePathNameToFSSpec(path.c_str(), &spec, false), noErr);
    int16_t ref = 0;
    ASSERT_EQ(FSpOpenDF(&spec, fsRdWrPerm, &ref), noErr);
    EXPECT_GT(ref, 0);

    ASSERT_EQ(SetFPos(ref, fsFromStart, 8), noErr);
    char bytes[4] = {};
    int32_t count = 4;
    EXPECT_EQ(FSRead(ref, &count, bytes), eofErr);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(SetFPos(ref, fsFromStart, 11), eofErr);
    EXPECT_EQ(SetFPos(ref, fsFromMark, -20), posErr);
    int32_t mark = 0;
    ASSERT_EQ(GetFPos(ref, &mark), noErr);
    EXPECT_EQ(mark, 10);
    ASSERT_EQ(SetFPos(ref, fsFromLEOF, -2), noErr);
    ASSERT_EQ(GetFPos(ref, &mark), noErr);
    EXPECT_EQ(mark, 8);

    ASSERT_EQ(SetEOF(ref, 4), noErr);
    ASSERT_EQ(GetFPos(ref, &mark), noErr);
    EXPECT_EQ(mark, 4);
    count = 3;
    ASSERT_EQ(FSWrite(ref, &count, "abc"), noErr);
    int32_t length = 0;
    ASSERT_EQ(GetEOF(ref, &length), noErr);
    EXPECT_EQ(length, 7);
    EXPECT_EQ(FSFlushFork(ref), noErr);
    EXPECT_EQ(FSClose(ref), noErr);
    EXPECT_EQ(FSClose(ref), rfNumErr);
    EXPECT_EQ(FSFlushFork(ref), rfNumErr);
    EXPECT_EQ(FSFlushFork(0), rfNumErr);
    EXPECT_EQ(GetEOF(ref, &length), rfNumErr);

    int16_t readOnly = 0;
    ASSERT_EQ(FSpOpenDF(&spec, fsRdPerm, &readOnly), noErr);
    count = 1;
    EXPECT_EQ(FSWrite(readOnly, &count, "z"), wrPermErr);
    FSClose(readOnly);

    FSSpec folder{};
    ASSERT_EQ(NativePathNameToFSSpec(mRoot.c_str(), &folder, false), noErr);
    EXPECT_EQ(FSpOpenDF(&folder, fsRdPerm, &ref), fnfErr);
    EXPECT_EQ(ref, -1);
    EXPECT_EQ(FSpDelete(&spec), noErr);
    EXPECT_EQ(FSpOpenDF(&spec, fsRdPerm, &ref), fnfErr);
}

}  // namespace

namespace {

// Reads the whole fork in chunks; false when any byte differs from expected.
bool ReadsBack(int16_t ref, const std::string& expected)
{
    if (SetFPos(ref, fsFromStart, 0) != noErr)
        return false;
    std::string chunk(4096, '\0');
    for (size_t at = 0; at < expected.size(); at += chunk.size()) {
        int32_t count = int32_t(std::min(chunk.size(), expected.size() - at));
        if (FSRead(ref, &count, chunk.data()) != noErr || expected.compare(at, size_t(count), chunk, 0, size_t(count)) != 0)
            return false;
    }
    return true;
}

} // namespace

// Reads on two threads at once, each on its own fork, while a third opens and closes forks:
// each call locks only its own fork, and every byte arrives where it belongs.
TEST_F(FilesTest, ForksAreReadFromSeveralThreadsAtOnce)
{
    std::string contents[2];
    int16_t refs[2] = {};
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 256 * 1024; ++j)
            contents[i] += char((j * (i + 3)) & 0xFF);
        const std::string path = mRoot + "/big" + std::to_string(i);
        std::ofstream(path, std::ios::binary) << contents[i];
        FSSpec spec{};
        ASSERT_EQ(NativePathNameToFSSpec(path.c_str(), &spec, false), noErr);
        ASSERT_EQ(FSpOpenDF(&spec, fsRdPerm, &refs[i]), noErr);
    }
    std::atomic<int> faults{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 2; ++i)
        readers.emplace_back([&, i] {
            for (int round = 0; round < 20; ++round)
                faults += ReadsBack(refs[i], contents[i]) ? 0 : 1;
        });
    const std::string path = mRoot + "/small";
    std::ofstream(path) << "abc";
    FSSpec spec{};
    ASSERT_EQ(NativePathNameToFSSpec(path.c_str(), &spec, false), noErr);
    for (int round = 0; round < 200; ++round) {
        int16_t ref = 0;
        ASSERT_EQ(FSpOpenDF(&spec, fsRdPerm, &ref), noErr);
        EXPECT_TRUE(ReadsBack(ref, "abc"));
        EXPECT_EQ(FSClose(ref), noErr);
    }
    for (auto& reader : readers)
        reader.join();
    EXPECT_EQ(faults.load(), 0);
    for (int16_t ref : refs)
        EXPECT_EQ(FSClose(ref), noErr);
    EXPECT_EQ(FSClose(refs[0]), rfNumErr); // closed once only
}
