// The layering check on a small fixture tree (tests/data/tree, order.txt): one wrong include
// upwards in a source, one in a test, one host header outside platform/.

#include "tools/layercheck/LayerCheck.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

const std::string kTree = std::string(TestDataPath()) + "/tree";

TEST(LayerCheck, FindsEveryWrongIncludeWithItsLine)
{
    std::vector<std::string> folders;
    std::string error;
    ASSERT_TRUE(ReadLayerOrder(kTree + "/order.txt", folders, error)) << error;
    EXPECT_EQ(folders, (std::vector<std::string>{"platform/host", "low", "mid", "high"}));

    const std::vector<LayerFault> faults = CheckLayers(kTree, folders);
    std::vector<std::string> found;
    for (const LayerFault& fault : faults)
        found.push_back(fault.file + ":" + std::to_string(fault.line) + ": " + fault.what);
    EXPECT_EQ(found, (std::vector<std::string>{
                         "low/Wrong.cpp:3: includes \"high/High.h\": high lies above low",
                         "low/Wrong.cpp:4: includes <sys/stat.h>: only platform/ may include host headers",
                         "low/tests/LowTest.cpp:1: includes \"mid/Mid.h\": mid lies above low",
                     }));
}

TEST(LayerCheck, AnOrderFileMustBeReadableAndNameEachFolderOnce)
{
    std::vector<std::string> folders;
    std::string error;
    EXPECT_FALSE(ReadLayerOrder(kTree + "/missing.txt", folders, error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);

    const std::string twice = testing::TempDir() + "/twice.txt";
    std::ofstream(twice) << "low\nmid\nlow/\n";
    EXPECT_FALSE(ReadLayerOrder(twice, folders, error));
    EXPECT_NE(error.find(":3: low is named twice"), std::string::npos) << error;
}

} // namespace

// nm's POSIX listing: member headers and weak or unique definitions are not symbols a library
// owns; a strong definition in two libraries is a clash, named with both.
TEST(LayerCheck, SymbolsDefinedInTwoLibrariesAreClashes)
{
    const std::string low = "liblow.a[Lock.cpp.o]:\n"
                            "_ZN4LockC1EPPc T 0000000000000000 0000000000000042\n"
                            "_ZN4LockD1Ev T 0000000000000050 0000000000000010\n"
                            "kTable R 0000000000000000 0000000000000100\n"
                            "_ZN6InlineC2Ev W 0000000000000000 0000000000000008\n"
                            "_ZZN6Inline3GetEvE5value u 0000000000000000 0000000000000004\n"
                            "\n"
                            "liblow.a[Other.cpp.o]:\n"
                            "gCounter B 0000000000000000 0000000000000004\n";
    const std::string high = "libhigh.a[Savers.cpp.o]:\n"
                             "_ZN4LockC1EPPc T 0000000000000000 0000000000000030\n"
                             "_ZN6InlineC2Ev W 0000000000000000 0000000000000008\n"
                             "_ZTV4Lock V 0000000000000000 0000000000000020\n"
                             "gState D 0000000000000000 0000000000000004\n";
    const std::set<std::string> lowSymbols = DefinedSymbols(low);
    EXPECT_EQ(lowSymbols, (std::set<std::string>{"_ZN4LockC1EPPc", "_ZN4LockD1Ev", "kTable", "gCounter"}));

    const std::vector<SymbolClash> clashes =
        FindSymbolClashes({{"high/libhigh.a", DefinedSymbols(high)}, {"low/liblow.a", lowSymbols}});
    ASSERT_EQ(clashes.size(), 1u);
    EXPECT_EQ(clashes[0].symbol, "_ZN4LockC1EPPc");
    EXPECT_EQ(clashes[0].libraries, (std::vector<std::string>{"high/libhigh.a", "low/liblow.a"}));
}

// The libraries of a build folder are found in every folder but the host programs' tools/.
TEST(LayerCheck, TheBuiltLibrariesOutsideTheToolsFolder)
{
    namespace fs = std::filesystem;
    const fs::path root = fs::path(testing::TempDir()) / "layercheck-build";
    fs::remove_all(root);
    for (const char* file : {"math/libnc_math.a", "platform/win32/libnc_win32.a", "tools/rescomp/libnc_rescomp.a",
                             "math/CMakeFiles/x.dir/libnot.a", "math/notes.a", "math/libnc_math.so"}) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << "!<arch>\n";
    }
    EXPECT_EQ(FindBuiltLibraries(root.string()),
              (std::vector<std::string>{"math/libnc_math.a", "platform/win32/libnc_win32.a"}));
    fs::remove_all(root);
}
