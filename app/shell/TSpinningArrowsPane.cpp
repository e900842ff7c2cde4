#include "app/shell/TSpinningArrowsPane.h"

namespace {
constexpr double kFrameSeconds = 0.2;
} // namespace

void TSpinningArrowsPane::AdvanceSpinner()
{
    mSpinning = true;
    if (mTimer.ElapsedSeconds() > kFrameSeconds) {
        mFrameID = mFrameID >= kLastFrame ? kFirstFrame : int16_t(mFrameID + 1);
        mTimer.Start();
    }
    Refresh();
}

void TSpinningArrowsPane::StopSpinner()
{
    mSpinning = false;
    Refresh();
}
