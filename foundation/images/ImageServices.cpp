// The image routines' services and the export flag.
#include "foundation/images/ImageServices.h"
#include "foundation/FilledSlots.h"

bool gCommand8030Flag = true;

namespace {

const ImageServices kDefaults{&GetGWorld, &SetGWorld, &CopyBits};
const ImageServices* sServices = &kDefaults;

} // namespace

const ImageServices& GetImageServices() { return *sServices; }

void SetImageServices(const ImageServices* services)
{
    sServices = services != nullptr ? services : &kDefaults;
}

bool IsImageServicesFilled() { return sServices != &kDefaults; }
