// The common-name index: the key comparison, the line read around a byte position, the binary
// search of a sorted file, the look-up and the sort that writes the file in the search's order.

#include "layers/selection/CommonNames.h"

#include "foundation/files/FileSpecs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::filesystem::path TempPath(const std::string& name)
{
    return std::filesystem::temp_directory_path() / ("nc-common-names-" + name);
}

FSSpec WriteFile(const std::string& name, const std::string& text)
{
    const std::filesystem::path path = TempPath(name);
    std::ofstream(path, std::ios::binary) << text;
    FSSpec spec;
    PathToFSSpec(path.c_str(), spec);
    return spec;
}

std::string ReadFile(const std::string& name)
{
    std::ifstream in(TempPath(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Found {
    bool ok = false;
    std::string target;
    std::string key;
};

Found LookUp(const FSSpec& file, const char* name, bool exact)
{
    LStr255 target("unchanged");
    LStr255 key("unchanged");
    Found found;
    found.ok = LookUpCommonName(file, '\t', LStr255(name), target, exact, key);
    found.target = target.ToStdString();
    found.key = key.ToStdString();
    return found;
}

// A small index in the order the sort writes.
const char* const kIndex = "Achird\tHIP 3821\r\n"
                           "Albireo\tHIP 95947\r\n"
                           "Andromeda Galaxy\tNGC 224\r\n"
                           "Beehive Cluster\tNGC 2632\r\n"
                           "Crab Nebula\tNGC 1952\r\n"
                           "M.31 Dotted\tNGC 224\r\n"
                           "Orion Nebula\tNGC 1976\r\n"
                           "Sirius\tHIP 32349\r\n"
                           "Vega\tHIP 91262\r\n"
                           "Zubenelgenubi\tHIP 72622";

} // namespace

TEST(CommonNames, KeysCompareWithoutBlanksAndCaseButWithEveryOtherCharacter)
{
    struct Case {
        const char* a;
        const char* b;
        int16_t order;
    } const cases[] = {
        {"Andromeda Galaxy", " ANDROMEDAGALAXY ", 0},
        {"andromeda  galaxy", "Andromeda Galaxy", 0},
        {"M.31", "M31", -1},      // a dot counts ('.' is below '3')
        {"Vega", "Vegas", -1},     // the shorter first when one begins the other
        {"a\tb", "ab", -1},        // a tab is not a blank
        {"\xE9toile", "\xC9TOILE", 0}, // Windows-1252 upper case
        {"\xFF", "A", 1},          // bytes compare unsigned
        {"", "", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.order, CompareNormalisedKeys(LStr255(c.a), LStr255(c.b))) << c.a << " / " << c.b;
    EXPECT_EQ("Orion Nebula", ExtractDelimitedKey(LStr255("Orion Nebula\tNGC 1976"), '\t').ToStdString());
    EXPECT_EQ("no separator", ExtractDelimitedKey(LStr255("no separator"), '\t').ToStdString());
}

TEST(CommonNames, TheLineAroundAPositionIsReadWholeAndALineEndReadsTheLineItEnds)
{
    const std::string text = "first\r\nsecond\r\n\r\nlast";
    const FSSpec file = WriteFile("around.txt", text);
    int16_t ref = 0;
    ASSERT_EQ(noErr, FSpOpenDF(&file, fsRdPerm, &ref));
    struct Case {
        int32_t position;
        const char* line;
    } const cases[] = {
        {0, "first"}, {4, "first"}, {5, "first"}, {6, "first"}, // on CR and on LF of its end
        {7, "second"}, {13, "second"}, {14, "second"},
        {15, ""},     // the CR of the empty line
        {17, "last"}, {20, "last"}, {1000, "last"}, // past the end: the last line
    };
    LStr255 line;
    for (const Case& c : cases) {
        EXPECT_TRUE(ReadLineAround(ref, c.position, line));
        EXPECT_EQ(c.line, line.ToStdString()) << "at " << c.position;
    }
    FSClose(ref);

    // A line far into a long file: the window of 256 bytes before the position holds its start.
    std::string big;
    for (int i = 0; i < 200; ++i)
        big += "line " + std::to_string(1000 + i) + "\tcontent of some length to fill the file\r\n";
    const FSSpec bigFile = WriteFile("around-big.txt", big);
    ASSERT_EQ(noErr, FSpOpenDF(&bigFile, fsRdPerm, &ref));
    const std::size_t at = big.find("line 1150") + 20;
    EXPECT_TRUE(ReadLineAround(ref, int32_t(at), line));
    EXPECT_EQ("line 1150\tcontent of some length to fill the file", line.ToStdString());
    FSClose(ref);
}

TEST(CommonNames, TheLookUpFindsEveryLineByPrefixOrWholeKeyAndGivesTargetAndKey)
{
    const FSSpec file = WriteFile("index.txt", kIndex);
    // Every line is found, the first and the last (without a final line end) among them.
    for (const char* name : {"ACHIRD", "ALBIREO", "ANDROMEDA GALAXY", "BEEHIVE CLUSTER", "CRAB NEBULA",
                             "M.31 DOTTED", "ORION NEBULA", "SIRIUS", "VEGA", "ZUBENELGENUBI"}) {
        const Found found = LookUp(file, name, true);
        EXPECT_TRUE(found.ok) << name;
    }
    const Found andromeda = LookUp(file, "ANDRO", false);
    EXPECT_TRUE(andromeda.ok);
    EXPECT_EQ("NGC 224", andromeda.target);
    EXPECT_EQ("Andromeda Galaxy", andromeda.key);
    EXPECT_FALSE(LookUp(file, "ANDRO", true).ok);                // five letters: prefix only
    EXPECT_TRUE(LookUp(file, "andromedagalaxy", true).ok);       // blanks and case ignored
    EXPECT_FALSE(LookUp(file, "M31 DOTTED", true).ok);           // a dot is not
    EXPECT_TRUE(LookUp(file, "M.31", false).ok);
    const Found missing = LookUp(file, "BETELGEUSE", false);
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ("unchanged", missing.target); // a miss changes nothing
    EXPECT_EQ("unchanged", missing.key);
    EXPECT_FALSE(LookUp(file, "", false).ok);
}

TEST(CommonNames, ALineWithoutSeparatorAMissingFileAndAnEmptyFileFindNothing)
{
    const FSSpec file = WriteFile("no-separator.txt", "Alpha\tA\r\nLonely\r\nOmega\tO\r\n");
    EXPECT_FALSE(LookUp(file, "LONELY", true).ok);
    EXPECT_TRUE(LookUp(file, "OMEGA", true).ok);
    EXPECT_FALSE(LookUp(WriteFile("empty.txt", ""), "A", false).ok);
    std::filesystem::remove(TempPath("missing.txt"));
    FSSpec missing;
    PathToFSSpec(TempPath("missing.txt").c_str(), missing, true);
    EXPECT_FALSE(LookUp(missing, "ALPHA", false).ok);
}

TEST(CommonNames, AnUnsortedOrDamagedFileStillEndsEverySearch)
{
    std::string damaged;
    for (int i = 0; i < 300; ++i)
        damaged += std::string(1, char('Z' - i % 26)) + std::to_string(i) + (i % 7 ? "\t" : "") + "x\r\n";
    damaged += std::string(600, 'Q') + "\n\n\r\r"; // a line far over 255 bytes and bare line ends
    const FSSpec file = WriteFile("damaged.txt", damaged);
    for (const char* name : {"A", "M5", "Q", "ZZZ", "\xFF"})
        LookUp(file, name, false); // ends, whatever it answers
    SUCCEED();
}

TEST(CommonNames, TheFileNameTakesTheLanguageForItsFirstStarAndNeverLeavesTheDataFolder)
{
    struct Case {
        const char* pattern;
        const char* name;
    } const cases[] = {
        {"CommonNames-*.txt", "CommonNames-en.txt"},
        {"Names.txt", "Names.txt"},
        {"*-*.txt", "en-*.txt"},
        {"../*.txt", ""},
        {"a/*.txt", ""},
        {"a\\*.txt", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.name, CommonNameFileName(LStr255(c.pattern), LStr255("en")).ToStdString()) << c.pattern;
}

TEST(CommonNames, TheSortOrdersByNormalisedKeyKeepsEmptyLinesCutsLongOnesAndIsStable)
{
    const std::string longLine = "Long" + std::string(300, 'x');
    const FSSpec file = WriteFile("sort.txt", "vega\tHIP 91262\n"
                                              "Andromeda Galaxy\tNGC 224\r"
                                              "\r\n" +
                                                  longLine +
                                                  "\r\n"
                                                  "ANDROMEDAGALAXY\tsecond of an equal key\r\n"
                                                  "Alpha Centauri\tHIP 71683");
    ASSERT_TRUE(SortDelimitedTextFile(file, '\t'));
    const std::string sorted = ReadFile("sort.txt");
    EXPECT_EQ("\r\n"
              "Alpha Centauri\tHIP 71683\r\n"
              "Andromeda Galaxy\tNGC 224\r\n"
              "ANDROMEDAGALAXY\tsecond of an equal key\r\n" +
                  longLine.substr(0, 255) +
                  "\r\n"
                  "vega\tHIP 91262\r\n",
              sorted);
    ASSERT_TRUE(SortDelimitedTextFile(file, '\t'));
    EXPECT_EQ(sorted, ReadFile("sort.txt"));

    // What the sort writes, the search finds.
    EXPECT_EQ("HIP 71683", LookUp(file, "ALPHA CEN", false).target);
    EXPECT_EQ("HIP 91262", LookUp(file, "VEGA", true).target);
}

TEST(CommonNames, TheSortRefusesAFileAboveItsLimitAndAMissingFileAndChangesNothing)
{
    const std::string big(std::size_t(kSortedTextFileMaxBytes) + 1, 'b');
    const FSSpec file = WriteFile("sort-big.txt", big);
    EXPECT_FALSE(SortDelimitedTextFile(file, '\t'));
    EXPECT_EQ(big.size(), ReadFile("sort-big.txt").size());
    std::filesystem::remove(TempPath("sort-big.txt"));
    FSSpec missing;
    PathToFSSpec(TempPath("sort-missing.txt").c_str(), missing, true);
    EXPECT_FALSE(SortDelimitedTextFile(missing, '\t'));
    EXPECT_FALSE(std::filesystem::exists(TempPath("sort-missing.txt")));
}
