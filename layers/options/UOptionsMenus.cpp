// The options manager's lists of options pairs and the layer menus it fills once at start-up.

#include "layers/options/UOptions.h"

#include "foundation/strings/LString.h"
#include "framework/product/TProduct.h"
#include "layers/framework/LayerServices.h"
#include "layers/framework/TLHList.h"
#include "layers/framework/TLayerHandler.h"
#include "layers/options/LayerMenus.h"
#include "layers/options/TOptions.h"
#include "layers/options/TOptionsList.h"

namespace {
// The menu groups in the order their items are added: constellations before deep space.
constexpr int32_t kMenuPasses[] = {1000, 1500, 2000, 3000, 5000, 4000, 4500};
// The edition whose menus the options leave alone.
constexpr char kMenulessEdition = 'k';
constexpr int32_t kPastTheEnd = 32760;

void AppendPair(TOptionsList& defaults, TOptionsList& saved, TOptions* defaultOptions, TOptions* savedOptions)
{
    if (defaultOptions == nullptr)
        return;
    defaults.Append(defaultOptions);
    saved.Append(savedOptions);
}
} // namespace

void UOptions::CollectDefaultOptions(TLHList& handlerList)
{
    mDefaultOptions = std::make_unique<TOptionsList>();
    mSavedOptions = std::make_unique<TOptionsList>();
    TOptions* defaultOptions = nullptr;
    TOptions* savedOptions = nullptr;
    GetSituationOptionsPair(defaultOptions, savedOptions);
    AppendPair(*mDefaultOptions, *mSavedOptions, defaultOptions, savedOptions);

    handlerList.StartIteration();
    while (TLayerHandler* handler = handlerList.NextHandler()) {
        handler->GetOptionsPair(defaultOptions, savedOptions);
        AppendPair(*mDefaultOptions, *mSavedOptions, defaultOptions, savedOptions);
        for (int32_t i = 0; i < handler->CountExtraOptionsPairs(); ++i) {
            handler->GetExtraOptionsPair(i, defaultOptions, savedOptions);
            AppendPair(*mDefaultOptions, *mSavedOptions, defaultOptions, savedOptions);
        }
    }
    AddMenuItems();
}

void UOptions::AddMenuItems()
{
    const TProduct* product = GetProduct(false);
    if (product != nullptr && product->GetEditionLetter() == kMenulessEdition)
        return;
    LayerMenuBar* menuBar = GetLayerMenuBar();
    LayerMenu* labelsMenu = menuBar != nullptr ? menuBar->FindMenu(gLabelsMenuID) : nullptr;
    int32_t labelsCount = labelsMenu != nullptr ? labelsMenu->CountItems() : 0;
    const std::size_t passCount = std::size(kMenuPasses);
    for (std::size_t pass = 0; pass < passCount; ++pass) {
        for (int32_t i = 0; i < mDefaultOptions->Count(); ++i)
            mDefaultOptions->At(i)->AddMenuItem(kMenuPasses[pass]);
        if (pass + 1 == passCount || labelsMenu == nullptr)
            continue;
        if (labelsMenu->CountItems() != labelsCount)
            labelsMenu->InsertItem(LStr255("-("), 0, kPastTheEnd);
        labelsCount = labelsMenu->CountItems();
    }
}
