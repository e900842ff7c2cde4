// The editions' menu bars: for every role the menu each edition's bar gives it (or none), the
// menus of each bar, the Window menu after its placeholder goes, ids that hold when other menus
// were made first, the keys of each bar, and a bar the resource file lacks.

#include "app/EditionChoice.h"
#include "app/editions/EditionMenuBar.h"
#include "framework/menus/LMenu.h"
#include "framework/menus/LMenuBar.h"
#include "framework/menus/MenuRoleIDs.h"
#include "framework/menus/tests/MenusTestSupport.h"
#include "framework/product/TProduct.h"
#include "foundation/strings/LString.h"
#include "platform/win32/WinMenu.h"
#include "platform/win32/WinUser.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace menutest;

namespace {

// The editions (letter, name, bar, number of menus).
// The editions (letter, name, bar, number of menus, the About item's text in the bar).
struct SEditionBar {
    char letter;
    const char* name;
    int16_t bar; // the resource, for the reader
    int16_t menus;
    const char* about;
};
constexpr SEditionBar kEditions[] = {
    {'y', "Lumen", 129, 20, "&About Nocturo Lumen..."},
    {'p', "Falcon", 130, 29, "&About Nocturo Falcon..."},
    {'l', "Falcon Plus", 132, 29, "&About Nocturo Falcon Plus..."},
    {'a', "Beacon", 130, 29, "&About Nocturo Falcon..."},
    {'d', "Outset", 131, 27, "&About Nocturo Outset..."},
    {'s', "Lanthorn", 131, 27, "&About Nocturo Outset..."},
    {'g', "Outset Lite", 136, 6, "&About Nocturo Outset..."},
    {'k', "Ardent", 128, 6, "&About Nocturo Ardent..."},
    {'t', "Moraine", 133, 3, "&About Nocturo Moraine..."},
    {'i', "Pavilion", 134, 28, "&About Nocturo Pavilion..."},
};

// Each role: the title of its menu and the text of its first item ("" for a lone separator), and
// the pre-order number of its menu in every edition's bar, in kEditions' order (-1: none).
struct SRoleRow {
    MenuRole role;
    const char* title;
    const char* firstItem;
    std::array<int, 10> numbers; // Lu Fa FP Be Ou La OL Ar Ta Pa
};
const SRoleRow kRoles[] = {
    {MenuRole::File, "&File", nullptr, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {MenuRole::Edit, "&Edit", "&Undo\tCtrl+Z", {1, 1, 1, 1, 1, 1, -1, 1, 1, 1}},
    {MenuRole::Columns, "Columns", "", {-1, 2, 2, 2, 2, 2, -1, -1, -1, 2}},
    {MenuRole::View, "&View", nullptr, {2, 3, 3, 3, 3, 3, -1, 2, -1, 3}},
    {MenuRole::ViewSolarSystem, "Solar System", "", {3, 4, 4, 4, 4, 4, -1, -1, -1, 4}},
    {MenuRole::ViewStars, "Stars", "", {4, 5, 5, 5, 5, 5, -1, -1, -1, 5}},
    {MenuRole::ViewConstellations, "&Constellations", "Boundaries", {5, 6, 6, 6, 6, 6, -1, -1, -1, 6}},
    {MenuRole::ViewDeepSpace, "Deep Space", "", {6, 7, 7, 7, 7, 7, -1, -1, -1, 7}},
    {MenuRole::ViewOther, "Other", "", {7, 8, 8, 8, 8, 8, -1, -1, -1, 8}},
    {MenuRole::OptionsSolarSystem, "Solar System", "", {9, 15, 15, 15, 15, 15, -1, -1, -1, 15}},
    {MenuRole::OptionsStars, "Stars", "", {10, 16, 16, 16, 16, 16, -1, -1, -1, 16}},
    {MenuRole::OptionsDeepSpace, "Deep Space", "", {11, 17, 17, 17, 17, 17, -1, -1, -1, 17}},
    {MenuRole::OptionsOther, "Other Options", "", {12, 18, 18, 18, 18, 18, -1, -1, -1, 18}},
    {MenuRole::Presets, "Presets", "&Default\tCtrl+Shift+J", {13, 19, 19, 19, 19, 19, -1, -1, -1, 19}},
    {MenuRole::Theme, "Theme", "", {-1, 22, 22, -1, -1, -1, -1, -1, -1, -1}},
    {MenuRole::Labels, "&Labels", "Show Labels\tCtrl+Shift+D", {14, 23, 23, 23, 21, 21, 1, -1, -1, 22}},
    {MenuRole::LayerMenuExtra, "", "", {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
    {MenuRole::Cloudpath, "Cloudpath", "Update Comets/Asteroids/Satellites", {-1, -1, 24, -1, -1, -1, -1, -1, -1, -1}},
    {MenuRole::Favourites, "&Favourites", nullptr, {16, 25, 25, 25, 23, 23, 2, -1, -1, 24}},
    {MenuRole::Window, "&Window", nullptr, {17, 26, 26, 26, 24, 24, 3, 4, -1, 25}},
    {MenuRole::Help, "&Help", nullptr, {18, 27, 27, 27, 25, 25, 4, 5, -1, 26}},
    {MenuRole::PlugInAbout, "About Plug-in", "", {19, 28, 28, 28, 26, 26, 5, -1, -1, 27}},
};

std::string ItemText(const LMenu& menu, int16_t position)
{
    LStr255 text;
    menu.GetItemText(position, text);
    return text.ToStdString();
}

// The menu's title: the text of the item of its parent that opens it.
std::string Title(const LMenu& menu)
{
    const int count = GetMenuItemCount(menu.GetParentHandle());
    for (int i = 0; i < count; ++i) {
        if (GetSubMenu(menu.GetParentHandle(), i) == menu.GetHandle()) {
            char text[256] = {};
            GetMenuStringA(menu.GetParentHandle(), UINT(i), text, int(sizeof(text)), MF_BYPOSITION);
            return text;
        }
    }
    return "(no parent item)";
}

class EditionMenuBars : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseProgramResources();
        LMenu::ResetMenuIDCounterForTesting();
        MenuRoleIDs.Clear();
    }
    void TearDown() override
    {
        DeleteEditionMenuBar();
        MenuRoleIDs.Clear();
        win32::ResetKeyStates();
        DrainQueue();
    }
    // The edition's make-menu-bar step: its bar, then the Window menu's placeholder removed.
    std::unique_ptr<TProduct> MakeBarOf(char letter)
    {
        std::unique_ptr<TProduct> edition(MakeProductForLetter(letter, false));
        edition->MakeMenuBar();
        RemoveWindowMenuPlaceholder();
        return edition;
    }
    LMenu* Find(MenuRole role) const { return GetEditionMenuBar()->FindMenu(MenuRoleIDs[role]); }
};

} // namespace

TEST_F(EditionMenuBars, EveryRoleFindsItsMenuOrNoneInEachEdition)
{
    for (size_t e = 0; e < std::size(kEditions); ++e) {
        const SEditionBar& edition = kEditions[e];
        SCOPED_TRACE(edition.name);
        LMenu::ResetMenuIDCounterForTesting();
        std::unique_ptr<TProduct> product = MakeBarOf(edition.letter);
        LMenuBar* bar = GetEditionMenuBar();
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(LMenuBar::GetCurrentMenuBar(), bar);
        EXPECT_EQ(bar->CountMenus(), edition.menus);
        for (const SRoleRow& row : kRoles) {
            const int number = row.numbers[e];
            LMenu* menu = Find(row.role);
            if (number < 0) {
                EXPECT_EQ(MenuRoleIDs[row.role], kNoMenu) << int(row.role);
                EXPECT_EQ(menu, nullptr) << int(row.role);
                continue;
            }
            EXPECT_EQ(MenuRoleIDs[row.role], number) << int(row.role);
            ASSERT_NE(menu, nullptr) << int(row.role);
            EXPECT_EQ(Title(*menu), row.title) << int(row.role);
            if (row.firstItem != nullptr && menu->CountItems() > 0) {
                EXPECT_EQ(ItemText(*menu, 1), row.firstItem) << int(row.role);
            }
        }
        // Help begins with the bar's About item (the start-up retitles it later).
        if (LMenu* help = Find(MenuRole::Help)) {
            EXPECT_EQ(ItemText(*help, 1), edition.about);
        }
        // The placeholder is gone: Lumen's and Ardent's Window menus are empty, the others keep
        // their separator.
        if (LMenu* window = Find(MenuRole::Window)) {
            const bool empty = edition.letter == 'y' || edition.letter == 'k';
            ASSERT_EQ(window->CountItems(), empty ? 0 : 1);
            if (!empty) {
                EXPECT_EQ(window->GetItemCommand(1), 0);
            }
        }
    }
}

TEST_F(EditionMenuBars, OtherBarsKeepTheirMenusAndMorainesHasNoWindowMenu)
{
    // Beacon's bar has the Theme submenu but names no role for it: its lone separator stays.
    std::unique_ptr<TProduct> beacon = MakeBarOf('a');
    LMenu* theme = GetEditionMenuBar()->FindMenu(22);
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(Title(*theme), "Theme");
    EXPECT_EQ(theme->CountItems(), 1);
    beacon.reset();
    // Outset's Cloudpath (22) has no role; its web-site item has its own title.
    std::unique_ptr<TProduct> outset = MakeBarOf('d');
    LMenu* cloudpath = GetEditionMenuBar()->FindMenu(int16_t(MenuRoleIDs[MenuRole::File] + 22));
    ASSERT_NE(cloudpath, nullptr);
    EXPECT_EQ(Title(*cloudpath), "Cloudpath");
    EXPECT_EQ(ItemText(*cloudpath, cloudpath->IndexOfCommand(8003)), "Nocturo on the &Web...");
    outset.reset();
    // Moraine: no Window menu, so nothing loses an item; its Help holds only About.
    std::unique_ptr<TProduct> moraine = MakeBarOf('t');
    LMenu* help = GetEditionMenuBar()->FindMenu(int16_t(MenuRoleIDs[MenuRole::File] + 2));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->CountItems(), 1);
    EXPECT_EQ(Find(MenuRole::File)->CountItems(), 7);
    EXPECT_EQ(Find(MenuRole::Edit)->CountItems(), 10);
    EXPECT_NE(Find(MenuRole::Edit)->IndexOfCommand(4005), 0);
}

