// The Lanthorn edition.

#include "app/editions/TLanthornProduct.h"

#include "app/editions/EditionMenuBar.h"
#include "prefs/TPreferences.h"

TLanthornProduct::TLanthornProduct()
    : TProduct(false)
{
}

TLanthornProduct::~TLanthornProduct() = default;

void TLanthornProduct::MakeMenuBar()
{
    editionmenus::MakeBar131();
}

void TLanthornProduct::ApplyPreferenceDefaults(TPreferences& prefs) const
{
    prefs.mSaveOption = false;
    prefs.mNadirOption = false;
    prefs.SetHomeZoomOption(true);
    prefs.mPrefA25 = 3.3161255787892263;
    prefs.mDefaultAltitude = 80.0;
    prefs.mDrawSphere = true;
    prefs.mAntialiasFisheye = true;
    prefs.mRotateLabels = true;
    prefs.mShowEOption = false;
    prefs.mSrcHOption = false;
}
