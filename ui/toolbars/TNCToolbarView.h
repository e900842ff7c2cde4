#pragma once
// The tool bar of a sky window, tied to the window's scene: it gives its buttons their help
// texts and listens to them, binds its read-outs and buttons to the scene, its situation and the
// document that shows it, keeps the read-outs, the status text and the option buttons current,
// and obeys its buttons through the scene's command chain. While it hides or shows itself the
// scene's drawing is held, so that the scene draws once when the moves are done; the window's
// time tool bar and side-panel tabs standing under it move with it.

#include "layers/scene/TSceneAssociationMixin.h"
#include "platform/powerplant/LListener.h"
#include "ui/toolbars/TToolbarView.h"

#include <utility>
#include <vector>

class LControl;
class TScene;

class TNCToolbarView : public TToolbarView, public TSceneAssociationMixin, public LListener {
public:
    static constexpr OSType kClassID = FourCC("NCTo");

    explicit TNCToolbarView(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TNCToolbarView() override;

    void OnCreationComplete() override;
    void ToggleShown() override;
    void SetScene(LayerScene* scene) override;
    void ListenToMessage(TMessage& message) override;

    void RefreshLocationDisplay(bool drawNow);
    void RefreshGazeDisplay(bool drawNow);
    void RefreshFOVDisplay(bool drawNow);
    void RefreshStatusText();
    void RefreshOptionButtons(TScene* scene);

    LControl* GetStatusControl() const { return mStatusControl; }
    TScene* GetToolbarScene() const;

protected:
    template <class T> T* Find(const char* id);
    void SendToScene(int32_t command);
    void JumpToSunEvent(int which);
    void JumpToNextMidnight();
    void LocationReplaced();
    void ElevationTyped(TMessage& message);
    void RemoveAllGuides();
    // The window's time tool bar and side-panel tabs when they stand under this bar in its view,
    // each with whether it also changes its height as the bar hides or shows.
    std::vector<std::pair<LPane*, bool>> FindPanesUnder();

    LControl* mStatusControl = nullptr; // the 'Stat' pane; not owned
};
