#pragma once
// The base of the press-and-hold buttons that change what one sky view shows (the zoom buttons,
// the elevation buttons): a click acts once after the release; held, the action repeats, first 15
// ticks after the press and then at most every 2 ticks while the pointer stays inside, and the
// button draws the scene itself after each step (the first step in normal quality, later ones
// quick). The scene is redrawn in full after the release unless exactly one step ran. A press
// whose release never arrives ends when the window loses the capture or goes (the framework's
// tracking loop).

#include "layers/scene/TSceneAssociationMixin.h"
#include "ui/controls/TChoiceButton.h"
#include "ui/toolbars/TReadoutSource.h"

class TScene;

class TScenePushButton : public TChoiceButton, public TSceneAssociationMixin
{
public:
    static constexpr uint32_t kFirstActionDelay = 15; // ticks
    static constexpr uint32_t kRepeatTicks = 2;

    explicit TScenePushButton(LStream* stream);
    ~TScenePushButton() override;

    void OnEnabled() override;
    void OnDisabled() override;
    bool TrackHotSpot(int16_t hotSpot, const TPoint16& point, uint16_t modifiers) override;
    void ShowHotSpotFeedback(int16_t hotSpot, bool inside, bool wasInside) override;

    TScene* GetButtonScene() const;
    int16_t GetActionCount() const { return mActionCount; }
    // The read-out of the kind with the pane id in the button's superview; null when none.
    TReadoutSource* FindReadoutBeside(OSType paneID, TReadoutSource::Kind kind) const;

protected:
    // One step of the action (the scene exists).
    virtual void PerformAction() = 0;
    // At the press, before any step (the scene exists).
    virtual void OnTrackingStarted() {}
    // After the release, once the scene is marked modified and its redraw requested.
    virtual void OnTrackingFinished() {}
    // After each step made while held, before the scene is drawn.
    virtual void AfterHeldAction() {}

private:
    int16_t mActionCount = 0;
    uint32_t mNextActionTick = 0;
};
