#pragma once
// A small window tied to one scene (view class 'ConW'). It joins the scene's associated
// objects; when it goes first, the scene forgets it as the window to close, and it leaves the
// scene's list.

#include "framework/windows/LWindow.h"
#include "layers/scene/TSceneAssociationMixin.h"

class TControllerWindow : public LWindow, public TSceneAssociationMixin
{
public:
    static constexpr OSType kClassID = FourCC("ConW");
    explicit TControllerWindow(LStream* stream);
    TControllerWindow(int16_t windowID, uint32_t attributes, LCommander* superCommander);
    ~TControllerWindow() override;
    TControllerWindow(const TControllerWindow&) = delete;
    TControllerWindow& operator=(const TControllerWindow&) = delete;
    static LRegisteredObject* CreateFromStream(LStream* stream);

    // Associates the window with the scene (null: with none).
    void SetScene(LayerScene* scene) override;
};
