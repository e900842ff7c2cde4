#pragma once
// The media layer's menus: lists of item texts loaded from 'MENU' resources or built in memory,
// which the popup and bevel buttons turn into native controls. Nothing here draws or tracks.
// Also the string-to-number conversion of the text library.

#include "platform/quicktime/MacTypes.h"

#include <cstdint>

struct MenuRecord;
using MenuHandle = MenuRecord*;

// 'MENU' resource data (resources/README.md): int16 menu id, a length-prefixed title, int16 item
// count n, then n length-prefixed item texts. Read within the resource's size: a short or
// inconsistent resource loads nothing, as a missing one does (ResError tells the two apart).
constexpr ResType kMenuResourceType = 0x4D454E55; // 'MENU'

// Loads menu id from the resource chain; null when it is missing or malformed. The caller owns
// the menu (DisposeMenu).
MenuHandle GetMenu(int16_t resourceId);
// An empty menu with an id and a title (length-prefixed, may be null).
MenuHandle NewMenu(int16_t menuId, ConstStr255Param title);
void DisposeMenu(MenuHandle menu);
// Adds an item at the end (the text taken literally).
void AppendMenuItemText(MenuHandle menu, ConstStr255Param text);
int16_t CountMenuItems(MenuHandle menu);
// The text of item 1..count; an empty text for any other number or a null menu.
void GetMenuItemText(MenuHandle menu, int16_t item, Str255 outText);
// Gives item 1..count a new text (taken literally); any other number changes nothing.
void SetMenuItemText(MenuHandle menu, int16_t item, ConstStr255Param text);
// Removes item 1..count, the items after it moving up; any other number changes nothing.
void DeleteMenuItem(MenuHandle menu, int16_t item);
// The menu's id.
int16_t GetMenuID(MenuHandle menu);

// Reads a length-prefixed decimal number: blanks, an optional sign, then digits up to the first
// other character. Values beyond 32 bits stay at the nearest limit; no digits give 0.
void StringToNum(ConstStr255Param text, long* outNumber);
// The decimal text of a number, length-prefixed.
void NumToString(long number, Str255 outText);
