#pragma once
// A drag of one column's title sideways: the moving title follows the mouse, a blue bar marks
// where the column will land, and on release the column takes its new place among the columns,
// whose renumbered positions are stored.

#include "skyview/trackers/TTracker.h"

struct FrameworkEvent;
class TColumnInfo;
class TDataBrowser;

class TColumnDragger : public TTracker {
public:
    // Runs the whole drag before it returns.
    TColumnDragger(const FrameworkEvent& event, TColumnInfo* column);

    void BeginTracking() override {}
    void ContinueTracking(const TPoint16& anchor, TPoint16& ioPoint, bool moved) override;
    void EndTracking() override;
    // Keeps the point between the header's left and right edges.
    void ConstrainPoint(const TPoint16& anchor, TPoint16& ioPoint) override;

    // The column the drop at a point lands beside (null: none, or the moving column), and
    // whether it lands after it.
    TColumnInfo* FindTarget(const TPoint16& point, bool& outAfter, TRect16& outCell) const;

private:
    TColumnInfo* mColumn;   // not owned
    TDataBrowser* mBrowser; // not owned
};
