// The linear and range slider.
#include "ui/controls/TNeoSlider.h"

#include "foundation/streams/LStream.h"
#include "foundation/strings/LString.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/ThemeImages.h"
#include "framework/panes/ButtonImage.h"
#include "framework/panes/LControl.h"
#include "framework/panes/LView.h"
#include "framework/shell/TWindowsOS.h"
#include "platform/powerplant/TMessage.h"
#include "platform/win32/WinProcess.h"
#include "ui/controls/ControlStreams.h"
#include "ui/themes/ThemeColours.h"

#include <cmath>
#include <memory>

namespace {
constexpr int16_t kImageList = 10174;
constexpr int16_t kLowerThumbItem = 20;
constexpr int16_t kUpperThumbItem = 21;
constexpr int16_t kSingleThumbItem = 22;
constexpr int16_t kTrackStripItem = 52;
constexpr int16_t kTrackThumbItem = 53;
constexpr int32_t kPremultipliedMode = 258;
constexpr int16_t kSnapDistance = 5;

constexpr RGBColor kDarkGrey{0x2222, 0x2222, 0x2222};
constexpr RGBColor kMidGrey{0x7777, 0x7777, 0x7777};
constexpr RGBColor kLightGrey{0xAAAA, 0xAAAA, 0xAAAA};
constexpr RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};

// One image per slot, made through the program's image factory and kept for the whole run.
TButtonImage* SharedImage(int slot)
{
    static std::unique_ptr<TButtonImage> images[5];
    if (images[slot] == nullptr)
        images[slot] = MakeButtonImage();
    return images[slot].get();
}

void PaneMouseLocation(LPane* pane, TPoint16& outPoint) { pane->GetMouseLocation(outPoint); }

void LoadIfNeeded(TButtonImage* image, int16_t item)
{
    if (image != nullptr && !image->IsLoaded())
        image->LoadByName(LStr255(kImageList, item));
}

TPoint16 ImageSize(TButtonImage* image)
{
    return image != nullptr && image->IsLoaded() ? image->GetOriginalSize() : TPoint16{0, 0};
}

int16_t Saturate16(double value)
{
    if (!(value == value))
        return 0;
    if (value <= -32768.0)
        return -32768;
    if (value >= 32767.0)
        return 32767;
    return int16_t(value); // truncated toward zero
}

// A line that includes both its end points, from the pane's local coordinates.
void Line(LPane& pane, const RGBColor& colour, int16_t h1, int16_t v1, int16_t h2, int16_t v2)
{
    TCorvaneGDI::Instance().SetForeColour(colour);
    pane.MoveToLocal(h1, v1);
    pane.LineToLocal(h2, v2);
}
} // namespace

TButtonImage* TNeoSlider::GetThumbImage(int16_t which)
{
    switch (which) {
    case kLowerThumb:
        return SharedImage(0);
    case kUpperThumb:
        return SharedImage(1);
    default:
        return SharedImage(2);
    }
}

TNeoSlider::TNeoSlider(LStream* stream) : LPane(stream)
{
    using namespace controlstream;
    mMessage = ReadSInt32(*stream);
    mMinimum = ReadNumberText(*stream);
    mMaximum = ReadNumberText(*stream);
    mLowerValue = ReadNumberText(*stream);
    mUpperValue = ReadNumberText(*stream);
    mHasLowerThumb = ReadFlag(*stream);
    mHasUpperThumb = ReadFlag(*stream);
    mLowerFieldID = ReadSInt32(*stream);
    mUpperFieldID = ReadSInt32(*stream);
    mFixedNotation = ReadFlag(*stream);
    mDecimals = ReadSInt16(*stream);
    mTickCount = ReadSInt16(*stream);
    mSnapEnabled = ReadFlag(*stream);
    mSnapValue = ReadNumberText(*stream);
    // A number text that does not parse reads as the minimum (the minimum itself as 0), so
    // that no NaN reaches the pixel mapping.
    if (std::isnan(mMinimum))
        mMinimum = 0.0;
    if (std::isnan(mMaximum))
        mMaximum = mMinimum;
    for (double* value : {&mLowerValue, &mUpperValue, &mSnapValue})
        if (std::isnan(*value))
            *value = mMinimum;
}

