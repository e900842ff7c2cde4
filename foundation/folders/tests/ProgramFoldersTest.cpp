// The standard folders: start-up, the first run of the user folder, file and sub-folder lookups.

#include "foundation/folders/ProgramFolders.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/folders/tests/FoldersTestSupport.h"

namespace fs = std::filesystem;

namespace {

class ProgramFoldersTest : public nc_test::ProgramLayout {
protected:
    std::string Found(uint8_t folder, const char* sub, const char* name, OSErr expected, bool create = false)
    {
        FSSpec spec {};
        EXPECT_EQ(FindStandardFile(folder, LStr255(sub), LStr255(name), spec, create), expected) << sub << " " << name;
        return FSSpecPath(spec);
    }
};

}  // namespace

TEST_F(ProgramFoldersTest, DataFolderBesideTheProgramAndAFirstRun)
{
    mTree.Write("program/Data/Defaults/Default Prefs.txt", "defaults");
    ASSERT_TRUE(LocateDataFolder());
    int16_t volume = 0;
    int32_t folderId = 0;
    LStr255 path;
    GetDataFolder(volume, folderId, path);
    EXPECT_EQ(path.ToStdString(), mTree.Path("program/Data/"));
    GetProgramFolder(volume, folderId, path);
    EXPECT_EQ(path.ToStdString(), mTree.Path("program/"));
    GetUserFolder(volume, folderId, path);
    EXPECT_EQ(path.ToStdString(), UserFolder() + "/");
    // The new user folder is seeded with the default file in the edition's sub-folder.
    EXPECT_EQ(mTree.Read("home/.local/share/Nocturo/Nocturo/Default Prefs.txt"), "defaults");

    // A second run finds the folder and copies nothing.
    fs::remove(UserFolder() + "/Nocturo/Default Prefs.txt");
    ResetProgramFoldersForTesting();
    ASSERT_TRUE(LocateDataFolder());
    EXPECT_FALSE(fs::exists(UserFolder() + "/Nocturo/Default Prefs.txt"));
}

TEST_F(ProgramFoldersTest, DataFolderMissingThroughLinksAndByItsOtherName)
{
    EXPECT_FALSE(LocateDataFolder());
    mTree.Write("program/Data", "a file is not the data folder");
    EXPECT_FALSE(LocateDataFolder());
    fs::remove(mTree.Path("program/Data"));

    mTree.MakeFolder("elsewhere/Real Data");
    fs::create_symlink(mTree.Path("elsewhere/Real Data"), mTree.Path("program/Data.lnk"));
    ASSERT_TRUE(LocateDataFolder());
    int16_t volume = 0;
    int32_t folderId = 0;
    LStr255 path;
    GetDataFolder(volume, folderId, path);
    EXPECT_EQ(path.ToStdString(), mTree.Path("elsewhere/Real Data/"));

    fs::remove(mTree.Path("program/Data.lnk"));
    fs::create_symlink(mTree.Path("nowhere"), mTree.Path("program/Data.lnk"));
    ResetProgramFoldersForTesting();
    EXPECT_FALSE(LocateDataFolder());

    mTree.MakeFolder("program/Nocturo Data");
    ResetProgramFoldersForTesting();
    ASSERT_TRUE(LocateDataFolder());
    GetDataFolder(volume, folderId, path);
    EXPECT_EQ(path.ToStdString(), mTree.Path("program/Nocturo Data/"));

    // A plain symbolic link named like the data folder works as the folder itself.
    fs::create_symlink(mTree.Path("elsewhere/Real Data"), mTree.Path("program/Data"));
    ResetProgramFoldersForTesting();
    ASSERT_TRUE(LocateDataFolder());
    GetDataFolder(volume, folderId, path);
    EXPECT_EQ(path.ToStdString(), mTree.Path("program/Data/"));
}

TEST_F(ProgramFoldersTest, AnOlderUserFolderInTheDataFolderIsCopiedOnTheFirstRun)
{
    mTree.Write("program/Data/Nocturo/Observations.txt", "mine");
    mTree.Write("program/Data/Nocturo/Icon", "left out");
    ASSERT_TRUE(LocateDataFolder());
    EXPECT_EQ(mTree.Read("home/.local/share/Nocturo/Observations.txt"), "mine");
    EXPECT_FALSE(fs::exists(UserFolder() + "/Icon"));
}

