// The chunk folder of a file-per-chunk catalogue: the names its item makes, the grid marker, and
// clearing the cache, which takes exactly the item's chunk files and nothing else of the folder.
#include "layers/catalogue/TFileChunkedDI.h"

#include "layers/catalogue/ChunkedHeader.h"
#include "layers/catalogue/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// The walk over the chunks belongs to the concrete catalogue.
class FolderCatalogue : public TFileChunkedDI {
public:
    using TFileChunkedDI::TFileChunkedDI;
    void ForEachVisibleChunk(TChunkedLayer*, TChunkerBase&, ChunkAction, TChunkActionMixin*) override {}
};

ChunkedHeader Grid(int16_t columns, int16_t rows)
{
    ChunkedHeader header;
    header.columnCount = columns;
    header.rowCount = rows;
    return header;
}

TEST(FileChunkedDI, NamesItsChunksAndKnowsOnlyThoseNames)
{
    fixture::TempFolder temp;
    FolderCatalogue item(temp.Path("usno"), "usno", Grid(72, 36), true);
    EXPECT_EQ(item.GetChunkFileName(17, 5), "usno_17_5.dat");
    EXPECT_EQ(item.GetChunkFileName(73, 5), "usno_1_5.dat");
    EXPECT_EQ(item.GetChunkFilePath(0, 0), temp.Path("usno") + "/usno_0_0.dat");
    EXPECT_EQ(item.GetGridMarkerName(), "0usno_72_36.totals");
    const struct {
        const char* name;
        bool chunk;
    } names[] = {
        {"usno_17_5.dat", true}, {"usno_0_0.dat", true}, {"usno_71_35.dat", true},
        {"usno_72_5.dat", false}, {"usno_17_36.dat", false}, {"usno_017_5.dat", false},
        {"usno_17_05.dat", false}, {"usno_-1_5.dat", false}, {"usno_+1_5.dat", false},
        {"usno_17_5.dat.bak", false}, {"usno_17_5.DAT", false}, {"usno_17_5.dat ", false},
        {"xusno_17_5.dat", false}, {"Usno_17_5.dat", false}, {"usno_17.dat", false},
        {"usno__5.dat", false}, {"usno_17_.dat", false}, {"usno_17_5_1.dat", false},
        {"usno_1 _5.dat", false}, {"0usno_72_36.totals", false}, {"usno notes.txt", false},
        {"usno_99999999999_1.dat", false}, {"usno_.dat", false}, {"", false},
    };
    for (const auto& row : names)
        EXPECT_EQ(item.IsChunkFileName(row.name), row.chunk) << '"' << row.name << '"';
}

TEST(FileChunkedDI, MakesItsFolderAndMarkerAndClearsAnotherGridsChunks)
{
    fixture::TempFolder temp;
    const fs::path folder = temp.Path("usno");
    fs::create_directories(folder);
    temp.Write("usno/usno_3_4.dat", {1, 2, 3});
    temp.Write("usno/readme.txt", {1});
    temp.Write("usno/0usno_36_18.totals", {});
    {
        FolderCatalogue item(folder.string() + "/", "usno", Grid(72, 36), false);
        EXPECT_EQ(item.GetChunkFolder(), folder.string() + "/");
    }
    EXPECT_TRUE(fs::exists(folder / "0usno_72_36.totals"));
    EXPECT_EQ(fs::file_size(folder / "0usno_72_36.totals"), 0u);
    EXPECT_FALSE(fs::exists(folder / "usno_3_4.dat"));
    EXPECT_TRUE(fs::exists(folder / "readme.txt"));
    EXPECT_TRUE(fs::exists(folder / "0usno_36_18.totals"));

    // With its marker present, the folder's chunks are this grid's and stay.
    temp.Write("usno/usno_3_4.dat", {1, 2, 3});
    FolderCatalogue again(folder.string(), "usno", Grid(72, 36), false);
    EXPECT_TRUE(fs::exists(folder / "usno_3_4.dat"));

    // A new folder is made.
    FolderCatalogue fresh(temp.Path("tycho"), "tycho", Grid(4, 2), true);
    EXPECT_TRUE(fs::is_directory(temp.Path("tycho")));
    EXPECT_TRUE(fs::exists(temp.Path("tycho/0tycho_4_2.totals")));
}

TEST(FileChunkedDI, ClearingTheCacheDeletesExactlyItsChunkFiles)
{
    fixture::TempFolder temp;
    const fs::path folder = temp.Path("usno");
    FolderCatalogue cache(folder.string(), "usno", Grid(8, 4), true);
    FolderCatalogue kept(temp.Path("kept"), "usno", Grid(8, 4), false);
    const std::vector<std::string> chunks = {"usno_0_0.dat", "usno_7_3.dat", "usno_2_1.dat"};
    const std::vector<std::string> others = {"usno_8_1.dat", "usno_02_1.dat", "myusno_1_1.dat", "usno_1_1.dat.part",
                                             "usno_notes.txt", "0usno_8_4.totals", "other.dat"};
    for (const auto& name : chunks) {
        temp.Write("usno/" + name, {9});
        temp.Write("kept/" + name, {9});
    }
    for (const auto& name : others)
        temp.Write("usno/" + name, {9});
    // A folder by a chunk's name with a file inside, and a link by a chunk's name to a file
    // outside the folder.
    fs::create_directories(folder / "usno_1_1.dat");
    temp.Write("usno/usno_1_1.dat/usno_0_0.dat", {9});
    const std::string outside = temp.Write("precious.dat", {7});
    fs::create_symlink(outside, folder / "usno_3_3.dat");

    EXPECT_EQ(cache.DeleteCacheFiles(), 3);
    for (const auto& name : chunks)
        EXPECT_FALSE(fs::exists(folder / name)) << name;
    for (const auto& name : others)
        EXPECT_TRUE(fs::exists(folder / name)) << name;
    EXPECT_TRUE(fs::exists(folder / "usno_1_1.dat" / "usno_0_0.dat"));
    EXPECT_TRUE(fs::is_symlink(folder / "usno_3_3.dat"));
    EXPECT_TRUE(fs::exists(outside));

    // An item that is no cache clears nothing; a folder that has gone is no error.
    EXPECT_EQ(kept.DeleteCacheFiles(), 0);
    for (const auto& name : chunks)
        EXPECT_TRUE(fs::exists(fs::path(temp.Path("kept")) / name)) << name;
    fs::remove_all(folder);
    EXPECT_EQ(cache.DeleteCacheFiles(), 0);
}

} // namespace
