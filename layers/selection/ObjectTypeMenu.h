#pragma once
// The object-type menu table: the object types a menu may offer, in one fixed order, each with
// its display name, a command of its own (8500 for the first entry, one more for each next) and a
// present flag. A menu's owner clears the flags, has the layer handlers register the types their
// data holds (`TLayerHandler::RegisterObjectTypes` reaches `EnableObjectTypeMenuItem`), appends
// an item for each present entry in table order and turns a picked command back into its type
// with `GetObjectTypeForMenuCommand`. Made whole on first use and kept for the run; main thread.

#include "foundation/strings/LString.h"
#include "platform/powerplant/FourCharCode.h"
#include "platform/powerplant/TArray.h"

#include <cstdint>
#include <vector>

constexpr int32_t kFirstObjectTypeMenuCommand = 8500;
constexpr int32_t kObjectTypeMenuEntryCount = 66;
constexpr int16_t kObjectTypeMenuAllTypesList = 10004; // item 2 names the all-types entry
constexpr int16_t kObjectTypeMenuAllTypesItem = 2;

// One entry. The code is compared whole: an `x` is an ordinary letter here, no wild card.
class TTypeMenuItem {
public:
    TTypeMenuItem(OSType code, int32_t command, const LString& name);

    LStr255 mName;
    OSType mTypeCode;
    int32_t mCommand;
    bool mPresent = false;
};

// The table (made on the first call). An entry at 1-based position n has the command 8499 + n.
// A missing string list gives empty names, never a shorter table.
const TArray<TTypeMenuItem*>& GetObjectTypeMenuItems();

// The first entry whose code equals the argument, or null.
TTypeMenuItem* FindObjectTypeMenuItem(OSType code);
// Marks the entry of the code present (never clears, never adds); null for a code no entry has.
TTypeMenuItem* EnableObjectTypeMenuItem(OSType code);
// The type of a command; `xxxx` for a command outside 8500-8565 (nothing past the table is read).
OSType GetObjectTypeForMenuCommand(int32_t command);

// A menu owner's first step: every entry absent.
void ClearObjectTypeMenuPresence();
// The present entries in table order, gaps closed: what a menu filled now shows.
std::vector<const TTypeMenuItem*> GetPresentObjectTypeMenuItems();
