#pragma once
// A row of a selection browser: one object, a copy that the row owns and deletes with itself,
// shown by its name, its kind and its magnitude. A row can become a container and hold the rows
// of further objects of the same name. A double click sends the browser's scene to the object.

#include "ui/databrowser/TDataBrowserItem.h"

#include <memory>

class SelectionSituation;
class TSelection;

namespace selection_columns {
constexpr uint32_t kName = 0x4E616D65; // 'Name'
constexpr uint32_t kType = 0x54797065; // 'Type'
constexpr uint32_t kMagnitude = 0x704D6167; // 'pMag'
} // namespace selection_columns

class TSelectionItem : public TDataBrowserItem {
public:
    // Takes the object over (null makes no row worth showing: callers check first). The
    // situation (not owned) names the object; it may be null.
    TSelectionItem(TSelection* ownedObject, SelectionSituation* situation);
    ~TSelectionItem() override;

    bool IsContainer() const override { return mContainer; }
    int32_t GetCellText(uint32_t columnId, LStr255& outText, int16_t& ioFont, int16_t& ioTruncation,
                        TRect16& ioRect, int16_t& ioJustification) override;
    void Notify(int32_t code) override;

    void MakeContainer() { mContainer = true; }
    TSelection* GetSelection() const { return mObject.get(); }
    // The name the row shows (for sorting and grouping).
    void GetName(LString& outName) const;
    // The magnitude the row sorts by; 99 for none.
    double GetMagnitude() const;

private:
    std::unique_ptr<TSelection> mObject;
    SelectionSituation* mSituation; // not owned
    bool mContainer = false;
};
