// The Presets menu of bar 130 (menu 19) over a program folder laid out on disc: the shipped
// options files, then the user's, after "Default", with commands from 4701.

#include "framework/menus/OptionsFileMenu.h"
#include "framework/menus/tests/MenusTestSupport.h"

#include "foundation/files/FileTypes.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/LString.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

using namespace menutest;
namespace fs = std::filesystem;

namespace {

class PresetsMenu : public Bar130 {
protected:
    void SetUp() override
    {
        Bar130::SetUp();
        mRoot = fs::path(::testing::TempDir()) /
                (std::string("nocturo-presets-menu-") +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(mRoot);
        fs::create_directories(mRoot / "program/Data");
        fs::create_directories(mRoot / "share/Nocturo");
        setenv("HOME", mRoot.c_str(), 1);
        setenv("XDG_DATA_HOME", (mRoot / "share").c_str(), 1);
        RecordProgramFolderPath((mRoot / "program/nocturo").c_str());
        ResetProgramFoldersForTesting();
        ASSERT_TRUE(LocateDataFolder());
        LoadFileTypeExtensions();
    }
    void TearDown() override
    {
        ResetProgramFoldersForTesting();
        fs::remove_all(mRoot);
        Bar130::TearDown();
    }
    void Put(const std::string& relative)
    {
        fs::create_directories((mRoot / relative).parent_path());
        std::ofstream(mRoot / relative) << "x";
    }
    std::vector<std::pair<std::string, CommandT>> Items()
    {
        std::vector<std::pair<std::string, CommandT>> out;
        LMenu* menu = mBar->FindMenu(19);
        for (int16_t i = 1; i <= menu->CountItems(); ++i) {
            LStr255 text;
            menu->GetItemText(i, text);
            out.emplace_back(std::string(text.Chars(), text.Length()), menu->GetItemCommand(i));
        }
        return out;
    }
    fs::path mRoot;
};

using Listing = std::vector<std::pair<std::string, CommandT>>;

TEST_F(PresetsMenu, ShippedFilesThenTheUsersAfterDefault)
{
    Put("program/Data/Options/Moon.nco");
    Put("program/Data/Options/Deep & Faint.nco");
    Put("program/Data/Options/Notes.txt");       // another kind of file
    Put("program/Data/Options/Moon.nco.qtr");    // a side file
    Put("share/Nocturo/Options/Mine.NCO");
    RebuildOptionsFileMenu();
    const Listing expected = {{"&Default\tCtrl+Shift+J", 4501},
                              {"Deep && Faint", 4701},
                              {"Moon", 4702},
                              {"Mine", 4703}};
    EXPECT_EQ(Items(), expected);
    RebuildOptionsFileMenu(); // the items after Default go first
    EXPECT_EQ(Items(), expected);

    std::vector<FSSpec> files{FSSpec{}};
    LMenu* menu = mBar->FindMenu(19);
    AddOptionsFileItems(*menu, 9000, 0, files); // p 0 counts as 1
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(menu->GetItemCommand(2), 9001);
}

TEST_F(PresetsMenu, AtMostFortyNineFilesAreListed)
{
    for (int i = 0; i < 60; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "program/Data/Options/Set %02d.nco", i);
        Put(name);
    }
    RebuildOptionsFileMenu();
    const Listing items = Items();
    ASSERT_EQ(items.size(), 50u);
    EXPECT_EQ(items.back(), std::make_pair(std::string("Set 48"), CommandT(4749)));
}

TEST_F(PresetsMenu, WithoutTheShippedFolderNothingIsListed)
{
    Put("share/Nocturo/Options/Mine.nco");
    RebuildOptionsFileMenu();
    EXPECT_EQ(Items(), (Listing{{"&Default\tCtrl+Shift+J", 4501}}));
}

TEST_F(PresetsMenu, NothingHappensWithoutThePresetsMenu)
{
    Put("program/Data/Options/Moon.nco");
    MenuRoleIDs[MenuRole::Presets] = kNoMenu;
    RebuildOptionsFileMenu();
    MenuRoleIDs[MenuRole::Presets] = 19;
    EXPECT_EQ(Items().size(), 1u);
    // An emptied menu: nothing to rebuild after.
    LMenu* menu = mBar->FindMenu(19);
    menu->RemoveItem(1);
    RebuildOptionsFileMenu();
    EXPECT_EQ(menu->CountItems(), 0);
}

} // namespace
