#include "skyview/scene/HorizonEditMode.h"

namespace {

bool gHorizonEditMode = false;

} // namespace

bool GetHorizonEditMode()
{
    return gHorizonEditMode;
}

void StoreHorizonEditMode(bool on)
{
    gHorizonEditMode = on;
}
