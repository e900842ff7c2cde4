#pragma once
// The grab tool's drag: the sky point under the pointer stays under it. After the drag the view
// follows a spot at its centre; the drag is one undoable change (11000/67).

#include "skyview/trackers/TTracker.h"

class TGrabberCmd : public TXTracker
{
public:
    TGrabberCmd(TScene* scene, const TPoint16& start);
    void BeginTracking() override;
    void ContinueTracking(const TPoint16& anchor, TPoint16& ioPoint, bool moved) override;
    void EndTracking() override;
    // Grabs the sky under the previous point and brings it under this one.
    void GrabStep(const TPoint16& point);

private:
    FPoint mLastGrabPoint{};
};

// The view direction (10086/2 and 3, degrees) and the tracked object as record 0 (or the
// no-selection mark when nothing is tracked), as the view's undo lists hold them.
void WriteViewDirection(TScene& scene, TValueList& list);