TEST_F(ProgramFoldersTest, FindsFilesInStandardFolders)
{
    mTree.Write("program/Data/Stars.DAT", "s");
    mTree.Write("program/Data/Catalogs/Galaxies.dat", "g");
    mTree.Write("elsewhere/Target.dat", "t");
    fs::create_symlink(mTree.Path("elsewhere/Target.dat"), mTree.Path("program/Data/Linked.dat.lnk"));
    ASSERT_TRUE(LocateDataFolder());
    std::string data = mTree.Path("program/Data/");

    EXPECT_EQ(Found(kDataFolder, "", "Stars.DAT", noErr), data + "Stars.DAT");
    EXPECT_EQ(Found(kDataFolder, "", "stars.dat", noErr), data + "Stars.DAT");  // any case
    EXPECT_EQ(Found(kDataFolder, "\\", "Stars.DAT", noErr), data + "Stars.DAT");  // one character: none
    EXPECT_EQ(Found(kDataFolder, "Catalogs", "Galaxies.dat", noErr), data + "Catalogs/Galaxies.dat");
    EXPECT_EQ(Found(kDataFolder, "\\Catalogs", "Galaxies.dat", noErr), data + "Catalogs/Galaxies.dat");
    EXPECT_EQ(Found(kDataFolder, "", "Linked.dat", noErr), mTree.Path("elsewhere/Target.dat"));
    EXPECT_EQ(Found(kDataFolder, "", "New.dat", fnfErr), data + "New.dat");  // names the file to create
    EXPECT_EQ(Found(kDataFolder, "", "Catalogs/Galaxies.dat", fnfErr), "");
    EXPECT_EQ(Found(kDataFolder, "", "..\\Stars.DAT", fnfErr), "");
    EXPECT_EQ(Found(kDataFolder, "Missing", "x", fnfErr), "");
    EXPECT_EQ(Found(kSecondDiscFolder, "", "x", fnfErr), "");
    EXPECT_EQ(Found(kDiscDataFolder, "", "x", fnfErr), "");
}

TEST_F(ProgramFoldersTest, SubfolderPathsOfSeveralLevelsAreCreatedOnlyWhenAsked)
{
    mTree.MakeFolder("program/Data");
    ASSERT_TRUE(LocateDataFolder());
    std::string data = mTree.Path("program/Data/");
    EXPECT_EQ(Found(kDataFolder, "\\Catalogs\\Stars", "2000.dat", fnfErr), "");
    EXPECT_FALSE(fs::exists(data + "Catalogs"));
    EXPECT_EQ(Found(kDataFolder, "\\Catalogs\\Stars", "2000.dat", fnfErr, true), data + "Catalogs/Stars/2000.dat");
    EXPECT_TRUE(fs::is_directory(data + "Catalogs/Stars"));
    mTree.Write("program/Data/Catalogs/Stars/2000.dat", "x");
    EXPECT_EQ(Found(kDataFolder, "\\Catalogs\\Stars", "2000.dat", noErr), data + "Catalogs/Stars/2000.dat");
    EXPECT_EQ(Found(kDataFolder, "\\A\\CVS", "x", fnfErr, true), "");

    FSSpec base = mTree.Spec("program/Data");
    FSSpec deepest = MakeFolderPath(base, LStr255("/A/CVS/B/file"));
    EXPECT_EQ(FSSpecPath(deepest), data + "A");
    EXPECT_FALSE(fs::exists(data + "A/CVS"));
    EXPECT_FALSE(fs::exists(data + "A/file"));

    int16_t volume = 0;
    int32_t folderId = 0;
    LStr255 path;
    EXPECT_FALSE(LocateSubfolder(kDataFolder, LStr255("One/Two"), true, volume, folderId, path));
    EXPECT_FALSE(fs::exists(data + "One"));
    EXPECT_TRUE(LocateSubfolder(kDataFolder, LStr255("One"), true, volume, folderId, path));
    EXPECT_EQ(path.ToStdString(), data + "One/");
}

TEST_F(ProgramFoldersTest, ProductFilesAndLinkedSubfolders)
{
    mTree.MakeFolder("program/Data");
    ASSERT_TRUE(LocateDataFolder());
    fs::remove_all(UserFolder() + "/Nocturo");
    FSSpec spec {};
    EXPECT_EQ(FindProductFile(LStr255("Settings.txt"), spec, true), fnfErr);
    EXPECT_EQ(FSSpecPath(spec), UserFolder() + "/Nocturo/Settings.txt");
    EXPECT_TRUE(fs::is_directory(UserFolder() + "/Nocturo"));

    mTree.MakeFolder("elsewhere/Plugins");
    fs::create_symlink(mTree.Path("elsewhere/Plugins"), mTree.Path("program/Data/Plugins.lnk"));
    int16_t volume = 0;
    int32_t folderId = 0;
    LStr255 path;
    ASSERT_TRUE(LocateSubfolder(kDataFolder, LStr255("Plugins"), false, volume, folderId, path));
    EXPECT_EQ(path.ToStdString(), mTree.Path("elsewhere/Plugins/"));
}

