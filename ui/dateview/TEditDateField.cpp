#include "ui/dateview/TEditDateField.h"

#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/ThemeDrawing.h"
#include "framework/panes/LTabGroup.h"
#include "platform/powerplant/TMessage.h"
#include "platform/win32/WinGdi.h"
#include "ui/controls/TFieldView.h"
#include "ui/dateview/TEditDateView.h"

#include <algorithm>

namespace {
constexpr int16_t kInactiveTextColour = 2;

RGBColor HighlightTextColour()
{
    const COLORREF c = GetSysColor(COLOR_HIGHLIGHTTEXT);
    return RGBColor{uint16_t(GetRValue(c) * 257), uint16_t(GetGValue(c) * 257), uint16_t(GetBValue(c) * 257)};
}
} // namespace

TEditDateField::TEditDateField(const PaneSettings& pane, LCommander* superCommander, int32_t minValue,
                               int32_t maxValue, int32_t value, MessageT valueMessage, uint8_t displayFormat,
                               bool leadingZero)
    : LPane(pane), LCommander(superCommander), mValue(value), mMinValue(minValue), mMaxValue(maxValue),
      mDisplayFormat(displayFormat), mLeadingZero(leadingZero), mValueMessage(valueMessage)
{
    mOwnerView = dynamic_cast<TEditDateView*>(GetSuperView());
    TEditDateField::UpdateDisplayText();
}

TEditDateField::~TEditDateField() = default;

void TEditDateField::BroadcastValue()
{
    if (mValueMessage == 0)
        return;
    TMessage message(mValueMessage, mValue, this);
    BroadcastMessage(message);
}

void TEditDateField::SetValue(int32_t value)
{
    if (value > mMaxValue)
        value = mMaxValue;
    else if (value < mMinValue)
        value = mMinValue;
    if (value == mValue)
        return;
    mValue = value;
    UpdateDisplayText();
    Refresh();
    BroadcastValue();
}

void TEditDateField::StepUp()
{
    if (mValue < mMaxValue)
        SetValue(mValue + 1);
}

void TEditDateField::StepDown()
{
    if (mValue > mMinValue)
        SetValue(mValue - 1);
}

void TEditDateField::UpdateDisplayText()
{
    mDisplayText.AssignCString("");
    if (mDisplayFormat == 0)
        return;
    if (mDisplayFormat == 2 && mLeadingZero && mValue >= 0 && mValue <= 9)
        mDisplayText.AppendChar('0');
    mDisplayText.AppendInteger(mValue);
}

void TEditDateField::ClickSelf(MouseDownRecord&)
{
    if (IsTarget())
        StepUp();
    else
        SwitchTarget(this);
}

void TEditDateField::AdjustCursorSelf(const TPoint16& portPoint, const FrameworkEvent& event, RgnHandle mouseRegion)
{
    if (mOwnerView != nullptr)
        mOwnerView->AdjustCursorSelf(portPoint, event, mouseRegion);
}

void TEditDateField::MouseWheelSelf(const TPoint16&, uint16_t, int16_t, int32_t steps)
{
    // A turn of no whole notch does nothing; several notches step once.
    if (steps > 0)
        StepUp();
    else if (steps < 0)
        StepDown();
}

bool TEditDateField::DoCommand(CommandT command, void* ioParam)
{
    switch (command) {
    case cmd_TabGroupAcceptsFocus: return IsEnabledAndVisible();
    case cmd_FieldStepUp: StepUp(); return true;
    case cmd_FieldStepDown: StepDown(); return true;
    default: return LCommander::DoCommand(command, ioParam);
    }
}

bool TEditDateField::HandleKey(const FrameworkEvent& event)
{
    if ((event.modifiers & kModifierAlt) != 0)
        return false;
    const auto c = char(event.message & 0xFF);
    switch (c) {
    case 9: return LCommander::HandleKey(event);
    case 13:
    case 27: return false;
    case 28:
    case 29:
        if (auto* group = dynamic_cast<LTabGroup*>(GetSuperCommander()))
            group->RotateTarget(c == 28);
        return false;
    case 30:
    case '+': StepUp(); return true;
    case 31:
    case '-': StepDown(); return true;
    default: break;
    }
    if (c < '0' || c > '9')
        return false;
    const int32_t digit = c - '0';
    int64_t next = digit;
    if (FieldTicks() - mLastDigitTicks < kFieldTypingPauseTicks)
        next = std::clamp<int64_t>(int64_t(GetValue()) * 10 + digit, INT32_MIN, INT32_MAX);
    SetValue(int32_t(next));
    mLastDigitTicks = FieldTicks();
    return true;
}

void TEditDateField::OnBecameTarget()
{
    LCommander::OnBecameTarget();
    Refresh();
}

void TEditDateField::OnStoppedBeingTarget()
{
    LCommander::OnStoppedBeingTarget();
    Refresh();
}

void TEditDateField::DrawSelf()
{
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    TRect16 frame{};
    if (!GetFrameInLocal(frame))
        return;
    RGBColor text{0, 0, 0};
    if (IsTarget()) {
        const bool active = IsActiveAndVisible();
        SetThemePenColour(active ? -3 : -4);
        if (active) {
            port.PaintRect(FRect(frame));
        } else {
            port.MoveTo(frame.left, frame.top);
            port.LineTo(frame.right, frame.top);
            port.MoveTo(frame.left, frame.bottom);
            port.LineTo(frame.right, frame.bottom);
        }
        text = HighlightTextColour();
    } else {
        EraseWithBackground(frame);
        SetThemeBackground(-2, 32, true);
        port.EraseRect(FRect(frame));
    }
    port.SetForeColour(text);
    const bool lit = IsActiveAndVisible() && IsEnabledAndVisible();
    if (!lit)
        SetThemeTextColour(kInactiveTextColour, 32, true);
    DrawThemeText(mDisplayText, frame, mThemeFontID, lit ? 1 : 8, -1, false, 0);
}

// ---- TEditDateString ----

TEditDateString::TEditDateString(const PaneSettings& pane, LCommander* superCommander, const LStr255& firstText,
                                 const LStr255& secondText, int32_t value, MessageT valueMessage)
    : TEditDateField(pane, superCommander, 0, 1, 0, 0, 2, true), mFirstText(firstText), mSecondText(secondText)
{
    mValue = value;
    mValueMessage = valueMessage;
    mDisplayText = mValue != 0 ? mSecondText : mFirstText;
}

TEditDateString::~TEditDateString() = default;

void TEditDateString::SetValue(int32_t value)
{
    if (value == mValue)
        return;
    mValue = value & 1;
    mDisplayText = mValue == 0 ? mFirstText : mSecondText;
    Refresh();
    BroadcastValue();
}

void TEditDateString::StepUp() { SetValue(int32_t(uint32_t(mValue) + 1u)); }

void TEditDateString::StepDown() { SetValue(int32_t(uint32_t(mValue) + 1u)); }
