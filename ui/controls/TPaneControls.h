#pragma once
// The layers' view of an options panel over real panes: each pane that an option asks for is
// wrapped once in a PanelControl of its kind (pane, control, slider, font popup, popup button,
// combo box, colour swatch, tabs, multi-panel view), which passes the pane's changes on as the
// options expect them (the pane id, the value, the wrapper) and reads and sets the pane.

#include "layers/options/OptionsPanel.h"
#include "platform/powerplant/LListener.h"

#include <map>
#include <memory>

class LPane;
class LView;
class TPaneControlView;

class TPaneControl : public PanelControl, public LListener {
public:
    TPaneControl(LPane& pane, TPaneControlView& owner);
    ~TPaneControl() override;

    Kind GetKind() const override { return mKind; }
    int32_t GetPaneID() const override;
    int32_t GetValue() const override;
    void SetValue(int32_t value) override;
    void Enable(bool enabled) override;
    double GetRealValue() const override;
    double GetLowerRealValue() const override;
    void SetRealValue(double value, bool updateText) override;
    void SetLowerRealValue(double value, bool updateText) override;
    void GetText(LStr255& outText) const override;
    void SetText(const LStr255& text) override;
    void AppendItem(const LStr255& text) override;
    void GetColour(RGBColor& outColour) const override;
    void SetColour(const RGBColor& colour) override;
    PanelControl* FindPaneInWindow(int32_t paneID) override;
    double GetMaximum() const override;
    bool IsClosingBroadcast() const override { return mClosing; }
    void BuildAllPages() override;
    void SelectAllText() override;

    // The wrapped pane's change, passed on.
    void ListenToMessage(TMessage& message) override;

    LPane& GetPane() const { return mPane; }

private:
    LPane& mPane;            // not owned: a pane of the panel
    TPaneControlView& mOwner; // not owned: the view that made this wrapper
    Kind mKind;
    bool mClosing = false;
};

class TPaneControlView : public OptionsPanel {
public:
    // The view stays its owner's; the wrappers live as long as this object.
    explicit TPaneControlView(LView& view, TPaneControlView* window = nullptr);
    ~TPaneControlView() override;

    PanelControl* FindPaneByID(int32_t paneID) override;
    OptionsPanel* FindSubview(int32_t paneID) override;
    // A pane of the whole window (the outermost view's search).
    PanelControl* FindPaneInWindow(int32_t paneID);
    LView& GetView() const { return mView; }

private:
    LView& mView;
    TPaneControlView* mWindow; // the outermost view's wrapper (this one when null)
    std::map<int32_t, std::unique_ptr<TPaneControl>> mControls;
    std::map<int32_t, std::unique_ptr<TPaneControlView>> mSubviews;
};
