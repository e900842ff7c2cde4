// The Ardent edition.

#include "app/editions/TArdentProduct.h"
#include "prefs/TPreferences.h"

TArdentProduct::TArdentProduct(bool variantFlag)
    : TProduct(variantFlag)
{
}

TArdentProduct::~TArdentProduct() = default;

void TArdentProduct::ApplyPreferenceDefaults(TPreferences& prefs) const
{
    prefs.mSaveOption = false;
    prefs.mNadirOption = false;
    prefs.SetHomeZoomOption(false);
    prefs.mPrefA14 = true;
}
