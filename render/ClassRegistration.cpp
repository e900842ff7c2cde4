// The rendering base's classes in the class registry: one line per class.

#include "render/ClassRegistration.h"

#include "framework/resources/ClassRegistry.h"
#include "render/texture/TTexturePane.h"

void RegisterRenderClasses()
{
    RegisterClassID(TTexturePane::kClassID, kClassFamilyPane, &TTexturePane::CreateFromStream);
}
