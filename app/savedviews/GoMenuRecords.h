#pragma once
// The records every list of saved-views entries uses: a Go command and the file it opens, one
// entry of a folder level being sorted for display, and their one sort order.

#include "foundation/strings/LString.h"
#include "platform/powerplant/LComparator.h"
#include "platform/quicktime/Files.h"

#include <cstdint>

class LMenu;

// The Go commands: 11100 to 11498. No item carries a number past the last: the numbers after
// it belong to other commands of the program.
constexpr int32_t kFirstGoCommand = 11100;
constexpr int32_t kLastGoCommand = 11498;
// The order of an entry that its folder's ordering file does not place.
constexpr int32_t kDefaultGoOrder = 900000;

// One Go command and the file it opens (type xDOC, xOPT or TEXT).
struct TTranslationItem {
    int32_t command = 0;
    FSSpec file{};
    OSType fileType = 0;
    LStr255 title;
};

// One entry of a folder level while the level is sorted for display.
struct TGoMenuOrderingItem {
    int32_t order = kDefaultGoOrder;
    int32_t command = 0; // a file's Go command; 0 for a folder
    LStr255 name;
    bool isFolder = false;
    FSSpec file{};
    LMenu* submenu = nullptr; // a folder's sub-menu, not owned
};

// Orders pointers to TGoMenuOrderingItem by ascending order, compared as signed numbers (never
// by subtraction: the orders may lie anywhere in the 32-bit range).
class TGoComparator : public LComparator {
public:
    int32_t Compare(const void* item1, const void* item2, uint32_t size1, uint32_t size2) const override;
    LComparator* Clone() const override { return new TGoComparator(); }
};

// The one shared comparator; lists take it without owning it.
extern TGoComparator gGoComparator;
// The next Go command a build hands out: 11100 at start and after every removal of the items.
extern int32_t gNextGoCommand;
