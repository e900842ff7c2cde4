// Menus as item lists, and the text library's number conversions.

#include "platform/quicktime/Menus.h"

#include "platform/quicktime/MacMemory.h"
#include "platform/quicktime/MacResources.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

struct MenuRecord {
    int16_t id = 0;
    std::string title;
    std::vector<std::string> items;
};

namespace {

std::string FromPascal(ConstStr255Param text)
{
    return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// Reads a length-prefixed string at p within [p, end); false when it runs past the end.
bool ReadString(const uint8_t*& p, const uint8_t* end, std::string& out)
{
    if (p >= end || end - p < 1 + *p)
        return false;
    out.assign(reinterpret_cast<const char*>(p + 1), *p);
    p += 1 + *p;
    return true;
}

} // namespace

MenuHandle GetMenu(int16_t resourceId)
{
    Handle resource = GetResource(kMenuResourceType, resourceId);
    if (resource == nullptr)
        return nullptr;
    const Size size = GetHandleSize(resource);
    const auto* p = reinterpret_cast<const uint8_t*>(*resource);
    const uint8_t* end = p + size;
    auto* menu = new (std::nothrow) MenuRecord;
    bool ok = menu != nullptr && size >= 2;
    if (ok) {
        menu->id = int16_t(uint16_t(p[0]) << 8 | p[1]);
        p += 2;
        ok = ReadString(p, end, menu->title) && end - p >= 2;
    }
    if (ok) {
        const int count = int16_t(uint16_t(p[0]) << 8 | p[1]);
        p += 2;
        // Every item takes at least its length byte: a count the data cannot hold is refused.
        ok = count >= 0 && count <= end - p;
        for (int i = 0; ok && i < count; ++i) {
            std::string item;
            ok = ReadString(p, end, item);
            if (ok)
                menu->items.push_back(std::move(item));
        }
    }
    ReleaseResource(resource);
    if (!ok) {
        delete menu;
        return nullptr;
    }
    return menu;
}

MenuHandle NewMenu(int16_t menuId, ConstStr255Param title)
{
    auto* menu = new (std::nothrow) MenuRecord;
    if (menu != nullptr) {
        menu->id = menuId;
        menu->title = FromPascal(title);
    }
    return menu;
}

void DisposeMenu(MenuHandle menu)
{
    delete menu;
}

void AppendMenuItemText(MenuHandle menu, ConstStr255Param text)
{
    if (menu != nullptr && menu->items.size() < 32767)
        menu->items.push_back(FromPascal(text));
}

int16_t CountMenuItems(MenuHandle menu)
{
    return menu == nullptr ? 0 : int16_t(menu->items.size());
}

void GetMenuItemText(MenuHandle menu, int16_t item, Str255 outText)
{
    outText[0] = 0;
    if (menu == nullptr || item < 1 || item > int(menu->items.size()))
        return;
    const std::string& text = menu->items[size_t(item - 1)];
    const size_t n = std::min<size_t>(text.size(), 255);
    outText[0] = uint8_t(n);
    std::memcpy(outText + 1, text.data(), n);
}

void SetMenuItemText(MenuHandle menu, int16_t item, ConstStr255Param text)
{
    if (menu == nullptr || item < 1 || item > int(menu->items.size()))
        return;
    menu->items[size_t(item - 1)] = FromPascal(text);
}

void DeleteMenuItem(MenuHandle menu, int16_t item)
{
    if (menu == nullptr || item < 1 || item > int(menu->items.size()))
        return;
    menu->items.erase(menu->items.begin() + (item - 1));
}

int16_t GetMenuID(MenuHandle menu)
{
    return menu == nullptr ? 0 : menu->id;
}

void StringToNum(ConstStr255Param text, long* outNumber)
{
    if (outNumber == nullptr)
        return;
    *outNumber = 0;
    if (text == nullptr)
        return;
    const int n = text[0];
    int i = 1;
    while (i <= n && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i <= n && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i <= n && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > 2147483648LL)
            value = 2147483648LL;
    }
    if (negative)
        value = -value;
    value = std::max<long long>(std::min<long long>(value, 2147483647LL), -2147483648LL);
    *outNumber = long(value);
}

void NumToString(long number, Str255 outText)
{
    const std::string text = std::to_string(number);
    outText[0] = uint8_t(text.size());
    std::memcpy(outText + 1, text.data(), text.size());
}
