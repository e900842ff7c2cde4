#include "layers/options/LayerMenus.h"

namespace {
LayerMenuBar* gMenuBar = nullptr;
} // namespace

int16_t gViewSolarSystemMenuID = kNoMenuID;
int16_t gViewStarsMenuID = kNoMenuID;
int16_t gViewDeepSpaceMenuID = kNoMenuID;
int16_t gViewConstellationsMenuID = kNoMenuID;
int16_t gViewOtherMenuID = kNoMenuID;
int16_t gOptionsSolarSystemMenuID = kNoMenuID;
int16_t gOptionsStarsMenuID = kNoMenuID;
int16_t gOptionsDeepSpaceMenuID = kNoMenuID;
int16_t gOptionsOtherMenuID = kNoMenuID;
int16_t gLabelsMenuID = kNoMenuID;
int16_t gOptionsFileMenuID = kNoMenuID;

void SetLayerMenuBar(LayerMenuBar* menuBar)
{
    gMenuBar = menuBar;
}

LayerMenuBar* GetLayerMenuBar()
{
    return gMenuBar;
}