LRegisteredObject* TNeoSlider::CreateFromStream(LStream* stream) { return new TNeoSlider(stream); }

TNeoSlider::~TNeoSlider() = default;

void TNeoSlider::OnCreationComplete()
{
    LPane::OnCreationComplete();
    LoadIfNeeded(GetThumbImage(kLowerThumb), kLowerThumbItem);
    LoadIfNeeded(GetThumbImage(kUpperThumb), kUpperThumbItem);
    LoadIfNeeded(GetThumbImage(kNoThumb), kSingleThumbItem);
    if (mHasLowerThumb && mHasUpperThumb) {
        mLeftInset = 12;
        mRightInset = 10;
    } else {
        mLeftInset = 9;
        mRightInset = 9;
    }
    if (auto* window = dynamic_cast<LView*>(GetRootPane())) {
        auto link = [&](bool has, int32_t id, LPane*& outField) {
            if (!has || id == 0)
                return;
            outField = window->FindPaneByID(id);
            if (auto* control = dynamic_cast<LControl*>(outField))
                control->AddListener(this);
        };
        link(mHasLowerThumb, mLowerFieldID, mLowerField);
        link(mHasUpperThumb, mUpperFieldID, mUpperField);
    }
    if (mHasLowerThumb)
        SetLowerRealValue(mLowerValue, true);
    if (mHasUpperThumb)
        SetRealValue(mUpperValue, true);
}

// ---- Values ----

void TNeoSlider::WriteField(LPane* field, double value)
{
    if (field == nullptr)
        return;
    LStr255 text;
    FormatValue(value, text);
    StopListening();
    field->SetText(text);
    StartListening();
}

void TNeoSlider::SetRealValue(double value, bool updateField)
{
    if (std::isnan(value))
        return;
    if (mHasLowerThumb && value < mLowerValue) {
        SetLowerRealValue(value, true);
        value = mLowerValue;
    }
    mUpperValue = value;
    if (!mUnclamped && value > mMaximum)
        mUpperValue = mMaximum;
    if (updateField)
        WriteField(mUpperField, mUpperValue);
    Refresh();
}

void TNeoSlider::SetLowerRealValue(double value, bool updateField)
{
    if (std::isnan(value))
        return;
    if (mHasUpperThumb && value > mUpperValue) {
        SetRealValue(value, true);
        value = mUpperValue;
    }
    mLowerValue = value;
    if (!mUnclamped && value < mMinimum)
        mLowerValue = mMinimum;
    if (updateField)
        WriteField(mLowerField, mLowerValue);
    Refresh();
}

void TNeoSlider::SetMinimum(double value)
{
    mMinimum = value;
    if (!mHasLowerThumb)
        SetLowerRealValue(value, true);
}

void TNeoSlider::SetValue(int32_t value) { SetRealValue(double(value), true); }

void TNeoSlider::SetTickMarks(bool snapEnabled, double snapValue, int16_t tickCount)
{
    mSnapEnabled = snapEnabled;
    mSnapValue = snapValue;
    mTickCount = tickCount;
    Refresh();
}

void TNeoSlider::SetNumberFormat(bool fixedNotation, int16_t decimals)
{
    mFixedNotation = fixedNotation;
    mDecimals = decimals;
}

uint8_t TNeoSlider::GetThumbKind() const { return mTickCount > 0 ? 2 : 0; }

void TNeoSlider::FormatValue(double value, LString& outText) const
{
    outText.AssignFloat(value, mFixedNotation ? 1 : 0, mDecimals < 0 ? 0 : mDecimals);
}

double TNeoSlider::ParseValue(const LString& text) const { return text.ToDouble(); }

void TNeoSlider::BroadcastValue()
{
    if (mMessage == 0)
        return;
    TMessage message(mMessage, 0, this);
    BroadcastMessage(message);
}

// ---- Pixel mapping ----

