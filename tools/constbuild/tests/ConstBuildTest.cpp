// The constellation converter: the strict table reader, the first-match rule, the regions and
// grid built from the real boundary table, the built resources checked against the table with
// the program's lookup, the same bytes on a rebuild and the old outputs kept on a failure.

#include "tools/constbuild/ConstBuild.h"
#include "tools/constbuild/JsonValue.h"

#include "foundation/strings/LString.h"
#include "guides/constellations/ConstellationLookup.h"
#include "platform/quicktime/MacMemory.h"
#include "platform/quicktime/MacResources.h"

#include "BuildPaths.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace constbuild;
namespace cl = constellations;
namespace fs = std::filesystem;

namespace {

const char* kTable =
    "/usr/lib/python3/dist-packages/astropy/coordinates/data/constellation_data_roman87.dat";

void UseResources()
{
    static const OSErr result = OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
    ASSERT_EQ(result, 0);
}

std::vector<std::string> Abbreviations()
{
    std::vector<std::string> out;
    for (int16_t i = 1; i <= 88; ++i)
        out.push_back(LStr255(int16_t(10055), i).ToStdString());
    return out;
}

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<uint8_t> Resource(int16_t id)
{
    Handle h = GetResource(FourCharCode(0x436F4432), id);
    if (h == nullptr)
        return {};
    std::vector<uint8_t> bytes(reinterpret_cast<uint8_t*>(*h),
                               reinterpret_cast<uint8_t*>(*h) + GetHandleSize(h));
    ReleaseResource(h);
    return bytes;
}

} // namespace

TEST(ConstBuildTest, TheTableIsReadStrictly)
{
    UseResources();
    std::vector<Strip> strips;
    std::string error;
    ASSERT_TRUE(ReadStrips("# comment\n  0.0000 24.0000  88.0000 UMi\n\n 16.0 18.0 -10.0 Ser\r\n",
                           Abbreviations(), strips, error))
        << error;
    ASSERT_EQ(strips.size(), 2u);
    EXPECT_EQ(NumberOfItem(strips[0].item, 1.0), 84);
    EXPECT_EQ(NumberOfItem(strips[1].item, 16.2), 75);
    EXPECT_EQ(NumberOfItem(strips[1].item, 17.0), 76);
    EXPECT_EQ(FirstMatch(strips, 17.0, 0.0), 76);
    EXPECT_EQ(FirstMatch(strips, 12.0, 89.0), 84);
    EXPECT_EQ(FirstMatch(strips, 12.0, 0.0), 100);
    for (const char* bad :
         {"  0.0000 24.0000  88.0000 Xyz\n", "  0.0000 24.0000 UMi\n", "  5.0 4.0 10.0 UMi\n",
          "  0.0 25.0 10.0 UMi\n", "  0.0 1.0 91.0 UMi\n", ""}) {
        EXPECT_FALSE(ReadStrips(bad, Abbreviations(), strips, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

TEST(ConstBuildTest, JsonValuesAndTheirFaults)
{
    JsonValue value;
    std::string error;
    ASSERT_TRUE(ParseJson(R"({"a": [1, -2.5e1, "x\u2005y\"", true, null], "b": {}})", value, error))
        << error;
    ASSERT_NE(value.Find("a"), nullptr);
    EXPECT_EQ(value.Find("a")->items[1].number, -25.0);
    EXPECT_EQ(value.Find("a")->items[2].text, "x\xE2\x80\x85y\"");
    for (const char* bad : {"{", "[1,]", "{\"a\" 1}", "\"\\q\"", "[1] 2", "", "[\"a\tb\"]"})
        EXPECT_FALSE(ParseJson(bad, value, error)) << bad;
}

TEST(ConstBuildTest, TheRealTableGivesOneLoopARegionAndTheKnownGrid)
{
    UseResources();
    std::vector<Strip> strips;
    std::string error;
    ASSERT_TRUE(ReadStrips(ReadAll(kTable), Abbreviations(), strips, error)) << error;
    EXPECT_EQ(strips.size(), 357u);
    // The label points of the built records, the zodiac flags of no matter here.
    const std::vector<uint8_t> records = Resource(1);
    ASSERT_EQ(records.size(), cl::kRecordsBytes) << "build the constellation data first";
    std::vector<TCartesian> labels;
    for (int n = 0; n < cl::kCount; ++n)
        labels.push_back(
            cl::ReadFixedVector(records.data() + cl::kRecordSize * size_t(n) + cl::kLabelOffset));
    BoundaryBlocks blocks;
    BoundaryCounts counts;
    ASSERT_TRUE(
        BuildBoundaries(strips, labels, std::vector<bool>(89, false), blocks, counts, error))
        << error;
    EXPECT_EQ(counts.regions, 89);
    EXPECT_EQ(counts.vertices, 1390);
    EXPECT_EQ(blocks.boundaries.size(), 17036u);
    EXPECT_EQ(counts.cellsByCount[0] + counts.cellsByCount[1], 2561);
    EXPECT_EQ(counts.cellsByCount[2], 132);
    EXPECT_EQ(counts.cellsByCount[3], 7);
    // The built resources are these blocks, and the program's lookup on them follows the table.
    EXPECT_EQ(Resource(0), blocks.boundaries);
    EXPECT_EQ(Resource(2), blocks.grid);
    BoundaryBlocks built{Resource(0), records, Resource(2)};
    BoundaryCounts checked;
    EXPECT_TRUE(CheckBoundaries(built, strips, labels, 20000, checked, error)) << error;
    EXPECT_GT(checked.directionsChecked, 20000);
}

TEST(ConstBuildTest, ARebuildGivesTheSameBytesAndAFailureKeepsTheOutputs)
{
    const fs::path root = fs::temp_directory_path() / "nocturo-constbuild";
    fs::remove_all(root);
    Paths paths{kTable,
                NC_BINARY_DIR "/starsources/package/data",
                TestProgramPath("/Data/Stars.ncd"),
                NC_SOURCE_DIR "/resources",
                (root / "generated").string(),
                (root / "Data").string()};
    std::ostringstream out, err;
    ASSERT_TRUE(BuildAll(paths, out, err)) << err.str();
    EXPECT_NE(out.str().find("figures: 89 with 743 lines"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("asterisms: 51 with 260 lines"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("dropped 0"), std::string::npos) << out.str();
    for (const char* file : {"CoD2/0.bin", "CoD2/1.bin", "CoD2/2.bin", "STR#/9500.txt"})
        EXPECT_EQ(ReadAll(root / "generated" / file),
                  ReadAll(fs::path(NC_BINARY_DIR "/generated-resources") / file))
            << file;
    for (const char* file : {"Figures/Constellation Figures.txt", "Figures/Asterisms.txt",
                             "Translations/Constellation Names-de.txt"})
        EXPECT_EQ(ReadAll(root / "Data" / file), ReadAll(fs::path(TestProgramPath("/Data")) / file))
            << file;

    const std::string before = ReadAll(root / "generated/CoD2/0.bin");
    paths.boundaryTable = (root / "missing.dat").string();
    std::ostringstream err2;
    EXPECT_FALSE(BuildAll(paths, out, err2));
    EXPECT_NE(err2.str().find("old outputs are kept"), std::string::npos);
    EXPECT_EQ(ReadAll(root / "generated/CoD2/0.bin"), before);
    fs::remove_all(root);
}
