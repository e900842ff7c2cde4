// The sky view's classes in the class registry: one line per class.

#include "skyview/ClassRegistration.h"

#include "framework/menus/LMenuBar.h"
#include "framework/resources/ClassRegistry.h"
#include "layers/framework/LayerServices.h"
#include "layers/options/OptionsRegistry.h"
#include "skyview/scene/SceneKeys.h"
#include "skyview/scene/TScene.h"
#include "skyview/scene/TScreenEnvironmentBuffer.h"
#include "skyview/scene/TStereoScene.h"
#include "skyview/situation/SituationServices.h"
#include "skyview/situation/TSituationOptions.h"
#include "skyview/window/TControllerWindow.h"
#include "skyview/window/TSceneMedia.h"
#include "skyview/window/TSceneScroller.h"
#include "skyview/window/TSkyWindow.h"

#include <new>

void RegisterSkyviewClasses()
{
    // The options family's creators take the stream by pointer (null: the defaults).
    RegisterClassID(TSituationOptions::kClassID, kClassFamilyOptions, [](LStream* stream) -> void* {
        return static_cast<TOptions*>(new (std::nothrow) TSituationOptions(stream));
    });
    RegisterOptionsClass(TSituationOptions::kClassID, [](LStream* stream) -> TOptions* {
        return new TSituationOptions(stream);
    });
    RegisterClassID(TScene::kClassID, TScene::CreateFromStream);
    RegisterClassID(TStereoScene::kClassID, TStereoScene::CreateFromStream);
    RegisterClassID(TSceneScroller::kClassID, TSceneScroller::CreateFromStream);
    RegisterClassID(TSkyWindow::kClassID, TSkyWindow::CreateFromStream);
    RegisterClassID(TControllerWindow::kClassID, TControllerWindow::CreateFromStream);
    RegisterClassID(TMediaWindow::kClassID, TMediaWindow::CreateFromStream);
    // The off-screen views of the framework draw into the rendering library's screen environment.
    SetOffscreenBufferMaker(&TScreenEnvironmentBuffer::Make);
}

void InstallSceneFinders()
{
    SituationServices& services = GetSituationServices();
    services.currentScene = []() -> TSituationScene* { return TScene::GetCurrentScene(); };
    SetCurrentLayerSceneQuery([]() -> LayerScene* { return TScene::GetCurrentScene(); });
    services.scenes = [] {
        const std::vector<TScene*>& list = TScene::GetSceneList();
        return std::vector<TSituationScene*>(list.begin(), list.end());
    };
    // In spaceship mode the keys steer the ship: the menu shortcuts rest until it ends.
    services.switchShortcuts = [](bool spaceship) { LMenuBar::SuspendShortcuts(spaceship); };
    // The sky view's shortcuts and the space bar's end of smooth motion.
    InstallSceneKeys();
    InstallMovieRecording();
    InstallSceneMedia();
}
