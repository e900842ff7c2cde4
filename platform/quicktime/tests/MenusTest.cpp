// Menus from 'MENU' resources and in memory, read within the resource's size, and the number
// conversions.

#include "platform/quicktime/MacResources.h"
#include "platform/quicktime/Menus.h"
#include "platform/quicktime/ResourceFileFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <string>
#include <vector>

namespace {

std::vector<uint8_t> MenuData(int16_t id, const std::string& title, const std::vector<std::string>& items,
                              int count = 1 << 20)
{
    std::vector<uint8_t> d{uint8_t(uint16_t(id) >> 8), uint8_t(id), uint8_t(title.size())};
    d.insert(d.end(), title.begin(), title.end());
    const uint16_t n = count == (1 << 20) ? uint16_t(items.size()) : uint16_t(count);
    d.push_back(uint8_t(n >> 8));
    d.push_back(uint8_t(n));
    for (const std::string& item : items) {
        d.push_back(uint8_t(item.size()));
        d.insert(d.end(), item.begin(), item.end());
    }
    return d;
}

std::string Text(MenuHandle menu, int16_t item)
{
    Str255 text;
    GetMenuItemText(menu, item, text);
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

class Menus : public ::testing::Test {
protected:
    void Open(const std::vector<ResourceFileEntry>& entries)
    {
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(BuildResourceFile(entries, bytes, error)) << error;
        ASSERT_EQ(OpenResourceFileFromMemory(bytes.data(), bytes.size()), noErr);
    }
    void TearDown() override { CloseAllResourceFiles(); }
};

TEST_F(Menus, AMenuResourceGivesItsItemsInOrder)
{
    Open({{kMenuResourceType, 300, MenuData(300, "Planets", {"Mercury", "-", "Venus"})}});
    MenuHandle menu = GetMenu(300);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetMenuID(menu), 300);
    EXPECT_EQ(CountMenuItems(menu), 3);
    EXPECT_EQ(Text(menu, 1), "Mercury");
    EXPECT_EQ(Text(menu, 2), "-");
    EXPECT_EQ(Text(menu, 3), "Venus");
    EXPECT_EQ(Text(menu, 0), "");
    EXPECT_EQ(Text(menu, 4), "");
    DisposeMenu(menu);
    EXPECT_EQ(GetMenu(301), nullptr);
    EXPECT_EQ(ResError(), resNotFound);
}

TEST_F(Menus, ResourcesThatDoNotHoldWhatTheySayLoadNothing)
{
    std::vector<uint8_t> cut = MenuData(1, "T", {"One", "Two"});
    cut.resize(cut.size() - 2); // the last item's text runs past the end
    Open({{kMenuResourceType, 1, cut},
          {kMenuResourceType, 2, MenuData(2, "T", {"One"}, 5000)},
          {kMenuResourceType, 3, MenuData(3, "T", {"One"}, -2)},
          {kMenuResourceType, 4, {0x00}},
          {kMenuResourceType, 5, {0x00, 0x05, 0x09, 'a'}}});
    for (int16_t id = 1; id <= 5; ++id)
        EXPECT_EQ(GetMenu(id), nullptr) << id;
}

TEST_F(Menus, MenusBuiltInMemory)
{
    const unsigned char title[] = "\x05" "Fonts";
    MenuHandle menu = NewMenu(7, title);
    const unsigned char item[] = "\x04Sans";
    AppendMenuItemText(menu, item);
    Str255 longText;
    longText[0] = 255;
    std::fill(longText + 1, longText + 256, 'x');
    AppendMenuItemText(menu, longText);
    EXPECT_EQ(CountMenuItems(menu), 2);
    EXPECT_EQ(Text(menu, 1), "Sans");
    EXPECT_EQ(Text(menu, 2).size(), 255u);
    DisposeMenu(menu);
    EXPECT_EQ(CountMenuItems(nullptr), 0);
}

TEST(NumberText, StringToNumReadsSignedDecimalsAndSaturates)
{
    struct Case {
        const char* text;
        long value;
    };
    for (const Case& c : {Case{"-42", -42}, Case{"", 0}, Case{"17abc", 17}, Case{" +8", 8},
                          Case{"2147483647", 2147483647L}, Case{"99999999999999999999", 2147483647L},
                          Case{"-2147483648", -2147483648L}, Case{"-99999999999", -2147483648L}, Case{"x1", 0}}) {
        Str255 text;
        text[0] = uint8_t(std::strlen(c.text));
        std::memcpy(text + 1, c.text, text[0]);
        long value = 123;
        StringToNum(text, &value);
        EXPECT_EQ(value, c.value) << c.text;
    }
    Str255 out;
    NumToString(-42, out);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out + 1), out[0]), "-42");
}

} // namespace

TEST_F(Menus, ItemsTakeNewTextsAndAreDeletedByNumber)
{
    MenuHandle menu = NewMenu(709, nullptr);
    for (const char* text : {"\x01" "A", "\x01" "B", "\x01" "C"})
        AppendMenuItemText(menu, reinterpret_cast<const unsigned char*>(text));
    SetMenuItemText(menu, 2, reinterpret_cast<const unsigned char*>("\x06" "Alps;("));
    SetMenuItemText(menu, 4, reinterpret_cast<const unsigned char*>("\x01" "X")); // no such item
    EXPECT_EQ(Text(menu, 2), "Alps;(");
    DeleteMenuItem(menu, 1);
    DeleteMenuItem(menu, 0);
    DeleteMenuItem(menu, 9);
    ASSERT_EQ(CountMenuItems(menu), 2);
    EXPECT_EQ(Text(menu, 1), "Alps;(");
    EXPECT_EQ(Text(menu, 2), "C");
    DisposeMenu(menu);
}
