#pragma once
// The option rows bound to an options object. `TOptionObjectItem` answers from its options: the
// layer's name, the on switch and the labels switch as undoable changes, the name that turns into
// a button opening the options' panel while the pointer is over it, the brightness slider (one
// undoable change per click), and the description under the row, read from the text file named
// after the layer and opened by the disclosure image in "Info". `TCustomNameItem` has a name of
// its own and no labels cell. `TSettingRowItem` shows a row that the options made for themselves
// (an `OptionSettingRow`) and forwards every answer to it.

#include "layers/options/OptionsPanel.h"
#include "platform/powerplant/LListener.h"
#include "ui/options/TOptionItem.h"

#include <memory>

class TLabelOptions;

// The button look of a hovered name: the text in a bevel frame reaching 10 pixels past each end.
void DrawTextButton(const LString& text, int16_t value, uint32_t state, const TRect16& rect);

class TOptionObjectItem : public TOptionItem, public LListener
{
public:
    TOptionObjectItem(int32_t groupID, LayerSituation* situation, TOptions* options, int32_t order,
                      bool mayOpenPanel, bool hasSlider);
    ~TOptionObjectItem() override = default;

    bool HasCell(uint32_t columnId) const override;
    void DrawCell(uint32_t columnId, bool selected, const TRect16& rect) override;
    int32_t ClickCell(uint32_t columnId, const TRect16& cellRect, const TPoint16& point,
                      int16_t modifiers) override;
    int16_t GetRowHeight(const TRect16& frame) const override;
    void GetDisplayName(LString& outName) const override;
    void GetName(LString& outName) const override;
    bool IsOn() const override;
    void SetOn(bool on) override;
    bool CanOpenOptions() const override;
    int16_t GetPanelID() const override;
    void OpenOptions() override;
    bool HasLabelOption() const override { return mLabelOptions != nullptr; }
    bool IsLabelOn() const override;
    void SetLabelOn(bool on) override;

    virtual void GetDescriptionRects(TRect16& outText, TRect16& ioArea) const;
    virtual bool HasDescription();
    virtual void GetDescription(const char*& outText, int32_t& outLength);
    virtual bool HasBrightness() const { return mHasSlider && mOptions != nullptr; }
    virtual void CommitBrightness(double value);
    virtual double GetEffectiveBrightness() const;

    void ListenToMessage(TMessage& message) override;

    TOptions* GetOptions() const { return mOptions; }
    bool IsDescriptionOpen() const { return mDescriptionOpen; }
    void SetDescriptionOpen(bool open) { mDescriptionOpen = open; }
    // The value the slider track gives for a pointer position: the track is the rectangle widened
    // on both sides by the pointer's distance above or below it.
    static double BrightnessAt(const TRect16& rect, const TPoint16& point);

protected:
    void MakeButtonText(LString& outText) const;
    void TrackNameButton(const TRect16& rect, const LString& text, uint32_t state);
    void TrackSlider(const TRect16& rect);

    bool mDescriptionOpen = false;
    mutable int16_t mDescriptionHeight = 0;
    mutable int16_t mDescriptionWidth = -1;
    bool mDescriptionLoaded = false;
    std::unique_ptr<char[]> mDescription;
    int32_t mDescriptionLength = 0;
    TOptions* mOptions;            // not owned
    TLabelOptions* mLabelOptions;  // not owned; the options when they are label options
    bool mMayOpenPanel;
    bool mHasSlider;
};

class TCustomNameItem : public TOptionObjectItem
{
public:
    TCustomNameItem(int32_t groupID, LayerSituation* situation, TOptions* options, const LString& name, int32_t order,
                    bool mayOpenPanel, bool hasSlider);
    void GetName(LString& outName) const override { outName = mName; }
    bool HasLabelOption() const override { return false; }

private:
    LStr255 mName;
};

// A row the options made for themselves, adopted by the browser: its label, check, enabled state
// and panel come from the row; its labels check box and brightness slider, when it has them, work
// on the options it is bound to as a bound row's do.
class TSettingRowItem : public TOptionObjectItem
{
public:
    TSettingRowItem(std::unique_ptr<OptionSettingRow> row, LayerSituation* situation);

    OptionSettingRow& GetSettingRow() const { return *mRow; }

    bool IsContainer() const override { return mRow->IsContainer(); }
    void GetDisplayName(LString& outName) const override { TOptionItem::GetDisplayName(outName); }
    void GetName(LString& outName) const override;
    bool IsEnabled() const override { return mRow->IsEnabled(); }
    bool IsOn() const override { return mRow->GetCheck(); }
    void SetOn(bool on) override { mRow->SetCheck(on); }
    bool CanOpenOptions() const override { return mRow->HasSettingsPanel() && GetPanelID() != 0x7FFF; }
    int16_t GetPanelID() const override { return mRow->GetSettingsPanelID(); }
    void OpenOptions() override { mRow->OpenSettingsPanel(); }
    bool HasLabelOption() const override { return mRow->HasLabelsCheck() && mLabelOptions != nullptr; }
    bool HasBrightness() const override { return mRow->HasBrightness() && mOptions != nullptr; }
    int32_t GetGroupID() const override { return mRow->GetChildBranch(); }

private:
    std::unique_ptr<OptionSettingRow> mRow;
};
