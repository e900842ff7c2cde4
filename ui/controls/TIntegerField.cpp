// The whole-number field.
#include "ui/controls/TIntegerField.h"

#include "platform/quicktime/QuickDraw.h"
#include "ui/controls/ControlStreams.h"

TIntegerField::TIntegerField(LStream* stream) : TValidationField(stream)
{
    mMinimum = controlstream::ReadSInt32(*stream);
    mMaximum = controlstream::ReadSInt32(*stream);
    const int32_t initial = controlstream::ReadSInt32(*stream);
    mLastGood = mMinimum;
    SetValue(initial);
}

LRegisteredObject* TIntegerField::CreateFromStream(LStream* stream) { return new TIntegerField(stream); }

TIntegerField::~TIntegerField() = default;

void TIntegerField::SetValue(int32_t value)
{
    if (value < mMinimum || value > mMaximum) {
        value = mLastGood;
        SysBeep(1);
    }
    LEditText::SetValue(value);
}

void TIntegerField::SetMinValue(int32_t value)
{
    if (value >= mMaximum)
        return;
    mMinimum = value;
    if (mLastGood < mMinimum)
        LEditText::SetValue(mMinimum);
}

void TIntegerField::SetMaxValue(int32_t value)
{
    if (value <= mMinimum)
        return;
    mMaximum = value;
    if (mMaximum < mLastGood)
        LEditText::SetValue(mMaximum);
}

void TIntegerField::AfterCharTyped()
{
    const int32_t value = GetValue();
    if (value < mMinimum)
        SetValue(mMinimum);
    else if (value > mMaximum)
        SetValue(mMaximum);
}

void TIntegerField::RememberValue() { mLastGood = GetValue(); }

void TIntegerField::Revalidate() { SetValue(GetValue()); }
