// The options groups' Go popups over a saved-views folder on disk: one sub-folder listed one
// level deep, only saved views and option sets, names with their order prefix and remark cut,
// links that leave the folder not followed, and the missing folders.

#include "app/documents/tests/DocumentTestSupport.h"

#include "app/savedviews/GoGroupPopups.h"
#include "app/savedviews/SavedViewsFolder.h"
#include "ui/options/TGoPopupHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

class GoGroupPopups : public ::testing::Test {
protected:
    GoGroupPopups()
    {
        world.folder.Write("Go/3200_Stars/2_Second.NCF", "view");
        world.folder.Write("Go/3200_Stars/1_First.NCF", "view");
        world.folder.Write("Go/3200_Stars/3_Winter (old).nco", "options");
        world.folder.Write("Go/3200_Stars/x1_Unnumbered.NCF", "view");
        world.folder.Write("Go/3200_Stars/-.NCF", "separator");
        world.folder.Write("Go/3200_Stars/Readme.txt", "not listed");
        world.folder.Write("Go/3200_Stars/Deeper/Hidden.NCF", "one level only");
        world.folder.Write("Outside/Away.NCF", "outside the folder");
        world.folder.Write("Go/3000_Guides/Notes.txt", "no saved views here");
        std::filesystem::create_symlink(world.folder.Path("Outside/Away.NCF"),
                                        world.folder.Path("Go/3200_Stars/Link.NCF"));
        SetGoFolderForTesting(world.folder.Path("Go") + "/");
    }
    ~GoGroupPopups() override { SetGoFolderForTesting(""); }

    document_test::StDocumentWorld world;
};

TEST_F(GoGroupPopups, AGroupsFolderListsItsSavedViewsAndOptionSetsOnly)
{
    std::vector<SGoPopupEntry> entries;
    ASSERT_TRUE(ListGoGroupFolder(LStr255("3200_Stars"), entries));
    std::vector<std::string> listed;
    for (const SGoPopupEntry& entry : entries)
        listed.push_back(entry.name.ToStdString() + "#" + std::to_string(entry.order));
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"-#2147483647", "First#1", "Second#2", "Winter #3",
                                                "x1_Unnumbered#2147483647"}));
    for (const SGoPopupEntry& entry : entries)
        EXPECT_TRUE(entry.fileType == FourCC("xDOC") || entry.fileType == FourCC("xOPT"));

    // A folder without saved views lists nothing; a missing one is no folder at all.
    EXPECT_TRUE(ListGoGroupFolder(LStr255("3000_Guides"), entries));
    EXPECT_TRUE(entries.empty());
    EXPECT_FALSE(ListGoGroupFolder(LStr255("3100_Solar System"), entries));
    EXPECT_FALSE(ListGoGroupFolder(LStr255("../Outside"), entries));
}

} // namespace
