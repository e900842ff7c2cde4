#pragma once
// One tab of the vertical strip beside the side panels: a two-state control whose title reads
// top to bottom over a stretched strip picture. A click on an unselected tab selects it; a click
// on the selected tab asks the tabs view to open or close the panel area. It also keeps its
// panel's width and that width's limits.

#include "foundation/strings/LString.h"
#include "framework/panes/LControl.h"

class TButtonImage;
class TVerticalTabsView;

constexpr MessageT msg_TabClickedWhileSelected = 23231;
constexpr MessageT msg_TabClickEnded = 23232;

class TVerticalTabButton : public LControl {
public:
    TVerticalTabButton(const PaneSettings& pane, MessageT valueMessage, int32_t value,
                       int32_t minValue, int32_t maxValue, const LString& title,
                       uint16_t panelWidth, bool resizable, uint16_t minPanelWidth,
                       uint16_t maxPanelWidth, TVerticalTabsView* tabsView, int16_t titleTraits,
                       int16_t helpList, int16_t helpIndex);
    ~TVerticalTabButton() override;

    LString& GetText(LString& outText) const override;
    void SetText(const LString& text) override;
    void DrawSelf() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void SetValue(int32_t value) override;
    void ShowHotSpotFeedback(int16_t hotSpot, bool insideNow, bool insideBefore) override;
    void FinishTracking(int16_t hotSpot, bool releasedInside) override;

    virtual void ComputeTitleRect(TRect16& outRect);
    virtual bool IsSelected() const { return GetValue() > 0; }
    virtual bool IsResizable() const { return mResizable; }
    virtual uint16_t GetPanelWidth() const { return mPanelWidth; }
    // 280 while the uniform panel width preference is on, else the tab's own minimum.
    virtual uint16_t GetMinPanelWidth() const;
    virtual uint16_t GetMaxPanelWidth() const { return mMaxPanelWidth; }
    virtual bool IsPressed() const { return mPressed; }
    virtual void SetPanelWidth(uint16_t width) { mPanelWidth = width; }
    virtual void SetPressed(bool pressed);
    virtual void DrawTitle();
    virtual void DrawBackground() { DrawTabBackground(0); }
    virtual void DrawSelectedBackground() { DrawTabBackground(1); }

    int16_t GetTitleTraitsID() const { return mTitleTraits; }
    // The length the tab was made with (its title's width and the margins around it); a strip
    // too short for all its tabs gives them less margin (TVerticalTabsView::FitTabsToStrip).
    int16_t GetNaturalLength() const { return mNaturalLength; }
    // The colour of the title as it is drawn now (the pressed, selected or port colour, lightened
    // while inactive or disabled).
    RGBColor TitleColour() const;
    // The strip picture all tabs share (item 25 of list 10174).
    static TButtonImage* GetTabBackgroundTexture();

private:
    void DrawTabBackground(int32_t state);
    void RedrawNow();

    LStr255 mTitle;
    int16_t mTitleTraits = 0;
    bool mPressed = false;
    bool mResizable = false;
    uint16_t mPanelWidth = 0;
    uint16_t mMinPanelWidth = 0;
    uint16_t mMaxPanelWidth = 0;
    TVerticalTabsView* mTabsView = nullptr; // not owned
    int16_t mNaturalLength = 0;
};

// Each channel halfway to white, the fraction dropped: black becomes 0x7FFF.
RGBColor LightenHalfwayToWhite(const RGBColor& colour);