void TNeoSlider::TrackBounds(int32_t& outA, int32_t& outB) const
{
    TRect16 frame;
    GetFrameInLocal(frame);
    outA = int32_t(frame.left) + mLeftInset;
    outB = int32_t(frame.right) - mRightInset;
    // A frame no wider than its insets is a track of no length at its left inset.
    if (outB < outA)
        outB = outA;
}

int16_t TNeoSlider::ValueToPixel(double value) const
{
    int32_t a = 0;
    int32_t b = 0;
    TrackBounds(a, b);
    if (std::isnan(value) || value < mMinimum || a == b)
        return Saturate16(a);
    if (value > mMaximum)
        return Saturate16(b);
    const double span = mMaximum - mMinimum;
    if (!(span > 0.0))
        return Saturate16(a);
    return Saturate16(a + (value - mMinimum) * double(b - a) / span);
}

double TNeoSlider::PixelToValue(int16_t h) const
{
    int32_t a = 0;
    int32_t b = 0;
    TrackBounds(a, b);
    if (h < a || a == b)
        return mMinimum;
    if (h > b)
        return mMaximum;
    return mMinimum + double(h - a) * (mMaximum - mMinimum) / double(b - a);
}

// ---- Thumbs ----

void TNeoSlider::GetLowerThumbRect(double value, TRect16& outRect) const
{
    TRect16 frame;
    GetFrameInLocal(frame);
    const TPoint16 size = ImageSize(GetThumbImage(kLowerThumb));
    outRect.top = frame.top;
    outRect.bottom = int16_t(frame.top + size.v);
    outRect.right = ValueToPixel(value);
    outRect.left = int16_t(outRect.right - size.h);
}

void TNeoSlider::GetUpperThumbRect(double value, TRect16& outRect) const
{
    TRect16 frame;
    GetFrameInLocal(frame);
    const TPoint16 size = ImageSize(GetThumbImage(mHasLowerThumb ? kUpperThumb : kNoThumb));
    outRect.top = frame.top;
    outRect.bottom = int16_t(frame.top + size.v);
    const int16_t pixel = ValueToPixel(value);
    outRect.left = mHasLowerThumb ? pixel : int16_t(pixel - size.h / 2);
    outRect.right = int16_t(outRect.left + size.h);
}

bool TNeoSlider::PointInThumb(const TPoint16& point, int16_t thumb) const
{
    TRect16 rect;
    if (thumb == kLowerThumb)
        GetLowerThumbRect(mLowerValue, rect);
    else
        GetUpperThumbRect(mUpperValue, rect);
    TRect16 frame;
    GetFrameInLocal(frame);
    rect.top = frame.top;
    rect.bottom = frame.bottom;
    return PointInRect(point, rect);
}

int16_t TNeoSlider::FindThumb(const TPoint16& point) const
{
    if (mHasUpperThumb && PointInThumb(point, kUpperThumb))
        return kUpperThumb;
    if (mHasLowerThumb && PointInThumb(point, kLowerThumb))
        return kLowerThumb;
    return kNoThumb;
}

// ---- Tracking ----

void TNeoSlider::ClickSelf(MouseDownRecord& record)
{
    const int16_t thumb = FindThumb(record.localPoint);
    if (thumb == kNoThumb)
        return;
    mStartUpper = mUpperValue;
    mStartLower = mLowerValue;
    PrepareDrawing();
    mMouseDown = record.localPoint;
    const bool completed = TrackThumb(thumb, record.localPoint, record.event.modifiers);
    EndTracking(thumb, completed);
    if (completed) {
        CommitThumb(thumb);
    } else {
        mUpperValue = mStartUpper;
        mLowerValue = mStartLower;
    }
}

bool TNeoSlider::TrackThumb(int16_t thumb, const TPoint16&, uint16_t)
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
        Sleep(1); // a step a millisecond, not a spinning core
    }
}

void TNeoSlider::EndTracking(int16_t thumb, bool) { DragThumbStep(thumb, false, true); }

