// The guides' classes in the class registry: one line per class.
#include "guides/ClassRegistration.h"

#include "framework/resources/ClassCreator.h"
#include "framework/resources/ClassRegistry.h"
#include "guides/background/TAmbientAudioOptions.h"
#include "guides/background/TAmbientAudioPopup.h"
#include "guides/background/TBackgroundOptions.h"
#include "guides/constellations/TConstToolOptions.h"
#include "guides/constellations/TConstellationOptions.h"
#include "guides/constellations/TConstellationSelection.h"
#include "guides/ecliptic/TEclipticOptions.h"
#include "guides/equatorial/TEquatorialOptions.h"
#include "guides/galactic/TGalacticOptions.h"
#include "guides/info/TInfoOptions.h"
#include "guides/local/TLocalOptions.h"
#include "guides/supergalactic/TExtragalacticOptions.h"
#include "layers/options/OptionsRegistry.h"
#include "layers/selection/SelectionRecords.h"

#include <new>

namespace {

template <typename Options> void RegisterGuideOptions()
{
    RegisterClassID(Options::kClassID, kClassFamilyOptions, [](LStream* stream) -> void* {
        return static_cast<TOptions*>(new (std::nothrow) Options(stream));
    });
    RegisterOptionsClass(Options::kClassID, [](LStream* stream) -> TOptions* { return new Options(stream); });
}

} // namespace

void RegisterGuidesClasses()
{
    RegisterGuideOptions<TBackgroundOptions>();
    // The ambient sound's options come back from documents and settings streams through the
    // options registry only; no view or record names them in the class registry.
    RegisterOptionsClass(TAmbientAudioOptions::kClassID,
                         [](LStream* stream) -> TOptions* { return new TAmbientAudioOptions(stream); });
    RegisterClassID(TAmbientAudioPopup::kClassID, kClassFamilyPane, CreatePaneFromStream<TAmbientAudioPopup>);
    RegisterGuideOptions<TLocalOptions>();
    RegisterGuideOptions<TEquatorialOptions>();
    RegisterGuideOptions<TEclipticOptions>();
    RegisterGuideOptions<TGalacticOptions>();
    RegisterGuideOptions<TExtragalacticOptions>();
    RegisterGuideOptions<TInfoOptions>();
    RegisterGuideOptions<TConstellationOptions>();
    RegisterSelectionClass<TConstellationSelection>();
    RegisterClassID(TConstToolOptions::kClassID, kClassFamilyPane, CreatePaneFromStream<TConstToolOptions>);
}
