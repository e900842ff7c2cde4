#include "guides/supergalactic/TExtragalacticLayer.h"

#include "astro/TLocalizer.h"
#include "guides/supergalactic/TExtragalacticOptions.h"

TExtragalacticLayer::TExtragalacticLayer(LayerSituation* situation, TLayerHandler* handler)
    : TGuidesLayerBase(kFrameSupergalactic, situation, handler)
{
    // Until the handler's defaults or a document's values come, the family's defaults stand.
    auto* options = new TExtragalacticOptions();
    options->SetDefaults();
    SetGuideOptions(options);
    options->mGridDensity = 5;
    // Here the higher item names the lower pole.
    mSouthPoleLabel = LStr255(int16_t(10014), int16_t(19));
    mNorthPoleLabel = LStr255(int16_t(10014), int16_t(18));
}
