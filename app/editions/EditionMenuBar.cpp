// The editions' menu bars and the role ids of each bar (resources/WMNU lists each bar's menus
// with their numbers).

#include "app/editions/EditionMenuBar.h"

#include "framework/menus/LMenu.h"
#include "framework/menus/LMenuBar.h"
#include "framework/menus/MenuTemplates.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<LMenuBar>& EditionBar()
{
    static std::unique_ptr<LMenuBar> bar;
    return bar;
}

using R = MenuRole;

// File, Edit, Columns, the View menu with its five submenus, the Options menu's four submenus
// and Presets, as bar 130 numbers them (bars 131, 132 and 134 keep those numbers), followed by a
// bar's own roles.
std::vector<SMenuRoleNumber> WithBar130Menus(std::initializer_list<SMenuRoleNumber> rest)
{
    std::vector<SMenuRoleNumber> roles = {{R::File, 0},
                                          {R::Edit, 1},
                                          {R::Columns, 2},
                                          {R::View, 3},
                                          {R::ViewSolarSystem, 4},
                                          {R::ViewStars, 5},
                                          {R::ViewConstellations, 6},
                                          {R::ViewDeepSpace, 7},
                                          {R::ViewOther, 8},
                                          {R::OptionsSolarSystem, 15},
                                          {R::OptionsStars, 16},
                                          {R::OptionsDeepSpace, 17},
                                          {R::OptionsOther, 18},
                                          {R::Presets, 19}};
    roles.insert(roles.end(), rest);
    return roles;
}

} // namespace

void MakeEditionMenuBar(int16_t resourceId, const std::vector<SMenuRoleNumber>& roles)
{
    // Two bars never live at once; the numbers of the new one start where the counter stands.
    DeleteEditionMenuBar();
    const int16_t base = LMenu::NextMenuID();
    MenuRoleIDs.Clear();
    for (const SMenuRoleNumber& entry : roles)
        MenuRoleIDs[entry.role] = int16_t(base + entry.number);
    EditionBar() = std::make_unique<LMenuBar>(resourceId);
}

void RemoveWindowMenuPlaceholder()
{
    LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
    if (LMenu* window = bar != nullptr ? bar->FindMenu(MenuRoleIDs[MenuRole::Window]) : nullptr;
        window != nullptr && window->CountItems() > 0)
        window->RemoveItem(1);
}

LMenuBar* GetEditionMenuBar()
{
    return EditionBar().get();
}

void DeleteEditionMenuBar()
{
    EditionBar().reset();
}

namespace editionmenus {

// Ardent: a file, edit, view and help menu; no favourites.
void MakeBar128()
{
    MakeEditionMenuBar(128,
                       {{R::File, 0}, {R::Edit, 1}, {R::View, 2}, {R::Window, 4}, {R::Help, 5}});
}

// Lumen: no Columns, Theme or Cloudpath role.
void MakeBar129()
{
    MakeEditionMenuBar(129, {{R::File, 0},
                             {R::Edit, 1},
                             {R::View, 2},
                             {R::ViewSolarSystem, 3},
                             {R::ViewStars, 4},
                             {R::ViewConstellations, 5},
                             {R::ViewDeepSpace, 6},
                             {R::ViewOther, 7},
                             {R::OptionsSolarSystem, 9},
                             {R::OptionsStars, 10},
                             {R::OptionsDeepSpace, 11},
                             {R::OptionsOther, 12},
                             {R::Presets, 13},
                             {R::Labels, 14},
                             {R::Favourites, 16},
                             {R::Window, 17},
                             {R::Help, 18},
                             {R::PlugInAbout, 19}});
}

// Falcon names the Theme submenu; Beacon has the same bar and leaves it unnamed.
void MakeBar130(bool withTheme)
{
    std::vector<SMenuRoleNumber> roles = WithBar130Menus({{R::Theme, 22},
                                                          {R::Labels, 23},
                                                          {R::Favourites, 25},
                                                          {R::Window, 26},
                                                          {R::Help, 27},
                                                          {R::PlugInAbout, 28}});
    if (!withTheme)
        std::erase_if(roles, [](const SMenuRoleNumber& entry) { return entry.role == R::Theme; });
    MakeEditionMenuBar(130, roles);
}

void MakeBar131()
{
    MakeEditionMenuBar(131, WithBar130Menus({{R::Labels, 21},
                                             {R::Favourites, 23},
                                             {R::Window, 24},
                                             {R::Help, 25},
                                             {R::PlugInAbout, 26}}));
}

// Falcon Plus: bar 130's menus, and the only Cloudpath role.
void MakeBar132()
{
    MakeEditionMenuBar(132, WithBar130Menus({{R::Theme, 22},
                                             {R::Labels, 23},
                                             {R::Cloudpath, 24},
                                             {R::Favourites, 25},
                                             {R::Window, 26},
                                             {R::Help, 27},
                                             {R::PlugInAbout, 28}}));
}

// Moraine: the bar named "MBAR_TARN"; only File and Edit.
void MakeBar133()
{
    MakeEditionMenuBar(kNamedMenuBarId, {{R::File, 0}, {R::Edit, 1}});
}

// Pavilion: bar 130 without the Options menu's Theme submenu.
void MakeBar134()
{
    MakeEditionMenuBar(134, WithBar130Menus({{R::Labels, 22},
                                             {R::Favourites, 24},
                                             {R::Window, 25},
                                             {R::Help, 26},
                                             {R::PlugInAbout, 27}}));
}

// Outset Lite: file, labels, favourites, window and help only.
void MakeBar136()
{
    MakeEditionMenuBar(136, {{R::File, 0},
                             {R::Labels, 1},
                             {R::Favourites, 2},
                             {R::Window, 3},
                             {R::Help, 4},
                             {R::PlugInAbout, 5}});
}

} // namespace editionmenus
