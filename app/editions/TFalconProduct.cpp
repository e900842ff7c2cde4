// The Falcon edition.

#include "app/editions/TFalconProduct.h"

#include "app/editions/EditionMenuBar.h"
#include "prefs/TPreferences.h"

TFalconProduct::TFalconProduct(bool variantFlag)
    : TProduct(variantFlag)
{
}

TFalconProduct::~TFalconProduct() = default;

void TFalconProduct::MakeMenuBar()
{
    editionmenus::MakeBar130(true);
}

void TFalconProduct::ApplyPreferenceDefaults(TPreferences& prefs) const
{
    prefs.SetHomeZoomOption(true);
    prefs.mGConOption = false;
}