void TNeoSlider::DragThumbStep(int16_t thumb, bool, bool)
{
    PrepareDrawing();
    TPoint16 mouse;
    GetMouseLocation(mouse);
    const bool snapping =
        mSnapEnabled && std::abs(int32_t(mouse.h) - int32_t(ValueToPixel(mSnapValue))) <= kSnapDistance;
    auto dragged = [&](double start) {
        return PixelToValue(
            Saturate16(double(ValueToPixel(start)) + double(mouse.h) - double(mMouseDown.h)));
    };
    double oldValue = 0.0;
    double newValue = 0.0;
    LPane* field = nullptr;
    if (thumb == kLowerThumb) {
        mUpperValue = mStartUpper;
        oldValue = mLowerValue;
        newValue = snapping ? mSnapValue : dragged(mStartLower);
        if (newValue > mUpperValue)
            newValue = mUpperValue;
        mLowerValue = newValue;
        field = mLowerField;
    } else {
        mLowerValue = mStartLower;
        oldValue = mUpperValue;
        newValue = snapping ? mSnapValue : dragged(mStartUpper);
        if (newValue < mLowerValue) {
            if (mHasLowerThumb)
                newValue = mLowerValue;
            else
                mLowerValue = newValue;
        }
        mUpperValue = newValue;
        field = mUpperField;
    }
    LStr255 text;
    FormatValue(newValue, text);
    if (newValue == oldValue)
        return;
    TRect16 frame;
    GetFrameInLocal(frame);
    EraseWithBackground(frame);
    DrawSlider(mLowerValue, mUpperValue, true);
    DrawTickMarks();
    if (field != nullptr) {
        StopListening();
        field->SetText(text);
        field->Draw(nullptr);
        StartListening();
        PrepareDrawing();
    }
    mTracking = true;
    BroadcastValue();
    mTracking = false;
}

void TNeoSlider::CommitThumb(int16_t thumb)
{
    PrepareDrawing();
    TRect16 rect;
    if (thumb == kLowerThumb)
        GetLowerThumbRect(mLowerValue, rect);
    else
        GetUpperThumbRect(mUpperValue, rect);
    LocalToPortRect(rect);
    InvalidatePortRect(rect);
    if (thumb == kLowerThumb)
        SetLowerRealValue(mLowerValue, true);
    else
        SetRealValue(mUpperValue, true);
    BroadcastValue();
    PrepareDrawing();
}

// ---- Linked fields ----

void TNeoSlider::ListenToMessage(TMessage& message)
{
    const MessageT code = message.GetMessage();
    LStr255 text;
    if (code == mLowerFieldID && mLowerField != nullptr) {
        mLowerField->GetText(text);
        SetLowerRealValue(ParseValue(text), false);
    } else if (code == mUpperFieldID && mUpperField != nullptr) {
        mUpperField->GetText(text);
        SetRealValue(ParseValue(text), false);
    } else {
        return;
    }
    BroadcastValue();
    Draw(nullptr);
}

// ---- Drawing ----

void TNeoSlider::EraseWithBackground(const TRect16& rect)
{
    if (CurrentThemeUsesAlternateColours())
        FillRectWithThemeColour(rect);
    else
        LPane::EraseWithBackground(rect);
}

void TNeoSlider::DrawSelf()
{
    TCorvaneGDI::Instance().ResetPen();
    ApplyColours();
    TRect16 frame;
    GetFrameInLocal(frame);
    EraseWithBackground(frame);
    DrawSlider(mLowerValue, mUpperValue, false);
    DrawTickMarks();
}

void TNeoSlider::DrawSlider(double lower, double upper, bool tracking) { DrawTrack(lower, upper, tracking); }

