// The catalogue tool converts a small line file, verifies the result and refuses a damaged one.

#include "tools/catalogue/CatalogueTool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(CatalogueToolTest, ConvertsVerifiesAndRefuses)
{
    fs::path folder = fs::temp_directory_path() / ("nc-catalogue-tool-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(folder);
    std::string lines = (folder / "lines.txt").string();
    std::ofstream(lines) << "-80 10 5.0 1\n-12.5 359.99 3.25 2\n0 0 1.0 3\n45 180 9.9 4\n";
    std::string output = (folder / "out.ncd").string();
    std::ostringstream out;
    EXPECT_EQ(catalogue_tool::Run({"convert", lines, output, "20", "20", "4", "4", "10"}, out), 0) << out.str();
    out.str("");
    EXPECT_EQ(catalogue_tool::Run({"verify", output}, out), 0) << out.str();
    EXPECT_NE(out.str().find("64 bytes of records"), std::string::npos) << out.str();
    out.str("");
    EXPECT_EQ(catalogue_tool::Run({"dump", output}, out), 0);
    EXPECT_NE(out.str().find("grid 20 x 20, caps 4"), std::string::npos) << out.str();

    // The output exists now: converting again does not replace it.
    out.str("");
    EXPECT_EQ(catalogue_tool::Run({"convert", lines, output, "20", "20", "4", "4", "10"}, out), 1);

    // A file cut short is refused.
    fs::resize_file(output, fs::file_size(output) - 1);
    out.str("");
    EXPECT_EQ(catalogue_tool::Run({"verify", output}, out), 1);
    EXPECT_NE(out.str().find("refused"), std::string::npos) << out.str();
    out.str("");
    EXPECT_EQ(catalogue_tool::Run({"verify"}, out), 2);
    fs::remove_all(folder);
}

} // namespace
