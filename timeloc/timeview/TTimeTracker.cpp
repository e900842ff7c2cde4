#include "timeloc/timeview/TTimeTracker.h"

#include "astro/TFlowingTime.h"
#include "framework/panes/LView.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"

#include <algorithm>

TTimeTracker::TTimeTracker(const TPoint16& start, LPane* pane, TSituation* situation,
                           TTimeTrackerCallbackMixin* callback, int16_t deadBand)
    : TTracker(start, pane != nullptr ? pane->GetSuperView() : nullptr),
      mSituation(situation),
      mCallback(callback),
      mDeadBand(deadBand),
      mStartH(start.h),
      mLastH(start.h)
{
}

void TTimeTracker::BeginTracking()
{
    mStartH = AnchorPoint().h;
    mLastH = mStartH;
    mHasStartDate = false;
    if (mSituation != nullptr)
        if (TFlowingTime* time = mSituation->GetFlowingTime()) {
            mStartJulianDate = time->GetJulianDate();
            mHasStartDate = true;
        }
}

void TTimeTracker::ContinueTracking(const TPoint16&, TPoint16& ioPoint, bool)
{
    if (ioPoint.h == mLastH)
        return;
    mLastH = ioPoint.h;
    if (mSituation == nullptr || mCallback == nullptr)
        return;
    const int32_t dx = int32_t(ioPoint.h) - mStartH;
    if (dx >= -mDeadBand && dx <= mDeadBand) {
        TFlowingTime* time = mSituation->GetFlowingTime();
        if (!mHasStartDate || time == nullptr || time->GetJulianDate() == mStartJulianDate)
            return;
        mCallback->OnTrackerMoved(*this, 0);
    } else {
        mMoved = true;
        const int32_t beyond = dx > 0 ? dx - mDeadBand : dx + mDeadBand;
        mCallback->OnTrackerMoved(*this, int16_t(std::clamp<int32_t>(beyond, -32768, 32767)));
    }
    if (auto* scene = dynamic_cast<TScene*>(mSituation->GetScene()))
        DrawWithOverlay(*scene);
}

void TTimeTracker::ConstrainPoint(const TPoint16&, TPoint16&) {}
