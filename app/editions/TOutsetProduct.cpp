// The Outset edition.

#include "app/editions/TOutsetProduct.h"

#include "app/editions/EditionMenuBar.h"
#include "prefs/TPreferences.h"

TOutsetProduct::TOutsetProduct()
    : TProduct(false)
{
}

TOutsetProduct::~TOutsetProduct() = default;

void TOutsetProduct::MakeMenuBar()
{
    editionmenus::MakeBar131();
}

void TOutsetProduct::ApplyPreferenceDefaults(TPreferences& prefs) const
{
    prefs.mSaveOption = false;
    prefs.mNadirOption = false;
    prefs.SetHomeZoomOption(true);
    prefs.mPrefA25 = 3.3161255787892263;
    prefs.mDefaultAltitude = 80.0;
    prefs.mDrawSphere = true;
    prefs.mAntialiasFisheye = true;
    prefs.mRotateLabels = true;
    prefs.mPrefB79 = 200;
    prefs.mPrefB80 = 200;
    prefs.mPrefB81 = 200;
    prefs.mPrefB82 = 300;
    prefs.mPrefB83 = 11;
    prefs.mPrefB84 = 3;
    prefs.mPrefB85 = 4;
    prefs.mPrefB86 = 4;
    prefs.mShowEOption = false;
    prefs.mSrcHOption = false;
}
