#pragma once
// The multi-panel views of the side panels, in three layers: the slippery view slides a new
// panel in from the left when panel animation is on; the tabs view follows the tab strip's slide
// messages and refuses other switches while one runs; the scene's view ('MuSc') gives every panel
// it shows the window's scene and the keyboard, and fits new panels to its size.

#include "framework/panes/LMultiPanelView.h"
#include "platform/powerplant/TMessage.h"

class LPane;
class TScene;

constexpr MessageT msg_TabSlideBegins = 3333;
constexpr MessageT msg_TabSlideStep = 3334;
constexpr MessageT msg_TabSlideEnds = 3335;

// The start of a slide: the panel's index (data 1) and how much the panel area grows.
class TTabSlideMessage : public TMessage {
public:
    TTabSlideMessage(MessageT message, int32_t index, int16_t widthChange)
        : TMessage(message, index, nullptr), mWidthChange(widthChange)
    {
    }
    int16_t GetWidthChange() const { return mWidthChange; }

private:
    int16_t mWidthChange;
};

// Whether panels slide (the application's preference); without an answer they do not.
using PanelAnimationQuery = bool (*)();
void SetPanelAnimationQuery(PanelAnimationQuery query);

class TSlipperyMultiPanelView : public LMultiPanelView {
public:
    explicit TSlipperyMultiPanelView(LStream* stream);
    void SwitchToPanel(uint16_t index, bool deleteOld) override;

protected:
    // The slide step: the view's horizontal scroll unit; 0 or less turns animation off.
    int32_t SlideStep() const;
    void MoveBoth(LPane* a, LPane* b, int32_t dh);
};

class TTabsMultiPanelView : public TSlipperyMultiPanelView {
public:
    explicit TTabsMultiPanelView(LStream* stream);
    void SwitchToPanel(uint16_t index, bool deleteOld) override;
    void ListenToMessage(TMessage& message) override;

    bool IsSliding() const { return mSliding; }

private:
    void BeginSlide(TMessage& message);
    void StepSlide();
    void EndSlide();
    int32_t Direction() const { return mWidthChange > 0 ? -1 : 1; }

    uint16_t mTargetIndex = 0;
    LPane* mOldPanel = nullptr; // not owned
    LPane* mNewPanel = nullptr; // not owned
    bool mSliding = false;
    int16_t mNewWidth = 0;
    int16_t mWidthChange = 0;
    int16_t mMoved = 0;
    int16_t mDistance = 0;
};

class TMultiPanelViewAssociatedWithScene : public TTabsMultiPanelView {
public:
    static constexpr OSType kClassID = FourCC("MuSc");

    explicit TMultiPanelViewAssociatedWithScene(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);

    void SwitchToPanel(uint16_t index, bool deleteOld) override;
    LView* CreatePanel(uint16_t index) override;
    void SetScene(TScene* scene) { mScene = scene; }
    TScene* GetScene() const { return mScene; }

private:
    TScene* mScene = nullptr; // not owned
};
