#pragma once
// The dialogs that edit the program's time units: the list ('Unit', view 3401) shows copies of
// the units in a data browser sorted by duration, with Add, Remove, OK (the list is replaced by
// sorted copies of the rows) and Cancel (nothing changes); the editor ('AdDT', view 3400) takes a
// unit's name and its length in seconds, minutes, hours or days. Both remember nothing but the
// list dialog's place, which travels with the preferences.

#include "framework/dialogs/LDialogBox.h"
#include "prefs/WindowPlacement.h"
#include "ui/databrowser/TDataBrowserItem.h"
#include "ui/databrowser/TDataBrowserItemComparator.h"

#include <memory>

class TDataBrowser;
class TTimeStep;

// Where the last time-unit dialog stood (top -999: never placed): the record the program keeps
// with its preferences once it has installed it, else one of the dialog's own.
extern WindowPlacement gTimeUnitDialogPlacement;
WindowPlacement& TimeUnitDialogPlacement();
void SetTimeUnitDialogPlacementStore(WindowPlacement* store);

// The browser's columns.
constexpr uint32_t kTimeUnitNameColumn = FourCC("Name");
constexpr uint32_t kTimeUnitDurationColumn = FourCC("Dura");

class TTimeUnitDialog : public LDialogBox {
public:
    static constexpr OSType kClassID = FourCC("Unit");
    static constexpr int16_t kViewID = 3401;

    explicit TTimeUnitDialog(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TTimeUnitDialog() override;

    // A new dialog at the remembered place, shown; null when the resource makes none.
    static TTimeUnitDialog* Open();

    void OnCreationComplete() override;
    void ReceiveMessage(TMessage& message) override;
    // Opens the editor for a new unit.
    virtual void AddUnit();
    // Remove is enabled while a row is selected.
    void UpdateButtons();

    TDataBrowser* GetBrowser() const { return mBrowser; }

private:
    void RememberPlaceAndClose();

    TDataBrowser* mBrowser = nullptr; // not owned: a sub-pane
};

// One row: the dialog's own copy of a unit.
class TTimeUnitItem : public TDataBrowserItem {
public:
    TTimeUnitItem(std::unique_ptr<TTimeStep> unit, TTimeUnitDialog* dialog);
    ~TTimeUnitItem() override;

    int32_t GetCellText(uint32_t columnId, LStr255& outText, int16_t& ioFont, int16_t& ioTruncation,
                        TRect16& ioRect, int16_t& ioJustification) override;
    void Notify(int32_t code) override;

    TTimeStep& GetUnit() { return *mUnit; }
    TTimeUnitDialog* GetDialog() const { return mDialog; }

    // The duration cell's text: the length in hours with six decimals in string 10162/20.
    static void DurationText(double days, LString& outText);

private:
    std::unique_ptr<TTimeStep> mUnit;
    TTimeUnitDialog* mDialog; // not owned
};

// Rows by duration (equal lengths never compare equal) or by name without case.
class TTimeUnitComparator : public TDataBrowserItemComparator {
public:
    int32_t Compare(const void* item1, const void* item2, uint32_t size1, uint32_t size2) const override;
    int32_t CompareToKey(const void* item, uint32_t size, const void* key) const override;
};

class TEditTimeUnitDialog : public LDialogBox {
public:
    static constexpr OSType kClassID = FourCC("AdDT");
    static constexpr int16_t kViewID = 3400;

    explicit TEditTimeUnitDialog(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TEditTimeUnitDialog() override;

    // An editor for the row (null: a new unit of the dialog's browser), shown; null when the
    // resource makes none.
    static TEditTimeUnitDialog* Open(TTimeUnitItem* row, TDataBrowser* browser, TTimeUnitDialog* dialog);

    // Fills the fields from the row's unit, its length in hours; a new unit keeps the resource's.
    void SetUp(TTimeUnitItem* row, TDataBrowser* browser, TTimeUnitDialog* dialog);
    void ReceiveMessage(TMessage& message) override;

private:
    TTimeUnitDialog* mDialog = nullptr; // not owned
    TDataBrowser* mBrowser = nullptr;   // not owned
    TTimeUnitItem* mRow = nullptr;      // not owned: the browser's
};
