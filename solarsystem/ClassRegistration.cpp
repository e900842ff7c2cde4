// The solar system's classes in the class registry: one line per class.

#include "solarsystem/ClassRegistration.h"

#include "framework/resources/ClassRegistry.h"
#include "layers/options/OptionsRegistry.h"
#include "layers/options/TAsteroidOptions.h"
#include "layers/options/TSatelliteOptions.h"
#include "solarsystem/missions/TSpaceMissionOptions.h"
#include "solarsystem/options/TCometOptions.h"
#include "solarsystem/options/TPlanetOptions.h"
#include "solarsystem/selection/TPlanetSelection.h"

#include <new>

namespace {

// Both registries: the class family's creator (documents) and the options-list reader's maker.
template <typename Options> void RegisterOptions()
{
    RegisterClassID(Options::kClassID, kClassFamilyOptions, [](LStream* stream) -> void* {
        return static_cast<TOptions*>(new (std::nothrow) Options(stream));
    });
    RegisterOptionsClass(Options::kClassID, [](LStream* stream) -> TOptions* { return new Options(stream); });
}

} // namespace

void RegisterSolarSystemClasses()
{
    RegisterOptions<TPlanetOptions>();
    RegisterOptions<TCometOptions>();
    RegisterOptions<TSatelliteOptions>();
    RegisterOptions<TAsteroidOptions>();
    RegisterOptions<TSpaceMissionOptions>();
    TPlanetSelection::RegisterClass();
}
