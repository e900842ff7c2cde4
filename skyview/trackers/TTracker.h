#pragma once
// The mouse-drag trackers of the views. A tracker lives for one drag: a tool click builds it,
// runs Track once and destroys it. Track polls the mouse while the primary button is held (the
// program's run loop is blocked meanwhile), hands each point to ContinueTracking and draws
// exclusive-or feedback for trackers that have it, every outline erased exactly once.
//
// TXTracker is the base of the sky trackers that change the view or the observer: the state
// before and after the drag go into two value lists that become one undoable action when the
// tracker is destroyed.

#include "math/Points.h"

#include <cstdint>
#include <memory>

class LView;
class TScene;
class TValueList;

class TTracker
{
public:
    TTracker(const TPoint16& start, LView* view);
    virtual ~TTracker();
    TTracker(const TTracker&) = delete;
    TTracker& operator=(const TTracker&) = delete;

    // Runs the drag to the release of the button (or until the view can no longer take it: the
    // window hidden or disabled, or the mouse capture lost).
    void Track();

    // Drawn by the scene at the end of a frame while this tracker is the overlay tracker.
    virtual void DrawOverlay(TScene* scene);
    virtual void BeginTracking() = 0;
    virtual void ContinueTracking(const TPoint16& anchor, TPoint16& ioPoint, bool moved) = 0;
    virtual void EndTracking() {}
    // Pins the point into the view's frame (its edges included).
    virtual void ConstrainPoint(const TPoint16& anchor, TPoint16& ioPoint);
    virtual bool HasFeedback() { return false; }
    // Called in the exclusive-or pen mode: a second call with the same points erases the first.
    virtual void DrawFeedback(const TPoint16& anchor, const TPoint16& point);
    // Called in the normal pen mode between the erasing and the redrawing of the feedback.
    virtual void DrawInfo(const TPoint16& anchor, const TPoint16& point);
    virtual bool IsSingleClick() { return false; }
    // The fore colour of the tracker's labels: black while the scene draws a frame, else the
    // highlight colour.
    virtual void SetInfoColour(TScene* scene);
    virtual void SetInfoFont(int16_t size);

    // One poll of the loop.
    void PollMouse();

    const FPoint& GetAnchor() const { return anchor; }
    const TPoint16& GetCurrentPoint() const { return currentPoint; }

    // The tracker whose immediate draw is under way (the scene draws its overlay), or null.
    static TTracker* GetOverlayTracker() { return sOverlayTracker; }
    static void SetOverlayTracker(TTracker* tracker) { sOverlayTracker = tracker; }

    // Whether the button is still held: tests replace the reader (null restores the mouse).
    using ButtonReader = bool (*)();
    static ButtonReader SetButtonReader(ButtonReader reader);
    // Where the mouse is in the view: tests replace the reader (null restores the view's).
    using MouseReader = void (*)(LView* view, TPoint16& outPoint);
    static MouseReader SetMouseReader(MouseReader reader);

protected:
    TPoint16 AnchorPoint() const;
    // True when the view can no longer take the drag.
    bool IsViewGone() const;
    // A poll that moved nothing and drew nothing waits a little for input, so that a still
    // mouse does not keep a core busy.
    void NoteWorkDone() { mWorkedThisPoll = true; }
    // Draws the scene at once with this tracker as the overlay tracker (the drag's port-update
    // mode); nothing when the scene cannot be drawn now.
    void DrawWithOverlay(TScene& scene);

    FPoint anchor;
    LView* view;
    TPoint16 lastPoint{-1, -1};
    TPoint16 polledPoint{-1, -1};
    bool firstFeedback = true;
    TPoint16 currentPoint{};

private:
    static inline TTracker* sOverlayTracker = nullptr;
    bool mWorkedThisPoll = false;
};

// Makes the tracker the overlay tracker for its lifetime (the previous one afterwards).
class StOverlayTracker
{
public:
    explicit StOverlayTracker(TTracker* tracker) : mSaved(TTracker::GetOverlayTracker())
    {
        TTracker::SetOverlayTracker(tracker);
    }
    ~StOverlayTracker() { TTracker::SetOverlayTracker(mSaved); }
    StOverlayTracker(const StOverlayTracker&) = delete;
    StOverlayTracker& operator=(const StOverlayTracker&) = delete;

private:
    TTracker* mSaved;
};

class TXTracker : public TTracker
{
public:
    // The scene first; the subclass writes the state the drag changes into the before-list.
    TXTracker(TScene* scene, const TPoint16& start);
    // Posts one value-list action (undo text 11000/undoItem) with the two lists.
    ~TXTracker() override;

    void BeginTracking() override;
    // A full redraw, the drag buffer dropped, and the gaze tells its listeners it moved.
    void EndTracking() override;

protected:
    // Draws the scene at once with the drag's port-update mode.
    void DrawSceneNow();

    FRect frame{};
    TScene* scene;
    int16_t undoItem = 76;
    std::unique_ptr<TValueList> beforeValues;
    std::unique_ptr<TValueList> afterValues;

private:
    TRect16 mBufferRect{};
};

// Draws the scene's current overlay tracker into its frame (the scene's tracker-feedback hook).
void DrawSceneTrackerOverlay(TScene& scene);
