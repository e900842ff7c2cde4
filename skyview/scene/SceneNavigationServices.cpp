#include "skyview/scene/SceneNavigationServices.h"

SceneNavigationServices& GetSceneNavigationServices()
{
    static SceneNavigationServices sServices;
    return sServices;
}
