#include "app/PrintFieldItems.h"

#include "foundation/strings/LString.h"
#include "framework/menus/LMenu.h"
#include "timeloc/fov/TFieldPopupHelper.h"

#include <string>

namespace {

// A menu text as the user reads it: the menu's "&&" is one "&".
std::string ReadableText(const LString& text)
{
    std::string out;
    const std::string chars(text.Chars(), text.Length());
    for (size_t i = 0; i < chars.size(); ++i) {
        out += chars[i];
        if (chars[i] == '&' && i + 1 < chars.size() && chars[i + 1] == '&')
            ++i;
    }
    return out;
}

} // namespace

std::vector<PrintFieldItem> FieldMenuPrintItems(TScene* scene)
{
    if (scene == nullptr)
        return FixedPrintFieldItems();
    TFieldPopupHelper helper(131, true, scene);
    LMenu* menu = helper.GetMenu();
    if (menu == nullptr)
        return FixedPrintFieldItems();
    menu->SetCompact(true);
    helper.SetLimitFieldOfView(false);
    helper.BuildMenu(menu);
    std::vector<PrintFieldItem> items;
    for (int16_t position = 1; position >= 1 && position <= menu->CountItems(); ++position) {
        LStr255 text;
        menu->GetItemText(position, text);
        double width = 0.0;
        double height = 0.0;
        PrintFieldItem item;
        item.text = ReadableText(text);
        if (helper.GetFieldOfViewAt(position, width, height))
            item.fieldOfView = width;
        items.push_back(std::move(item));
    }
    return items.empty() ? FixedPrintFieldItems() : items;
}
