#pragma once
// The progress of a data-file build: a stage text, a count, a bar and a Cancel button. Between
// full updates (at most about once a second) calls only count; a full update shows the texts and
// gives the window a few event turns, each handling what is pending without waiting. Cancel
// ends the build with error 520. The window itself lies behind FeedbackWindow (the dialog
// windows implement it); builds without a window use TNullProgress.

#include <cstdint>
#include <string>

// What a progress window offers the build.
class FeedbackWindow {
public:
    virtual ~FeedbackWindow() = default;
    virtual void Show(bool showCancel) = 0;
    virtual void SetStageText(const std::string& text) = 0;
    virtual void SetCountText(const std::string& text) = 0;
    // Handles the events that are pending, without waiting; gives the message of a button
    // pressed (901 for Cancel) or 0.
    virtual int32_t HandlePendingEvents() = 0;
    // Redraws the window at once.
    virtual void UpdateNow() = 0;
};

// A build's progress, as the converters see it.
class TBuildProgress {
public:
    virtual ~TBuildProgress() = default;
    virtual void Start(int32_t total, bool showCancel) = 0;
    // step 0 only changes the stage; stage may be null.
    virtual void Update(const char* stage, int32_t step) = 0;
};

class TNullProgress : public TBuildProgress {
public:
    void Start(int32_t, bool) override {}
    void Update(const char*, int32_t) override {}
};

struct FeedbackBar {
    int32_t doneRight;  // the right edge of the black part
    bool whiteRest;     // whether a white part (doneRight + 1 .. right - 1) remains
};

class TFeedbackDialog : public TBuildProgress {
public:
    static constexpr int32_t kCancelMessage = 901;
    static constexpr int32_t kCancelError = 520;

    // The window is not owned and must outlive the dialog (may be null: nothing is shown).
    explicit TFeedbackDialog(FeedbackWindow* window) : mWindow(window) {}

    void Start(int32_t total, bool showCancel) override;
    // Counts the step; a full update when more than 60 ticks passed since the last one.
    void Update(const char* stage, int32_t step) override;
    // The full update: texts, event turns (Cancel throws 520) and a redraw.
    void SetProgress(const char* stage, int32_t done);

    // The bar over a frame from left to right: the done part black, x clamped to the frame.
    FeedbackBar ComputeBar(int32_t left, int32_t right) const;

    int32_t GetTotal() const { return mTotal; }
    int32_t GetRemaining() const { return mRemaining; }

    // The tick of the last full update, shared by every progress dialog.
    static void ResetLastUpdate() { sLastUpdate = 0; }
    // The clock of the updates (null: the media layer's ticks).
    static void SetTickSource(uint32_t (*ticks)());

private:
    FeedbackWindow* mWindow;
    int32_t mTotal = 0;
    int32_t mRemaining = 0;
    static uint32_t sLastUpdate;
};
