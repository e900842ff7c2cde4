// The dial.
#include "ui/controls/TCircularSlider.h"

#include "foundation/strings/LString.h"
#include "foundation/text/Clamps.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/panes/ButtonImage.h"
#include "framework/panes/LControl.h"
#include "framework/panes/LView.h"
#include "framework/shell/TWindowsOS.h"
#include "math/Points.h"
#include "platform/powerplant/TMessage.h"
#include "platform/win32/WinProcess.h"
#include "ui/controls/ControlStreams.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace {
constexpr int16_t kImageList = 10174;
constexpr int16_t kKnobItem = 22;
constexpr int16_t kDialItem = 50;
constexpr int16_t kKnob = 2;
constexpr int32_t kPremultipliedMode = 258;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

TButtonImage* SharedImage(int slot)
{
    static std::unique_ptr<TButtonImage> images[2];
    if (images[slot] == nullptr)
        images[slot] = MakeButtonImage();
    return images[slot].get();
}
TButtonImage* KnobImage() { return SharedImage(0); }
TButtonImage* DialImage() { return SharedImage(1); }

void LoadIfNeeded(TButtonImage* image, int16_t item)
{
    if (image != nullptr && !image->IsLoaded())
        image->LoadByName(LStr255(kImageList, item));
}

TPoint16 SizeOf(TButtonImage* image)
{
    return image != nullptr && image->IsLoaded() ? image->GetOriginalSize() : TPoint16{0, 0};
}

void PaneMouseLocation(LPane* pane, TPoint16& outPoint) { pane->GetMouseLocation(outPoint); }

int16_t Truncate16(double value)
{
    if (!(value == value))
        return 0;
    return int16_t(std::clamp(value, -32768.0, 32767.0));
}
} // namespace

TCircularSlider::TCircularSlider(LStream* stream) : LPane(stream)
{
    using namespace controlstream;
    mMessage = ReadSInt32(*stream);
    mAngle = ReadNumberText(*stream);
    mFieldID = ReadSInt32(*stream);
    mFixedNotation = ReadFlag(*stream);
    mDecimals = ReadSInt16(*stream);
    mSnapEnabled = ReadFlag(*stream);
    mSnapAngle = ReadNumberText(*stream);
    // A text that is no number reads as 0 (the smallest angle).
    if (std::isnan(mAngle))
        mAngle = 0.0;
    if (std::isnan(mSnapAngle))
        mSnapAngle = 0.0;
}

LRegisteredObject* TCircularSlider::CreateFromStream(LStream* stream) { return new TCircularSlider(stream); }

TCircularSlider::~TCircularSlider() = default;

void TCircularSlider::OnCreationComplete()
{
    LPane::OnCreationComplete();
    LoadIfNeeded(KnobImage(), kKnobItem);
    LoadIfNeeded(DialImage(), kDialItem);
    const TPoint16 dial = SizeOf(DialImage());
    mDialHeight = dial.v;
    mDialWidth = dial.h;
    mKnobRadius = 28.0;
    if (auto* window = dynamic_cast<LView*>(GetRootPane()); window != nullptr && mFieldID != 0) {
        mField = window->FindPaneByID(mFieldID);
        if (auto* control = dynamic_cast<LControl*>(mField))
            control->AddListener(this);
    }
    SetRealValue(mAngle, true);
}

void TCircularSlider::SetRealValue(double angle, bool updateField)
{
    if (std::isnan(angle))
        return;
    mAngle = angle;
    ClampDouble(&mAngle, 0.0, kTwoPi);
    if (updateField && mField != nullptr) {
        LStr255 text;
        FormatValue(mAngle, text);
        StopListening();
        mField->SetText(text);
        StartListening();
    }
    Refresh();
}

void TCircularSlider::SetValue(int32_t value) { SetRealValue(double(value), true); }

void TCircularSlider::SetNumberFormat(bool fixedNotation, int16_t decimals)
{
    mFixedNotation = fixedNotation;
    mDecimals = decimals;
}

void TCircularSlider::FormatValue(double value, LString& outText) const
{
    outText.AssignFloat(value, mFixedNotation ? 1 : 0, mDecimals < 0 ? 0 : mDecimals);
}

double TCircularSlider::ParseValue(const LString& text) const { return text.ToDouble(); }

void TCircularSlider::BroadcastValue()
{
    if (mMessage == 0)
        return;
    TMessage message(mMessage, 0, this);
    BroadcastMessage(message);
}

// ---- Geometry ----

FPoint TCircularSlider::Centre() const
{
    TRect16 frame;
    GetFrameInLocal(frame);
    return FPoint{float(frame.top + mDialHeight / 2.0), float(frame.left + mDialWidth / 2.0)};
}

FPoint TCircularSlider::AngleToPoint(double angle) const
{
    const FPoint c = Centre();
    return FPoint{float(c.v - mKnobRadius * std::cos(angle)), float(c.h - mKnobRadius * std::sin(angle))};
}

double TCircularSlider::PointToAngle(const FPoint& point) const
{
    const FPoint c = Centre();
    const double x = double(c.v) - double(point.v);
    const double y = double(c.h) - double(point.h);
    if (x == 0.0 && y == 0.0)
        return 0.0;
    double angle = std::atan2(y, x);
    if (angle < 0.0)
        angle += kTwoPi;
    return angle >= kTwoPi ? 0.0 : angle;
}

