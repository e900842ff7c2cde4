// The button base: looks, tracking, the held repeat and the three kinds.
#include "ui/controls/ZBaseButton.h"

#include "framework/draw/DrawingSavers.h"
#include "platform/powerplant/TMessage.h"
#include "platform/quicktime/QuickDraw.h"
#include "ui/controls/ControlStreams.h"

namespace {
constexpr uint32_t kRepeatInterval = 8;
ZBaseButton::TickSource sTickSource = nullptr;
} // namespace

void ZBaseButton::SetTickSource(TickSource source) { sTickSource = source; }

uint32_t ZBaseButton::Now() { return sTickSource != nullptr ? sTickSource() : TickCount(); }

ZBaseButton::ZBaseButton(LStream* stream) : LControl(stream)
{
    mKind = controlstream::ReadUInt32(*stream);
    mRepeats = controlstream::ReadFlag(*stream);
    mMaxValue = 1;
    if (mValue > 1)
        mValue = 1;
    mInitialDelay = 60;
    mNextRepeat = Now() + 60;
}

ZBaseButton::ZBaseButton(const PaneSettings& pane, MessageT valueMessage, int32_t value, OSType kind,
                         bool repeats)
    : LControl(pane, valueMessage, value, 0, 1), mRepeats(repeats), mKind(kind)
{
    mNextRepeat = Now() + 60;
}

ZBaseButton::~ZBaseButton() = default;

void ZBaseButton::SetValue(int32_t value)
{
    const int32_t before = mValue;
    LControl::SetValue(value);
    if (value != before)
        Draw(nullptr);
    if (mKind == kRadioKind && value == 1) {
        TMessage clicked(msg_ControlClicked, 1, this);
        BroadcastMessage(clicked);
    }
}

void ZBaseButton::DrawSelf()
{
    ResetPortDrawingState();
    TRect16 frame;
    GetFrameInLocal(frame);
    if (IsEnabled() && IsActive()) {
        DrawNormalFace(frame);
        DrawNormalTitle(frame);
    } else {
        DrawDimmedFace(frame);
        DrawDimmedTitle(frame);
    }
}

void ZBaseButton::OnActivated()
{
    LControl::OnActivated();
    Refresh();
}

void ZBaseButton::OnDeactivated()
{
    LControl::OnDeactivated();
    Refresh();
}

void ZBaseButton::OnEnabled()
{
    LControl::OnEnabled();
    Refresh();
}

void ZBaseButton::OnDisabled()
{
    LControl::OnDisabled();
    Refresh();
}

bool ZBaseButton::TrackHotSpot(int16_t hotSpot, const TPoint16& point, uint16_t modifiers)
{
    mNextRepeat = Now() + mInitialDelay;
    return LControl::TrackHotSpot(hotSpot, point, modifiers);
}

void ZBaseButton::ShowHotSpotFeedback(int16_t, bool inside, bool wasInside)
{
    if (IsEnabled() && inside != wasInside) {
        if (mKind == kRadioKind && mValue == 1)
            return;
        PrepareDrawing();
        ResetPortDrawingState();
        TRect16 frame;
        GetFrameInLocal(frame);
        if (inside) {
            DrawPressedFace(frame);
            DrawPressedTitle(frame);
        } else {
            DrawNormalFace(frame);
            DrawNormalTitle(frame);
        }
    }
    const uint32_t now = Now();
    if (inside && mRepeats && now > mNextRepeat) {
        mNextRepeat = now + kRepeatInterval;
        BroadcastValueMessage();
        PrepareDrawing();
    }
}

void ZBaseButton::FinishTracking(int16_t hotSpot, bool releasedInside)
{
    if (releasedInside && mKind != kRadioKind)
        ShowHotSpotFeedback(hotSpot, false, true);
    Refresh();
}

void ZBaseButton::OnHotSpotReleased(int16_t hotSpot)
{
    if (mKind == kRadioKind) {
        SetValue(1);
        TMessage clicked(msg_ControlClicked, mValue, this);
        BroadcastMessage(clicked);
    } else if (mKind == kCheckKind) {
        SetValue(1 - mValue);
    } else {
        ShowHotSpotFeedback(hotSpot, false, true);
        BroadcastValueMessage();
    }
}
