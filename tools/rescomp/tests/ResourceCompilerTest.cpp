// The resource compiler: each source form, its errors with file and line, and the round trip
// from a source folder through a resource file to string-list lookups.

#include "tools/rescomp/ResourceCompiler.h"

#include "platform/quicktime/MacMemory.h"
#include "platform/quicktime/MacResources.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace rescomp;

namespace {

std::string Text(const unsigned char* pstring)
{
    return std::string(reinterpret_cast<const char*>(pstring + 1), pstring[0]);
}

} // namespace

TEST(ResourceCompiler, FolderRoundTripsThroughTheResourceFile)
{
    std::vector<ResourceFileEntry> entries;
    std::vector<std::string> errors;
    ASSERT_TRUE(CompileResourceFolder(TestDataPath("/good"), entries, errors))
        << (errors.empty() ? "" : errors.front());
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(BuildResourceFile(entries, bytes, error)) << error;
    ASSERT_EQ(OpenResourceFileFromMemory(bytes.data(), bytes.size()), noErr);

    const char* expected[] = {"Nocturo",
                              "",
                              "say \"hi\" \\ done",
                              "20\xB0 \xBA \x91quoted\x92 \x96 \x80",
                              "",
                              "",
                              "",
                              "",
                              "",
                              "ten",
                              ""};
    for (int16_t index = 1; index <= 11; ++index) {
        Str255 out;
        GetIndString(out, 5000, index);
        EXPECT_EQ(Text(out), expected[index - 1]) << "item " << index;
    }
    Handle list = GetResource(FourCC("STR#"), 5000);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(((*list)[0] << 8) | (*list)[1], 10); // the count is the highest index

    Handle seven = GetString(7);
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(Text(reinterpret_cast<unsigned char*>(*seven)), "Seven");
    Handle minusTwo = GetString(-2);
    ASSERT_NE(minusTwo, nullptr);
    EXPECT_EQ(Text(reinterpret_cast<unsigned char*>(*minusTwo)), "minus two");

    Handle picture = GetResource(FourCC("RAWB"), 128);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(std::string(*picture, size_t(GetHandleSize(picture))), "PICTBYTES");
    EXPECT_EQ(CountResources(FourCC("RAWB")), 1); // .hidden and README.md are skipped

    Handle table = GetResource(FourCC("TrAn"), 129);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(GetHandleSize(table), 256);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(uint8_t((*table)[i]), i);
    CloseAllResourceFiles();
}