TEST_F(EditionMenuBars, ABarMadeAfterOtherMenusStillFindsEveryRolesMenu)
{
    // Five menus made first (pop-ups, say), then a second bar replacing the first.
    std::vector<std::unique_ptr<LMenu>> earlier;
    for (int i = 0; i < 5; ++i)
        earlier.push_back(std::make_unique<LMenu>(CreatePopupMenu(), nullptr, int16_t(0)));
    std::unique_ptr<TProduct> falcon = MakeBarOf('p');
    EXPECT_EQ(MenuRoleIDs[MenuRole::File], 5);
    EXPECT_EQ(MenuRoleIDs[MenuRole::Window], 31);
    EXPECT_EQ(Title(*Find(MenuRole::Window)), "&Window");
    EXPECT_EQ(Title(*Find(MenuRole::Presets)), "Presets");
    falcon.reset();
    std::unique_ptr<TProduct> outset = MakeBarOf('d'); // replaces the bar: one bar at a time
    EXPECT_EQ(LMenuBar::GetCurrentMenuBar(), GetEditionMenuBar());
    EXPECT_EQ(MenuRoleIDs[MenuRole::File], 34);
    EXPECT_EQ(MenuRoleIDs[MenuRole::Theme], kNoMenu); // Falcon's role is not left behind
    for (const SRoleRow& row : kRoles) {
        if (row.numbers[4] >= 0) {
            ASSERT_NE(Find(row.role), nullptr) << int(row.role);
            EXPECT_EQ(Title(*Find(row.role)), row.title) << int(row.role);
        }
    }
}

