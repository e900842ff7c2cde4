#pragma once
// The divider between two panes of a window: dragged, it makes one pane larger and the other
// smaller by the same amount, snapping to its layout's place; a pane dragged or set to nothing is
// hidden, and the first pane reopens at its last size over 20 pixels. A divider taller than wide
// divides left from right, any other one top from bottom. Its position is the first pane's size.

#include "framework/panes/LControl.h"
#include "framework/panes/LView.h"

class TDividerControl : public LControl {
public:
    static constexpr OSType kClassID = FourCC("dVid");
    // Moves larger than this are animated in steps of it.
    static constexpr int16_t kAnimationStep = 14;
    // The leading edge snaps to the layout's place within this distance.
    static constexpr int16_t kSnapDistance = 30;
    // First-pane sizes above this are remembered as the open size.
    static constexpr int16_t kSmallestOpenSize = 20;

    // The control record, then the two panes' minimums (int16 each) and ids (int32 each). A
    // record shorter than that fails in the stream.
    explicit TDividerControl(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TDividerControl() override;

    void ClickSelf(MouseDownRecord& record) override;
    void AdjustCursorSelf(const TPoint16& portPoint, const FrameworkEvent& event,
                          RgnHandle mouseRegion) override;
    void DrawSelf() override;
    void OnCreationComplete() override;
    void ShowHotSpotFeedback(int16_t hotSpot, bool insideNow, bool insideBefore) override;

    // Puts the divider at a first-pane size; 0 hides the first pane. The move is animated only
    // when asked and the current sky view draws with OpenGL.
    void SetPosition(int16_t position, bool animate);
    int16_t GetPosition() const;
    // The first pane at exactly its minimum; the open size stays.
    void CollapseToMinimum(bool unused);
    void SetControlsHidden(bool hidden);

    // Lays the divider and both panes out at an offset along the axis from the start geometry,
    // clamped by the panes' minimums (the first pane's wins).
    void ApplyOffset(int32_t offset);
    void TakeStartGeometry();

    int16_t GetOpenSize() const { return mOpenSize; }
    void SetOpenSize(int16_t size) { mOpenSize = size; }
    bool IsVertical() const { return mVertical; }
    bool AreControlsHidden() const { return mControlsHidden; }
    LPane* GetFirstPane() const { return mFirstPane; }
    LPane* GetSecondPane() const { return mSecondPane; }
    int16_t GetSnapPosition() const { return mSnapPosition; }

    // Whether animated moves are possible: the current sky view draws with OpenGL. The program
    // installs the question; without it nothing is animated.
    using AnimationQuery = bool (*)();
    static void SetAnimationQuery(AnimationQuery query);
    static AnimationQuery GetAnimationQuery();
    // Each animation step draws the panes at once: tests count the steps' offsets here.
    using StepObserver = void (*)(int32_t offset);
    static void SetStepObserver(StepObserver observer);

protected:
    int16_t AxisSize(int16_t width, int16_t height) const { return mVertical ? width : height; }
    int16_t LeadingEdge(const TRect16& frame) const { return mVertical ? frame.left : frame.top; }
    void DrawPanesNow();
    void LayOutPane(LPane* pane, const SPoint32& startLocation, int16_t startWidth,
                    int16_t startHeight, int32_t sizeChange, int32_t move);

    bool mControlsHidden = false;
    int16_t mOpenSize = 100;
    TPoint16 mClickPoint;
    TRect16 mStartFrame;
    bool mVertical = false;
    LPane* mFirstPane = nullptr; // not owned
    int32_t mFirstPaneID = 0;
    int16_t mFirstPaneMinimum = 0;
    SPoint32 mFirstStartLocation;
    int16_t mFirstStartWidth = 0;
    int16_t mFirstStartHeight = 0;
    LPane* mSecondPane = nullptr; // not owned
    int32_t mSecondPaneID = 0;
    int16_t mSecondPaneMinimum = 0;
    SPoint32 mSecondStartLocation;
    int16_t mSecondStartWidth = 0;
    int16_t mSecondStartHeight = 0;
    int16_t mSnapPosition = 0;
    int16_t mLastDragOffset = 0;
};
