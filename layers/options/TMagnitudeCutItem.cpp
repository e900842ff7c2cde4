#include "layers/options/TMagnitudeCutItem.h"

#include "foundation/valuelist/TValueList.h"
#include "layers/framework/LayerSituation.h"
#include "layers/options/TMagnitudeOptions.h"

#include <memory>

TMagnitudeCutItem::TMagnitudeCutItem(LayerSituation* situation, TMagnitudeOptions* options)
    : mSituation(situation), mOptions(options)
{
}

bool TMagnitudeCutItem::IsChecked() const
{
    return mOptions != nullptr && mOptions->IsCutOn();
}

void TMagnitudeCutItem::SetChecked(bool on)
{
    if (mSituation == nullptr || mOptions == nullptr)
        return;
    auto values = std::make_unique<TValueList>(true, 2);
    values->SetBool(mOptions->MakeKey(TMagnitudeOptions::kKeyList, 2), on, false);
    mSituation->ApplyValuesUndoableByIds(std::move(values), 11000, 62);
}
