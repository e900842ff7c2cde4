// LMenu on a free-standing popup: positions, separators, marks, texts, literal names.

#include "framework/menus/LMenu.h"

#include "foundation/strings/LString.h"
#include "platform/powerplant/LException.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Texts(const LMenu& menu)
{
    std::vector<std::string> out;
    for (int16_t i = 1; i <= menu.CountItems(); ++i) {
        LStr255 text;
        menu.GetItemText(i, text);
        out.emplace_back(text.Chars(), text.Length());
    }
    return out;
}

bool IsSeparator(const LMenu& menu, int16_t position)
{
    return (GetMenuState(menu.GetHandle(), UINT(position - 1), MF_BYPOSITION) & MF_SEPARATOR) != 0;
}

TEST(LMenu, InsertingAfterAPositionIsClampedToTheMenu)
{
    LMenu menu(CreatePopupMenu(), nullptr, 0);
    menu.InsertItem(LStr255("B"), 2, 0);
    menu.InsertItem(LStr255("A"), 1, 0);     // after 0: first
    menu.InsertItem(LStr255("C"), 3, 32760); // past the end: last
    menu.InsertItem(LStr255("A2"), 7, 1);
    menu.InsertItem(LStr255("Z"), 9, -5);    // a negative position counts as 0
    EXPECT_EQ(Texts(menu), (std::vector<std::string>{"Z", "A", "A2", "B", "C"}));
    EXPECT_EQ(menu.GetItemCommand(3), 7);
    EXPECT_EQ(menu.IndexOfCommand(3), 5);
    menu.SetItemCommand(6, 99); // outside: ignored
    menu.SetItemCommand(0, 99);
    EXPECT_EQ(menu.IndexOfCommand(99), 0);
    menu.RemoveCommand(7);
    menu.RemoveCommand(12345); // none: nothing
    EXPECT_EQ(Texts(menu), (std::vector<std::string>{"Z", "A", "B", "C"}));
}

TEST(LMenu, SeparatorsComeFromDashParenUnlessTheMenuIsCompact)
{
    LMenu menu(CreatePopupMenu(), nullptr, 0);
    menu.InsertItem(LStr255("A"), 1, 32760);
    menu.InsertItem(LStr255("x-(y"), 0, 32760);
    EXPECT_EQ(menu.CountItems(), 2);
    EXPECT_TRUE(IsSeparator(menu, 2));
    LStr255 text("unchanged");
    menu.GetItemText(2, text);
    EXPECT_EQ(text.Length(), 0); // a separator's text is empty

    LMenu compact(CreatePopupMenu(), nullptr, 0);
    compact.SetCompact(true);
    compact.InsertItem(LStr255("A"), 1, 32760);
    compact.InsertItem(LStr255("-("), 0, 32760);
    EXPECT_EQ(compact.CountItems(), 1);
    compact.DisableItem(0); // asks to remove position 0, which is no item
    EXPECT_EQ(compact.CountItems(), 1);
    compact.DisableItem(1); // a compact menu removes a disabled item
    EXPECT_EQ(compact.CountItems(), 0);
}

TEST(LMenu, MarksEnableTheItemAndPlainMeansUntouched)
{
    LMenu menu(CreatePopupMenu(), nullptr, 0);
    menu.InsertItem(LStr255("A"), 1, 32760);
    menu.InsertItem(LStr255("B"), 2, 32760);
    EXPECT_TRUE(menu.IsItemPlain(1));
    menu.DisableItem(1);
    EXPECT_FALSE(menu.IsItemPlain(1));
    menu.SetItemMark(1, true);
    EXPECT_EQ(GetMenuState(menu.GetHandle(), 0, MF_BYPOSITION), MF_CHECKED); // enabled again
    menu.SetItemMark(1, false);
    EXPECT_TRUE(menu.IsItemPlain(1));
    menu.DisableItem(0); // every item
    EXPECT_FALSE(menu.IsItemPlain(1));
    EXPECT_FALSE(menu.IsItemPlain(2));
    menu.EnableItem(0); // does nothing
    EXPECT_FALSE(menu.IsItemPlain(2));
    menu.EnableItem(2);
    EXPECT_TRUE(menu.IsItemPlain(2));
    menu.SetItemText(2, LStr255("Bee"));
    EXPECT_EQ(Texts(menu), (std::vector<std::string>{"A", "Bee"}));
}

TEST(LMenu, OutsideNamesGoInLiterally)
{
    struct Case {
        const char* name;
        const char* shown; // the item's text
    };
    const Case cases[] = {
        {"a-(b", "a-(b"},
        {"R&D", "R&&D"},
        {"tab\there\x01", "tab here "},
        {"-", "-"},
    };
    LMenu menu(CreatePopupMenu(), nullptr, 0);
    for (const Case& c : cases)
        menu.InsertLiteralItem(LStr255(c.name), 50, 32760);
    ASSERT_EQ(menu.CountItems(), 4);
    for (int16_t i = 1; i <= 4; ++i) {
        EXPECT_FALSE(IsSeparator(menu, i));
        LStr255 expected;
        LMenu::MakeLiteralMenuText(LStr255(cases[i - 1].name), expected);
        EXPECT_EQ(std::string(expected.Chars(), expected.Length()), cases[i - 1].shown);
    }
    EXPECT_EQ(Texts(menu)[1], "R&&D");
    // A name of the whole 255 characters goes in whole (and ends).
    const std::string longest(255, 'n');
    LStr255 shown;
    LMenu::MakeLiteralMenuText(LStr255(longest.c_str()), shown);
    EXPECT_EQ(std::string(shown.Chars(), shown.Length()), longest);
}

TEST(LMenu, ANullHandleRaisesNilP)
{
    try {
        LMenu menu(nullptr, nullptr, 0);
        FAIL() << "no exception";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), err_NilPointer);
    }
}

TEST(LMenu, EachMenuTakesTheNextId)
{
    const int16_t next = LMenu::NextMenuID();
    LMenu a(CreatePopupMenu(), nullptr, 0);
    LMenu b(CreatePopupMenu(), nullptr, 0);
    EXPECT_EQ(a.GetMenuID(), next);
    EXPECT_EQ(b.GetMenuID(), next + 1);
    EXPECT_EQ(b.SyntheticCommand(0), -(int32_t(next + 1) * 65536));
}

} // namespace
