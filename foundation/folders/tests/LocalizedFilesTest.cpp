// Localized files and folders: the order of tries and the fall-back to the base language.

#include "foundation/folders/LocalizedFiles.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/folders/tests/FoldersTestSupport.h"

namespace fs = std::filesystem;

namespace {

class LocalizedFilesTest : public nc_test::ProgramLayout {
protected:
    void SetUp() override
    {
        ProgramLayout::SetUp();
        CloseAllResourceFiles();
        nc_test::OpenStringLists({
            {DefaultEditionStringList(), {"", "Nocturo 6", "Nocturo", "Data", "Nocturo", "NOCTURO"}},
            {5000, {"Nocturo", "", "", "", "Default Prefs.txt", "", "", "", "", "", "", "", "", "", ""}},
            {5001, {"", "", "", "", "", "", "Defaults"}},
            {5019, {"SECOND", "Movies/Clips"}},
            {5021, {"en", "English"}},
            {5022, {"de", "Deutsch"}},
        });
        mTree.MakeFolder("program/Data");
        ASSERT_TRUE(LocateDataFolder());
        mData = mTree.Path("program/Data/");
    }

    // The file FindLocalizedFile finds, relative to the data folder ("" when it misses).
    std::string Find(const char* subfolder, bool useBaseCode = false)
    {
        FSSpec spec {};
        OSErr result = FindLocalizedFile(kDataFolder, LStr255(subfolder), LStr255("index"), LStr255(".htm"), spec,
            false, useBaseCode);
        return result == noErr ? FSSpecPath(spec).substr(mData.size()) : "";
    }

    std::string mData;
};

}  // namespace

TEST_F(LocalizedFilesTest, TriesTheLanguageVariantsInOrder)
{
    const char* tries[] = {"Guide/Deutsch/index-de.htm", "Guide/index-de.htm", "Guide-Deutsch/index.htm",
        "Guide/English/index.htm"};
    for (const char* file : tries)
        mTree.Write(std::string("program/Data/") + file, "x");
    for (const char* expected : tries) {
        EXPECT_EQ(Find("Guide"), expected);
        fs::remove(mData + expected);
    }
    EXPECT_EQ(Find("Guide"), "");
    mTree.Write("program/Data/Guide/English/index-en.htm", "x");
    EXPECT_EQ(Find("Guide", true), "Guide/English/index-en.htm");
}

TEST_F(LocalizedFilesTest, EmptySubfolderAndTheBaseLanguage)
{
    mTree.Write("program/Data/-Deutsch/index.htm", "x");
    EXPECT_EQ(Find(""), "-Deutsch/index.htm");
    mTree.Write("program/Data/index-de.htm", "x");
    EXPECT_EQ(Find(""), "index-de.htm");

    CloseAllResourceFiles();
    nc_test::OpenStringLists({{5021, {"en", "English"}}, {5022, {"en", "English"}}});
    mTree.Write("program/Data/Guide/index-en.htm", "x");
    mTree.Write("program/Data/Guide/English/index.htm", "x");
    EXPECT_EQ(Find("Guide"), "Guide/English/index.htm");  // only the last try is made
}

TEST_F(LocalizedFilesTest, LocalizedSubfoldersNeverFallBackToThePlainOne)
{
    mTree.MakeFolder("program/Data/Guide");
    int16_t volume = 0;
    int32_t folderId = 0;
    LStr255 path;
    EXPECT_FALSE(LocateLocalizedSubfolder(kDataFolder, LStr255("Guide"), true, volume, folderId, path));
    mTree.MakeFolder("program/Data/Guide/Deutsch");
    ASSERT_TRUE(LocateLocalizedSubfolder(kDataFolder, LStr255("Guide"), false, volume, folderId, path));
    EXPECT_EQ(path.ToStdString(), mData + "Guide/Deutsch/");
    mTree.MakeFolder("program/Data/Guide-Deutsch");
    ASSERT_TRUE(LocateLocalizedSubfolder(kDataFolder, LStr255("Guide"), false, volume, folderId, path));
    EXPECT_EQ(path.ToStdString(), mData + "Guide-Deutsch/");
}
