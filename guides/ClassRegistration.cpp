// The guides' classes in the class registry: one line per class.
#include "guides/ClassRegistration.h"

#include "framework/resources/ClassRegistry.h"
#include "guides/background/TBackgroundOptions.h"
#include "guides/ecliptic/TEclipticOptions.h"
#include "guides/equatorial/TEquatorialOptions.h"
#include "guides/galactic/TGalacticOptions.h"
#include "guides/info/TInfoOptions.h"
#include "guides/local/TLocalOptions.h"
#include "guides/supergalactic/TExtragalacticOptions.h"
#include "layers/options/OptionsRegistry.h"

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
    RegisterGuideOptions<TLocalOptions>();
    RegisterGuideOptions<TEquatorialOptions>();
    RegisterGuideOptions<TEclipticOptions>();
    RegisterGuideOptions<TGalacticOptions>();
    RegisterGuideOptions<TExtragalacticOptions>();
    RegisterGuideOptions<TInfoOptions>();
}
