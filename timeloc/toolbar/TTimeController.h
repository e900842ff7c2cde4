#pragma once
// The time tool bar's run and stop buttons ('TCon'): one class, the pane id decides the action.
// 'Back', 'Stop' and 'Forw' post the undoable change of the flow mode (1, 2, 3); 'sbac' and 'spla'
// stop the time one time step back or ahead; 'Real' only plays its sound. The three flow buttons
// show the flow mode that the scene's time announces (10011), never the click itself, so a mode
// changed any other way is shown too.

#include "layers/scene/TSceneAssociationMixin.h"
#include "platform/powerplant/LListener.h"
#include "ui/controls/TChoiceButton.h"

class TScene;
class TSituation;

class TTimeController : public TChoiceButton, public TSceneAssociationMixin, public LListener
{
public:
    static constexpr OSType kClassID = FourCC("TCon");

    explicit TTimeController(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TTimeController() override;

    void OnHotSpotReleased(int16_t hotSpot) override;
    void SetScene(LayerScene* scene) override;
    void ListenToMessage(TMessage& message) override;

    // The button's action on the situation (null, or a situation without a time: nothing).
    void ApplyToSituation(TSituation* situation);
    // Shows the button selected when the mode is its own; modes outside 1-3 change nothing.
    void ShowFlowMode(uint8_t flowMode);

private:
    TScene* GetControllerScene() const;
    void ShowSceneFlowMode();
};
