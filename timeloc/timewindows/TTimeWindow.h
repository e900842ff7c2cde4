#pragma once
// The floating time window ('FloT'): time controls for one sky view. The scene-aware panes placed
// directly in it get the window's scene; its check box 'Sync' shows and switches the shared time
// of all sky windows (every time window's box follows it, whoever switches it), and its button
// 'SetJ' opens a Julian-date dialog for the window's scene. Message 10201 ties it to the current
// sky view.

#include "framework/windows/LWindow.h"
#include "layers/scene/TSceneAssociationMixin.h"
#include "platform/powerplant/LListener.h"

constexpr MessageT msg_SharedTimeBox = FourCC("Sync");
constexpr MessageT msg_OpenJulianDialog = FourCC("SetJ");
constexpr MessageT msg_TieToCurrentScene = 10201;

class TTimeWindow : public LWindow, public TSceneAssociationMixin, public LListener {
public:
    static constexpr OSType kClassID = FourCC("FloT");

    // Listens to the shared flowing time from the start.
    explicit TTimeWindow(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TTimeWindow() override;

    void ClickSelf(MouseDownRecord&) override {}
    void OnCreationComplete() override;
    void ListenToMessage(TMessage& message) override;
    // The window and its direct scene-aware panes take the scene.
    void SetScene(LayerScene* scene) override;

private:
    void ShowSharedTime();
};
