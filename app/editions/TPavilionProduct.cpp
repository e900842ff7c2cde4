// The Pavilion edition.

#include "app/editions/TPavilionProduct.h"

#include "app/editions/EditionMenuBar.h"
#include "prefs/TPreferences.h"

TPavilionProduct::TPavilionProduct()
    : TProduct(false)
{
}

TPavilionProduct::~TPavilionProduct() = default;

void TPavilionProduct::MakeMenuBar()
{
    editionmenus::MakeBar134();
}

void TPavilionProduct::AdjustMouseTool(char& ioTool) const
{
    switch (ioTool) {
    case 1: case 4: case 5: case 6: case 7: case 10: case 11:
        ioTool = 0;
        break;
    default:
        break;
    }
}

void TPavilionProduct::ApplyPreferenceDefaults(TPreferences& prefs) const
{
    prefs.mSaveOption = false;
    prefs.SetHomeZoomOption(true);
    prefs.mPrefA25 = 2.2689280275926285;
    prefs.mShowEOption = false;
    prefs.mSrcHOption = false;
}
