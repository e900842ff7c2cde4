// The postal-code tables: files classed by their names, the search by halves with its bound,
// the first file winning, damaged records ending a file's search, and the built United States
// table.

#include "timeloc/location/TPostalCodes.h"

#include "cmake/TestPaths.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/LString.h"
#include "math/TPolar.h"
#include "platform/quicktime/Files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;
namespace fs = std::filesystem;

// One record: the text padded with blanks to 25 bytes, then a line end.
std::string Record(const std::string& text)
{
    std::string record = text.substr(0, 25);
    record.resize(25, ' ');
    return record + "\n";
}

class PostalCodes : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = fs::path(::testing::TempDir()) / (std::string("nocturo-postal-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
    FSSpec File(const std::string& name, const std::string& bytes)
    {
        std::ofstream(root / name, std::ios::binary) << bytes;
        FSSpec spec{};
        EXPECT_EQ(NativePathNameToFSSpec((root / name).c_str(), &spec, false), noErr);
        return spec;
    }
    fs::path root;
};

TEST_F(PostalCodes, FilesAreClassedByTheirBaseNames)
{
    const struct {
        const char* name;
        uint8_t countryClass;
    } cases[] = {{"Canada.TXT", TPostalCodes::kCanada},          {"canada usa.txt", TPostalCodes::kCanada},
                 {"United States.TXT", TPostalCodes::kUnitedStates}, {"unitedstates.txt", TPostalCodes::kUnitedStates},
                 {"Thousands.txt", TPostalCodes::kUnitedStates},   // "USA" inside a longer word
                 {"Codes\\USA.txt", TPostalCodes::kUnitedStates}, {"Mexico.TXT", TPostalCodes::kOtherCountry},
                 {"Canada\\Mexico.txt", TPostalCodes::kOtherCountry}, {"USA.Canada", TPostalCodes::kUnitedStates},
                 // A file specification's whole path: the folders above do not count.
                 {"/home/usage/Zip Codes/Mexico.TXT", TPostalCodes::kOtherCountry},
                 {"/data/Canada/United States.TXT", TPostalCodes::kUnitedStates}};
    for (const auto& c : cases)
        EXPECT_EQ(TPostalCodes::ClassOfFileName(LStr255(c.name)), c.countryClass) << c.name;
}

TEST_F(PostalCodes, ACodeIsFoundInAtMostLog2NPlusOneReads)
{
    std::string bytes;
    std::vector<std::string> codes;
    for (int i = 0; i < 1000; ++i) {
        char code[8];
        std::snprintf(code, sizeof code, "%05d", i * 7 + 3);
        codes.push_back(code);
        bytes += Record(std::string("U") + code + " " + std::to_string(10 + i % 50) + ".5 -" +
                        std::to_string(60 + i % 40) + ".25");
    }
    TPostalCodes table({File("United States.TXT", bytes)});
    ASSERT_EQ(table.GetFileCount(), 1);
    TPolar place(9, 9, 42.0);
    for (size_t i = 0; i < codes.size(); ++i) {
        ASSERT_TRUE(table.Lookup(LStr255(codes[i].c_str()), place)) << codes[i];
        EXPECT_LE(table.GetLastProbeCount(), 10); // floor(log2 1000) + 1
        EXPECT_NEAR(place.latitude, (10 + int(i) % 50 + 0.5) * kDegree, 1e-12);
        EXPECT_NEAR(place.longitude, -(60 + int(i) % 40 + 0.25) * kDegree, 1e-12);
        EXPECT_EQ(place.radius, 42.0);
    }
    EXPECT_FALSE(table.Lookup(LStr255("00004"), place));
    EXPECT_LE(table.GetLastProbeCount(), 10);
    // A key whose length no file has reads nothing.
    for (const char* key : {"", "0000", "000003", "U00003 "}) {
        EXPECT_FALSE(table.Lookup(LStr255(key), place)) << key;
        EXPECT_EQ(table.GetLastProbeCount(), 0) << key;
    }
}

TEST_F(PostalCodes, TheFirstFileWinsAndLetterCaseDoesNotMatter)
{
    const FSSpec canada = File("Canada.TXT", Record("K1A0B1 45.5 75.5") + Record("M5V2T6 43.5 79.5W"));
    const FSSpec other = File("Other.TXT", Record("K1A0B1 10 10") + Record("Z9Z9Z9 1 1E"));
    TPostalCodes table({canada, other});
    TPolar place;
    ASSERT_TRUE(table.Lookup(LStr255("k1a0b1"), place));
    EXPECT_NEAR(place.latitude, 45.5 * kDegree, 1e-12);
    EXPECT_NEAR(place.longitude, 75.5 * kDegree, 1e-12); // a bare number: east after the sign flip
    ASSERT_TRUE(table.Lookup(LStr255("M5V2T6"), place));
    EXPECT_NEAR(place.longitude, 79.5 * kDegree, 1e-12);
    ASSERT_TRUE(table.Lookup(LStr255("z9z9z9"), place));
    EXPECT_NEAR(place.longitude, -1.0 * kDegree, 1e-12); // "E" gives the negative one
    TPostalCodes reversed({other, canada});
    ASSERT_TRUE(reversed.Lookup(LStr255("K1A0B1"), place));
    EXPECT_NEAR(place.latitude, 10 * kDegree, 1e-12);
}

TEST_F(PostalCodes, ShortFilesBlankAndDamagedRecords)
{
    // A file shorter than a record is passed over; an incomplete last record is not read.
    const FSSpec tiny = File("Tiny USA.txt", "U10001 40 70");
    const FSSpec cut = File("Cut USA.txt", Record("U10001 40.7484 -73.9967") + "U10002 1 1");
    TPostalCodes table({tiny, cut});
    TPolar place;
    ASSERT_TRUE(table.Lookup(LStr255("10001"), place));
    EXPECT_NEAR(place.latitude, 40.7484 * kDegree, 1e-12);
    EXPECT_FALSE(table.Lookup(LStr255("10002"), place));
    EXPECT_LE(table.GetLastProbeCount(), 1);

    // A code followed only by blanks lies at 0, 0 and is still found.
    TPostalCodes blank({File("Blank USA.txt", Record("U00001") + Record("U00002 5 5"))});
    ASSERT_TRUE(blank.Lookup(LStr255("00001"), place));
    EXPECT_EQ(place.latitude, 0.0);
    EXPECT_EQ(place.longitude, 0.0);

    // A record off the surface names no place: its file's search ends, the next file is searched.
    const FSSpec damaged = File("Damaged USA.txt", Record("U00001 1 1") + Record("U00002 95 1") + Record("U00003 1 1"));
    const FSSpec good = File("Good USA.txt", Record("U00002 2 2"));
    TPostalCodes search({damaged, good});
    ASSERT_TRUE(search.Lookup(LStr255("00002"), place));
    EXPECT_NEAR(place.latitude, 2 * kDegree, 1e-12);
    EXPECT_EQ(search.GetLastProbeCount(), 2);
    ASSERT_TRUE(search.Lookup(LStr255("00003"), place));
    EXPECT_NEAR(place.latitude, 1 * kDegree, 1e-12);
    TPostalCodes alone({damaged});
    EXPECT_FALSE(alone.Lookup(LStr255("00002"), place));
}

TEST_F(PostalCodes, AFileThatCannotBeOpenedIsPassedOver)
{
    FSSpec missing{};
    ASSERT_EQ(NativePathNameToFSSpec((root / "Gone USA.txt").c_str(), &missing, true), noErr);
    TPostalCodes table({missing, File("There USA.txt", Record("U10001 1 1"))});
    ASSERT_EQ(table.GetFileCount(), 2);
    TPolar place;
    EXPECT_TRUE(table.Lookup(LStr255("10001"), place));
    LStr255 code;
    double latitude = 0, longitude = 0;
    EXPECT_FALSE(table.ReadRecord(0, 0, code, latitude, longitude));
    EXPECT_FALSE(table.ReadRecord(5, 0, code, latitude, longitude));
}

// The table the build makes from the published ZIP code list, read from the data folder.
TEST(BuiltPostalCodes, TheUnitedStatesCodesGiveTheirPlaces)
{
    RecordProgramFolderPath(TestProgramPath("/nocturo"));
    ResetProgramFoldersForTesting();
    ASSERT_TRUE(LocateDataFolder());
    TPostalCodes table;
    ASSERT_EQ(table.GetFileCount(), 1) << "build the data folder first";
    EXPECT_EQ(table.GetFileClass(0), TPostalCodes::kUnitedStates);
    const struct {
        const char* code;
        double latitude, longitude;
    } cases[] = {{"10001", 40.7484, -73.9967}, {"90210", 34.0901, -118.4065}, {"02139", 42.3647, -71.1042},
                 {"99950", 55.3422, -131.6478}};
    for (const auto& c : cases) {
        TPolar place;
        ASSERT_TRUE(table.Lookup(LStr255(c.code), place)) << c.code;
        EXPECT_NEAR(place.latitude / kDegree, c.latitude, 1e-9) << c.code;
        EXPECT_NEAR(place.longitude / kDegree, c.longitude, 1e-9) << c.code;
        EXPECT_LE(table.GetLastProbeCount(), 16) << c.code; // floor(log2 42,555) + 1
    }
    TPolar place;
    EXPECT_FALSE(table.Lookup(LStr255("1000"), place));
    EXPECT_FALSE(table.Lookup(LStr255("00000"), place));
    ResetProgramFoldersForTesting();
}

} // namespace
