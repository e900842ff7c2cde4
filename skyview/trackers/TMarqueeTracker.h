#pragma once
// The rubber band of the sky view: while the button is held it frames a rectangle with marching
// ants (an exclusive-or border whose stripes crawl while the mouse rests) and shows its width and
// height in pixels. The picture tool notes the framed region; the movie tool records it (more
// than 100 x 80, with a 19-pixel strip below it for the recording's controls). Offsets snap to 4
// pixels unless Control is held. Over an OpenGL scene the band and labels are drawn into the
// frame instead.

#include "platform/quicktime/QuickDraw.h"
#include "render/offscreen/TBlitter.h"
#include "skyview/trackers/TTracker.h"

#include <memory>

// The four one-pixel sides of the rectangle in the pattern (twice erases it).
void DrawMarchingAntsFrame(const TRect16& rect, const Pattern& pattern);
// Turns each pattern by one row (row 0 goes last).
void RotateAntsPatterns(Pattern& first, Pattern& second);
// The program's ants pattern (its phase carries on from drag to drag).
Pattern& AntsPattern();

class TMarqueeTracker : public TTracker
{
public:
    TMarqueeTracker(TScene* scene, const TPoint16& start);
    void DrawOverlay(TScene* scene) override;
    void BeginTracking() override;
    void ContinueTracking(const TPoint16& anchor, TPoint16& ioPoint, bool moved) override;
    void EndTracking() override;
    void ConstrainPoint(const TPoint16& anchor, TPoint16& ioPoint) override;
    bool HasFeedback() override;
    void DrawFeedback(const TPoint16& anchor, const TPoint16& point) override;
    void DrawInfo(const TPoint16& anchor, const TPoint16& point) override;

    static TRect16 MakeRect(const TPoint16& a, const TPoint16& b);
    // The offset cut to a whole multiple of 4 pixels, toward zero.
    static int32_t SnapOffset(int32_t offset) { return offset / 4 * 4; }
    const FRect& GetMarquee() const { return mMarquee; }

protected:
    void SnapToGrid(const TPoint16& anchor, TPoint16& ioPoint) const;
    bool UsesOverlay() const;

    FRect mMarquee{};
    TScene* mScene;

private:
    void MeasureLabelBox();
    PenState mSavedPen{};
    std::unique_ptr<TBlitter> mWidthLabelStore;
    std::unique_ptr<TBlitter> mHeightLabelStore;
    TPoint32 mLabelOrigin{};
    int16_t mLabelWidth = 0;
    int16_t mLabelHeight = 0;
};

class TPictCmd : public TMarqueeTracker
{
public:
    using TMarqueeTracker::TMarqueeTracker;
    // A rectangle more than 5 pixels both ways becomes the framed picture region.
    void EndTracking() override;
};

class TQuickTimeCmd : public TMarqueeTracker
{
public:
    TQuickTimeCmd(TScene* scene, const TPoint16& start);
    void ConstrainPoint(const TPoint16& anchor, TPoint16& ioPoint) override;
    void DrawFeedback(const TPoint16& anchor, const TPoint16& point) override;
    // More than 100 x 80 is recorded; a smaller region beeps; 5 pixels or less is a click.
    void EndTracking() override;

private:
    float mBottomLimit = 0.0f;
};
