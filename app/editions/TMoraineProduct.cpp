// The Moraine edition.

#include "app/editions/TMoraineProduct.h"

#include "app/editions/EditionMenuBar.h"
#include "framework/product/InfoOptionsAdjustment.h"
#include "prefs/TPreferences.h"

TMoraineProduct::TMoraineProduct(bool variantFlag)
    : TProduct(variantFlag)
{
}

TMoraineProduct::~TMoraineProduct() = default;

void TMoraineProduct::MakeMenuBar()
{
    editionmenus::MakeBar133();
}

void TMoraineProduct::AdjustInfoOptions(InfoOptionsAdjustment& ioOptions) const
{
    ioOptions.SetInfoFont(LStr255("Verdana"), 14);
    ioOptions.ClearDisplaySwitches();
    ioOptions.SetShowDistances(true);
    RGBColor colour;
    GetInfoTextColour(colour);
    ioOptions.SetInfoTextColour(colour);
}

void TMoraineProduct::AdjustMouseTool(char& ioTool) const
{
    switch (ioTool) {
    case 1: case 2: case 4: case 5: case 6: case 7: case 10:
        ioTool = 3;
        break;
    default:
        break;
    }
}

void TMoraineProduct::ApplyPreferenceDefaults(TPreferences& prefs) const
{
    prefs.mPrefB29 = true;
    prefs.mSaveOption = false;
    prefs.mFindOption = 0;
    prefs.mAnimateInSpace = false;
}
