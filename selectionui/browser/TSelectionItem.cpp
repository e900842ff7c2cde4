#include "selectionui/browser/TSelectionItem.h"

#include "layers/scene/LayerScene.h"
#include "layers/selection/SelectionSituation.h"
#include "layers/selection/TSelection.h"
#include "selection/NameLookUps.h"
#include "skyview/scene/TScene.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr double kRowWithoutMagnitude = 99.0;

} // namespace

TSelectionItem::TSelectionItem(TSelection* ownedObject, SelectionSituation* situation)
    : TDataBrowserItem(true), mObject(ownedObject), mSituation(situation)
{
}

TSelectionItem::~TSelectionItem() = default;

void TSelectionItem::GetName(LString& outName) const
{
    outName.AssignCString("");
    if (mObject)
        mObject->GetName(outName, mSituation);
}

double TSelectionItem::GetMagnitude() const
{
    const double magnitude = mObject ? mObject->GetMagnitude(mSituation) : kRowWithoutMagnitude;
    // No magnitude, or a damaged one, sorts last.
    return std::isfinite(magnitude) && magnitude > -99.0 && magnitude < kRowWithoutMagnitude ? magnitude : kRowWithoutMagnitude;
}

int32_t TSelectionItem::GetCellText(uint32_t columnId, LStr255& outText, int16_t&, int16_t&, TRect16&,
                                    int16_t& ioJustification)
{
    using namespace selection_columns;
    outText.AssignCString("");
    if (!mObject)
        return 0;
    switch (columnId) {
    case kName:
        GetName(outText);
        return 0;
    case kType:
        mObject->GetTypeName(outText);
        return 0;
    case kMagnitude: {
        const double magnitude = GetMagnitude();
        if (magnitude < kRowWithoutMagnitude) {
            char text[16];
            std::snprintf(text, sizeof text, "%.2f", magnitude);
            outText.AssignCString(text);
        }
        ioJustification = -1;
        return 0;
    }
    default:
        return kPropertyNotSupported;
    }
}

void TSelectionItem::Notify(int32_t code)
{
    if (code == kRowDoubleClicked && mObject && mSituation != nullptr)
        GoToFoundObject(dynamic_cast<TScene*>(mSituation->GetSelectionScene()), mObject.get());
    TDataBrowserItem::Notify(code); // may delete this row
}
