#include "layers/scene/TSceneAssociationMixin.h"

#include "layers/scene/LayerScene.h"

TSceneAssociationMixin::~TSceneAssociationMixin()
{
    if (mScene != nullptr) {
        LayerScene* scene = mScene;
        mScene = nullptr;
        scene->RemoveAssociatedObject(this);
    }
}

void TSceneAssociationMixin::ReadValueList(TValueList&) {}

void TSceneAssociationMixin::WriteValueList(TValueList&) {}

void TSceneAssociationMixin::SetScene(LayerScene* scene)
{
    if (scene == mScene)
        return;
    if (mScene != nullptr) {
        LayerScene* old = mScene;
        mScene = nullptr;
        old->RemoveAssociatedObject(this);
    }
    mScene = scene;
    if (mScene != nullptr)
        mScene->AddAssociatedObject(this);
}
