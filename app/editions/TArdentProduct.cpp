// The Ardent edition.

#include "app/editions/TArdentProduct.h"

#include "app/editions/EditionMenuBar.h"
#include "prefs/TPreferences.h"

TArdentProduct::TArdentProduct(bool variantFlag)
    : TProduct(variantFlag)
{
}

TArdentProduct::~TArdentProduct() = default;

void TArdentProduct::MakeMenuBar()
{
    editionmenus::MakeBar128();
}

void TArdentProduct::ApplyPreferenceDefaults(TPreferences& prefs) const
{
    prefs.mSaveOption = false;
    prefs.mNadirOption = false;
    prefs.SetHomeZoomOption(false);
    prefs.mAutoIdentifyStickFigure = true;
}
