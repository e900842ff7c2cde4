#pragma once
// The browser of selection rows ('DBRw'): a data browser whose rows are TSelectionItem rows,
// sorted by the shown name (case-blind), the magnitude (numeric, none last) or the kind.

#include "ui/databrowser/TDataBrowser.h"

class TSelectionBrowser : public TDataBrowser {
public:
    static constexpr OSType kClassID = FourCC("DBRw");

    // The data browser's record; the row comparator is the selection rows' own.
    explicit TSelectionBrowser(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
};
