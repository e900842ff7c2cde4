#pragma once
// The tool bar's elevation buttons ('EleI', panes 'UpUp' and 'Down'): user value 1 raises the
// observer, any other value lowers. A click makes one step; held, the observer climbs or sinks
// smoothly (TScenePushButton's timing) through the sky view's own elevation step, between 0 and
// the edition's highest elevation and then within the location's limits; a spaceship stays where
// it is. The press plays its sound (Alt: the other pair); the release tells the situation (11104),
// rebuilds the location with the view turned back to where it looked, and leaves one undo step
// from the location at the press to the new one.

#include "timeloc/toolbar/TScenePushButton.h"

#include <memory>

class TValueList;

constexpr MessageT msg_ElevationChangeEnded = 11104;

class TElevationIcon : public TScenePushButton
{
public:
    static constexpr OSType kClassID = FourCC("EleI");

    explicit TElevationIcon(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TElevationIcon() override;

    bool Raises() const { return mRaises; }
    double GetHighestElevation() const { return mHighestElevation; }
    // The sound of a press: 9017/9018 raising (with and without Alt), 9020/9019 lowering.
    static int16_t PressSound(bool raises, bool alt);

protected:
    void PerformAction() override;
    void OnTrackingStarted() override;
    void OnTrackingFinished() override;

private:
    bool mRaises = false;
    double mElevationAtPress = 0.0;
    double mHighestElevation = 0.0;
    std::unique_ptr<TValueList> mValuesAtPress; // the location at the press, for the undo step
};
