#include "skyview/window/SkyViewClasses.h"

#include "framework/resources/ClassRegistry.h"
#include "skyview/scene/TScene.h"
#include "skyview/scene/TScreenEnvironmentBuffer.h"
#include "skyview/window/TSceneScroller.h"
#include "skyview/window/TSkyWindow.h"

void RegisterSkyViewClasses()
{
    RegisterClassID(TScene::kClassID, TScene::CreateFromStream);
    RegisterClassID(TSceneScroller::kClassID, TSceneScroller::CreateFromStream);
    RegisterClassID(TSkyWindow::kClassID, TSkyWindow::CreateFromStream);
    RegisterClassID(TControllerWindow::kClassID, TControllerWindow::CreateFromStream);
    SetOffscreenBufferMaker(&TScreenEnvironmentBuffer::Make);
}
