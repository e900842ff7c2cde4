#pragma once
// The rows of the options browser. Every row is a `TOptionItem`: a check box and the translated
// name in the "Name" column, a labels check box with its caption in "Labe", the header band of a
// top-level row, a hover flag set while the pointer is over the name text of a row that can open
// an options panel, the expanded state remembered in the preferences list, and the filling of its
// children from the options objects of its situation. The answers (on, labels, enabled, names,
// panel) are virtual with defaults; the bound rows (TOptionObjectItem.h) answer from their
// options. `TGroupItem` is a titled heading of 22 pixels without check boxes whose "Info" cell
// shows the information icon of the group's Go popup.

#include "foundation/strings/LString.h"
#include "ui/databrowser/TDataBrowserItem.h"

#include <cstdint>

class LayerSituation;
class TButtonImage;
class TOptions;
class TValueList;

// Column ids of the options browser.
constexpr uint32_t kOptionNameColumn = 0x4E616D65;   // 'Name'
constexpr uint32_t kOptionLabelsColumn = 0x4C616265; // 'Labe'
constexpr uint32_t kOptionBrightnessColumn = 0x6C427269; // 'lBri'
constexpr uint32_t kOptionInfoColumn = 0x496E666F;   // 'Info'

// The order number of the rows the options base class makes.
constexpr int32_t kOptionRowOrder = 8000;
// The group number that stands for the top level.
constexpr int32_t kTopLevelGroup = 500;

// The list that keeps the rows' expanded states (the application's preferences list); without a
// provider, or when it answers null, nothing is remembered.
using OptionRowStateProvider = TValueList* (*)();
void SetOptionRowStateProvider(OptionRowStateProvider provider);
OptionRowStateProvider GetOptionRowStateProvider();

// Interface image 7 for an active browser, 8 for an inactive one: the band of top-level rows.
TButtonImage* GetDisclosureImage(bool active);
// Interface image 11: the information icon of the group rows.
TButtonImage* GetInfoButtonImage();
// The information icon's width at full size plus 10: the width of the "Info" column.
int16_t GetInfoColumnWidth();

// Calls the function for every options object of the situation: its own options, then those of
// its layers, in the situation's order.
// Whether the group rows show their information icon and open the Go popup of their saved views:
// not in the editions that run a dome's machines, nor without an edition profile's say (tests and
// tools show them).
bool GroupRowsOfferGoPopups();

template <class Function> void ForEachSituationOptions(LayerSituation* situation, Function&& function);
void CollectSituationOptions(LayerSituation* situation, TArray<TOptions*>& outOptions);

class TOptionItem : public TDataBrowserItem
{
public:
    TOptionItem(int32_t groupID, LayerSituation* situation, int32_t order);
    ~TOptionItem() override = default;

    bool DrawCellBackground(const TRect16& rect, bool active, bool& outDrewWholeRow) override;
    bool HasCell(uint32_t columnId) const override;
    void DrawCell(uint32_t columnId, bool selected, const TRect16& rect) override;
    void Notify(int32_t code) override;
    bool GetCellCheck(uint32_t columnId) const override;
    void SetCellCheck(uint32_t columnId, bool value) override;
    void Activate(const TPoint16& point) override;
    void MouseWithin(const TPoint16& point) override;
    bool IsColumnEditable(uint32_t columnId) const override;
    bool RedrawsOnHover() const override { return CanOpenOptions(); }

    // Asks every options object of the situation for rows under the group number, unless the row
    // has children already.
    virtual void AddChildRows();
    virtual void GetDisplayName(LString& outName) const;
    virtual void GetName(LString& outName) const;
    virtual bool HasCheckBox() const { return true; }
    virtual bool IsEnabled() const { return true; }
    virtual bool IsOn() const { return true; }
    virtual void SetOn(bool) {}
    virtual bool CanOpenOptions() const { return false; }
    virtual int16_t GetPanelID() const { return 0x7FFF; }
    virtual void OpenOptions() {}
    virtual bool HasLabelOption() const { return true; }
    virtual bool IsLabelOn() const { return false; }
    virtual void SetLabelOn(bool) {}
    virtual int32_t GetGroupID() const { return mGroupID; }

    int32_t GetOrder() const { return mOrder; }
    LayerSituation* GetSituation() const { return mSituation; }
    // The key of the remembered expanded state: item 47 of list 10167 and the untranslated name,
    // cut at 255 bytes.
    void MakeExpandedKey(LStr255& outKey) const;

protected:
    // The first line of the cell: its height is the browser's row height less the padding.
    TRect16 FirstLine(const TRect16& rect) const;
    bool BrowserActive() const;
    void RedrawScene();
    // The text colour of the row's name and captions: the theme's colour on a top-level band,
    // the alternate text colour below it.
    void ApplyRowTextColour() const;

    int32_t mOrder;
    LayerSituation* mSituation; // not owned
    int32_t mGroupID;
    int32_t mCheckBoxSize = 17;
};

class TGroupItem : public TOptionItem
{
public:
    TGroupItem(int32_t groupID, LayerSituation* situation, const LString& title, int32_t order);

    bool IsContainer() const override { return true; }
    void DrawCell(uint32_t columnId, bool selected, const TRect16& rect) override;
    int32_t ClickCell(uint32_t columnId, const TRect16& cellRect, const TPoint16& point,
                      int16_t modifiers) override;
    int16_t GetRowHeight(const TRect16&) const override { return 22; }
    bool IsColumnEditable(uint32_t) const override { return false; }
    void GetName(LString& outName) const override { outName = mTitle; }
    bool HasCheckBox() const override { return false; }
    bool HasLabelOption() const override { return false; }

private:
    LStr255 mTitle;
};

template <class Function> void ForEachSituationOptions(LayerSituation* situation, Function&& function)
{
    TArray<TOptions*> options;
    CollectSituationOptions(situation, options);
    for (ArrayIndexT i = 1; i <= options.GetCount(); ++i)
        function(options[i]);
}
