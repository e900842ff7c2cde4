#include "skyview/window/TControllerWindow.h"

#include "skyview/scene/TScene.h"

TControllerWindow::TControllerWindow(LStream* stream) : LWindow(stream) {}

TControllerWindow::TControllerWindow(int16_t windowID, uint32_t attributes,
                                     LCommander* superCommander)
    : LWindow(windowID, attributes, superCommander)
{
}

TControllerWindow::~TControllerWindow()
{
    // The scene would otherwise ask this window, already gone, to close a second time.
    if (auto* scene = dynamic_cast<TScene*>(GetScene()); scene != nullptr &&
                                                          scene->GetWindowLink() == this)
        scene->ClearWindowLink();
    SetScene(nullptr);
}

LRegisteredObject* TControllerWindow::CreateFromStream(LStream* stream)
{
    return new TControllerWindow(stream);
}

void TControllerWindow::SetScene(LayerScene* scene)
{
    TSceneAssociationMixin::SetScene(scene);
}
