#pragma once
// A popup menu's items as the menu tests read them: text, command, greyed, checked, separator.
#include "framework/menus/LMenu.h"
#include "platform/win32/WinMenu.h"

#include <string>
#include <vector>

namespace menutest {

struct Row {
    std::string text;
    int32_t command = 0;
    bool grey = false;
    bool checked = false;
    bool separator = false;
};

inline std::vector<Row> MenuRows(const LMenu& menu)
{
    std::vector<Row> rows;
    HMENU handle = menu.GetHandle();
    for (int i = 0; i < GetMenuItemCount(handle); ++i) {
        char text[300] = {};
        GetMenuStringA(handle, UINT(i), text, sizeof text, MF_BYPOSITION);
        const UINT state = GetMenuState(handle, UINT(i), MF_BYPOSITION);
        rows.push_back({text, int32_t(GetMenuItemID(handle, i)), (state & MF_GRAYED) != 0,
                        (state & MF_CHECKED) != 0, (state & MF_SEPARATOR) != 0});
    }
    return rows;
}

} // namespace menutest
