// The sky view's classes in the class registry: one line per class.

#include "skyview/ClassRegistration.h"

#include "framework/resources/ClassRegistry.h"
#include "layers/options/OptionsRegistry.h"
#include "skyview/situation/TSituationOptions.h"

#include <new>

void RegisterSkyviewClasses()
{
    // The options family's creators take the stream by pointer (null: the defaults).
    RegisterClassID(TSituationOptions::kClassID, kClassFamilyOptions, [](LStream* stream) -> void* {
        return static_cast<TOptions*>(new (std::nothrow) TSituationOptions(stream));
    });
    RegisterOptionsClass(TSituationOptions::kClassID, [](LStream* stream) -> TOptions* {
        return new TSituationOptions(stream);
    });
}
