// The identifier index files, opened once on first use, and the parsing and number lists of the
// finds by designation.

#include "stars/catalogue/StarIndexFiles.h"
#include "stars/catalogue/tests/StarTestRecords.h"

#include "foundation/strings/LString.h"
#include "math/TCartesian.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::filesystem::path Scratch(const char* name)
{
    const auto folder = std::filesystem::temp_directory_path() /
                        ("nc-star-index-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(folder);
    return folder / name;
}

void PutFloat(std::vector<uint8_t>& bytes, std::size_t at, float value)
{
    uint32_t word = 0;
    std::memcpy(&word, &value, 4);
    bytes[at] = uint8_t(word >> 24);
    bytes[at + 1] = uint8_t(word >> 16);
    bytes[at + 2] = uint8_t(word >> 8);
    bytes[at + 3] = uint8_t(word);
}

void Write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class StarIndexFiles : public ::testing::Test {
protected:
    void SetUp() override { UseStarResources(); }
    void TearDown() override { SetStarIndexPathsForTesting("", ""); }
};

TEST_F(StarIndexFiles, ParseStarIdentifier)
{
    const struct {
        const char* text;
        bool ok;
        int32_t region, number, component;
    } cases[] = {
        {"1234-5678", true, 1234, 5678, 1},
        {"1234-5678-2", true, 1234, 5678, 2},
        {"1234-5678-", true, 1234, 5678, 1},
        {"12345678", false, 0, 0, 1},
        {"-5678", false, 0, 0, 1},
        {"0-5678", false, 0, 5678, 1},
        {"1234-0", false, 1234, 0, 1},
    };
    for (const auto& c : cases) {
        int32_t region = -1, number = -1, component = -1;
        EXPECT_EQ(ParseStarIdentifier(LStr255(c.text), region, number, component), c.ok) << c.text;
        EXPECT_EQ(region, c.region) << c.text;
        EXPECT_EQ(number, c.number) << c.text;
        EXPECT_EQ(component, c.component) << c.text;
    }
}

TEST_F(StarIndexFiles, CollectCandidateNumbersUnderTheMatchModes)
{
    std::vector<int32_t> numbers;
    EXPECT_EQ(CollectCandidateNumbers(12, 1, numbers, 1000000), 1611);
    EXPECT_EQ(numbers.front(), 12);
    EXPECT_EQ(numbers[1], 120);
    EXPECT_EQ(numbers.back(), 120499);
    EXPECT_EQ(CollectCandidateNumbers(12, 3, numbers, 1000000), 1611);
    EXPECT_EQ(CollectCandidateNumbers(12, 1, numbers, 5), 5);
    EXPECT_EQ(numbers, (std::vector<int32_t>{12, 120, 121, 122, 123}));
    EXPECT_EQ(CollectCandidateNumbers(12, 4, numbers, 100), 0);
    EXPECT_EQ(CollectCandidateNumbers(12, 2, numbers, 100), 1);
    EXPECT_EQ(numbers, (std::vector<int32_t>{12}));
    EXPECT_EQ(CollectCandidateNumbers(7, 1, numbers, 0), 1); // n itself is always taken
    EXPECT_EQ(CollectCandidateNumbers(0, 1, numbers, 100), 0);
    EXPECT_EQ(CollectCandidateNumbers(120500, 2, numbers, 100), 0);
}

TEST_F(StarIndexFiles, RegionIndexBoundsAndShortFiles)
{
    // Regions 1, 2 and the last one; the file ends there.
    std::vector<uint8_t> bytes(std::size_t(kLastStarRegion + 1) * 16, 0);
    auto entry = [&](int32_t r, float south, float end, float north, float start) {
        PutFloat(bytes, std::size_t(r) * 16, south);
        PutFloat(bytes, std::size_t(r) * 16 + 4, end);
        PutFloat(bytes, std::size_t(r) * 16 + 8, north);
        PutFloat(bytes, std::size_t(r) * 16 + 12, start);
    };
    entry(1, 0.1f, 0.2f, 0.3f, 0.4f);
    entry(kLastStarRegion, -0.5f, 6.0f, -0.4f, 5.9f);
    const auto regions = Scratch("Regions.dat");
    Write(regions, bytes);
    SetStarIndexPathsForTesting(regions.string(), "");
    double north = 9, south = 9, start = 9, end = 9;
    ASSERT_TRUE(GetRegionBounds(1, north, south, start, end));
    EXPECT_FLOAT_EQ(float(north), 0.3f);
    EXPECT_FLOAT_EQ(float(south), 0.1f);
    EXPECT_FLOAT_EQ(float(start), 0.4f);
    EXPECT_FLOAT_EQ(float(end), 0.2f);
    EXPECT_TRUE(GetRegionBounds(kLastStarRegion, north, south, start, end));
    EXPECT_FLOAT_EQ(float(start), 5.9f);
    for (int32_t refused : {0, kLastStarRegion + 1, -3}) {
        EXPECT_FALSE(GetRegionBounds(refused, north, south, start, end)) << refused;
        EXPECT_EQ(north + south + start + end, 0.0);
    }
    // Read whole once: the file's later change is not seen.
    std::filesystem::remove(regions);
    EXPECT_TRUE(GetRegionBounds(1, north, south, start, end));

    // A file cut inside region 2's entry answers for region 1 only.
    bytes.resize(16 * 2 + 8);
    Write(regions, bytes);
    SetStarIndexPathsForTesting(regions.string(), "");
    EXPECT_TRUE(GetRegionBounds(1, north, south, start, end));
    EXPECT_FALSE(GetRegionBounds(2, north, south, start, end));
}

TEST_F(StarIndexFiles, NumberIndexEntriesAndEmptyEntries)
{
    std::vector<uint8_t> bytes(std::size_t(kStarNumberBound) * 16, 0);
    for (int32_t n = 0; n < kStarNumberBound; ++n)
        PutFloat(bytes, std::size_t(n) * 16 + 12, -999.0f);
    auto entry = [&](int32_t n, float ra, float dec, float value) {
        PutFloat(bytes, std::size_t(n) * 16 + 4, ra);
        PutFloat(bytes, std::size_t(n) * 16 + 8, dec);
        PutFloat(bytes, std::size_t(n) * 16 + 12, value);
    };
    entry(5, 90.0f, 0.0f, 3.5f);
    entry(kStarNumberBound - 1, 0.0f, 90.0f, 7.0f);
    const auto numbers = Scratch("Numbers.dat");
    Write(numbers, bytes);
    SetStarIndexPathsForTesting("", numbers.string());
    TCartesian d;
    double value = 0;
    ASSERT_TRUE(GetNumberPosition(5, d, value));
    EXPECT_NEAR(d.y, 1.0, 1e-7);
    EXPECT_EQ(value, 3.5);
    ASSERT_TRUE(GetNumberPosition(kStarNumberBound - 1, d, value));
    EXPECT_NEAR(d.z, 1.0, 1e-7);
    for (int32_t refused : {0, 6, kStarNumberBound}) {
        EXPECT_FALSE(GetNumberPosition(refused, d, value)) << refused;
        EXPECT_EQ(d.Length(), 0.0);
        EXPECT_EQ(value, 0.0);
    }
    // Streamed: a look-up reads the file each time.
    PutFloat(bytes, 5 * 16 + 12, -999.0f);
    Write(numbers, bytes);
    EXPECT_FALSE(GetNumberPosition(5, d, value));
}

TEST_F(StarIndexFiles, AFileIsTriedOnceAndSharedAfterwards)
{
    const auto missing = Scratch("Later.dat");
    std::filesystem::remove(missing);
    SetStarIndexPathsForTesting(missing.string(), "");
    double a, b, c, e;
    EXPECT_FALSE(GetRegionBounds(1, a, b, c, e));
    EXPECT_TRUE(RegionIndexFile().WasAttempted());
    Write(missing, std::vector<uint8_t>(64, 0));
    EXPECT_FALSE(GetRegionBounds(1, a, b, c, e)); // put in place too late
    EXPECT_EQ(RegionIndexFile().GetStream(), nullptr);

    SetStarIndexPathsForTesting(missing.string(), "");
    OpenRegionIndexFile();
    LStream* first = RegionIndexFile().GetStream();
    ASSERT_NE(first, nullptr);
    OpenRegionIndexFile();
    EXPECT_EQ(RegionIndexFile().GetStream(), first);
    // An empty file in memory gives a stream that answers nothing.
    Write(missing, {});
    SetStarIndexPathsForTesting(missing.string(), "");
    EXPECT_FALSE(GetRegionBounds(1, a, b, c, e));
    EXPECT_NE(RegionIndexFile().GetStream(), nullptr);
}

TEST_F(StarIndexFiles, TheBuiltNumberIndexPlacesSirius)
{
    SetStarIndexPathsForTesting("", TestProgramPath("/Data/StarNumbers.dat"));
    TCartesian d;
    double value = 0;
    ASSERT_TRUE(GetNumberPosition(32349, d, value)) << "build the bright-star file (target nc_star_file) first";
    const double k = 180.0 / 3.14159265358979323846;
    double ra = std::atan2(d.y, d.x) * k;
    if (ra < 0)
        ra += 360.0;
    EXPECT_NEAR(ra, 101.28716, 1e-4);
    EXPECT_NEAR(std::asin(d.z) * k, -16.71612, 1e-4);
    EXPECT_NEAR(value, -1.44, 0.1);
    EXPECT_EQ(std::filesystem::file_size(TestProgramPath("/Data/StarNumbers.dat")), 120500u * 16u);
}

} // namespace
