#include "horizon/ClassRegistration.h"

#include "framework/resources/ClassRegistry.h"
#include "horizon/options/THorizonOptions.h"
#include "layers/options/OptionsRegistry.h"

#include <new>

void RegisterHorizonClasses()
{
    RegisterClassID(THorizonOptions::kClassID, kClassFamilyOptions, [](LStream* stream) -> void* {
        return static_cast<TOptions*>(new (std::nothrow) THorizonOptions(stream));
    });
    RegisterOptionsClass(THorizonOptions::kClassID, [](LStream* stream) -> TOptions* { return new THorizonOptions(stream); });
}
