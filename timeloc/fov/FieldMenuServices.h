#pragma once
// What the field-of-view menu reads from above itself: the application's preference record (the
// widest field of view and the unlimited-field switch) and the field-of-view indicators of a
// situation's indicator layer, grouped as the menu lists them. The program fills the services;
// without a record the widest field is 100 degrees and the switch off, and without an indicator
// source there are no indicator groups.

#include "foundation/strings/LString.h"

#include <functional>
#include <vector>

class TPreferences;
class TSituation;

// One indicator: its name, its field-of-view text and its two angles (radians).
struct SFieldIndicator {
    LStr255 name;
    LStr255 fieldText;
    double width = 0.0;
    double height = 0.0;
};

// A group of the menu: the eyepieces and cameras of one telescope (headed by its name), the
// finderscopes, the binoculars, the program's user indicators, the document's user indicators.
struct SFieldIndicatorGroup {
    enum class Kind { telescope, finderscopes, binoculars, programIndicators, documentIndicators };
    Kind kind = Kind::telescope;
    LStr255 telescopeName; // the telescope groups only
    std::vector<SFieldIndicator> indicators;
};

struct FieldMenuServices {
    std::function<TPreferences*()> preferences;
    // The groups of the situation's indicator layer in menu order; empty: no layer.
    std::function<std::vector<SFieldIndicatorGroup>(TSituation&)> indicatorGroups;
};

FieldMenuServices& GetFieldMenuServices();
