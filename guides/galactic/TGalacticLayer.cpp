#include "guides/galactic/TGalacticLayer.h"

#include "astro/TLocalizer.h"
#include "guides/galactic/TGalacticOptions.h"

TGalacticLayer::TGalacticLayer(LayerSituation* situation, TLayerHandler* handler)
    : TGuidesLayerBase(kFrameGalactic, situation, handler)
{
    // Until the handler's defaults or a document's values come, the family's defaults stand.
    auto* options = new TGalacticOptions();
    options->SetDefaults();
    SetGuideOptions(options);
    options->mGridDensity = 5;
    mSouthPoleLabel = LStr255(int16_t(10014), int16_t(7));
    mNorthPoleLabel = LStr255(int16_t(10014), int16_t(8));
}
