#pragma once
// The tool bar's zoom buttons ('ZooI'): user value 1 zooms in, any other value out. A click zooms
// one step; held, the view zooms on (TScenePushButton's timing, a step every 2 ticks whatever the
// drawing's pace) with the field-of-view read-out 'fovD' beside the button following. Each press,
// however long, is one undoable step; its undo brings back the field, the gaze and the object
// followed of the press. Messages 10500/10501 disable and enable the zoom-out button, 10502/10503
// the zoom-in button.

#include "platform/powerplant/LListener.h"
#include "timeloc/toolbar/TScenePushButton.h"

class TReadoutSource;

constexpr MessageT msg_ZoomOutLimitReached = 10500;
constexpr MessageT msg_ZoomOutLimitLeft = 10501;
constexpr MessageT msg_ZoomInLimitReached = 10502;
constexpr MessageT msg_ZoomInLimitLeft = 10503;

class TZoomIcon : public TScenePushButton, public LListener
{
public:
    static constexpr OSType kClassID = FourCC("ZooI");

    explicit TZoomIcon(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TZoomIcon() override;

    void OnCreationComplete() override;
    void ListenToMessage(TMessage& message) override;

    bool ZoomsIn() const { return mZoomIn; }
    // The amount of one step for the scene's zoom at the frame time: the zoom rate over 2 ticks.
    static double StepAmount(double frameSeconds);

protected:
    void PerformAction() override;
    void OnTrackingStarted() override;
    void OnTrackingFinished() override;
    void AfterHeldAction() override;

private:
    void RefreshReadout();

    bool mZoomIn = false;
    double mStartWidth = 0.0;
    double mStartHeight = 0.0;
    TReadoutSource* mReadout = nullptr; // 'fovD' beside the button; not owned
};
