// The sky view's context menu: the object item, the objects submenu by type and brightness, the
// contributed items in their groups, and the chosen picks.

#include "skyview/scene/tests/NavigationTestSupport.h"

#include "platform/win32/WinMenu.h"
#include "skyview/scene/TContextPopupHelper.h"
#include "skyview/selection/TSelectionList.h"

#include <memory>
#include <string>
#include <vector>

using namespace nav_test;

namespace {

class TypedObject : public TSelection
{
public:
    TypedObject(std::string name, OSType type, double magnitude, std::vector<TContextualMenuItem> items = {})
        : TSelection(0, 0, 9500), mType(type), mMagnitude(magnitude), mItems(std::move(items))
    {
        const LStr255 text(name.c_str());
        SetName(&text);
    }
    TSelection* Clone() const override { return new TypedObject(*this); }
    bool IsEqual(const TSelection& other) const override { return other.GetNameText() == GetNameText(); }
    OSType GetObjectType() const override { return mType; }
    double GetMagnitude(SelectionSituation*) const override { return mMagnitude; }
    void GetNativePosition(SelectionSituation*, TCartesian& out) const override { out = TCartesian(1, 0, 0); }
    uint32_t GetCatalogueIndex(SelectionSituation*) const override { return 0; }
    void GetTypeName(LString& outText) const override
    {
        const char code[5] = {char(mType >> 24), char(mType >> 16), char(mType >> 8), char(mType), 0};
        outText.AssignCString(code);
    }
    void AddContextMenuItems(LayerScene*, const FPoint&, std::vector<TContextualMenuItem>& io, bool) override
    {
        io.insert(io.end(), mItems.begin(), mItems.end());
    }

private:
    TypedObject(const TypedObject&) = default;
    OSType mType;
    double mMagnitude;
    std::vector<TContextualMenuItem> mItems;
};

struct SMenuRow {
    std::string text;
    int32_t command;
    bool grey;
};

std::vector<SMenuRow> Rows(HMENU menu)
{
    std::vector<SMenuRow> rows;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[300] = {};
        GetMenuStringA(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
        const UINT state = GetMenuState(menu, UINT(i), MF_BYPOSITION);
        const bool separator = (state & MF_SEPARATOR) != 0;
        rows.push_back({separator ? std::string("-") : std::string(text), int32_t(GetMenuItemID(menu, i)),
                        (state & MF_GRAYED) != 0});
    }
    return rows;
}

class ContextMenuTest : public ::testing::Test
{
protected:
    StNavigationWorld world;
};

TEST_F(ContextMenuTest, TheObjectsSubmenuListsTenOfATypeBrightestFirst)
{
    StNavigationWindow sky(world.situation.get(), 400, 300);
    auto* list = new TSelectionList;
    for (int i = 0; i < 3; ++i)
        list->Append(new TypedObject("b" + std::to_string(i), FourCC("Bbbb"), 3.0 - i));
    for (int i = 0; i < 12; ++i)
        list->Append(new TypedObject("a" + std::to_string(i), FourCC("Aaaa"), double(i)));
    std::unique_ptr<TSelectionList> objects(list);
    TypedObject clicked("Vega", FourCC("Aaaa"), 0.0);
    TContextPopupHelper helper(true, TPoint16{50, 60}, sky.scene, false, &clicked, objects.get());
    helper.BuildMenu(helper.GetMenu());
    const std::vector<SMenuRow> top = Rows(helper.GetMenu()->GetHandle());
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0].text, "Select Vega");
    EXPECT_EQ(top[0].command, 1000);
    EXPECT_EQ(top[1].text, "Objects Here");
    EXPECT_EQ(top[2].text, "-");
    HMENU submenu = GetSubMenu(helper.GetMenu()->GetHandle(), 1);
    ASSERT_NE(submenu, nullptr);
    const std::vector<SMenuRow> rows = Rows(submenu);
    ASSERT_EQ(rows.size(), 1u + 10u + 1u + 1u + 3u);
    EXPECT_EQ(rows[0].text, "Aaaa");
    EXPECT_TRUE(rows[0].grey);
    EXPECT_EQ(rows[1].text, "    a0");
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(rows[1 + i].command, 12401 + i);
    EXPECT_EQ(rows[11].text, "-");
    EXPECT_EQ(rows[12].text, "Bbbb");
    EXPECT_EQ(rows[13].text, "    b2"); // the brightest of its type first
    EXPECT_EQ(rows[13].command, 12413);
    EXPECT_EQ(rows[15].command, 12415);

    // A pick selects the object alone; a pick of a selected one deselects it.
    EXPECT_TRUE(helper.HandleChoice(12413));
    ASSERT_NE(world.situation->GetSoleSelection(), nullptr);
    EXPECT_EQ(world.situation->GetSoleSelection()->GetNameText(), "b2");
    EXPECT_TRUE(helper.HandleChoice(12413));
    EXPECT_FALSE(world.situation->HasSelection());
    EXPECT_TRUE(helper.HandleChoice(12400)); // position 0 picks nothing
    EXPECT_TRUE(helper.HandleChoice(12699));
    EXPECT_FALSE(world.situation->HasSelection());
}

TEST_F(ContextMenuTest, ContributedItemsAreSortedAndGroupedByThousands)
{
    StNavigationWindow sky(world.situation.get(), 400, 300);
    auto item = [](const char* text, int32_t command, int32_t order, bool enabled = true, uint16_t mark = 0) {
        TContextualMenuItem entry;
        entry.text = LStr255(text);
        entry.command = command;
        entry.order = order;
        entry.enabled = enabled;
        entry.mark = mark;
        return entry;
    };
    TypedObject clicked("Mars", FourCC("Pxxx"), -1.0,
                        {item("zeta", 7, 3100), item("Alpha", 5, 3000), item("alphabet", 6, 3000),
                         item("Info", 8, 4000, false), item("Marked", 9, 3999, true, 18)});
    TContextPopupHelper helper(true, TPoint16{50, 60}, sky.scene, true, &clicked, nullptr);
    helper.BuildMenu(helper.GetMenu());
    const std::vector<SMenuRow> rows = Rows(helper.GetMenu()->GetHandle());
    std::vector<std::string> texts;
    for (const SMenuRow& row : rows)
        texts.push_back(row.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Alpha", "alphabet", "zeta", "Marked", "-", "Info"}));
    EXPECT_TRUE(rows[5].grey);
    EXPECT_TRUE((GetMenuState(helper.GetMenu()->GetHandle(), 3, MF_BYPOSITION) & MF_CHECKED) != 0);
}

TEST(ContextMenuOrder, ItemsSortByOrderThenByTextWithoutCase)
{
    TContextualMenuItem a;
    TContextualMenuItem b;
    a.order = b.order = 3000;
    a.text = LStr255("abc");
    b.text = LStr255("ABCD");
    EXPECT_LT(CompareContextualMenuItems(a, b), 0);
    b.text = LStr255("ABC");
    EXPECT_EQ(CompareContextualMenuItems(a, b), 0);
    b.order = 2999;
    EXPECT_GT(CompareContextualMenuItems(a, b), 0);
}

} // namespace
