// The layering check on a small fixture tree (tests/data/tree, order.txt): one wrong include
// upwards in a source, one in a test, one host header outside platform/.

#include "tools/layercheck/LayerCheck.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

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
