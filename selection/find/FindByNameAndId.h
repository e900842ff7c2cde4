#pragma once
// Finding an object again from the name and identifier a record stored (the observing log's
// entries, the calendar's events): the name narrows, the identifier picks.

#include <cstdint>

class LString;
class SelectionSituation;
class TSelection;

// The object whose name begins with the stored one (trimmed, case-blind) and whose catalogue
// index is the identifier: layer by layer in search order, each layer's name search before its
// fallback, and within one pass the match appended last. A copy the caller owns; null when none
// (or without a situation). Every search result is deleted before it returns.
TSelection* FindSelectionByNameAndId(SelectionSituation* situation, const LString& name, int32_t objectID);
