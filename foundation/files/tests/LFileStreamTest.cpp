// File streams, C library file streams, blocks read on first use and stored specifications.

#include "foundation/files/LFileStream.h"

#include "foundation/files/tests/FilesTestSupport.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/streams/LHandleStream.h"
#include "platform/quicktime/MacMemory.h"

#include <cstring>

using nc_test::TempFolder;

TEST(LFileStream, ShortReadsAndCutsAtTheEnd)
{
    TempFolder folder;
    folder.Write("ten", "0123456789");
    LFileStream stream(folder.Spec("ten"));
    stream.OpenDataFork(fsRdWrPerm);
    EXPECT_EQ(stream.GetLength(), 10);
    stream.SetMarker(8, streamFrom_Start);
    char bytes[4];
    int32_t count = 4;
    EXPECT_NE(stream.GetBytes(bytes, count), 0);
    EXPECT_EQ(count, 2);
    stream.SetMarker(8, streamFrom_Start);
    EXPECT_THROW(stream.ReadBlock(bytes, 4), LException);

    stream.SetMarker(8, streamFrom_Start);
    stream.SetLength(4);
    EXPECT_EQ(stream.GetMarker(), 4);
    EXPECT_EQ(stream.GetLength(), 4);
    stream.SetMarker(-1, streamFrom_End);  // the end of file plus the offset
    EXPECT_EQ(stream.GetMarker(), 3);
    EXPECT_THROW(stream.SetMarker(5, streamFrom_Start), LException);

    stream.SetMarker(0, streamFrom_End);
    stream.WriteSInt32(258);
    EXPECT_EQ(stream.GetLength(), 8);
    stream.CloseDataFork();
    EXPECT_EQ(folder.Read("ten"), std::string("0123\0\0\x01\x02", 8));
}

TEST(LFileStream, UsedClosedItThrowsOrGivesTheCode)
{
    TempFolder folder;
    folder.Write("f", "x");
    LFileStream stream(folder.Spec("f"));
    EXPECT_THROW(stream.GetLength(), LException);
    char byte;
    int32_t count = 1;
    EXPECT_NE(stream.GetBytes(&byte, count), 0);
    EXPECT_EQ(count, 0);
}

TEST(LUnixFileStream, KeepsThePositionAndLeavesTheFileOpen)
{
    TempFolder folder;
    folder.Write("c", "abcdef");
    std::FILE* file = std::fopen(folder.Path("c").c_str(), "r+b");
    ASSERT_NE(file, nullptr);
    {
        LUnixFileStream stream(file);
        stream.SetMarker(2, streamFrom_Start);
        EXPECT_EQ(stream.GetLength(), 6);
        EXPECT_EQ(stream.GetMarker(), 2);
        char bytes[8];
        int32_t count = 8;
        EXPECT_EQ(stream.GetBytes(bytes, count), -39);
        EXPECT_EQ(count, 4);
        stream.SetMarker(-2, streamFrom_End);
        EXPECT_EQ(stream.GetMarker(), 4);
    }
    EXPECT_EQ(std::fseek(file, 0, SEEK_SET), 0);  // still open
    std::fclose(file);

    LUnixFileStream none(nullptr);
    char byte;
    int32_t count = 1;
    EXPECT_EQ(none.GetBytes(&byte, count), -38);
    EXPECT_EQ(none.PutBytes(&byte, count = 1), -38);
    EXPECT_THROW(none.GetLength(), LException);
    EXPECT_THROW(none.SetMarker(0, streamFrom_Start), LException);
}

TEST(TFileDataBlock, ReadsOnceAndRefusesBlocksOutsideTheFile)
{
    TempFolder folder;
    folder.Write("planets", "headerBLOCKtail");
    LFile file(folder.Spec("planets"));
    file.OpenDataFork(fsRdPerm);
    TFileDataBlock block(&file, 6, 5);
    bool fresh = true;
    block.Load(fresh);
    EXPECT_TRUE(fresh);
    EXPECT_EQ(std::string(*block.Data(), 5), "BLOCK");
    block.ClearFresh();
    block.Load(fresh);
    EXPECT_FALSE(fresh);  // not read again: the flag as its user left it

    TFileDataBlock outside(&file, 10, 1000000);
    EXPECT_THROW(outside.Load(fresh), LException);
    EXPECT_EQ(outside.Data(), nullptr);
    TFileDataBlock negative(&file, -4, 2);
    EXPECT_THROW(negative.Load(fresh), LException);
}

TEST(StoredFSSpec, RoundTripsThroughARecord)
{
    LHandleStream stream;
    FSSpec absolute {};
    PathToFSSpecAllowMissing("/tmp/some where/file \xE9.txt", absolute);
    absolute.volume = -2;
    absolute.parentFolderId = 4321;
    WriteFSSpec(stream, absolute);
    FSSpec bare {};
    bare.volume = -1;
    bare.parentFolderId = 77;
    bare.name[0] = 8;
    std::memcpy(bare.name + 1, "Bare.txt", 8);
    WriteFSSpec(stream, bare);
    EXPECT_EQ(stream.GetLength(), 4 + 4 + 1 + absolute.name[0] + 4 + 4 + 1 + 8);

    stream.SetMarker(0, streamFrom_Start);
    FSSpec read {};
    ReadFSSpec(stream, read);
    EXPECT_EQ(read.volume, -2);
    EXPECT_EQ(read.parentFolderId, 4321);
    EXPECT_EQ(FSSpecPath(read), FSSpecPath(absolute));
    ReadFSSpec(stream, read);
    EXPECT_EQ(FSSpecPath(read), std::string(ProgramFolderPath()) + "Bare.txt");
}