TEST(ResourceCompiler, MalformedStringListsNameFileAndLine)
{
    struct Case
    {
        std::string source;
        const char* error; // expected beginning after "list.txt:"
    };
    const Case cases[] = {
        {"\"ok\"\n\"unclosed\n", "2: the item has no closing quote"},
        {"\"bad \\q escape\"", "1: unknown escape \\q"},
        {"\"half \\x4\"", "1: \\x needs two hexadecimal digits"},
        {"\"ends\\", "1: a backslash ends the line"},
        {"\"one\"\n\"two\"\n2 \"again\"", "3: index 2 is not above the previous one"},
        {"0 \"zero\"", "1: index 0 is not above"},
        {"40000 \"far\"", "1: index 40000 is above 32767"},
        {"\"x\" trailing", "1: unexpected text after the item"},
        {"bare text", "1: expected a quoted item or an index"},
        {"5\"glued\"", "1: expected a blank after the index"},
        {"\"prime \xE2\x80\xB2\"", "1: \"\xE2\x80\xB2\" has no Windows-1252 form"},
        {"\"latin1 \xE9\"", "1: the text is not UTF-8"},
        {"\"cut \xC3\"", "1: the text is not UTF-8"},
        {"\"" + std::string(256, 'a') + "\"", "1: the item is 256 bytes long, more than 255"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> data;
        std::vector<std::string> errors;
        EXPECT_FALSE(CompileStringList(c.source, "list.txt", data, errors)) << c.source;
        ASSERT_FALSE(errors.empty()) << c.source;
        EXPECT_EQ(errors.front().rfind(std::string("list.txt:") + c.error, 0), 0u)
            << "got: " << errors.front();
    }

    // 255 bytes after conversion is the longest item; every error of a file is reported.
    std::vector<uint8_t> data;
    std::vector<std::string> errors;
    EXPECT_TRUE(CompileStringList("\"" + std::string(254, 'a') + "\xC2\xB0\"", "l", data, errors));
    EXPECT_FALSE(CompileStringList("x\n\"ok\"\ny", "l", data, errors));
    EXPECT_EQ(errors.size(), 2u);
}

TEST(ResourceCompiler, TablesSingleStringsAndIds)
{
    std::vector<uint8_t> data;
    std::vector<std::string> errors;
    EXPECT_FALSE(CompileCharTable("00 01 02", "t.txt", data, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "t.txt:1: a character table needs 256 values, not 3");
    errors.clear();
    EXPECT_FALSE(CompileCharTable("# fine\n00 0G", "t.txt", data, errors));
    EXPECT_EQ(errors.at(0), "t.txt:2: \"0G\" is not a hexadecimal byte");

    std::vector<std::pair<int16_t, std::vector<uint8_t>>> strings;
    errors.clear();
    EXPECT_FALSE(CompileSingleStrings("\"no id\"", "s.txt", strings, errors));
    EXPECT_EQ(errors.at(0).rfind("s.txt:1: a single string needs an id", 0), 0u);

    struct IdCase
    {
        const char* name;
        bool ok;
        int16_t id;
    };
    const IdCase ids[] = {{"5000.txt", true, 5000},      {"-1.bin", true, -1},
                          {"128-splash.png", true, 128}, {"32767", true, 32767},
                          {"32768.txt", false, 0},       {"splash.png", false, 0},
                          {"12a.txt", false, 0}};
    for (const IdCase& c : ids) {
        int16_t id = 0;
        EXPECT_EQ(ParseResourceId(c.name, id), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(id, c.id) << c.name;
        }
    }
}

TEST(ResourceCompiler, TextTraitsCursorsAndImages)
{
    std::vector<uint8_t> data;
    std::vector<std::string> errors;
    ASSERT_TRUE(CompileTextTraits("size 12\nstyle 1\ncolour 1 2 65535\nfont Times New Roman\n",
                                  "t.txt", data, errors));
    ASSERT_EQ(data.size(), 16u + 1 + 15);
    EXPECT_EQ(data[1], 12);
    EXPECT_EQ(data[7], 1); // mode defaults to 1
    EXPECT_EQ(data[12], 0xFF);
    EXPECT_EQ(data[16], 15);
    const struct {
        const char* text;
        const char* message;
    } bad[] = {{"size 99999\n", "size takes"},
               {"colour 1 2\n", "colour takes"},
               {"weight 3\n", "unknown field"},
               {"size 1\nsize 2\n", "twice"}};
    for (const auto& b : bad) {
        errors.clear();
        EXPECT_FALSE(CompileTextTraits(b.text, "t.txt", data, errors)) << b.text;
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors[0].find(b.message), std::string::npos) << errors[0];
    }

    const std::string png("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10", 24);
    errors.clear();
    EXPECT_TRUE(CheckPNG(png, 256, "i.png", errors));
    std::string huge = png;
    huge[18] = 0x10; // 4112 wide
    EXPECT_FALSE(CheckPNG(huge, 1024, "i.png", errors));
    EXPECT_FALSE(CheckPNG("GIF89a not a png at all", 1024, "i.png", errors));

    const auto folder = std::filesystem::temp_directory_path() / "nc-rescomp-curs";
    std::filesystem::create_directories(folder);
    {
        std::ofstream(folder / "c.png", std::ios::binary) << png;
    }
    errors.clear();
    ASSERT_TRUE(CompileCursor("image c.png\nhotspot 3 4\n", "303.txt", folder, data, errors))
        << (errors.empty() ? "" : errors[0]);
    EXPECT_EQ(data[1], 3);
    EXPECT_EQ(data[3], 4);
    EXPECT_EQ(data.size(), 4 + png.size());
    EXPECT_FALSE(CompileCursor("image c.png\nhotspot 3 40\n", "303.txt", folder, data, errors));
    EXPECT_FALSE(CompileCursor("image ../c.png\nhotspot 3 4\n", "303.txt", folder, data, errors));
    EXPECT_FALSE(CompileCursor("image c.png\n", "303.txt", folder, data, errors));
    std::filesystem::remove_all(folder);
}

TEST(ResourceCompiler, PopupMenusFromTheirTextForm)
{
    std::vector<uint8_t> data;
    std::vector<std::string> errors;
    ASSERT_TRUE(CompileMenu("# planets\ntitle \"Planets\"\n\"Mercury\"\n\"-\"\n\"V\xC3\xA9nus\"\n", "m.txt", 300, data, errors));
    const std::vector<uint8_t> expected{0x01, 0x2C, 7, 'P', 'l', 'a', 'n', 'e', 't', 's', 0, 3,
                                        7, 'M', 'e', 'r', 'c', 'u', 'r', 'y', 1, '-', 5, 'V', 0xE9, 'n', 'u', 's'};
    EXPECT_EQ(data, expected);
    ASSERT_TRUE(CompileMenu("\"A\"\n", "m.txt", -1, data, errors));
    EXPECT_EQ(data, (std::vector<uint8_t>{0xFF, 0xFF, 0, 0, 1, 1, 'A'}));
    const struct {
        const char* text;
        const char* message;
    } bad[] = {{"title \"a\"\ntitle \"b\"\n", "m.txt:2: a menu has one title"},
               {"\"A\"\n\"B\n", "m.txt:2:"},
               {"title \"a\" \"b\"\n", "m.txt:1:"}};
    for (const auto& b : bad) {
        errors.clear();
        EXPECT_FALSE(CompileMenu(b.text, "m.txt", 1, data, errors)) << b.text;
        ASSERT_FALSE(errors.empty()) << b.text;
        EXPECT_NE(errors[0].find(b.message), std::string::npos) << errors[0];
    }
}

TEST(ResourceCompiler, WindowTemplatesInMachineOrderWithTheTitleAligned)
{
    std::vector<uint8_t> data;
    std::vector<std::string> errors;
    ASSERT_TRUE(CompileWindowTemplate("bounds 40 50 -340 450\nkind 1088\nclosebox true\nreference 111\n"
                                      "title \"Sky\"\nposition 0x280A\n",
                                      "w.txt", data, errors))
        << (errors.empty() ? "" : errors[0]);
    const std::vector<uint8_t> expected = {40, 0, 50, 0, 0xAC, 0xFE, 0xC2, 0x01, 0x40, 0x04, 0, 0, 1, 0,
                                           111, 0, 0, 0, 3, 'S', 'k', 'y', 0x0A, 0x28};
    EXPECT_EQ(data, expected);
    // An even title gets its filler byte before the position.
    ASSERT_TRUE(CompileWindowTemplate("bounds 0 0 10 10\ntitle Ab\n", "w.txt", data, errors));
    EXPECT_EQ(data.size(), size_t(18 + 1 + 2 + 1 + 2));
    EXPECT_EQ(data[21], 0);

    struct Bad {
        const char* text;
        const char* says;
    } bad[] = {
        {"kind 8\n", "needs its bounds"},
        {"bounds 0 0 10\n", "bounds takes"},
        {"bounds 0 0 10 10\nkind 40000\n", "kind takes"},
        {"bounds 0 0 10 10\nposition 0x10000\n", "position takes"},
        {"bounds 0 0 10 10\nvisible yes\n", "visible takes"},
        {"bounds 0 0 10 10\nkind 8\nkind 0\n", "given twice"},
        {"bounds 0 0 10 10\nshape round\n", "unknown field"},
    };
    for (const Bad& b : bad) {
        errors.clear();
        EXPECT_FALSE(CompileWindowTemplate(b.text, "w.txt", data, errors)) << b.text;
        ASSERT_FALSE(errors.empty()) << b.text;
        EXPECT_NE(errors[0].find(b.says), std::string::npos) << errors[0];
    }
}

TEST(ResourceCompiler, FurtherFoldersJoinAndATypeAndIdTwiceIsAnError)
{
    namespace fs = std::filesystem;
    const fs::path extra = fs::temp_directory_path() / "nocturo-rescomp-extra";
    fs::remove_all(extra);
    fs::create_directories(extra / "CoD2");
    std::ofstream(extra / "CoD2" / "3.bin", std::ios::binary) << std::string(4, '\0');
    std::vector<ResourceFileEntry> entries;
    std::vector<std::string> errors;
    ASSERT_TRUE(CompileResourceFolders({TestDataPath("/good"), extra}, entries, errors))
        << (errors.empty() ? "" : errors.front());
    size_t single = 0;
    ASSERT_TRUE(CompileResourceFolder(TestDataPath("/good"), entries, errors));
    single = entries.size();
    ASSERT_TRUE(CompileResourceFolders({TestDataPath("/good"), extra}, entries, errors));
    EXPECT_EQ(entries.size(), single + 1);

    // The same string list in the extra folder as in the first.
    fs::create_directories(extra / "STR#");
    std::ofstream(extra / "STR#" / "5000.txt") << "\"again\"\n";
    errors.clear();
    EXPECT_FALSE(CompileResourceFolders({TestDataPath("/good"), extra}, entries, errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("the same type and id"), std::string::npos) << errors.front();
    fs::remove_all(extra);
}

TEST(ResourceCompiler, ColourIconsArePNGImagesOfAtMost256Pixels)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / "nocturo-rescomp-cicn";
    fs::remove_all(folder);
    fs::create_directories(folder / "cicn");
    std::string png("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10", 24);
    std::ofstream(folder / "cicn" / "407.png", std::ios::binary) << png;
    std::vector<ResourceFileEntry> entries;
    std::vector<std::string> errors;
    ASSERT_TRUE(CompileResourceFolder(folder, entries, errors)) << (errors.empty() ? "" : errors[0]);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type, FourCC("cicn"));
    EXPECT_EQ(entries[0].id, 407);
    EXPECT_EQ(entries[0].data.size(), png.size());

    png[18] = 0x01; // 272 wide
    std::ofstream(folder / "cicn" / "408.png", std::ios::binary) << png;
    errors.clear();
    EXPECT_FALSE(CompileResourceFolder(folder, entries, errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("408.png"), std::string::npos) << errors[0];
    fs::remove_all(folder);
}
