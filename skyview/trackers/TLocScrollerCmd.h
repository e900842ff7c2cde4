#pragma once
// The location tool's drag: the observer moves instead of the view. A plain drag turns the
// observer about the dragged point like a trackball (on a body or in space, never beyond 87
// degrees from the pole). On a body, below 8 km (in proportion to the body's size), a drag with
// Control moves the observer's longitude and latitude with the pointer instead. With the key
// "e" held it raises or lowers the observer (on a body or in space) a step per poll that moves
// vertically; in space, the key "r" rolls the observer by 0.01 radian a pixel of horizontal
// motion. One undoable change (11000/48).

#include "skyview/trackers/TTracker.h"

class TLocation;
class TPlanetLocation;

class TLocScrollerCmd : public TXTracker
{
public:
    TLocScrollerCmd(TScene* scene, const TPoint16& start);
    void BeginTracking() override;
    void ContinueTracking(const TPoint16& anchor, TPoint16& ioPoint, bool moved) override;
    void EndTracking() override;
    // 1 while the key that types "r" is held, else 2 while the key of "e" is, else 0.
    static int GetKeyMode();
    // A location drag is under way (the star layer treats it as flowing time).
    static bool IsLocationDragActive() { return sLocationDragActive; }

private:
    void ChangeElevation(TLocation& location, const TPoint16& point);
    void Roll(TLocation& location, const TPoint16& point);
    void MoveOnSurface(TPlanetLocation& location, const TPoint16& anchor, const TPoint16& point);
    // One step of the trackball from the previous point to this one.
    void TrackballMove(const TPoint16& point);

    FPoint mLastDragPoint{};
    double mStartLongitude = 0.0;
    double mStartLatitude = 0.0;
    double mDragScale = 0.00174;
    static inline bool sLocationDragActive = false;
};