TEST_F(ProgramFoldersTest, TheDiscDataFolderBacksTheDataFolder)
{
    mTree.Write("disc/NC/Nocturo/Data/Big.dat", "big");
    mTree.MakeFolder("second");
    std::string roots[] = {"/", mTree.Path("disc") + "/"};
    fs::rename(mTree.Path("disc"), mTree.Path("NOCTURO"));
    roots[1] = mTree.Path("NOCTURO") + "/";
    win32::SetVolumeRootsForTesting(roots, 2);
    mTree.MakeFolder("program/Data");
    ASSERT_TRUE(LocateDataFolder());
    EXPECT_EQ(Found(kDataFolder, "", "Big.dat", noErr), mTree.Path("NOCTURO/NC/Nocturo/Data/Big.dat"));
    EXPECT_EQ(Found(kDataFolder, "", "None.dat", fnfErr), mTree.Path("program/Data/None.dat"));

    win32::SetVolumeRootsForTesting(roots, 1);  // the disc taken out
    ResetProgramFoldersForTesting();
    ASSERT_TRUE(LocateDataFolder());
    EXPECT_EQ(Found(kDataFolder, "", "Big.dat", fnfErr), mTree.Path("program/Data/Big.dat"));
}

TEST_F(ProgramFoldersTest, AReadOnlyInstallWritesBelowTheUserFolder)
{
    mTree.Write("program/Data/Shipped.txt", "shipped");
    ASSERT_TRUE(LocateDataFolder());
    win32::SetReadOnlyFolderForTesting(mTree.Path("program"));
    std::string overlay = UserFolder() + "/Data/";
    EXPECT_EQ(Found(kDataFolder, "", "Written.txt", fnfErr), overlay + "Written.txt");
    mTree.Write("home/.local/share/Nocturo/Data/Written.txt", "w");
    EXPECT_EQ(Found(kDataFolder, "", "Written.txt", noErr), overlay + "Written.txt");
    EXPECT_EQ(Found(kDataFolder, "", "Shipped.txt", noErr), mTree.Path("program/Data/Shipped.txt"));
    mTree.Write("home/.local/share/Nocturo/Data/Shipped.txt", "changed");
    EXPECT_EQ(Found(kDataFolder, "", "Shipped.txt", noErr), overlay + "Shipped.txt");
    int16_t volume = 0;
    int32_t folderId = 0;
    LStr255 path;
    EXPECT_TRUE(LocateSubfolder(kDataFolder, LStr255("Cache"), true, volume, folderId, path));
    EXPECT_EQ(path.ToStdString(), overlay + "Cache/");
    EXPECT_FALSE(fs::exists(mTree.Path("program/Data/Cache")));
    win32::SetReadOnlyFolderForTesting("");
}

TEST_F(ProgramFoldersTest, TheSecondDiscIsProbedAgainWhenAsked)
{
    mTree.MakeFolder("program/Data");
    ASSERT_TRUE(LocateDataFolder());
    int16_t volume = 0;
    int32_t folderId = 0;
    LStr255 path;
    EXPECT_EQ(GetSecondDiscFolder(volume, folderId, path), fnfErr);

    mTree.Write("SECOND/Movies/Clips/Eclipse.mov", "m");
    std::string roots[] = {"/", mTree.Path("second") + "/"};
    fs::rename(mTree.Path("SECOND"), mTree.Path("second"));  // labels match ignoring case
    win32::SetVolumeRootsForTesting(roots, 2);
    LocateSecondDiscFolder();
    EXPECT_EQ(GetSecondDiscFolder(volume, folderId, path), noErr);
    EXPECT_EQ(path.ToStdString(), mTree.Path("second/Movies/Clips/"));
    EXPECT_EQ(Found(kSecondDiscFolder, "", "Eclipse.mov", noErr), mTree.Path("second/Movies/Clips/Eclipse.mov"));
    EXPECT_EQ(Found(kSecondDiscFolder, "", "Other.mov", fnfErr), mTree.Path("second/Movies/Clips/Other.mov"));
    EXPECT_TRUE(LocateSubfolderRes(kSecondDiscFolder, 5019, 3, false, volume, folderId, path));  // entry 3 is ""
}
