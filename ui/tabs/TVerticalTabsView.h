#pragma once
// The side-panel area of a window: from left to right the multi-panel view 'Mult' that shows one
// panel at a time, a sizing bar 6 pixels wide and a strip of vertical tabs, one a panel. Its value
// is the position of the current tab, broadcast on every change so that the multi-panel view
// shows that panel; a click on a tab makes it current and opens the panel area, a click on the
// current tab opens or closes it. Every change of its frame is broadcast as 23241.

#include "framework/panes/LView.h"
#include "framework/shell/LCommander.h"
#include "platform/powerplant/LBroadcaster.h"
#include "platform/powerplant/LListener.h"

class LMultiPanelView;
class TVerticalTabButton;

constexpr MessageT msg_TabsFrameChanged = 23241;

class TVerticalTabsView : public LView, public LCommander, public LListener, public LBroadcaster {
public:
    static constexpr int16_t kStripWidth = 19;
    static constexpr int16_t kSizingBarWidth = 6;
    // Pane ids "tb1" to "tb99": the hundredth tab would repeat an id.
    static constexpr int16_t kMaxTabs = 99;
    // The room a tab gives its title at each end together (20), and the least it keeps when the
    // strip is too short for every tab at its natural length.
    static constexpr int16_t kTabMargin = 20;
    static constexpr int16_t kLeastTabMargin = 8;

    explicit TVerticalTabsView(LStream* stream);
    ~TVerticalTabsView() override;

    int32_t GetValue() const override { return mValue; }
    void SetValue(int32_t value) override;
    void SetMinValue(int32_t minimum);
    void SetMaxValue(int32_t maximum);
    void OnCreationComplete() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void ListenToMessage(TMessage& message) override;
    void ClickSelf(MouseDownRecord& record) override;
    void AdjustCursorSelf(const TPoint16& portPoint, const FrameworkEvent& event,
                          RgnHandle mouseRegion) override;
    void DrawSelf() override;
    void ResizeBy(int16_t dw, int16_t dh, bool refresh) override;

    virtual bool IsPanelAreaClosed() const;
    virtual void ClosePanelArea();
    virtual void OpenPanelArea();
    // Null (no tab) for the hundredth tab.
    virtual TVerticalTabButton* AddTab(const LString& title, int16_t iconId, bool select,
                                       uint16_t panelWidth, bool resizable, uint16_t minPanelWidth,
                                       uint16_t maxPanelWidth, int16_t helpList, int16_t helpIndex);
    virtual TVerticalTabButton* MakeTabButton(const LString& title, int32_t paneId, int16_t width,
                                              int16_t length, int32_t left, int32_t top,
                                              bool select, uint16_t panelWidth, bool resizable,
                                              uint16_t minPanelWidth, uint16_t maxPanelWidth,
                                              int16_t helpList, int16_t helpIndex);
    virtual int16_t CountTabs() const;
    virtual int16_t GetTabsBottom() const;
    virtual int16_t GetTitleTextTraits() const { return mTitleTraits; }
    virtual int32_t NextTabCounter() { return ++mTabCounter; }
    virtual int32_t GetTabCounter() const { return mTabCounter; }
    virtual int16_t GetCurrentTabIndex() const;
    virtual TVerticalTabButton* GetCurrentTab() const { return mCurrentTab; }
    virtual int16_t CalcTabLength(const LString& title, bool withIcon);
    virtual LView* GetTabStrip() const { return mStrip; }
    virtual void SetTitleTextTraits(int16_t id);
    virtual void SelectTab(TVerticalTabButton* tab, bool switchButtons, bool quietly);
    virtual void SelectTabAt(int32_t position, bool quietly);
    virtual void SetTabSelected(TVerticalTabButton* tab, bool selected, bool quietly);
    virtual void ResetTabCounter() { mTabCounter = 0; }
    virtual void DrawSizingBar(int16_t left);
    virtual void MakeTabStrip();
    virtual TVerticalTabButton* FindTabByName(const LString& name) const;
    virtual bool GetTabTitle(LString& outTitle, int32_t position) const;
    virtual int32_t MakeTabPaneID(int32_t& outId);

    // The tab at a position of the strip (1-based), or null.
    TVerticalTabButton* GetTabAt(int32_t position) const;
    LMultiPanelView* GetMultiPanelView() const;
    void ResizeToWidth(int16_t width);
    void ResizeForPanelWidth(uint16_t panelWidth);
    void GetSizingBarRect(TRect16& outRect) const;
    void SaveTabState();
    void RestoreTabState();
    int16_t OpenWidth() const;
    int16_t ClosedWidth() const;
    // Lays the tabs out down the strip: each at its natural length while they all fit, else each
    // with the same smaller margin (never below kLeastTabMargin), so that a window at the smallest
    // screen still reaches every panel.
    void FitTabsToStrip();
    // The panel area ends where the sizing bar begins, left of the strip: its panels never reach
    // under the bar or the tabs.
    void FitPanelAreaToStrip();
    int32_t GetMinValue() const { return mMinValue; }
    int32_t GetMaxValue() const { return mMaxValue; }

protected:
    void BroadcastFrameChange();
    // Whether a drag on the sizing bar may start at the local point.
    bool SizingBarAcceptsPoint(const TPoint16& localPoint) const;

    int16_t mDragStartPanelWidth = 0;
    TPoint16 mDragStartPoint{};
    TVerticalTabButton* mSavedTab = nullptr; // not owned
    bool mSavedClosed = false;
    TVerticalTabButton* mCurrentTab = nullptr; // not owned
    int16_t mTitleTraits = 165;
    LView* mStrip = nullptr; // a sub-pane, owned by the view part
    int32_t mTabCounter = 0;
    int16_t mSavedPanelAreaWidth = 200;
    int32_t mValue = 0;
    int32_t mMinValue = 0;
    int32_t mMaxValue = 0;
};
