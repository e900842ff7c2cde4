#include "userdata/ClassRegistration.h"

#include "userdata/layer/TCustomOptions.h"
#include "userdata/selection/TCustomSelection.h"

#include "framework/resources/ClassRegistry.h"
#include "layers/options/OptionsRegistry.h"

#include <new>

void RegisterUserDataClasses()
{
    InstallCustomSelectionMaker();
    RegisterClassID(TCustomOptions::kClassID, kClassFamilyOptions, [](LStream* stream) -> void* {
        return static_cast<TOptions*>(new (std::nothrow) TCustomOptions(stream));
    });
    RegisterOptionsClass(TCustomOptions::kClassID, [](LStream* stream) -> TOptions* { return new TCustomOptions(stream); });
}
