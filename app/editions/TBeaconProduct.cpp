// The Beacon edition.

#include "app/editions/TBeaconProduct.h"

#include "app/editions/EditionMenuBar.h"
#include "prefs/TPreferences.h"

TBeaconProduct::TBeaconProduct()
    : TProduct(false)
{
}

TBeaconProduct::~TBeaconProduct() = default;

void TBeaconProduct::MakeMenuBar()
{
    editionmenus::MakeBar130(false);
}

void TBeaconProduct::ApplyPreferenceDefaults(TPreferences& prefs) const
{
    prefs.mSaveOption = false;
    prefs.mNadirOption = false;
    prefs.SetHomeZoomOption(true);
    prefs.mPrefA25 = 1.5707963267948966;
    prefs.mDefaultAltitude = 90.0;
    prefs.mAnimateLocationChanges = false;
    prefs.mAnimateBetweenBodies = false;
    prefs.mDefaultFlowMode = 2;
    prefs.mUndoOptionChanges = false;
    prefs.mCrossFade = 0.0;
    prefs.mShowEOption = false;
    prefs.mSrcHOption = false;
}
