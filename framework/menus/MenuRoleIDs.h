#pragma once
// The menu roles: which menu of the edition's bar plays each part the program's code works on
// (the Window menu, the favourites, the View menu's Stars submenu ...). Code finds its menu with
// LMenuBar::FindMenu(MenuRoleIDs[role]) and skips its work when none is found; kNoMenu, the
// value of a role the edition's bar lacks, finds none. Only the edition's MakeMenuBar writes the
// table.

#include <cstddef>
#include <cstdint>

constexpr int16_t kNoMenu = 32767;

enum class MenuRole : uint8_t
{
    File,
    Edit,
    Columns,
    View,
    ViewSolarSystem,
    ViewStars,
    ViewConstellations,
    ViewDeepSpace,
    ViewOther,
    OptionsSolarSystem,
    OptionsStars,
    OptionsDeepSpace,
    OptionsOther,
    Presets,
    Theme,
    Labels,
    LayerMenuExtra,
    Cloudpath,
    Favourites,
    Window,
    Help,
    PlugInAbout,
};

constexpr size_t kMenuRoleCount = size_t(MenuRole::PlugInAbout) + 1;

class MenuRoleTable
{
public:
    int16_t& operator[](MenuRole role) { return mIDs[size_t(role)]; }
    int16_t operator[](MenuRole role) const { return mIDs[size_t(role)]; }
    // Every role back to kNoMenu (tests, and an edition's bar replacing another's).
    void Clear()
    {
        for (int16_t& id : mIDs)
            id = kNoMenu;
    }

private:
    int16_t mIDs[kMenuRoleCount] = {kNoMenu, kNoMenu, kNoMenu, kNoMenu, kNoMenu, kNoMenu,
                                    kNoMenu, kNoMenu, kNoMenu, kNoMenu, kNoMenu, kNoMenu,
                                    kNoMenu, kNoMenu, kNoMenu, kNoMenu, kNoMenu, kNoMenu,
                                    kNoMenu, kNoMenu, kNoMenu, kNoMenu};
};

extern MenuRoleTable MenuRoleIDs;