void TCircularSlider::GetKnobRect(double angle, TRect16& outRect) const
{
    const int16_t w = SizeOf(KnobImage()).h;
    const FPoint p = AngleToPoint(angle);
    outRect.left = Truncate16(p.h - w / 2.0);
    outRect.top = Truncate16(p.v - w / 2.0);
    outRect.right = int16_t(outRect.left + w);
    outRect.bottom = int16_t(outRect.top + w);
}

bool TCircularSlider::PointInThumb(const TPoint16& point, int16_t thumb) const
{
    if (thumb != kKnob)
        return false;
    TRect16 rect;
    GetKnobRect(mAngle, rect);
    TRect16 frame;
    GetFrameInLocal(frame);
    rect.top = frame.top;
    rect.bottom = frame.bottom;
    return PointInRect(point, rect);
}

int16_t TCircularSlider::FindThumb(const TPoint16& point) const { return PointInThumb(point, kKnob) ? kKnob : 0; }

// ---- Tracking ----

void TCircularSlider::ClickSelf(MouseDownRecord& record)
{
    const int16_t thumb = FindThumb(record.localPoint);
    if (thumb == 0)
        return;
    mStartAngle = mAngle;
    PrepareDrawing();
    mMouseDown = record.localPoint;
    const bool completed = TrackThumb(thumb, record.localPoint, record.event.modifiers);
    EndTracking(thumb, completed);
    if (completed)
        CommitThumb(thumb);
    else
        mAngle = mStartAngle;
}

bool TCircularSlider::TrackThumb(int16_t thumb, const TPoint16&, uint16_t)
{
    TWindowsOS::SetPaneMouseLocation(PaneMouseLocation);
    DragThumbStep(thumb, true, false);
    bool inside = true;
    for (;;) {
        TPoint16 mouse;
        uint16_t state = kMouseReleased;
        gOS.PollMouse(this, mouse, state);
        if (state == kMouseReleased)
            return true;
        const bool before = inside;
        inside = PointInThumb(mouse, thumb);
        DragThumbStep(thumb, inside, before);
        Sleep(1);
    }
}

void TCircularSlider::EndTracking(int16_t thumb, bool) { DragThumbStep(thumb, false, true); }

void TCircularSlider::DragThumbStep(int16_t thumb, bool, bool)
{
    PrepareDrawing();
    TPoint16 mouse;
    GetMouseLocation(mouse);
    const FPoint snap = AngleToPoint(mSnapAngle);
    const bool snapping = mSnapEnabled && std::abs(int32_t(mouse.h - snap.h)) <= 5 &&
                          std::abs(int32_t(mouse.v - snap.v)) <= 5;
    if (thumb != kKnob)
        return;
    const double oldAngle = mAngle;
    mAngle = PointToAngle(snapping ? snap : FPoint{float(mouse.v), float(mouse.h)});
    LStr255 text;
    FormatValue(mAngle, text);
    if (mAngle == oldAngle)
        return;
    TRect16 frame;
    GetFrameInLocal(frame);
    EraseWithBackground(frame);
    DrawDial(mAngle, true);
    if (mField != nullptr) {
        StopListening();
        mField->SetText(text);
        mField->Draw(nullptr);
        StartListening();
        PrepareDrawing();
    }
    mTracking = true;
    BroadcastValue();
    mTracking = false;
}

void TCircularSlider::CommitThumb(int16_t thumb)
{
    PrepareDrawing();
    if (thumb == kKnob) {
        TRect16 rect;
        GetKnobRect(mAngle, rect);
        LocalToPortRect(rect);
        InvalidatePortRect(rect);
        SetRealValue(mAngle, true);
    }
    BroadcastValue();
    PrepareDrawing();
}

void TCircularSlider::ListenToMessage(TMessage& message)
{
    if (message.GetMessage() != mFieldID || mField == nullptr)
        return;
    LStr255 text;
    mField->GetText(text);
    SetRealValue(ParseValue(text), false);
    BroadcastValue();
    Draw(nullptr);
}

// ---- Drawing ----

void TCircularSlider::DrawSelf()
{
    TCorvaneGDI::Instance().ResetPen();
    ApplyColours();
    TRect16 frame;
    GetFrameInLocal(frame);
    EraseWithBackground(frame);
    DrawDial(mAngle, false);
}

void TCircularSlider::DrawDial(double angle, bool)
{
    TRect16 frame;
    GetFrameInLocal(frame);
    if (TButtonImage* dial = DialImage(); dial != nullptr && dial->IsLoaded())
        dial->DrawInRect(frame, kPremultipliedMode, 1.0f);
    double clamped = angle;
    ClampDouble(&clamped, 0.0, kTwoPi);
    DrawKnob(clamped);
}

void TCircularSlider::DrawKnob(double angle)
{
    TButtonImage* knob = KnobImage();
    if (knob == nullptr || !knob->IsLoaded())
        return;
    TRect16 rect;
    GetKnobRect(angle, rect);
    knob->DrawInRect(rect, kPremultipliedMode, 1.0f);
}

void TCircularSlider::OnEnabled()
{
    if (mField != nullptr)
        mField->Enable();
    Draw(nullptr);
}

void TCircularSlider::OnDisabled()
{
    if (mField != nullptr)
        mField->Disable();
    Draw(nullptr);
}