void TNeoSlider::DrawTrack(double lower, double upper, bool)
{
    const RGBColor& state = IsEnabledAndVisible() && IsActiveAndVisible() ? kDarkGrey : kMidGrey;
    ApplyColours();
    TRect16 frame;
    GetFrameInLocal(frame);
    EraseWithBackground(frame);
    const int16_t t = frame.top;
    const int16_t l = frame.left;
    const int16_t r = frame.right;
    Line(*this, kLightGrey, l + 1, t + 8, r - 2, t + 8);
    Line(*this, kLightGrey, l, t + 9, l + 2, t + 9);
    Line(*this, state, l + 2, t + 9, r - 2, t + 9);
    Line(*this, kLightGrey, r - 1, t + 9, r - 1, t + 9);
    Line(*this, kLightGrey, l, t + 10, l, t + 12);
    Line(*this, state, l + 1, t + 10, l + 1, t + 12);
    Line(*this, state, r - 1, t + 10, r - 1, t + 12);
    Line(*this, kWhite, r, t + 10, r, t + 12);
    Line(*this, kWhite, l + 1, t + 13, l + 1, t + 13);
    Line(*this, state, l + 2, t + 13, r - 2, t + 13);
    Line(*this, kWhite, r - 1, t + 13, r, t + 13);
    Line(*this, kWhite, l + 2, t + 14, r - 1, t + 14);
    if (mHasUpperThumb)
        DrawUpperThumb(upper);
    if (mHasLowerThumb)
        DrawLowerThumb(lower);
}

void TNeoSlider::DrawLowerThumb(double value)
{
    TButtonImage* image = GetThumbImage(kLowerThumb);
    if (image == nullptr || !image->IsLoaded())
        return;
    TRect16 rect;
    GetLowerThumbRect(value, rect);
    image->DrawInRect(rect, kPremultipliedMode, 1.0f);
}

void TNeoSlider::DrawUpperThumb(double value)
{
    TButtonImage* image = GetThumbImage(mHasLowerThumb ? kUpperThumb : kNoThumb);
    if (image == nullptr || !image->IsLoaded())
        return;
    TRect16 rect;
    GetUpperThumbRect(value, rect);
    image->DrawInRect(rect, kPremultipliedMode, 1.0f);
}

void TNeoSlider::DrawTickMarks()
{
    int16_t n = mTickCount;
    if (n <= 0)
        return;
    TRect16 frame;
    GetFrameInLocal(frame);
    const int32_t x0 = int32_t(ValueToPixel(mMinimum)) - 1;
    const int32_t x1 = ValueToPixel(mMaximum);
    const int16_t v = int16_t(frame.bottom - 5);
    if (n == 1) {
        const int32_t h = mSnapEnabled ? ValueToPixel(mSnapValue) : x0 + (x1 - x0) / 2;
        DrawTickMark(TPoint16{v, Saturate16(h)});
        return;
    }
    if (n == 3 && mSnapEnabled) {
        DrawTickMark(TPoint16{v, ValueToPixel(mSnapValue)});
        n = 2;
    }
    for (int16_t i = 0; i < n; ++i)
        DrawTickMark(TPoint16{v, Saturate16(x0 + double(i) * double(x1 - x0) / double(n - 1))});
}

void TNeoSlider::DrawTickMark(const TPoint16& point)
{
    Line(*this, kMidGrey, point.h, point.v, point.h, int16_t(point.v + 5));
}

void TNeoSlider::OnEnabled()
{
    for (LPane* field : {mLowerField, mUpperField})
        if (field != nullptr)
            field->Enable();
    Draw(nullptr);
}

void TNeoSlider::OnDisabled()
{
    for (LPane* field : {mLowerField, mUpperField})
        if (field != nullptr)
            field->Disable();
    Draw(nullptr);
}

// ---- The image slider ----

void DrawSliderImage(const TRect16& rect, double fraction)
{
    TButtonImage* track = SharedImage(3);
    LoadIfNeeded(track, kTrackStripItem);
    DrawThemeThreePartImage(track, LStr255(kImageList, kTrackStripItem), rect, kPremultipliedMode, 10,
                            true);
    TButtonImage* thumb = SharedImage(4);
    LoadIfNeeded(thumb, kTrackThumbItem);
    if (thumb == nullptr || !thumb->IsLoaded())
        return;
    const TPoint16 size = thumb->GetOriginalSize();
    const int16_t x = Saturate16(rect.left + double(rect.right - rect.left - size.h) * fraction);
    const TRect16 where{rect.top, x, int16_t(rect.top + size.v), int16_t(x + size.h)};
    thumb->DrawInRect(where, kPremultipliedMode, 1.0f);
}
