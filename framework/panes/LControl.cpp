// The control's value, its broadcast and the tracking of its hot spots.

#include "framework/panes/LControl.h"

#include "foundation/streams/LStream.h"
#include "framework/shell/TWindowsOS.h"
#include "platform/powerplant/LException.h"
#include "platform/quicktime/QuickDraw.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinUser.h"

namespace {

void PaneMouseLocation(LPane* pane, TPoint16& outPoint)
{
    pane->GetMouseLocation(outPoint);
}

} // namespace

LControl::LControl(const PaneSettings& settings, MessageT valueMessage, int32_t value,
                   int32_t minValue, int32_t maxValue)
    : LPane(settings), mValueMessage(valueMessage), mValue(value), mMinValue(minValue),
      mMaxValue(maxValue)
{
}

LControl::LControl(LStream* stream) : LPane(stream)
{
    SControlInfo info;
    if (stream != nullptr)
        stream->ReadControlInfo(info);
    mValueMessage = info.valueMessage;
    mValue = info.value; // kept as stored until the value is next set
    mMinValue = info.minValue;
    mMaxValue = info.maxValue;
}

void LControl::SetValue(int32_t value)
{
    if (value < mMinValue)
        value = mMinValue;
    else if (value > mMaxValue)
        value = mMaxValue;
    if (value == mValue)
        return;
    mValue = value;
    BroadcastValueMessage();
}

void LControl::IncrementValue(int32_t delta)
{
    SetValue(int32_t(int64_t(mValue) + delta > INT32_MAX   ? INT32_MAX
                     : int64_t(mValue) + delta < INT32_MIN ? INT32_MIN
                                                           : mValue + delta));
}

void LControl::SetMinValue(int32_t minValue)
{
    mMinValue = minValue;
    if (mValue < minValue)
        SetValue(minValue);
}

void LControl::SetMaxValue(int32_t maxValue)
{
    mMaxValue = maxValue;
    if (mValue > maxValue)
        SetValue(maxValue);
}

void LControl::GetControlData(int32_t, int32_t, int32_t, void*, int32_t*)
{
    ThrowError(-30581);
}

void LControl::ClickSelf(MouseDownRecord& record)
{
    const int16_t hotSpot = FindHotSpot(record.localPoint);
    if (hotSpot <= 0)
        return;
    PrepareDrawing(nullptr);
    const bool inside = TrackHotSpot(hotSpot, record.localPoint, record.event.modifiers);
    FinishTracking(hotSpot, inside);
    if (inside)
        OnHotSpotReleased(hotSpot);
}

bool LControl::TrackHotSpot(int16_t hotSpot, const TPoint16&, uint16_t)
{
    TWindowsOS::SetPaneMouseLocation(PaneMouseLocation);
    ShowHotSpotFeedback(hotSpot, true, false);
    // The press keeps the mouse: when another window takes the capture, or the window hides or
    // goes, the release may never arrive, so the press ends there as a release outside would.
    HWND window = GetParentHWND();
    const bool shownAtStart = window != nullptr && IsWindowVisible(window);
    if (window != nullptr && GetCapture() != window)
        SetCapture(window);
    const bool captured = window != nullptr && GetCapture() == window;
    bool inside = true;
    for (;;) {
        TPoint16 mouse;
        uint16_t result = kMouseReleased;
        // One step of the layer's mouse polling: no messages are dispatched meanwhile.
        gOS.PollMouse(this, mouse, result);
        if (result != kMouseStillDown)
            break;
        if (window != nullptr && (!IsWindow(window) || (shownAtStart && !IsWindowVisible(window)) ||
                                  (captured && GetCapture() != window))) {
            inside = false;
            break;
        }
        const bool before = inside;
        inside = PointInHotSpot(mouse, hotSpot);
        ShowHotSpotFeedback(hotSpot, inside, before);
        Sleep(1); // a step a millisecond, not a spinning core
    }
    if (captured && IsWindow(window) && GetCapture() == window)
        ReleaseCapture();
    return inside;
}

void LControl::FinishTracking(int16_t hotSpot, bool)
{
    ShowHotSpotFeedback(hotSpot, false, true);
}

void LControl::SimulateClick(int16_t hotSpot)
{
    if (!IsEnabledAndVisible() || !IsActiveAndVisible())
        return;
    ShowHotSpotFeedback(hotSpot, true, false);
    uint32_t finalTicks = 0;
    Delay(8, &finalTicks);
    ShowHotSpotFeedback(hotSpot, false, true);
    OnHotSpotReleased(hotSpot);
}

void LControl::OnHotSpotReleased(int16_t) {}

int16_t LControl::FindHotSpot(const TPoint16&) const { return 1; }

bool LControl::PointInHotSpot(const TPoint16& localPoint, int16_t) const
{
    TPoint16 port = localPoint;
    LocalToPortPoint(port);
    return ContainsPoint(port.h, port.v);
}

void LControl::ShowHotSpotFeedback(int16_t, bool, bool) {}

void LControl::BroadcastValueMessage()
{
    if (mValueMessage != 0)
        BroadcastMessage(mValueMessage, mValue, this);
}
