// The guides' classes in the class registry: one line per class.
#include "guides/ClassRegistration.h"

#include "framework/resources/ClassRegistry.h"
#include "guides/background/TBackgroundOptions.h"
#include "guides/equatorial/TEquatorialOptions.h"
#include "guides/local/TLocalOptions.h"
#include "layers/options/OptionsRegistry.h"

#include <new>

void RegisterGuidesClasses()
{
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
}
