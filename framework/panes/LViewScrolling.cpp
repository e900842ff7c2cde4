// How a view's image moves behind its frame: scrolling, pinned scrolling, moving the visible
// pixels, scrolling while dragging, keeping the frame over the image, and print panels.

#include "framework/panes/LView.h"

#include "framework/draw/TCorvaneGDI.h"
#include "framework/panes/PaneArithmetic.h"
#include "platform/win32/WinUser.h"

#include <cstdlib>

void LView::SetImageSize(int32_t width, int32_t height, bool refresh)
{
    ResizeImageBy(SaturateTo32(int64_t(width) - mImageSize.h),
                  SaturateTo32(int64_t(height) - mImageSize.v), refresh);
}

void LView::ResizeImageBy(int32_t dw, int32_t dh, bool refresh)
{
    mImageSize.h = SaturatingAdd32(mImageSize.h, dw);
    mImageSize.v = SaturatingAdd32(mImageSize.v, dh);
    ReconcileFrameAndImage(refresh);
    if (mSuperView != nullptr)
        mSuperView->SubImageChanged(this);
}

void LView::ScrollImageTo(int32_t h, int32_t v, bool refresh)
{
    SPoint32 position;
    GetScrollPosition(position);
    ScrollImageBy(SaturateTo32(int64_t(h) - position.h), SaturateTo32(int64_t(v) - position.v),
                  refresh);
}

bool LView::ScrollPinnedImageTo(int32_t h, int32_t v, bool refresh)
{
    SPoint32 position;
    GetScrollPosition(position);
    return ScrollImageByPinned(SaturateTo32(int64_t(h) - position.h),
                               SaturateTo32(int64_t(v) - position.v), refresh);
}

void LView::ScrollImageBy(int32_t dh, int32_t dv, bool refresh)
{
    if (refresh) {
        const int64_t width = int64_t(mRevealedRect.right) - mRevealedRect.left;
        const int64_t height = int64_t(mRevealedRect.bottom) - mRevealedRect.top;
        if (std::llabs(dh) < width && std::llabs(dv) < height)
            ScrollBits(dh, dv);
        else
            Refresh();
    }
    mImageLocation.h = SaturateTo32(int64_t(mImageLocation.h) - dh);
    mImageLocation.v = SaturateTo32(int64_t(mImageLocation.v) - dv);
    CalcPortOrigin();
    ForgetFocus(this);
    for (LPane* pane : std::vector<LPane*>(mSubPanes))
        pane->FollowSuperScroll(dh, dv);
    if (mSuperView != nullptr)
        mSuperView->SubImageChanged(this);
    if (refresh && mVisible == TriState::On)
        UpdateNow();
}

namespace {

// One axis of a pinned scroll: the distance limited so that the position p stays within
// [0, limit] where it can.
int32_t PinScroll(int64_t position, int64_t limit, int32_t distance)
{
    if (distance == 0)
        return 0;
    const int64_t next = position + distance;
    if (next < 0) {
        if (position >= 0)
            return SaturateTo32(-position);
        return distance < 0 ? 0 : distance;
    }
    if (next > limit) {
        if (position <= limit)
            return SaturateTo32(limit - position);
        return distance > 0 ? 0 : distance;
    }
    return distance;
}

} // namespace

bool LView::ScrollImageByPinned(int32_t dh, int32_t dv, bool refresh)
{
    SPoint32 position;
    GetScrollPosition(position);
    const int64_t limitH = int64_t(mImageSize.h) - mFrameWidth;
    const int64_t limitV = int64_t(mImageSize.v) - mFrameHeight;
    dh = PinScroll(position.h, limitH, dh);
    dv = PinScroll(position.v, limitV, dv);
    if (dh == 0 && dv == 0)
        return false;
    ScrollImageBy(dh, dv, refresh);
    return true;
}

void LView::ScrollBits(int32_t dh, int32_t dv)
{
    if (!PrepareDrawingIfRevealed(false))
        return;
    // The port moves the pixels by (-dh, -dv) and invalidates what that uncovers.
    TCorvaneGDI::Instance().ScrollRect(nullptr, mRevealedRect, SaturateTo16(dh), SaturateTo16(dv));
}

bool LView::AutoScroll(const TPoint16& localPoint)
{
    TRect16 frame;
    GetFrameInLocal(frame);
    int32_t dh = 0;
    int32_t dv = 0;
    if (localPoint.h < frame.left)
        dh = -mScrollUnit.h;
    else if (localPoint.h > frame.right)
        dh = mScrollUnit.h;
    if (localPoint.v < frame.top)
        dv = -mScrollUnit.v;
    else if (localPoint.v > frame.bottom)
        dv = mScrollUnit.v;
    if (dh == 0 && dv == 0)
        return false;
    return ScrollImageByPinned(dh, dv, true);
}

void LView::ReconcileFrameAndImage(bool refresh)
{
    if (!mReconcile)
        return;
    SPoint32 position;
    GetScrollPosition(position);
    SPoint32 target = position;
    const int64_t limitH = int64_t(mImageSize.h) - mFrameWidth;
    const int64_t limitV = int64_t(mImageSize.v) - mFrameHeight;
    if (position.h > limitH)
        target.h = limitH < 0 ? 0 : SaturateTo32(limitH);
    if (position.v > limitV)
        target.v = limitV < 0 ? 0 : SaturateTo32(limitV);
    if (!(target == position))
        ScrollImageTo(target.h, target.v, refresh);
}

void LView::SetScrollUnit(int32_t h, int32_t v)
{
    mScrollUnit = SPoint32{h < 1 ? 1 : h, v < 1 ? 1 : v};
    if (mSuperView != nullptr)
        mSuperView->SubImageChanged(this);
}

void LView::SubImageChanged(LView*) {}

void LView::CountPanels(uint32_t& outAcross, uint32_t& outDown) const
{
    outAcross = 1;
    outDown = 1;
    if (mFrameWidth > 0 && mImageSize.h > 0)
        outAcross = uint32_t((mImageSize.h - 1) / mFrameWidth + 1);
    if (mFrameHeight > 0 && mImageSize.v > 0)
        outDown = uint32_t((mImageSize.v - 1) / mFrameHeight + 1);
}

bool LView::ScrollToPanel(uint32_t across, uint32_t down)
{
    uint32_t countAcross = 0;
    uint32_t countDown = 0;
    CountPanels(countAcross, countDown);
    if (across > countAcross || down > countDown)
        return false;
    ScrollImageTo(SaturateTo32((int64_t(across) - 1) * mFrameWidth),
                  SaturateTo32((int64_t(down) - 1) * mFrameHeight), false);
    return true;
}
