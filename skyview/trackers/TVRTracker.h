#pragma once
// The look-around tool's drag: while the button is held the view keeps turning, faster the
// farther the pointer is from the mouse-down point (a 5-pixel dead zone, at most 200 pixels'
// worth); Shift zooms in about the pointer, Control out; the cursor shows the turn. One undoable
// change (11000/67).

#include "skyview/trackers/TTracker.h"

class TVRTracker : public TXTracker
{
public:
    TVRTracker(TScene* scene, const TPoint16& start);
    void BeginTracking() override;
    void ContinueTracking(const TPoint16& anchor, TPoint16& ioPoint, bool moved) override;
    void EndTracking() override;

    // An offset after the dead zone and the cap.
    static double TurnOffset(double pixels);
    // The cursor of a turn by the offsets (not both 0), at a pole or not.
    static int16_t DirectionCursor(double dx, double dy, bool atPole);

private:
    bool mZoomedIn = false;
};

// The view's direction and field of view (10086/2, 3, 4 and 22, degrees) and the tracked object.
void WriteViewDirectionAndField(TScene& scene, TValueList& list, bool withTracked);