TEST_F(EditionMenuBars, EachBarsKeysSendTheirCommands)
{
    struct SKeyCase {
        char edition;
        std::vector<int> held;
        int key;
        WORD command; // 0: nothing
    };
    const SKeyCase kCases[] = {
        {'p', {VK_CONTROL}, 'T', 4046},
        {'d', {VK_CONTROL}, 'T', 6150},
        {'p', {}, VK_F10, 4493},
        {'p', {}, VK_F11, 4494},
        {'d', {VK_CONTROL, VK_SHIFT}, VK_ESCAPE, 6132},
        {'g', {VK_CONTROL, VK_SHIFT}, VK_ESCAPE, 6132},
        {'k', {VK_CONTROL}, 'G', 7915},
        {'p', {VK_CONTROL}, 'G', 4509},
        {'t', {VK_CONTROL}, 'G', 4005},
        {'t', {}, VK_F3, 4005},
        {'y', {VK_CONTROL}, 'K', 5019},
        {'y', {VK_CONTROL}, 'G', 0},
        {'y', {VK_CONTROL}, 'T', 0},
        {'k', {VK_CONTROL}, 'B', 4490},
        {'i', {VK_CONTROL}, 'T', 4046},
        {'p', {VK_CONTROL, VK_SHIFT}, 'L', 0},
        {'d', {VK_CONTROL, VK_SHIFT}, 'L', 0},
        {'y', {VK_CONTROL, VK_SHIFT}, 'L', 0},
        {'k', {VK_CONTROL, VK_SHIFT}, 'L', 0},
        {'t', {VK_CONTROL, VK_SHIFT}, 'L', 0},
    };
    for (const SKeyCase& c : kCases) {
        SCOPED_TRACE(std::string(1, c.edition) + " key " + std::to_string(c.key));
        std::unique_ptr<TProduct> edition = MakeBarOf(c.edition);
        HWND window = MakeWindow("Sky", LMenuBar::GetCurrentBarHandle());
        ASSERT_NE(window, nullptr);
        SetActiveWindow(window);
        SetFocus(window);
        DrainQueue();
        HeardMessages().clear();
        // The keys go in as the keyboard sends them, the releases after the presses were read;
        // the event loop translates them.
        std::vector<INPUT> presses, releases;
        for (int held : c.held)
            presses.push_back(win32::KeyInput(held));
        presses.push_back(win32::KeyInput(c.key));
        releases.push_back(win32::KeyInput(c.key, true));
        for (auto it = c.held.rbegin(); it != c.held.rend(); ++it)
            releases.push_back(win32::KeyInput(*it, true));
        for (std::vector<INPUT>* inputs : {&presses, &releases}) {
            ASSERT_EQ(SendInput(UINT(inputs->size()), inputs->data(), int(sizeof(INPUT))), UINT(inputs->size()));
            MSG m;
            for (int budget = 200; budget > 0 && PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE); --budget) {
                if (!LMenuBar::TranslateKey(m.hwnd, m)) {
                    TranslateMessage(&m);
                    DispatchMessageA(&m);
                }
            }
        }
        // (F10 sends its command and opens no menu loop, which would hold the pump above.)
        std::vector<WPARAM> commands;
        for (const Heard& h : HeardMessages()) {
            if (h.message == WM_COMMAND)
                commands.push_back(LOWORD(h.wParam));
        }
        if (c.command != 0)
            EXPECT_EQ(commands, std::vector<WPARAM>{c.command});
        else
            EXPECT_TRUE(commands.empty());
        DestroyWindow(window);
        DrainQueue();
    }
}

TEST_F(EditionMenuBars, ABarTheResourceFileLacksHasNoMenusAndNoRoleFindsOne)
{
    MakeEditionMenuBar(777, {{MenuRole::File, 0}, {MenuRole::Window, 3}});
    RemoveWindowMenuPlaceholder(); // finds nothing, removes nothing
    ASSERT_NE(GetEditionMenuBar(), nullptr);
    EXPECT_EQ(GetEditionMenuBar()->CountMenus(), 0);
    EXPECT_EQ(GetEditionMenuBar()->FindMenu(MenuRoleIDs[MenuRole::File]), nullptr);
    EXPECT_EQ(GetEditionMenuBar()->FindMenu(MenuRoleIDs[MenuRole::Window]), nullptr);
    EXPECT_EQ(GetEditionMenuBar()->FindMenu(MenuRoleIDs[MenuRole::Help]), nullptr);
}
