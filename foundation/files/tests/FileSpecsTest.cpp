// File specifications: names, URLs, equality, renaming, folder locations, lengths and dates,
// stored specifications.

#include "foundation/files/FileSpecs.h"

#include "math/SDateRec.h"
#include "foundation/files/tests/FilesTestSupport.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/LString.h"
#include "platform/powerplant/LException.h"
#include "platform/quicktime/MacMemory.h"

#include <cstring>

using nc_test::TempFolder;

TEST(FileSpecs, DisplayNamesCutShortExtensions)
{
    struct Case {
        const char* name;
        bool cut;
        const char* expected;
    } cases[] = {
        {"archive.tar.gz", true, "archive.tar"},
        {"a.bcdef", true, "a"},
        {"a.bcdefg", true, "a.bcdefg"},
        {"my.file list", true, "my.file list"},
        {"noextension", true, "noextension"},
        {"archive.tar.gz", false, "archive.tar.gz"},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        LStr255 name;
        GetFSSpecDisplayName(folder.Spec(c.name), name, c.cut);
        EXPECT_EQ(name.ToStdString(), c.expected) << c.name;
    }
}

TEST(FileSpecs, FileUrlsArePercentEncodedBothWays)
{
    const std::string path = "/tmp/My Sky/caf\xE9 100%.ncf";
    char url[256];
    ASSERT_EQ(PathToFileURL(path.c_str(), url, sizeof url), noErr);
    EXPECT_STREQ(url, "file:///tmp/My%20Sky/caf%E9%20100%25.ncf");
    char back[256];
    ASSERT_EQ(FileURLToPath(url, back, sizeof back), noErr);
    EXPECT_EQ(std::string(back), path);
    ASSERT_EQ(FileURLToPath("file://localhost/a%2Fb", back, sizeof back), noErr);
    EXPECT_STREQ(back, "/a/b");

    // The buffer must hold the URL and its zero: length L + 8 for a plain path of length L.
    const std::string plain = "/data/stars.dat";
    std::vector<char> buffer(plain.size() + 8);
    EXPECT_EQ(PathToFileURL(plain.c_str(), buffer.data(), int32_t(plain.size() + 8)), noErr);
    EXPECT_EQ(PathToFileURL(plain.c_str(), buffer.data(), int32_t(plain.size() + 7)), memFullErr);

    for (const char* bad : {"http://x/y", "file://otherhost/a", "file:///a%zz", "file:///a%00b", "file:"})
        EXPECT_EQ(FileURLToPath(bad, back, sizeof back), paramErr) << bad;
}

TEST(FileSpecs, TrailingSeparators)
{
    LStr255 path("/a/b");
    EnsureTrailingBackslash(path);
    EXPECT_EQ(path.ToStdString(), "/a/b/");
    EnsureTrailingBackslash(path);
    EXPECT_EQ(path.ToStdString(), "/a/b/");
    char text[8] = "";
    EnsureTrailingBackslashCString(text);
    EXPECT_STREQ(text, "");
    std::strcpy(text, "/x");
    EnsureTrailingBackslashCString(text);
    EXPECT_STREQ(text, "/x/");
}

TEST(FileSpecs, EqualityFollowsTheDisk)
{
    TempFolder folder;
    folder.Write("Stars.dat", "1");
    FSSpec exact {}, otherCase {};
    ASSERT_EQ(PathToFSSpec(folder.Path("Stars.dat").c_str(), exact), noErr);
    ASSERT_EQ(PathToFSSpec(folder.Path("STARS.DAT").c_str(), otherCase), noErr);
    EXPECT_TRUE(EqualFSSpec(exact, otherCase));  // one file, found ignoring case
    folder.Write("stars.dat", "2");              // now two files that Linux keeps apart
    FSSpec lower {};
    ASSERT_EQ(PathToFSSpec(folder.Path("stars.dat").c_str(), lower), noErr);
    EXPECT_FALSE(EqualFSSpec(exact, lower));
    FSSpec moved = exact;
    moved.parentFolderId += 1;
    EXPECT_FALSE(EqualFSSpec(exact, moved));
}

