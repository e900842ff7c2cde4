// The observing-log popup: the entries of its range, newest first under their UT days, at most
// 50, the empty log's item, and the chosen command opening the entry it stands for.
#include "ui/toolbars/TLogPopup.h"

#include "skyview/scene/tests/NavigationTestSupport.h"
#include "framework/panes/tests/PaneTestSupport.h"

#include "astro/TFlowingTime.h"
#include "foundation/strings/LString.h"
#include "platform/win32/WinMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace nav_test;

namespace {

struct Row {
    std::string text;
    int32_t command;
    bool grey;
    bool separator;
};

std::vector<Row> Rows(LMenu& menu)
{
    std::vector<Row> rows;
    HMENU handle = menu.GetHandle();
    for (int i = 0; i < GetMenuItemCount(handle); ++i) {
        char text[300] = {};
        GetMenuStringA(handle, UINT(i), text, sizeof text, MF_BYPOSITION);
        const UINT state = GetMenuState(handle, UINT(i), MF_BYPOSITION);
        rows.push_back({text, int32_t(GetMenuItemID(handle, i)), (state & MF_GRAYED) != 0,
                        (state & MF_SEPARATOR) != 0});
    }
    return rows;
}

class LogPopupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        panetest::UseProgramResources();
        sky = std::make_unique<StNavigationWindow>(world.situation.get(), 200, 100);
        world.situation->GetCurrentTime().SetJulianDate(kNow);
        GetToolbarServices().logEntriesBetween = [this](double first, double last, std::vector<SLogEntry>& out) {
            ranges.push_back({first, last});
            out.insert(out.end(), log.begin(), log.end());
        };
        GetToolbarServices().openLogEntry = [this](TScene&, const SLogEntry& entry) { opened.push_back(entry); };
    }
    void TearDown() override
    {
        GetToolbarServices().logEntriesBetween = nullptr;
        GetToolbarServices().openLogEntry = nullptr;
    }
    std::vector<Row> Menu()
    {
        TLogPopupHelper helper(sky->scene);
        helper.BuildMenu(helper.GetMenu());
        return Rows(*helper.GetMenu());
    }
    bool Choose(int32_t command)
    {
        TLogPopupHelper helper(sky->scene);
        return helper.HandleChoice(command);
    }
    void Add(const std::string& name, double date, int32_t id = 7) { log.push_back({name, id, date}); }

    static constexpr double kNow = 2460000.75; // 6h UT
    scene_test::TSceneTestEdition edition;    // dates 0 to 3,000,000
    StNavigationWorld world;
    std::unique_ptr<StNavigationWindow> sky;
    std::vector<SLogEntry> log;
    std::vector<std::pair<double, double>> ranges;
    std::vector<SLogEntry> opened;
};

TEST_F(LogPopupTest, AnEmptyLogGivesOneDisabledItem)
{
    const std::vector<Row> rows = Menu();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text, LStr255(10160, 3).ToStdString());
    EXPECT_TRUE(rows[0].grey);
    EXPECT_EQ(rows[0].command, 0);
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(ranges[0].first, 0.0);
    EXPECT_EQ(ranges[0].second, kNow + 7.0);
}

TEST_F(LogPopupTest, DaysHaveHeadingsAndTheNewestComesFirst)
{
    const double today = 2460000.5; // 0h UT of the situation's day
    Add("Mars", today + 0.25);
    Add("Vega", today);           // exactly 0h UT: today's heading
    Add("Moon", today + 0.5);
    Add("Saturn", today - 1.0 / 86400.0); // a second earlier: yesterday
    const std::vector<Row> rows = Menu();
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_TRUE(rows[0].grey);
    EXPECT_EQ(rows[0].command, 0);
    EXPECT_EQ(rows[1].command, 1203);
    EXPECT_EQ(rows[1].text.rfind("    Moon", 0), 0u) << rows[1].text;
    EXPECT_EQ(rows[2].command, 1202);
    EXPECT_EQ(rows[3].command, 1201);
    EXPECT_EQ(rows[3].text.rfind("    Vega", 0), 0u) << rows[3].text;
    EXPECT_TRUE(rows[4].separator);
    EXPECT_TRUE(rows[5].grey);
    EXPECT_NE(rows[5].text, rows[0].text);
    EXPECT_EQ(rows[6].command, 1200);
    EXPECT_EQ(rows[6].text.rfind("    Saturn", 0), 0u) << rows[6].text;
}

TEST_F(LogPopupTest, OnlyTheFiftyLatestOfTheRangeAreListed)
{
    for (int i = 0; i < 60; ++i)
        Add("Star " + std::to_string(i), kNow - 60.0 + i);
    Add("Too late", kNow + 7.0);
    Add("At the first date", 0.0);
    Add("Soon", kNow + 6.9);
    std::vector<int32_t> commands;
    for (const Row& row : Menu())
        if (row.command != 0)
            commands.push_back(row.command);
    ASSERT_EQ(commands.size(), 50u);
    EXPECT_EQ(commands.front(), 1260) << "61 entries in range: the newest is 1199 + 61";
    EXPECT_EQ(commands.back(), 1211);
    // The newest is the one 6.9 days on; the earliest ten cannot be reached.
    EXPECT_TRUE(Choose(1260));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, "Soon");
    EXPECT_TRUE(Choose(1200));
    EXPECT_EQ(opened.back().name, "Star 0");
}

TEST_F(LogPopupTest, TheChosenCommandOpensItsEntry)
{
    for (int i = 0; i < 150; ++i)
        Add("Entry " + std::to_string(i), kNow - 150.0 + i, i);
    EXPECT_TRUE(Choose(1349));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].objectId, 149);
    EXPECT_FALSE(Choose(1199)) << "not an entry command";
    EXPECT_TRUE(Choose(1350)) << "past the list: handled, nothing opened";
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(LogPopupTest, EqualDatesKeepOneOrderAndLongNamesAreCut)
{
    Add("First", kNow, 1);
    Add("Second", kNow, 2);
    Add(std::string(400, 'x'), kNow - 1.0, 3);
    const std::vector<Row> rows = Menu();
    std::vector<int32_t> ids;
    for (const Row& row : rows) {
        EXPECT_LE(row.text.size(), 255u);
        if (row.command >= 1200) {
            ASSERT_TRUE(Choose(row.command));
            ids.push_back(opened.back().objectId);
            EXPECT_EQ(row.text.find(opened.back().name.substr(0, 5)), 4u) << "the item opens what it shows";
        }
    }
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids.back(), 3);
}

TEST_F(LogPopupTest, WithoutAScenePaneOrLogNothingIsListed)
{
    TLogPopupHelper helper(nullptr);
    helper.BuildMenu(helper.GetMenu());
    EXPECT_EQ(Rows(*helper.GetMenu()).size(), 1u);
    EXPECT_TRUE(helper.HandleChoice(1200));
    EXPECT_TRUE(opened.empty());
}

} // namespace
