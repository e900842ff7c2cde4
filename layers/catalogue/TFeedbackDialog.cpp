// The progress dialog's counting, updates and bar.

#include "layers/catalogue/TFeedbackDialog.h"

#include "platform/powerplant/LException.h"
#include "platform/quicktime/QuickDraw.h"

#include <cmath>

uint32_t TFeedbackDialog::sLastUpdate = 0;

namespace {
uint32_t (*gTicks)() = TickCount;
}

void TFeedbackDialog::SetTickSource(uint32_t (*ticks)())
{
    gTicks = ticks != nullptr ? ticks : TickCount;
}

void TFeedbackDialog::Start(int32_t total, bool showCancel)
{
    mTotal = mRemaining = total;
    if (mWindow != nullptr) {
        mWindow->Show(showCancel);
        mWindow->SetCountText(std::to_string(total));
    }
}

void TFeedbackDialog::Update(const char* stage, int32_t step)
{
    mRemaining -= step;
    uint32_t now = gTicks();
    if (now - sLastUpdate <= 60) {
        if (stage != nullptr && mWindow != nullptr)
            mWindow->SetStageText(stage);
        return;
    }
    SetProgress(stage, mTotal - mRemaining);
    sLastUpdate = now;
}

void TFeedbackDialog::SetProgress(const char* stage, int32_t done)
{
    mRemaining = mTotal - done;
    if (mWindow == nullptr)
        return;
    if (stage != nullptr)
        mWindow->SetStageText(stage);
    mWindow->SetCountText(std::to_string(done));
    // One turn handles everything pending and returns at once: the build never waits on an
    // empty event queue.
    int32_t message = mWindow->HandlePendingEvents();
    if (message == kCancelMessage)
        ThrowError(kCancelError, "the build was cancelled");
    mWindow->UpdateNow();
}

FeedbackBar TFeedbackDialog::ComputeBar(int32_t left, int32_t right) const
{
    int32_t x = left;
    if (mTotal != 0) {
        double done = double(mTotal - mRemaining) * double(right - left) / double(mTotal);
        double position = std::trunc(double(left) + done);
        x = position < left ? left : (position > right ? right : int32_t(position));
    }
    return {x, x < right};
}
