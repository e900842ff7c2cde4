#include "skyview/scene/SceneServices.h"

SceneServices& GetSceneServices()
{
    static SceneServices sServices;
    return sServices;
}
