#pragma once
// The sideways drag of a time field (and later of the graph tool): while the button is held the
// horizontal distance from the click point, less a dead band, goes to a callback that moves the
// situation's time relative to its date when the drag began; the sky redraws after each call.

#include "skyview/trackers/TTracker.h"

#include <cstdint>

class LPane;
class TSituation;
class TTimeTracker;

class TTimeTrackerCallbackMixin
{
public:
    virtual ~TTimeTrackerCallbackMixin() = default;
    // The distance beyond the dead band (signed, towards zero), or 0 back inside it once the
    // time has moved.
    virtual void OnTrackerMoved(TTimeTracker& tracker, int16_t distance) = 0;
};

class TTimeTracker : public TTracker
{
public:
    // The start point in the pane's local coordinates; the situation may be null (then nothing
    // moves).
    TTimeTracker(const TPoint16& start, LPane* pane, TSituation* situation,
                 TTimeTrackerCallbackMixin* callback, int16_t deadBand);

    void BeginTracking() override;
    void ContinueTracking(const TPoint16& anchor, TPoint16& ioPoint, bool moved) override;
    // The drag may leave the view's frame: the point is not pinned.
    void ConstrainPoint(const TPoint16& anchor, TPoint16& ioPoint) override;

    // Whether the drag ever left the dead band.
    bool HasMoved() const { return mMoved; }
    // The situation's Julian date when the drag began (0 without a situation or time).
    double GetStartJulianDate() const { return mStartJulianDate; }
    TSituation* GetSituation() const { return mSituation; }

private:
    TSituation* mSituation;                 // not owned
    TTimeTrackerCallbackMixin* mCallback;   // not owned
    int16_t mDeadBand;
    int16_t mStartH = 0;
    int16_t mLastH = 0;
    double mStartJulianDate = 0.0;
    bool mHasStartDate = false;
    bool mMoved = false;
};
