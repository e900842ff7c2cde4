#pragma once
// Where a find may search: the record of one search scope a layer handler offers, the orders of
// the scope list and of the name look-up files' lines, the program's scope id counter, and the
// FSSpec of a file in the data folder.

#include "foundation/strings/LString.h"
#include "platform/powerplant/LComparator.h"
#include "platform/quicktime/Files.h"

#include <cstdint>

class TLayerHandler;

// One search scope (its id is also its menu command; never 1000, which means all layers).
struct TDatabaseMenuItem {
    LStr255 name;
    int32_t scopeID = 0;
    int32_t group = 0; // the menu section, the first sort key
    TLayerHandler* handler = nullptr; // not owned
};

// Scopes by group (compared three ways, never subtracted: groups come from data files), then by
// upper-cased name, the shorter first on a tie.
class TFindMenuItemComparator : public LComparator {
public:
    int32_t Compare(const void* item1, const void* item2, uint32_t size1, uint32_t size2) const override;
    LComparator* Clone() const override { return new TFindMenuItemComparator; }
};

// Length-prefixed lines by their first field (up to the delimiter), with blanks removed and
// upper-cased (Windows-1252) before the byte comparison.
class TDelimitedStringComparator : public LComparator {
public:
    explicit TDelimitedStringComparator(unsigned char delimiter) : mDelimiter(delimiter) {}
    int32_t Compare(const void* item1, const void* item2, uint32_t size1, uint32_t size2) const override;
    LComparator* Clone() const override { return new TDelimitedStringComparator(mDelimiter); }

private:
    unsigned char mDelimiter;
};

// The text before the first delimiter (all of it without one).
LStr255 ExtractLeadingField(const LString& text, unsigned char delimiter);
// Trimmed, without blanks, upper-cased (Windows-1252), then byte by byte: -1, 0 or 1.
int32_t CompareNamesIgnoringBlanks(const LString& a, const LString& b);

// The next scope id for a handler without a fixed one (from 2000 on).
int32_t TakeSearchScopeID();

// Where a file of that name lies in the data folder, as an FSSpec; the file system's result.
OSErr MakeDataFolderFileSpec(const LString& fileName, FSSpec& outSpec);
