// The guides' classes in the class registry: one line per class.
#include "guides/ClassRegistration.h"

#include "framework/resources/ClassRegistry.h"
<<<<<<< HEAD
#include "guides/background/TBackgroundOptions.h"
=======
#include "guides/ecliptic/TEclipticOptions.h"
>>>>>>> main
#include "guides/equatorial/TEquatorialOptions.h"
#include "guides/galactic/TGalacticOptions.h"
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
<<<<<<< HEAD
    RegisterClassID(TBackgroundOptions::kClassID, kClassFamilyOptions, [](LStream* stream) -> void* {
        return static_cast<TOptions*>(new (std::nothrow) TBackgroundOptions(stream));
    });
    RegisterOptionsClass(TBackgroundOptions::kClassID,
                         [](LStream* stream) -> TOptions* { return new TBackgroundOptions(stream); });
    RegisterClassID(TLocalOptions::kClassID, kClassFamilyOptions, [](LStream* stream) -> void* {
        return static_cast<TOptions*>(new (std::nothrow) TLocalOptions(stream));
    });
    RegisterOptionsClass(TLocalOptions::kClassID, [](LStream* stream) -> TOptions* { return new TLocalOptions(stream); });
    RegisterClassID(TEquatorialOptions::kClassID, kClassFamilyOptions, [](LStream* stream) -> void* {
        return static_cast<TOptions*>(new (std::nothrow) TEquatorialOptions(stream));
    });
    RegisterOptionsClass(TEquatorialOptions::kClassID,
                         [](LStream* stream) -> TOptions* { return new TEquatorialOptions(stream); });
=======
    RegisterGuideOptions<TLocalOptions>();
    RegisterGuideOptions<TEquatorialOptions>();
    RegisterGuideOptions<TEclipticOptions>();
    RegisterGuideOptions<TGalacticOptions>();
    RegisterGuideOptions<TExtragalacticOptions>();
>>>>>>> main
}
