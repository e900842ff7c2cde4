// The real-number field with a range.
#include "ui/controls/TFloatRangeField.h"

#include "foundation/strings/LString.h"
#include "platform/quicktime/QuickDraw.h"
#include "ui/controls/ControlStreams.h"

#include <cmath>

namespace {
constexpr double kRecheckSeconds = 0.2;
TFloatRangeField::TickSource sTickSource = nullptr;
uint32_t Now() { return sTickSource != nullptr ? sTickSource() : TickCount(); }
} // namespace

void TFloatRangeField::SetTickSource(TickSource source) { sTickSource = source; }

TFloatRangeField::TFloatRangeField(LStream* stream) : TFloatField(stream)
{
    mMinimum = double(controlstream::ReadSInt32(*stream));
    mMaximum = double(controlstream::ReadSInt32(*stream));
    mSettleDelay = 90;
    mLastGood = mMinimum;
}

LRegisteredObject* TFloatRangeField::CreateFromStream(LStream* stream)
{
    return new TFloatRangeField(stream);
}

TFloatRangeField::~TFloatRangeField() = default;

void TFloatRangeField::SetFloatValue(double value)
{
    if (value < mMinimum || value > mMaximum)
        return;
    TFloatField::SetFloatValue(value);
}

double TFloatRangeField::GetFloatValue()
{
    double value = ReadText(mMinimum);
    if (std::isnan(value) || value < mMinimum || value > mMaximum) {
        SysBeep(1);
        SetFloatValue(mLastGood);
        value = ReadText(mMinimum);
    }
    if (std::isnan(value))
        value = mMinimum;
    mLastGood = value;
    return value;
}

void TFloatRangeField::TextChanged()
{
    TFloatField::TextChanged();
    if (!IsTimerRunning())
        SetRepeatTimer(kRecheckSeconds);
    mLastChange = Now();
}

void TFloatRangeField::SpendTime(const FrameworkEvent& event)
{
    TFloatField::SpendTime(event);
    Revalidate();
    if (Now() > mLastChange + uint32_t(mSettleDelay))
        RemoveFromRepeaters();
}

void TFloatRangeField::RemoveFromIdlers()
{
    TFloatField::RemoveFromIdlers();
    Reformat();
}

void TFloatRangeField::RemoveFromRepeaters()
{
    TFloatField::RemoveFromRepeaters();
    Reformat();
}

void TFloatRangeField::Reformat()
{
    LStr255 text;
    LPane::GetText(text);
    LStr255 formatted;
    FormatValue(text.ToDouble(), formatted);
    if (formatted.Length() == text.Length() &&
        LString::CompareBytes(formatted.Chars(), text.Chars(), formatted.Length(), text.Length()) == 0)
        return;
    SetText(formatted);
}
