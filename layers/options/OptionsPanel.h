#pragma once
// The options' view of an options panel, its controls and the options browser: narrow
// interfaces that the controls, panels and browsers code implements. A control broadcasts a
// message numbered by its pane id, with its value as the first data word and itself as the
// second, to its listeners.

#include "platform/powerplant/LBroadcaster.h"

#include <cstdint>
#include <limits>
#include <memory>

class LayerSituation;
class LListener;
class LStr255;
class TOptions;
struct RGBColor;

class PanelControl : public LBroadcaster
{
public:
    enum class Kind { Pane, Control, Slider, FontPopup, PopupButton, ComboBox, ColourSwatch, Tabs, MultiPanel };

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
    // Popup buttons: appends an item with the text (after those the layout gives).
    virtual void AppendItem(const LStr255& text) { (void)text; }
    virtual void GetColour(RGBColor& outColour) const = 0;
    virtual void SetColour(const RGBColor& colour) = 0;
    // A pane of the control's window (its root pane), or null.
    virtual PanelControl* FindPaneInWindow(int32_t paneID) = 0;
    // Sliders: the largest value; and whether the message being sent is the closing broadcast a
    // slider sends once more at the end of a drag.
    virtual double GetMaximum() const { return std::numeric_limits<double>::infinity(); }
    virtual bool IsClosingBroadcast() const { return false; }
    // Multi-page views: builds every page, so that the controls of each exist.
    virtual void BuildAllPages() {}
    // Edit fields: selects the whole text.
    virtual void SelectAllText() {}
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

// A row of the options browser that the options make for themselves: a group row or the check
// box of one of their settings. It keeps no setting; the browser asks it each time it draws and
// hands it a click on its check box or its settings link.
class OptionSettingRow
{
public:
    virtual ~OptionSettingRow() = default;
    // The untranslated label: the browser translates it, sorts by it and names its help text.
    virtual void GetLabel(LStr255& outLabel) const = 0;
    // Whether the row holds children, which the browser asks of the options for GetChildBranch.
    virtual bool IsContainer() const = 0;
    virtual int32_t GetChildBranch() const = 0;
    virtual int32_t GetSortRank() const = 0;
    // Drawn active only while enabled; a click changes the check all the same.
    virtual bool IsEnabled() const = 0;
    virtual bool GetCheck() const = 0;
    virtual void SetCheck(bool on) = 0;
    // The name is a link to the settings panel.
    virtual bool HasSettingsPanel() const = 0;
    virtual int16_t GetSettingsPanelID() const = 0;
    virtual void OpenSettingsPanel() = 0;
    virtual bool HasLabelsCheck() const = 0;
    virtual bool HasBrightness() const = 0;
    // The options whose labels switch and brightness the row's labels check and slider show, and
    // whose changes redraw the row; null for none.
    virtual TOptions* GetBoundOptions() const { return nullptr; }
};

class OptionsBrowser
{
public:
    virtual ~OptionsBrowser() = default;
    // Takes over a row the options made and puts it under the parent row (null: the top level),
    // kept sorted by rank, then label. A browser without such rows lets it go.
    virtual void AddSettingRow(std::unique_ptr<OptionSettingRow> row, void* parentRow)
    {
        (void)row;
        (void)parentRow;
    }
    // Adds a row for the options under the parent row (null: the top level), kept sorted by
    // sort order then name; gives the row, which then listens to the options.
    virtual LListener* AddOptionRow(int32_t rowID, LayerSituation* situation, TOptions* options,
                                    int32_t sortOrder, void* parentRow) = 0;
};

// Opens the options panel of that id for the situation (the options dialog code installs it).
using OptionsPanelOpener = void (*)(LayerSituation* situation, TOptions* options, int16_t panelID);
void SetOptionsPanelOpener(OptionsPanelOpener opener);
OptionsPanelOpener GetOptionsPanelOpener();
