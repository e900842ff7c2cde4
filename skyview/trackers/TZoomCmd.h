#pragma once
// The zoom tool's drag: a box of the pane's proportions becomes the view (one undoable change of
// the whole document); a click zooms in one step about the point, the zoom-out variant out. Two
// labels show the box's approximate angular width and height. With OpenGL the box and labels are
// drawn into the frame; without it they are an exclusive-or frame and labels over saved pixels.

#include "render/offscreen/TBlitter.h"
#include "skyview/trackers/TTracker.h"

#include <memory>

class LString;

class TZoomCmd : public TTracker
{
public:
    TZoomCmd(TScene* scene, const TPoint16& start, bool zoomOut);
    void DrawOverlay(TScene* scene) override;
    void BeginTracking() override;
    void ContinueTracking(const TPoint16& anchor, TPoint16& ioPoint, bool moved) override;
    void EndTracking() override;
    // The base pinning, then the pane's proportions from the anchor.
    void ConstrainPoint(const TPoint16& anchor, TPoint16& ioPoint) override;
    bool HasFeedback() override;
    void DrawFeedback(const TPoint16& anchor, const TPoint16& point) override;
    void DrawInfo(const TPoint16& anchor, const TPoint16& point) override;
    bool IsSingleClick() override { return mZoomOut; }

    const FRect& GetBox() const { return mBox; }
    // "~" and the angle of a span of pixels in its largest unit.
    static void LabelText(double pixels, double radiansPerPixel, LString& outText);
    // Where the width and height labels start for a sorted box (truncated to whole pixels).
    static TPoint32 WidthLabelPoint(const FRect& box);
    static TPoint32 HeightLabelPoint(const FRect& box);

private:
    void MeasureLabelBox();
    void ZoomStepAtAnchor(bool zoomIn, int16_t sound);

    TScene* mScene;
    FRect mBox{};
    bool mZoomOut;
    FPoint mCurrent{};
    std::unique_ptr<TBlitter> mWidthLabelStore;
    std::unique_ptr<TBlitter> mHeightLabelStore;
    TPoint32 mLabelOrigin{};
    int16_t mLabelWidth = 0;
    int16_t mLabelHeight = 0;
};
