#include "skyview/window/SkyWindowServices.h"

SkyWindowServices& GetSkyWindowServices()
{
    static SkyWindowServices sServices;
    return sServices;
}
