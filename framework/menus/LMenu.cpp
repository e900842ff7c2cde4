// LMenu over the Win32 layer's menu calls.
#include "framework/menus/LMenu.h"

#include "foundation/strings/LString.h"
#include "platform/powerplant/LException.h"

#include <algorithm>
#include <string>

int16_t LMenu::sNextMenuID = 0;

LMenu::LMenu(HMENU handle, HMENU parent, int16_t position)
    : mParent(parent), mPosition(position), mHandle(handle), mMenuID(sNextMenuID)
{
    ThrowIfNil(handle);
    sNextMenuID = int16_t(sNextMenuID + 1);
}

LMenu::~LMenu()
{
    if (mHandle != nullptr)
        DestroyMenu(mHandle);
}

int16_t LMenu::CountItems() const
{
    return int16_t(std::max(GetMenuItemCount(mHandle), 0));
}

CommandT LMenu::GetItemCommand(int16_t position) const
{
    const UINT id = GetMenuItemID(mHandle, position - 1);
    if (id == UINT(-1))
        return SyntheticCommand(position);
    return CommandT(id);
}

int16_t LMenu::IndexOfCommand(CommandT command) const
{
    const int16_t count = CountItems();
    for (int16_t position = 1; position <= count; ++position)
        if (GetMenuItemID(mHandle, position - 1) == UINT(command))
            return position;
    const uint32_t negated = uint32_t(-int64_t(command));
    if (int16_t(negated >> 16) > 0)
        return int16_t(negated & 0xFFFF);
    return 0;
}

void LMenu::SetItemCommand(int16_t position, CommandT command)
{
    if (position < 1 || position > CountItems())
        return;
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID;
    info.wID = UINT(command);
    SetMenuItemInfoA(mHandle, UINT(position - 1), TRUE, &info);
}

namespace {

// The 1-based place a new item takes after `after`, and the text as a C string.
int16_t PlaceAfter(int16_t after, int16_t count)
{
    int32_t position = std::max<int32_t>(int32_t(after) + 1, 1);
    return int16_t(std::min<int32_t>(position, int32_t(count) + 1));
}

bool AddNative(HMENU menu, int16_t position, int16_t count, UINT flags, UINT_PTR idOrSubmenu, const char* text)
{
    if (position <= count)
        return InsertMenuA(menu, UINT(position - 1), flags | MF_BYPOSITION, idOrSubmenu, text) != FALSE;
    return AppendMenuA(menu, flags, idOrSubmenu, text) != FALSE;
}

} // namespace

void LMenu::InsertItem(const LString& text, CommandT command, int16_t afterPosition)
{
    const bool separator = text.Find("-(", 2) != 0;
    if (separator && mCompact)
        return;
    const int16_t count = CountItems();
    const int16_t position = PlaceAfter(afterPosition, count);
    const std::string chars(text.Chars(), text.Length());
    if (!AddNative(mHandle, position, count, separator ? MF_SEPARATOR : MF_STRING, 0, chars.c_str()))
        return;
    SetItemCommand(position, command);
}

void LMenu::MakeLiteralMenuText(const LString& name, LString& outText)
{
    std::string text;
    // An int counter: a byte one would never pass a name of 255 characters.
    for (int i = 1; i <= int(name.Length()); ++i) {
        const unsigned char c = name[uint8_t(i)];
        if (c == '&')
            text += "&&";
        else if (c < 0x20 || c == 0x7F)
            text += ' ';
        else
            text += char(c);
    }
    outText.AssignBytes(text.data(), uint8_t(std::min<size_t>(text.size(), 255)));
}

void LMenu::InsertLiteralItem(const LString& name, CommandT command, int16_t afterPosition)
{
    LStr255 text;
    MakeLiteralMenuText(name, text);
    const int16_t count = CountItems();
    const int16_t position = PlaceAfter(afterPosition, count);
    const std::string chars(text.Chars(), text.Length());
    if (AddNative(mHandle, position, count, MF_STRING, 0, chars.c_str()))
        SetItemCommand(position, command);
}

void LMenu::InsertSubmenu(const LString& title, int16_t, int16_t afterPosition, LMenu* submenu)
{
    if (submenu == nullptr)
        return;
    const int16_t count = CountItems();
    const int16_t position = PlaceAfter(afterPosition, count);
    const std::string chars(title.Chars(), title.Length());
    if (AddNative(mHandle, position, count, MF_POPUP, reinterpret_cast<UINT_PTR>(submenu->GetHandle()), chars.c_str()))
        SetItemCommand(position, 0);
}

void LMenu::RemoveItem(int16_t position)
{
    DeleteMenu(mHandle, UINT(position - 1), MF_BYPOSITION);
}

void LMenu::RemoveCommand(CommandT command)
{
    const int16_t position = IndexOfCommand(command);
    if (position != 0)
        RemoveItem(position);
}

void LMenu::GetItemText(int16_t position, LString& outText) const
{
    char buffer[256] = {};
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_TYPE;
    info.dwTypeData = buffer;
    info.cch = sizeof buffer;
    if (!GetMenuItemInfoA(mHandle, UINT(position - 1), TRUE, &info)) {
        outText.AssignBytes("", 0);
        return;
    }
    outText.AssignBytes(buffer, uint8_t(std::min<UINT>(info.cch, 255)));
}

void LMenu::SetItemText(int16_t position, const LString& text)
{
    const std::string chars(text.Chars(), text.Length());
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_TYPE;
    info.fType = MFT_STRING;
    info.dwTypeData = const_cast<char*>(chars.c_str());
    info.cch = UINT(chars.size());
    SetMenuItemInfoA(mHandle, UINT(position - 1), TRUE, &info);
}

void LMenu::EnableItem(int16_t position)
{
    if (position == 0)
        return;
    EnableMenuItem(mHandle, UINT(position - 1), MF_BYPOSITION | MF_ENABLED);
}

void LMenu::DisableItem(int16_t position)
{
    if (mCompact) {
        RemoveItem(position);
        return;
    }
    if (position == 0) {
        const int16_t count = CountItems();
        for (int16_t i = 1; i <= count; ++i)
            EnableMenuItem(mHandle, UINT(i - 1), MF_BYPOSITION | MF_GRAYED);
        return;
    }
    EnableMenuItem(mHandle, UINT(position - 1), MF_BYPOSITION | MF_GRAYED);
}

void LMenu::SetItemMark(int16_t position, bool marked)
{
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STATE;
    info.fState = marked ? MFS_CHECKED : 0;
    SetMenuItemInfoA(mHandle, UINT(position - 1), TRUE, &info);
}

bool LMenu::IsItemPlain(int16_t position) const
{
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STATE;
    if (!GetMenuItemInfoA(mHandle, UINT(position - 1), TRUE, &info))
        return false;
    return info.fState == 0;
}

bool LMenu::GetSubmenuHandle(int16_t position, HMENU& outHandle) const
{
    outHandle = GetSubMenu(mHandle, position - 1);
    return outHandle != nullptr;
}

bool LMenu::NextCommand(int16_t& ioPosition, CommandT& outCommand)
{
    if (ioPosition < 0)
        ioPosition = 0;
    const int16_t count = CountItems();
    while (ioPosition < count) {
        ++ioPosition;
        HMENU submenu = nullptr;
        if (GetSubmenuHandle(ioPosition, submenu)) {
            EnableItem(ioPosition);
            mHasEnabledItem = true;
            continue;
        }
        outCommand = CommandT(int32_t(GetMenuItemID(mHandle, ioPosition - 1)));
        return true;
    }
    return false;
}
