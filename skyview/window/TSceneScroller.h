#pragma once
// The frame around the sky view in a sky window (view class 'SSce'): a scroller view whose bars
// turn the view instead of scrolling an image. The vertical bar shows minus the latitude of the
// view direction in whole degrees, the horizontal bar 360 minus its longitude; a whole drag of a
// bar becomes one undoable scroll action. Command 7003 shows or hides the bars together with the
// read-out panes 'LocD' and 'TimD'.

#include "framework/panes/LScrollerView.h"
#include "framework/shell/LCommander.h"
#include "math/Points.h"
#include "math/TPolar.h"

#include <vector>

class TScene;
class TSelection;
class LScrollBar;

constexpr CommandT cmd_ToggleScrollBars = 7003;

class TSceneScroller : public LScrollerView, public LCommander
{
public:
    static constexpr OSType kClassID = FourCC("SSce");
    static constexpr int16_t kNarrowStripWidth = 415;

    explicit TSceneScroller(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TSceneScroller() override;

    void AttachToScene();
    TScene* GetScene() const { return mScene; }

    void ResizeBy(int16_t dw, int16_t dh, bool refresh) override;
    void ListenToMessage(TMessage& message) override;
    bool DoCommand(CommandT command, void* ioParam) override;
    void GetCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, uint16_t& outMark,
                          unsigned char* outName) override;

    void AdjustScrollBars();
    void VertScroll(int16_t part);
    void HorizScroll(int16_t part);
    void ThumbScroll(LScrollBar* bar, int32_t value);

    bool AreBarsShown() const { return mBarsShown; }
    bool IsGestureRunning() const { return mGestureRunning; }
    // The sizes of each step of the last show or hide of the bars.
    const std::vector<int16_t>& GetLastResizeSteps() const { return mSteps; }

private:
    void StepView(bool vertical, double angle);
    void DrawSceneInteractively();
    void BeginGesture();
    void EndGesture();
    void LayOutStrip();

    bool mBarsShown = true;
    TPolar mGazeBeforeScroll{0.0, 0.0, 1.0};
    TSelection* mTrackedBeforeScroll = nullptr; // handed to the scroll action
    TRect16 mSceneFrame;
    TScene* mScene = nullptr; // not owned
    bool mGestureRunning = false;
    std::vector<int16_t> mSteps;
};
