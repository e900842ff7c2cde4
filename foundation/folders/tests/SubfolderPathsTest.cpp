// Sub-folder paths, relative file paths, folder deletion and files moved aside.

#include "foundation/folders/SubfolderPaths.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/folders/tests/FoldersTestSupport.h"

namespace fs = std::filesystem;

namespace {

class SubfolderPathsTest : public nc_test::ProgramLayout {
protected:
    void SetUp() override
    {
        ProgramLayout::SetUp();
        mTree.MakeFolder("program/Data/Catalogs/Stars");
        mTree.Write("program/Data/Images/M31.jpg", "m31");
        mTree.Write("program/Data/M31.jpg", "top");
        ASSERT_TRUE(LocateDataFolder());
        mData = mTree.Path("program/Data/");
    }
    std::string mData;
};

}  // namespace

TEST_F(SubfolderPathsTest, WalksLevelByLevel)
{
    int16_t volume = 0;
    int32_t folderId = 0;
    LStr255 path;
    ASSERT_TRUE(LocateSubfolderPath(kDataFolder, LStr255("\\Catalogs\\Stars"), false, volume, folderId, path));
    EXPECT_EQ(path.ToStdString(), mData + "Catalogs/Stars/");
    ASSERT_TRUE(LocateSubfolderPath(kDataFolder, LStr255("Catalogs\\Stars"), false, volume, folderId, path));
    EXPECT_EQ(path.ToStdString(), mData + "Catalogs/Stars/");
    for (const char* bad : {"Catalogs\\Stars\\", "", "Catalogs\\\\Stars", "..\\Data", "Catalogs\\..\\Images",
             "Catalogs\\.\\Stars", "Catalogs/../.."})
        EXPECT_FALSE(LocateSubfolderPath(kDataFolder, LStr255(bad), false, volume, folderId, path)) << bad;

    EXPECT_FALSE(LocateSubfolderPath(kDataFolder, LStr255("Catalogs\\Missing"), false, volume, folderId, path));
    EXPECT_EQ(WorkingFolder.path.ToStdString(), mData + "Catalogs/");  // where the walk stopped

    ASSERT_TRUE(LocateSubfolderPath(kDataFolder, LStr255("New\\Level\\Three"), true, volume, folderId, path));
    EXPECT_EQ(path.ToStdString(), mData + "New/Level/Three/");
    EXPECT_EQ(WorkingFolder.path.ToStdString(), mData + "New/Level/Three/");
}

TEST_F(SubfolderPathsTest, FindsFilesByRelativePaths)
{
    for (const char* relative : {":Images:M31.jpg", "/Images/M31.jpg", "\\Images\\M31.jpg", "Images/m31.JPG"}) {
        FSSpec spec {};
        EXPECT_EQ(FindFileByRelativePath(kDataFolder, LStr255(relative), spec, false), noErr) << relative;
        EXPECT_EQ(FSSpecPath(spec), mData + "Images/M31.jpg") << relative;
    }
    FSSpec spec {};
    EXPECT_EQ(FindFileByRelativePath(kDataFolder, LStr255("M31.jpg"), spec, false), noErr);
    EXPECT_EQ(FSSpecPath(spec), mData + "M31.jpg");
    EXPECT_EQ(FindFileByRelativePath(kDataFolder, LStr255("Images:Missing:M31.jpg"), spec, false), fnfErr);
    EXPECT_EQ(FindFileByRelativePath(kDataFolder, LStr255("../../../etc/passwd"), spec, false), fnfErr);
}

TEST_F(SubfolderPathsTest, DeletesFoldersButNeverThroughLinks)
{
    EXPECT_TRUE(DeleteStandardSubfolder(kDataFolder, LStr255("Nothing Here"), false));
    EXPECT_FALSE(DeleteStandardSubfolder(kWorkingFolder, LStr255("Catalogs"), false));

    mTree.Write("program/Data/Old/a.txt", "a");
    mTree.Write("program/Data/Old/Nested/b.txt", "b");
    mTree.Write("keep/target.txt", "keep");
    mTree.MakeFolder("keep/folder");
    mTree.Write("keep/folder/inside.txt", "keep");
    fs::create_symlink(mTree.Path("keep/target.txt"), mTree.Path("program/Data/Old/link.lnk"));
    fs::create_symlink(mTree.Path("keep/folder"), mTree.Path("program/Data/Old/folderlink"));
    EXPECT_TRUE(DeleteStandardSubfolder(kDataFolder, LStr255("Old"), false));
    EXPECT_FALSE(fs::exists(mData + "Old"));
    EXPECT_EQ(mTree.Read("keep/target.txt"), "keep");
    EXPECT_TRUE(fs::exists(mTree.Path("keep/folder/inside.txt")));

    mTree.Write("program/Data/Hiding/.hidden", "h");
    mTree.Write("program/Data/Hiding/shown", "s");
    EXPECT_FALSE(DeleteStandardSubfolder(kDataFolder, LStr255("Hiding"), false));
    EXPECT_TRUE(fs::exists(mData + "Hiding/.hidden"));
    EXPECT_FALSE(fs::exists(mData + "Hiding/shown"));
}

TEST_F(SubfolderPathsTest, DeletingIntoTheTrash)
{
    mTree.Write("program/Data/Recycled/a.txt", "a");
    EXPECT_TRUE(DeleteStandardSubfolder(kDataFolder, LStr255("Recycled"), true));
    EXPECT_FALSE(fs::exists(mData + "Recycled"));
    EXPECT_EQ(mTree.Read("home/.local/share/Trash/files/Recycled/a.txt"), "a");
    EXPECT_TRUE(fs::exists(mTree.Path("home/.local/share/Trash/info/Recycled.trashinfo")));
    EXPECT_FALSE(DeleteToRecycleBin(LStr255((mData + "Never There/").c_str())));
}

TEST_F(SubfolderPathsTest, MovesFilesAsideUnderTimeStampedNames)
{
    mTree.Write("program/Data/planets.dat", "old planets");
    EXPECT_EQ(MoveFileAside(mTree.Spec("program/Data/planets.dat"), LStr255("planets.dat.")), noErr);
    EXPECT_FALSE(fs::exists(mData + "planets.dat"));
    std::vector<std::string> names;
    // In the user folder: nothing is written into the data folder.
    EXPECT_FALSE(fs::exists(mData + "Set Aside"));
    for (const auto& entry : fs::directory_iterator(UserFolder() + "/Set Aside"))
        names.push_back(entry.path().filename().string());
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].rfind("planets.dat.", 0), 0u);
    EXPECT_GT(names[0].size(), std::string("planets.dat.").size());

    EXPECT_EQ(MoveFileAside(mTree.Spec("program/Data/planets.dat"), LStr255("x")), -1);
}
