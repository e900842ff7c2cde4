#pragma once
// The sky view's context menu as its builders see it: one entry of the menu, and the mixin of the
// objects (selections, plug-ins) that fill part of the menu themselves.

#include "foundation/strings/LString.h"

#include <cstdint>

class TContextPopupHelper;
class TMenuBuilderMixin;

// One context-menu entry. The popup helper sorts the entries by order and puts a separator
// between groups whose order / 1000 differs.
struct TContextualMenuItem {
    TMenuBuilderMixin* builder = nullptr; // not owned; null for a plain entry
    LStr255 text;
    int32_t command = 0;
    bool enabled = true;
    uint16_t mark = 0; // mark character, 0 for none
    int32_t order = 0;
};

class TMenuBuilderMixin {
public:
    virtual ~TMenuBuilderMixin() = default;
    // Fills the menu (an opaque handle of the popup being built) for the entry; true when the
    // helper is still to insert the entry as a plain item.
    virtual bool BuildContextMenu(void* menu, TContextPopupHelper* helper, const TContextualMenuItem& entry) = 0;
};