TEST(FileSpecs, RenamingKeepsTheFolderAndRefusesUnsafeNames)
{
    TempFolder folder;
    folder.MakeFolder("Old Folder/inner");
    FSSpec spec = folder.Spec("Old Folder");
    ASSERT_EQ(RenameFile(&spec, LStr255("New Folder")), noErr);
    EXPECT_EQ(FSSpecPath(spec), folder.Path("New Folder"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path("New Folder/inner")));

    folder.Write("a.txt", "a");
    folder.Write("b.txt", "b");
    FSSpec file = folder.Spec("a.txt");
    EXPECT_EQ(RenameFile(&file, LStr255("b.txt")), -1);  // never replaces another file
    EXPECT_EQ(folder.Read("b.txt"), "b");
    for (const char* bad : {"", ".", "..", "../escape", "sub/x"})
        EXPECT_EQ(RenameFile(&file, LStr255(bad)), -1) << bad;
    EXPECT_EQ(FSSpecPath(file), folder.Path("a.txt"));
    EXPECT_EQ(RenameFile(nullptr, LStr255("x")), fnfErr);

    ASSERT_EQ(SetFSSpecName(&file, LStr255("c.txt")), noErr);
    EXPECT_EQ(FSSpecPath(file), folder.Path("c.txt"));
    EXPECT_EQ(SetFSSpecName(&file, LStr255("../c.txt")), bdNamErr);
}

TEST(FileSpecs, FolderLocationsEndWithASeparator)
{
    TempFolder folder;
    folder.MakeFolder("Data");
    int16_t volume = 0;
    int32_t folderId = 0;
    LStr255 path;
    GetFolderLocation(folder.Spec("Data"), volume, folderId, path);
    EXPECT_EQ(path.ToStdString(), folder.Path("Data/"));
    EXPECT_GT(folderId, 2);
    FSSpec withSeparator {};
    PathToFSSpecAllowMissing((folder.Path("Data") + "/").c_str(), withSeparator);
    int32_t again = 0;
    GetFolderLocation(withSeparator, volume, again, path);
    EXPECT_EQ(again, folderId);
    try {
        GetFolderLocation(folder.Spec("Missing"), volume, folderId, path);
        ADD_FAILURE() << "a missing folder must throw";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), fnfErr);
    }
}

TEST(FileSpecs, LengthsAndDates)
{
    TempFolder folder;
    folder.Write("f", std::string(1234, 'x'));
    uint32_t low = 9, high = 9;
    EXPECT_EQ(GetFileLength(folder.Spec("f"), low, high), noErr);
    EXPECT_EQ(low, 1234u);
    EXPECT_EQ(high, 0u);
    EXPECT_EQ(GetFileLength(folder.Spec("none"), low, high), fnfErr);
    EXPECT_EQ(low, 0u);
    SDateRec date;
    ASSERT_EQ(GetFileModificationDate(folder.Spec("f"), date), noErr);
    EXPECT_GE(date.year, 2024);
    EXPECT_GE(date.weekday, 1);
    EXPECT_LE(date.weekday, 7);
    EXPECT_EQ(GetFileModificationDate(folder.Spec("none"), date), fnfErr);
}

TEST(FileSpecs, StoredSpecificationsStayInsideTheProgramFolder)
{
    std::string program = ProgramFolderPath();
    struct Case {
        const char* stored;
        std::string expected;  // "" for a cleared specification
    } cases[] = {
        {"/abs/path.txt", "/abs/path.txt"},
        {"Images/M31.jpg", program + "Images/M31.jpg"},
        {"C:\\Program Files\\Nocturo\\Data\\M31.jpg", program + "M31.jpg"},
        {"../outside.txt", ""},
        {"Images/../../outside.txt", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        FSSpec spec {};
        spec.volume = 7;
        FSSpecFromStoredParts(-3, 1234, LStr255(c.stored), spec);
        EXPECT_EQ(FSSpecPath(spec), c.expected) << c.stored;
        if (c.stored[0] == '/') {
            EXPECT_EQ(spec.volume, -3);
            EXPECT_EQ(spec.parentFolderId, 1234);
        }
    }
}

TEST(FileSpecs, HandleToCStringTakesTheHandle)
{
    Handle h = nullptr;
    ASSERT_EQ(PtrToHand("abc", &h, 3), noErr);
    char* text = HandleToCString(&h);
    EXPECT_STREQ(text, "abc");
    EXPECT_EQ(h, nullptr);
    std::free(text);
    EXPECT_EQ(HandleToCString(&h), nullptr);
}
