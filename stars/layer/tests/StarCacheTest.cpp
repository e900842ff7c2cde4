// The star cache: the star handler clears the chunk files of its file-per-chunk catalogues that
// are marked as a cache, and leaves those of the others.
#include "stars/layer/TStarLH.h"

#include "layers/catalogue/ChunkedHeader.h"
#include "layers/catalogue/TFileChunkedDI.h"
#include "layers/tests/LayerFakes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class FolderCatalogue : public TFileChunkedDI {
public:
    using TFileChunkedDI::TFileChunkedDI;
    void ForEachVisibleChunk(TChunkedLayer*, TChunkerBase&, ChunkAction, TChunkActionMixin*) override {}
};

TEST(StarCache, TheStarHandlerClearsOnlyItsCachedCatalogues)
{
    layer_test::StProgramResources resources;
    const fs::path root = fs::temp_directory_path() /
                          ("nc-star-cache-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(root);
    ChunkedHeader header;
    header.columnCount = 4;
    header.rowCount = 2;
    TStarLH stars;
    stars.AddFileChunkedItem(std::make_unique<FolderCatalogue>((root / "cache").string(), "usno", header, true));
    stars.AddFileChunkedItem(std::make_unique<FolderCatalogue>((root / "kept").string(), "ucac", header, false));
    stars.AddFileChunkedItem(nullptr);
    EXPECT_EQ(stars.CountFileChunkedItems(), 2);
    for (const char* path : {"cache/usno_1_1.dat", "cache/usno_3_0.dat", "cache/notes.txt", "kept/ucac_1_1.dat"})
        std::ofstream(root / path) << "x";

    EXPECT_EQ(stars.DeleteCacheFiles(), 2);
    EXPECT_FALSE(fs::exists(root / "cache/usno_1_1.dat"));
    EXPECT_FALSE(fs::exists(root / "cache/usno_3_0.dat"));
    EXPECT_TRUE(fs::exists(root / "cache/notes.txt"));
    EXPECT_TRUE(fs::exists(root / "cache/0usno_4_2.totals"));
    EXPECT_TRUE(fs::exists(root / "kept/ucac_1_1.dat"));
    fs::remove_all(root);
}

} // namespace
