// The Go menu over saved-views folders laid out on disc: the items after the static ones of bar
// 132, their names, order and commands, sub-menus to any depth, what is never listed, the walk's
// limits, and refreshes that give the same menu again.

#include "app/editions/EditionMenuBar.h"
#include "app/savedviews/GoMenuRecords.h"
#include "app/savedviews/TGoMenu.h"
#include "foundation/files/FileTypes.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/LString.h"
#include "framework/menus/LMenu.h"
#include "framework/menus/LMenuBar.h"
#include "framework/menus/MenuRoleIDs.h"
#include "framework/menus/tests/MenusTestSupport.h"
#include "platform/powerplant/TArray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int16_t kFalconPlusBar = 132;
constexpr int16_t kFavouritesNumber = 25;
// Bar 132's Favourites menu: 7913, 7916, separator, 7914, 7911, 7912, separator.
constexpr int16_t kStaticItems = 7;

class GoMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        menutest::UseProgramResources();
        mRoot = fs::path(::testing::TempDir()) /
                (std::string("nocturo-go-menu-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(mRoot);
        fs::create_directories(mRoot / "program/Data");
        fs::create_directories(mRoot / "share/Nocturo");
        setenv("HOME", mRoot.c_str(), 1);
        setenv("XDG_DATA_HOME", (mRoot / "share").c_str(), 1);
        RecordProgramFolderPath((mRoot / "program/nocturo").c_str());
        ResetProgramFoldersForTesting();
        ASSERT_TRUE(LocateDataFolder());
        LoadFileTypeExtensions();
        LMenu::ResetMenuIDCounterForTesting();
        MakeEditionMenuBar(kFalconPlusBar, {{MenuRole::Favourites, kFavouritesNumber}});
        gNextGoCommand = kFirstGoCommand;
    }
    void TearDown() override
    {
        mMenu.reset();
        DeleteEditionMenuBar();
        MenuRoleIDs.Clear();
        ResetProgramFoldersForTesting();
        fs::remove_all(mRoot);
    }

    fs::path Go() const { return mRoot / "program/Data/Favourites"; }
    void Put(const std::string& relative, const std::string& text = "x")
    {
        fs::create_directories((Go() / relative).parent_path());
        std::ofstream(Go() / relative) << text;
    }
    // An ordering file of the folder (relative to the Go folder) with the given pairs.
    void Order(const std::string& folder, const std::vector<std::pair<std::string, std::string>>& pairs)
    {
        std::string text = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<NocturoValues>\r\n";
        for (const auto& [key, value] : pairs)
            text += "<Value key=\"" + key + "\" value=\"" + value + "\">\r\n";
        text += "</NocturoValues>\r\n";
        Put((folder.empty() ? std::string() : folder + "/") + "Order.txt", text);
    }
    static LMenu* Favourites() { return LMenuBar::GetCurrentMenuBar()->FindMenu(MenuRoleIDs[MenuRole::Favourites]); }

    // The items of a menu after its first `skip`: "text command", a sub-menu's items indented
    // below its own line "text >".
    static void Dump(HMENU menu, int16_t skip, const std::string& indent, std::vector<std::string>& out)
    {
        const int count = GetMenuItemCount(menu);
        for (int i = skip; i < count; ++i) {
            char text[256] = {};
            GetMenuStringA(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
            if (HMENU sub = GetSubMenu(menu, i)) {
                out.push_back(indent + text + " >");
                Dump(sub, 0, indent + "  ", out);
            } else if (text[0] == 0) {
                out.push_back(indent + "----");
            } else {
                out.push_back(indent + text + " " + std::to_string(GetMenuItemID(menu, i)));
            }
        }
    }
    static std::vector<std::string> Items()
    {
        std::vector<std::string> out;
        Dump(Favourites()->GetHandle(), kStaticItems, "", out);
        return out;
    }
    std::string FileOf(int32_t command) const
    {
        const TTranslationItem* item = mMenu->FindItem(command);
        if (item == nullptr)
            return "none";
        const std::string path(reinterpret_cast<const char*>(item->file.name + 1), item->file.name[0]);
        return fs::path(path).lexically_relative(Go()).string();
    }

    fs::path mRoot;
    std::unique_ptr<TGoMenu> mMenu = std::make_unique<TGoMenu>();
};

using Lines = std::vector<std::string>;

TEST(GoComparator, OrdersAscendingOverTheWholeRange)
{
    TGoMenuOrderingItem low, high, equal;
    low.order = -5;
    high.order = INT32_MAX;
    equal.order = -5;
    TGoMenuOrderingItem* lowest = &low;
    TGoMenuOrderingItem* highest = &high;
    TGoMenuOrderingItem* same = &equal;
    EXPECT_GT(gGoComparator.Compare(&highest, &lowest, 8, 8), 0);
    EXPECT_LT(gGoComparator.Compare(&lowest, &highest, 8, 8), 0);
    EXPECT_EQ(0, gGoComparator.Compare(&lowest, &same, 8, 8));
    low.order = INT32_MIN; // a subtraction would overflow here
    EXPECT_LT(gGoComparator.Compare(&lowest, &highest, 8, 8), 0);
}

TEST_F(GoMenu, CommandsFollowTheListingDepthFirstAndSubFolderItemsTheirLevelsSort)
{
    Put("Alpha.NCF");
    Put("Beta/Delta/Eps.NCF");
    Put("Beta/Gamma.NCF");
    Put("Zeta.NCF");
    mMenu->Refresh();
    EXPECT_EQ((Lines{"Alpha 11100", "Beta >", "  Delta >", "    Eps 11101", "  Gamma 11102", "Zeta 11104"}),
              Items());
    EXPECT_EQ(11106, gNextGoCommand); // Delta's item used 11103, Beta's 11105
    EXPECT_EQ("Beta/Delta/Eps.NCF", FileOf(11101));
    EXPECT_EQ("none", FileOf(11103));
    EXPECT_EQ(kStaticItems, mMenu->GetStaticItemCount());

    // Again on the unchanged folder: the same items, commands and files; one record per file.
    mMenu->Refresh();
    EXPECT_EQ((Lines{"Alpha 11100", "Beta >", "  Delta >", "    Eps 11101", "  Gamma 11102", "Zeta 11104"}),
              Items());
    EXPECT_EQ(4u, mMenu->GetTranslationItems().size());
    EXPECT_EQ("Zeta.NCF", FileOf(11104));
    EXPECT_EQ(kStaticItems, mMenu->GetStaticItemCount());
}

TEST_F(GoMenu, ASubFolderHoldingOnlyAFolderNumbersAfterItsLevel)
{
    Put("X/Y/In Y.NCF");
    Put("Z.NCF");
    mMenu->Refresh();
    EXPECT_EQ((Lines{"X >", "  Y >", "    In Y 11100", "Z 11102"}), Items());
    EXPECT_EQ(11104, gNextGoCommand);
}

TEST_F(GoMenu, NamesAreCutAndOnlySavedViewsAndOptionsFilesAreListed)
{
    Put("10_Orion (winter).NCF");
    Put("-.NCF");
    Put("3_-.NCF");
    Put("12_.NCF");
    Put("Notes.txt");
    Put("Picture.png");
    Put(".Hidden.NCF");
    Put("Orion.NCF.qtr");
    Put("Deep Sky.nco");
    Put("Trip.2004/Day One.NCF");
    Put("12_/Inside.NCF"); // a folder whose name cuts to nothing: nothing inside is listed
    mMenu->Refresh();
    EXPECT_EQ((Lines{"Orion  11100", "Deep Sky 11101", "Trip >", "  Day One 11102"}), Items());
    EXPECT_EQ(FourCC("xOPT"), mMenu->FindItem(11101)->fileType);
    EXPECT_EQ(FourCC("xDOC"), mMenu->FindItem(11100)->fileType);
    EXPECT_FALSE(fs::exists(Go() / "Order.txt")); // listing never writes
    EXPECT_FALSE(fs::exists(Go() / "Trip.2004/Order.txt"));
}

TEST_F(GoMenu, TheOrderingFilePlacesAndNamesEntriesByTheirFileNames)
{
    Put("A.NCF");
    Put("B.NCF");
    Put("C.NCF");
    Put("D.NCF");
    Put("E.NCF");
    Put("Trip.2004/Day.NCF");
    Order("", {{"B.NCF Order", "-5"},
               {"C.NCF Order", "900001"},
               {"C.NCF Name", "Comet"},
               {"D.NCF Name", "-"},            // a separator, its command kept
               {"E.NCF Order", "soon"},        // no number: the default
               {"A.NCF Name", ""},             // empty: the file's name
               {"Trip.2004 Order", "1"},       // a folder's keys use its full name
               {"Trip.2004 Name", "Holiday"}});
    Order("Trip.2004", {{"Day.NCF Name", "First Day"}});
    mMenu->Refresh();
    // Commands follow the listing: A 11100, B 11101, C 11102, D 11103, E 11104, Day 11105.
    EXPECT_EQ((Lines{"B 11101", "Holiday >", "  First Day 11105", "A 11100", "----", "E 11104", "Comet 11102"}),
              Items());
    EXPECT_EQ("D.NCF", FileOf(11103));
    EXPECT_EQ("Comet", mMenu->FindItem(11102)->title.ToStdString());
}

TEST_F(GoMenu, WithoutAFolderOrAGoMenuARefreshChangesNothing)
{
    mMenu->Refresh(); // no Favourites folder at all
    EXPECT_TRUE(Items().empty());
    EXPECT_EQ(kStaticItems, Favourites()->CountItems());

    Put("A.NCF");
    mMenu->Refresh();
    ASSERT_EQ((Lines{"A 11100"}), Items());
    fs::remove_all(Go());
    mMenu->Refresh(); // the folder went: the menu keeps its items
    EXPECT_EQ((Lines{"A 11100"}), Items());

    const int16_t role = MenuRoleIDs[MenuRole::Favourites];
    MenuRoleIDs[MenuRole::Favourites] = kNoMenu;
    Put("B.NCF");
    mMenu->Refresh();
    MenuRoleIDs[MenuRole::Favourites] = role;
    EXPECT_EQ((Lines{"A 11100"}), Items());
}

TEST_F(GoMenu, TheLastBuildsSubMenusLeaveTheMenuBar)
{
    int16_t before = 0;
    for (LMenu* menu = nullptr; LMenuBar::GetCurrentMenuBar()->NextMenu(menu);)
        ++before;
    Put("One/Two/Three/View.NCF");
    mMenu->Refresh();
    mMenu->Refresh();
    int16_t after = 0;
    for (LMenu* menu = nullptr; LMenuBar::GetCurrentMenuBar()->NextMenu(menu);)
        ++after;
    EXPECT_EQ(before + 3, after);
    fs::remove_all(Go() / "One");
    Put("Plain.NCF");
    mMenu->Refresh();
    int16_t emptied = 0;
    for (LMenu* menu = nullptr; LMenuBar::GetCurrentMenuBar()->NextMenu(menu);)
        ++emptied;
    EXPECT_EQ(before, emptied);
    EXPECT_EQ((Lines{"Plain 11100"}), Items());
}

TEST_F(GoMenu, TheUsersCopyIsListedInsteadOfTheShippedFolder)
{
    Put("Shipped.NCF");
    fs::create_directories(mRoot / "share/Nocturo/Data/Favourites");
    std::ofstream(mRoot / "share/Nocturo/Data/Favourites/Mine.NCF") << "x";
    mMenu->Refresh();
    EXPECT_EQ((Lines{"Mine 11100"}), Items());
}

TEST_F(GoMenu, TheWalkEndsAtLinksBackDeepLevelsAndLinksLeadingOut)
{
    Put("Loop/View.NCF");
    fs::create_directory_symlink(Go(), Go() / "Loop/Back");         // to the top
    fs::create_directory_symlink(Go() / "Loop", Go() / "Loop/Self"); // to its own folder
    fs::create_directories(mRoot / "elsewhere");
    std::ofstream(mRoot / "elsewhere/Outside.NCF") << "x";
    fs::create_directory_symlink(mRoot / "elsewhere", Go() / "Out");
    fs::path deep = Go() / "Deep";
    for (int level = 1; level <= 20; ++level) {
        deep /= "L" + std::to_string(level);
        fs::create_directories(deep);
        std::ofstream(deep / ("At " + std::to_string(level) + ".NCF")) << "x";
    }
    mMenu->Refresh();
    const Lines items = Items();
    // The links: no sub-menu for Back, Self or Out; Loop lists its one view.
    int loops = 0, outside = 0, deepest = 0;
    for (const std::string& line : items) {
        if (line.find("Back") != std::string::npos || line.find("Self") != std::string::npos)
            ++loops;
        if (line.find("Out") != std::string::npos)
            ++outside;
        if (line.find("At 16") != std::string::npos)
            ++deepest;
    }
    EXPECT_EQ(0, loops);
    EXPECT_EQ(0, outside);
    EXPECT_EQ(0, deepest); // Deep is level 1 and L15 level 16, the last listed
    // The files take 11100 to 11114 in their listing, the 15 levels below Deep their items' 11115
    // to 11129 as each level is filled, then Loop's view 11130.
    EXPECT_NE(items.end(), std::find(items.begin(), items.end(), std::string(32, ' ') + "At 15 11114"));
    EXPECT_NE(items.end(), std::find(items.begin(), items.end(), "Loop >"));
    EXPECT_NE(items.end(), std::find(items.begin(), items.end(), "  View 11130"));
    EXPECT_EQ(11133, gNextGoCommand); // then the top level: Deep 11131, Loop 11132
}

TEST_F(GoMenu, NoItemTakesANumberPastTheLastGoCommand)
{
    for (int i = 0; i < 405; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "V%03d.NCF", i);
        Put(name);
    }
    mMenu->Refresh();
    const Lines items = Items();
    ASSERT_EQ(399u, items.size());
    EXPECT_EQ("V000 11100", items.front());
    EXPECT_EQ("V398 11498", items.back());
    EXPECT_EQ(nullptr, mMenu->FindItem(11499));
}

} // namespace
