#pragma once
// The preference panel's reactions: one row per control message, saying how the control's value
// is read, where it goes in the change list and which immediate effects follow; the rows that
// need more run a routine of their own. The panel's set-up reads the same rows backwards to show
// the stored values.

#include <cstdint>

class LStr255;
class TMessage;
class TPrefPanel;
class TValueList;

namespace prefpanel {

enum class Read : uint8_t {
    None,           // a button, or a row whose routine does everything
    BoxIs1,         // true exactly when the value is 1
    BoxIs0,         // true exactly when the value is 0 (boxes that show the opposite)
    BoxIs2,         // a choice of two whose second item means true
    Number,         // the value itself, a 32-bit integer
    SenderSlider,   // the slider in the message's second word: its value
    PaneSlider,     // the panel's slider of the message's id: its value
    PaneSliderWhole,   // the same, cut to a whole number (a 32-bit integer)
    PaneSliderHundred, // the same, divided by 100
    SliderClamp01,  // the sender slider's value limited to 0..1
    FieldLong,      // the panel's edit field of the message's id: its number
    FieldCount,     // the same, a count of bodies to read: 0 to 100,000
    FieldShort,     // the same, saturated to 16 bits
    FieldDouble,    // the same, as a double
    FieldText,      // the same: its text
    Swatch,         // the panel's colour swatch of the message's id: its colour
};

enum Effect : uint16_t {
    kNoEffect = 0,
    kRedraw = 1,          // the scenes are marked for drawing
    kLiveRedraw = 2,      // the scenes draw at once while the slider is dragged, else are marked
    kEnableDependent = 4, // the dependent pane is enabled for true, else disabled
    kRefreshFront = 8,    // the front document's window is drawn again
};

using Routine = void (*)(TPrefPanel& panel, TMessage& message, TValueList& changes, LStr255& scratch);

struct Reaction {
    int32_t code;
    Read read;
    int16_t list;
    int16_t item;
    uint16_t effects;
    int32_t dependent; // pane id of the dependent pane (kEnableDependent), else 0
    Routine routine;   // runs after the entry, when not null
};

// The row of a message code, or null.
const Reaction* FindReaction(int32_t code);
// Every row, for the set-up and the tests.
const Reaction* Reactions(int& outCount);

// Runs the row: reads the control, adds the entry, performs the effects. False when a pane the
// row needs is missing (the reaction stops there; what it added stays).
bool RunReaction(const Reaction& row, TPrefPanel& panel, TMessage& message, TValueList& changes,
                 LStr255& scratch);

} // namespace prefpanel
