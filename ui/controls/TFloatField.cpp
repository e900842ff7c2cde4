// The real-number field.
#include "ui/controls/TFloatField.h"

#include "foundation/strings/LString.h"
#include "platform/quicktime/QuickDraw.h"
#include "ui/controls/ControlStreams.h"

#include <cmath>

TFloatField::TFloatField(LStream* stream) : TValidationField(stream)
{
    mDecimals = controlstream::ReadSInt16(*stream);
    SetKeyFilter(&NumericKeyFilter);
}

LRegisteredObject* TFloatField::CreateFromStream(LStream* stream) { return new TFloatField(stream); }

TFloatField::~TFloatField() = default;

void TFloatField::FormatValue(double value, LString& outText) const
{
    outText.AssignFloat(value, 1, mDecimals < 0 ? 0 : mDecimals);
}

double TFloatField::ReadText(double pointAlone) const
{
    LStr255 text;
    LPane::GetText(text);
    if (text.Length() == 1 && text[1] == '.')
        return pointAlone;
    return text.ToDouble();
}

void TFloatField::SetFloatValue(double value)
{
    LStr255 formatted;
    FormatValue(value, formatted);
    mLastGood = value;
    const double current = ReadText(0.0);
    if (std::fabs(current - value) < 0.000001)
        return;
    const bool wasBroadcasting = IsBroadcasting();
    StopBroadcasting();
    SetText(formatted);
    if (wasBroadcasting)
        StartBroadcasting();
}

double TFloatField::GetFloatValue()
{
    // A text that is no finite number ("1e999" reads as infinity) brings back the last value.
    double value = ReadText(0.0);
    if (!std::isfinite(value)) {
        SysBeep(1);
        SetFloatValue(mLastGood);
        value = ReadText(0.0);
    }
    return std::isfinite(value) ? value : 0.0;
}

void TFloatField::RememberValue() { mLastGood = GetFloatValue(); }

void TFloatField::Revalidate() { SetFloatValue(GetFloatValue()); }
