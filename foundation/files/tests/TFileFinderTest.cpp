// Folder walks: skip rules, shortcuts, restarts; volumes by label.

#include "foundation/files/TFileFinder.h"

#include "foundation/files/Shortcuts.h"
#include "foundation/files/tests/FilesTestSupport.h"
#include "foundation/strings/LString.h"
#include "platform/win32/WinFile.h"

#include <cstdio>

using nc_test::TempFolder;
namespace fs = std::filesystem;

namespace {

// The names (relative to the folder) and is-folder flags of a whole walk.
std::vector<std::pair<std::string, bool>> Walk(const TempFolder& folder, bool wantFolders)
{
    TFileFinder finder;
    LStr255 path((folder.Root() + "/").c_str());
    std::vector<std::pair<std::string, bool>> entries;
    int16_t index = 1;
    FSSpec spec {};
    bool isFolder = false;
    while (finder.FindNextFile(index, 0, 0, path, spec, wantFolders, isFolder)) {
        std::string name = FSSpecPath(spec);
        if (name.rfind(folder.Root() + "/", 0) == 0)
            name = name.substr(folder.Root().size() + 1);
        entries.emplace_back(name, isFolder);
        ++index;
    }
    return entries;
}

}  // namespace

TEST(TFileFinder, SkipsDotNamesAndHiddenEntries)
{
    TempFolder folder;
    folder.Write(".hidden", "x");
    folder.Write(".config/inside", "x");
    EXPECT_TRUE(Walk(folder, true).empty());
}

TEST(TFileFinder, WalksInOrderWithShortcutsResolved)
{
    TempFolder folder;
    folder.Write("b.txt", "b");
    folder.Write("a.txt", "a");
    folder.MakeFolder("Sub");
    TempFolder outside;
    outside.Write("target.dat", "t");
    outside.MakeFolder("TargetFolder");
    fs::create_symlink(outside.Path("target.dat"), folder.Path("c.lnk"));
    fs::create_symlink(outside.Path("TargetFolder"), folder.Path("d.lnk"));
    fs::create_symlink(outside.Path("gone"), folder.Path("broken.lnk"));
    fs::create_symlink(outside.Path("gone"), folder.Path("dangling"));

    auto files = Walk(folder, false);
    std::vector<std::pair<std::string, bool>> expectedFiles{
        {"a.txt", false}, {"b.txt", false}, {outside.Path("target.dat"), false}};
    EXPECT_EQ(files, expectedFiles);

    auto all = Walk(folder, true);
    std::vector<std::pair<std::string, bool>> expectedAll{{"Sub", true}, {"a.txt", false}, {"b.txt", false},
        {outside.Path("target.dat"), false}, {outside.Path("TargetFolder"), true}};
    std::sort(expectedAll.begin(), expectedAll.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, expectedAll);

    std::vector<FSSpec> list;
    list.push_back(FSSpec {});
    ListFolderFiles(0, 0, LStr255((folder.Root() + "/").c_str()), list);
    EXPECT_EQ(list.size(), 3u);
}

TEST(TFileFinder, IndexOneStartsAgainAndTheIndexCountsSkippedEntries)
{
    TempFolder folder;
    folder.Write(".skip1", "");
    folder.Write(".skip2", "");
    folder.Write("x", "");
    folder.Write("y", "");
    TFileFinder finder;
    LStr255 path((folder.Root() + "/").c_str());
    int16_t index = 1;
    FSSpec spec {};
    bool isFolder = false;
    ASSERT_TRUE(finder.FindNextFile(index, 0, 0, path, spec, false, isFolder));
    EXPECT_EQ(FSSpecPath(spec), folder.Path("x"));
    EXPECT_EQ(index, 5);  // ".", "..", ".skip1", ".skip2" looked at and skipped
    index = 1;
    ASSERT_TRUE(finder.FindNextFile(index, 0, 0, path, spec, false, isFolder));
    EXPECT_EQ(FSSpecPath(spec), folder.Path("x"));
    ++index;
    ASSERT_TRUE(finder.FindNextFile(index, 0, 0, path, spec, false, isFolder));
    EXPECT_EQ(FSSpecPath(spec), folder.Path("y"));
    ++index;
    EXPECT_FALSE(finder.FindNextFile(index, 0, 0, path, spec, false, isFolder));
    EXPECT_FALSE(finder.FindNextFile(index, 0, 0, path, spec, false, isFolder));  // stays closed
    EXPECT_FALSE(finder.FindNextFile(index = 1, 0, 0, LStr255("/no/such/folder/"), spec, true, isFolder));
}

TEST(TFileFinder, AWalkPastTheSixteenBitIndexEnds)
{
    // The first visible entry is entry 65536 ("." and ".." come first), so the caller's next
    // index wraps to exactly 1: the walk must go on, not start again for ever.
    TempFolder folder;
    for (int i = 0; i < 65533; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, ".h%05d", i);
        std::ofstream(folder.Path(name)).flush();
    }
    folder.Write("v1", "");
    folder.Write("v2", "");
    TFileFinder finder;
    LStr255 path((folder.Root() + "/").c_str());
    int16_t index = 1;
    FSSpec spec {};
    bool isFolder = false;
    std::vector<std::string> names;
    while (names.size() < 5 && finder.FindNextFile(index, 0, 0, path, spec, false, isFolder)) {
        names.push_back(FSSpecPath(spec).substr(folder.Root().size() + 1));
        ++index;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"v1", "v2"}));
}

TEST(TFileFinder, ShortcutSpecsFollowOnlyLinkEndings)
{
    TempFolder folder;
    folder.MakeFolder("Real Data");
    fs::create_symlink(folder.Path("Real Data"), folder.Path("Data.lnk"));
    fs::create_symlink(folder.Path("Real Data"), folder.Path("Mixed.Lnk"));
    fs::create_symlink(folder.Path("nowhere"), folder.Path("Broken.LNK"));
    FSSpec spec = folder.Spec("Data.lnk");
    EXPECT_TRUE(ResolveShortcutSpec(spec));
    EXPECT_EQ(FSSpecPath(spec), folder.Path("Real Data"));
    FSSpec mixed = folder.Spec("Mixed.Lnk");
    EXPECT_TRUE(ResolveShortcutSpec(mixed));
    EXPECT_EQ(FSSpecPath(mixed), folder.Path("Mixed.Lnk"));
    FSSpec broken = folder.Spec("Broken.LNK");
    EXPECT_FALSE(ResolveShortcutSpec(broken));
    EXPECT_EQ(FSSpecPath(broken), folder.Path("Broken.LNK"));
    folder.Write("plain.txt", "x");
    FSSpec plain = folder.Spec("plain.txt");
    EXPECT_TRUE(ResolveShortcutSpec(plain));
    EXPECT_EQ(FSSpecPath(plain), folder.Path("plain.txt"));
}

TEST(TFileFinder, VolumesAreFoundByLabelIgnoringCase)
{
    TempFolder folder;
    folder.MakeFolder("media/NOCTURO_DISC");
    std::string roots[] = {"/", folder.Path("media/NOCTURO_DISC/")};
    win32::SetVolumeRootsForTesting(roots, 2);
    LStr255 root;
    EXPECT_TRUE(FindVolumeRoot(LStr255("nocturo_disc"), root));
    EXPECT_EQ(root.ToStdString(), roots[1]);
    EXPECT_FALSE(FindVolumeRoot(LStr255("OTHER"), root));
    EXPECT_FALSE(FindVolumeRoot(LStr255(""), root));
    win32::SetVolumeRootsForTesting(nullptr, 0);
}
