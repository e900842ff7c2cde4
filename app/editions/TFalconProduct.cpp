// The Falcon edition.

#include "app/editions/TFalconProduct.h"
#include "prefs/TPreferences.h"

TFalconProduct::TFalconProduct(bool variantFlag)
    : TProduct(variantFlag)
{
}

TFalconProduct::~TFalconProduct() = default;

void TFalconProduct::ApplyPreferenceDefaults(TPreferences& prefs) const
{
    prefs.SetHomeZoomOption(true);
    prefs.mGConOption = false;
}
