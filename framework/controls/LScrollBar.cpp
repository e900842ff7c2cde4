// The scroll bar.

#include "framework/controls/LScrollBar.h"

#include "platform/win32/WinUser.h"

#include <algorithm>

LScrollBar::LScrollBar(const PaneSettings& settings, MessageT valueMessage, int32_t value, int32_t minValue,
                       int32_t maxValue)
    : LWin32Control(settings, valueMessage, value, minValue, maxValue)
{
}

LRegisteredObject* LScrollBar::CreateFromStream(LStream* stream)
{
    return new LScrollBar(stream);
}

void LScrollBar::CreateNativeWindow()
{
    if (mNativeWindow != nullptr)
        return;
    TPoint16 at;
    GetLocationInHostWindow(at);
    DWORD style = mFrameWidth <= mFrameHeight ? SBS_VERT : SBS_HORZ;
    if (mEnabled != TriState::On)
        style |= WS_DISABLED;
    MakeNativeControl(0, WC_SCROLLBARA, nullptr, style, at.h, at.v, mFrameWidth, mFrameHeight, kScrollBarControlID);
    if (mFromResource && mNativeWindow != nullptr) {
        SyncNativeRange();
        if (mEnabled != TriState::On)
            EnableWindow(mNativeWindow, FALSE);
        ShowNativePosition(mValue);
    }
}

void LScrollBar::EnableNativeWindow()
{
    if (mNativeWindow != nullptr && mMinValue != mMaxValue)
        EnableWindow(mNativeWindow, TRUE);
}

int32_t LScrollBar::GetPageSize() const
{
    SCROLLINFO info{sizeof info, SIF_PAGE, 0, 0, 0, 0, 0};
    if (mNativeWindow == nullptr || !GetScrollInfo(mNativeWindow, SB_CTL, &info))
        return 0;
    return int32_t(info.nPage);
}

void LScrollBar::SetScrollRange(int32_t page)
{
    const int64_t top = int64_t(mMaxValue) + page;
    SCROLLINFO info{sizeof info, SIF_RANGE, 0, 0, 0, 0, 0};
    if (FitsInShort(mMinValue) && top >= -32768 && top <= 32767) {
        mNativeRangeScaled = false;
        info.nMin = mMinValue;
        info.nMax = int(top);
    } else {
        mNativeRangeScaled = true;
        info.nMin = 0;
        info.nMax = int(std::clamp<int64_t>(top - mMinValue, 0, 32767));
    }
    if (mNativeWindow == nullptr)
        return;
    ::SetScrollInfo(mNativeWindow, SB_CTL, &info, TRUE);
    EnableWindow(mNativeWindow, mMinValue != mMaxValue);
}

void LScrollBar::SetPageSize(int32_t page)
{
    SetScrollRange(page);
    if (mNativeWindow == nullptr)
        return;
    SCROLLINFO info{sizeof info, SIF_PAGE, 0, 0, UINT(std::max(page, 0)), 0, 0};
    ::SetScrollInfo(mNativeWindow, SB_CTL, &info, TRUE);
}

void LScrollBar::SyncNativeRange()
{
    SetScrollRange(GetPageSize());
}

void LScrollBar::SetValue(int32_t value)
{
    value = value < mMinValue ? mMinValue : (value > mMaxValue ? mMaxValue : value);
    if (value == mValue)
        return;
    ShowNativePosition(value);
    LControl::SetValue(value);
}

void LScrollBar::ShowNativePosition(int32_t value)
{
    int64_t position = value;
    if (GetPageSize() > 0)
        position = mMaxValue == 0 ? 0 : int64_t((double(mMaxValue) + 1.0) * (double(value) / double(mMaxValue)));
    if (mNativeRangeScaled)
        position = ToNativeValue(value);
    if (mNativeWindow != nullptr) {
        SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, int(int16_t(uint16_t(position))), 0};
        ::SetScrollInfo(mNativeWindow, SB_CTL, &info, TRUE);
    }
}

int32_t LScrollBar::ValueFromNative(int32_t position) const
{
    if (!mNativeRangeScaled)
        return position;
    return int32_t(int64_t(mMinValue) + int64_t(position) * (int64_t(mMaxValue) - mMinValue) / 32767);
}

void LScrollBar::HandleScrollRequest(int code, int32_t thumbPosition)
{
    TMessage request(msg_ScrollActionBegins, 0, nullptr);
    BroadcastMessage(request);
    int16_t part = 0;
    MessageT message = 205;
    int32_t data = 0;
    switch (code) {
    case SB_LINEUP: part = kScrollPartLineUp; break;
    case SB_LINEDOWN: part = kScrollPartLineDown; break;
    case SB_PAGEUP: part = kScrollPartPageUp; break;
    case SB_PAGEDOWN: part = kScrollPartPageDown; break;
    case SB_THUMBTRACK:
        part = kScrollPartThumb;
        data = thumbPosition;
        break;
    case SB_THUMBPOSITION:
        message = 204;
        data = thumbPosition;
        break;
    case SB_ENDSCROLL: {
        TMessage ended(msg_ScrollActionEnds, 0, static_cast<LControl*>(this));
        BroadcastMessage(ended);
        return;
    }
    default:
        return;
    }
    TScrollerMessage scroll(message, data, static_cast<LControl*>(this), this, part);
    BroadcastMessage(scroll);
}
