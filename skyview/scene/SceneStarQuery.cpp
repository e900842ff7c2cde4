// The scene's answer to the star drawing's inversion query.
#include "skyview/scene/SceneStarQuery.h"

#include "render/texture/StarTextures.h"
#include "skyview/scene/TScene.h"

namespace {

// The drawer hands back what the scene gave BeginSceneDrawing: the scene itself.
bool IsSceneInverted(void* scene)
{
    return static_cast<const TScene*>(scene)->IsInvertedDrawing();
}

} // namespace

void InstallSceneStarQuery()
{
    SetStarSceneInvertedQuery(&IsSceneInverted);
}
