// The Falcon Plus edition.

#include "app/editions/TFalconPlusProduct.h"

#include "app/editions/EditionMenuBar.h"
#include "prefs/TPreferences.h"

TFalconPlusProduct::TFalconPlusProduct(bool variantFlag)
    : TProduct(variantFlag)
{
}

TFalconPlusProduct::~TFalconPlusProduct() = default;

void TFalconPlusProduct::MakeMenuBar()
{
    editionmenus::MakeBar132();
}

void TFalconPlusProduct::ApplyPreferenceDefaults(TPreferences& prefs) const
{
    prefs.SetHomeZoomOption(true);
    prefs.mGConOption = false;
}
