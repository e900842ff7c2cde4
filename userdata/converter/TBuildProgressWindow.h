#pragma once
// The progress window of a data-file build (view 3071): the stage and count texts and Cancel,
// run as a modal dialog whose pending events each full update handles.

#include "layers/catalogue/TFeedbackDialog.h"

#include <memory>

class StDialogHandler;

class TBuildProgressWindow : public FeedbackWindow {
public:
    static constexpr int16_t kViewID = 3071;

    TBuildProgressWindow();
    ~TBuildProgressWindow() override;

    void Show(bool showCancel) override;
    void SetStageText(const std::string& text) override;
    void SetCountText(const std::string& text) override;
    int32_t HandlePendingEvents() override;
    void UpdateNow() override;

    // Whether the window could be made from its resource.
    bool IsMade() const { return mHandler != nullptr; }

private:
    void SetPaneText(uint32_t paneID, const std::string& text);

    std::unique_ptr<StDialogHandler> mHandler;
};
