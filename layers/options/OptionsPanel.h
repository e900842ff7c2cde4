#pragma once
// The options' view of an options panel, its controls and the options browser: narrow
// interfaces that the controls, panels and browsers code implements. A control broadcasts a
// message numbered by its pane id, with its value as the first data word and itself as the
// second, to its listeners.

#include "platform/powerplant/LBroadcaster.h"

#include <cstdint>

class LayerSituation;
class LListener;
class LStr255;
class TOptions;
struct RGBColor;

class PanelControl : public LBroadcaster
{
public:
    enum class Kind { Pane, Control, Slider, FontPopup, PopupButton, ComboBox, ColourSwatch };

    virtual Kind GetKind() const = 0;
    virtual int32_t GetPaneID() const = 0;
    virtual int32_t GetValue() const = 0;
    virtual void SetValue(int32_t value) = 0;
    virtual void Enable(bool enabled) = 0;
    // Sliders: the main (upper) and lower thumbs.
    virtual double GetRealValue() const = 0;
    virtual double GetLowerRealValue() const = 0;
    virtual void SetRealValue(double value, bool updateText) = 0;
    virtual void SetLowerRealValue(double value, bool updateText) = 0;
    // Font popups: the current item's text; combo boxes: the edit text.
    virtual void GetText(LStr255& outText) const = 0;
    virtual void SetText(const LStr255& text) = 0;
    virtual void GetColour(RGBColor& outColour) const = 0;
    virtual void SetColour(const RGBColor& colour) = 0;
    // A pane of the control's window (its root pane), or null.
    virtual PanelControl* FindPaneInWindow(int32_t paneID) = 0;
};

class OptionsPanel
{
public:
    virtual ~OptionsPanel() = default;
    // Null when the panel has no pane of that id.
    virtual PanelControl* FindPaneByID(int32_t paneID) = 0;
    // A view of the panel whose controls are looked up on their own (null when none).
    virtual OptionsPanel* FindSubview(int32_t paneID) = 0;
};

class OptionsBrowser
{
public:
    virtual ~OptionsBrowser() = default;
    // Adds a row for the options under the parent row (null: the top level), kept sorted by
    // sort order then name; gives the row, which then listens to the options.
    virtual LListener* AddOptionRow(int32_t rowID, LayerSituation* situation, TOptions* options,
                                    int32_t sortOrder, void* parentRow) = 0;
};

// Opens the options panel of that id for the situation (the options dialog code installs it).
using OptionsPanelOpener = void (*)(LayerSituation* situation, TOptions* options, int16_t panelID);
void SetOptionsPanelOpener(OptionsPanelOpener opener);
OptionsPanelOpener GetOptionsPanelOpener();
