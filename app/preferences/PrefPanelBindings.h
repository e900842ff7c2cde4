#pragma once
// The preference panel's binding table: one row per control that the panel's load fills from
// the dialog's working record. A row names the pane, the class the pane must have, the key and
// its built-in default, how the value becomes the control's, and an extra step (a dependent
// pane enabled, a pane hidden on an edition, the field made the keyboard target). The load
// tries every row: a panel binds the controls it holds and passes over the rest, and a pane of
// another class is neither set nor listened to. Each control is filled before the panel listens
// to it, so a load makes no change.
//
// A key missing from the record (a peer's list may lack keys) shows the row's default; a number
// that does not parse shows the default too.

#include <cstdint>

class TPrefPanel;
class TValueList;

namespace prefpanel {

// The class a row's pane must have.
enum class Pane : uint8_t {
    Control,     // LControl: check boxes, radio buttons, popups, number fields
    EditText,    // LEditText
    Slider,      // TNeoSlider
    Swatch,      // LGAColorSwatchControl
    SoundPopup,  // TSoundPopup
    Broadcaster, // any broadcaster (buttons, sliders the star step sets)
    Any,         // any pane, no class test
};

// How the stored value becomes the control's.
enum class Show : uint8_t {
    Switch,           // 1 for true, 0 for false
    SwitchInverted,   // 0 for true, 1 for false
    SwitchTwoChoice,  // 2 for true, 1 for false
    Choice,           // the 32-bit number itself
    NumberField,      // the 32-bit number as the field's text
    TruncatedField,   // a double cut toward zero (saturated; NaN shows the default)
    TextField,        // the text
    PasswordField,    // the text the program holds for the run (never read from the record)
    Slider,           // the double as the slider's value
    SliderOver65538,  // a 32-bit number divided by 65538 as the slider's value
    Colour,           // the colour as the swatch's
    UniformWidth,     // the program's live flag (10108/102): 1 when false, 0 when true
    SoundChoice,      // the program's sound choice (10070/29); hidden and 1 without sounds
    ListenOnly,       // nothing is shown; the panel only listens
    EnableWhenAbove,  // no value: enabled when the row above read true, else disabled
    CountField,       // a count of bodies as the field's text, shown within 0 to 100,000
    ShortField,       // a 16-bit number as the field's text (wider stored values saturate)
    SliderTimes100,   // the double times 100 as the slider's value
    ElevationSlider,  // the square root of (100 x the slider's maximum x the double); the
                      // minimum for a negative product
    AlwaysEnabled,    // no value: the pane is enabled
    ShaderSwitch,     // a switch whose value also decides the next row (the shader flag)
    AllSkyShading,    // a switch shown and enabled by the shader flag in the edition extraItem
                      // (Falcon Plus), else disabled and hidden
};

// The step after the value is shown.
enum class Extra : uint8_t {
    None,
    EnableWhenKey,     // enabled while the boolean under (extraList, extraItem) is true
    HideOnEdition,     // hidden instead of shown on the edition letter extraItem
    Focus,             // the whole text selected and the field made the keyboard target
};

struct Binding {
    int32_t pane;
    Pane kind;
    Show show;
    int16_t list; // the key: string list and item (0: no key)
    int16_t item;
    double byDefault; // the built-in default of numbers and switches (1 true, 0 false)
    bool listenFirst; // the panel listens before the value is shown (none of these rows does)
    Extra extra;
    int16_t extraList;
    int16_t extraItem;
};

// Every row, in the panel's order.
const Binding* Bindings(int& outCount);
// The row of a pane id, or null.
const Binding* FindBinding(int32_t pane);

// Runs every row over the panel's panes with the working record.
void LoadBindings(TPrefPanel& panel, const TValueList& working);

} // namespace prefpanel
