// The Outset Lite edition.

#include "app/editions/TOutsetLiteProduct.h"

#include "app/editions/EditionMenuBar.h"
#include "prefs/TPreferences.h"

TOutsetLiteProduct::TOutsetLiteProduct() = default;

TOutsetLiteProduct::~TOutsetLiteProduct() = default;

void TOutsetLiteProduct::MakeMenuBar()
{
    editionmenus::MakeBar136();
}

void TOutsetLiteProduct::ApplyPreferenceDefaults(TPreferences& prefs) const
{
    TOutsetProduct::ApplyPreferenceDefaults(prefs);
    prefs.mDefaultAltitude = 90.0;
    prefs.mPrefB79 = 400;
    prefs.mPrefB83 = 2;
    prefs.mOverlayBackColour = RGBColor{0x4E20, 0x4E20, 0x4E20};
}
