// Time steps: rates in scaled units and the calendar multiplier ladder.

#include "astro/TTimeStep.h"

#include "astro/DateTexts.h"

TTimeStep::TTimeStep(const TTimeStep& other)
    : TUnit(other), mIsRate(other.mIsRate), mMultiplier(other.mMultiplier)
{
}

TTimeStep& TTimeStep::operator=(const TTimeStep& other)
{
    TUnit::operator=(other);
    mIsRate = other.mIsRate;
    mMultiplier = other.mMultiplier;
    return *this;
}

TTimeStep::~TTimeStep() = default;

std::unique_ptr<TTimeStep> TTimeStep::Clone() const
{
    return std::make_unique<TTimeStep>(*this);
}

bool TTimeStep::operator==(const TTimeStep& other) const
{
    return mValue == other.mValue && mMultiplier == other.mMultiplier &&
           LString::CompareBytes(mName.Chars(), other.mName.Chars(), mName.Length(),
                                 other.mName.Length()) == 0;
}

void TTimeStep::SetScaledMultiplier(double secondsPerSecond)
{
    const double x = secondsPerSecond;
    mIsRate = true;
    int unit;
    if (x >= 1e9) {
        mMultiplier = x / 1e9;
        if (mMultiplier > 999.0)
            mMultiplier = 999.0;
        mValue = 1e9;
        unit = 3;
    } else if (x >= 1e6) {
        mMultiplier = x / 1e6;
        mValue = 1e6;
        unit = 2;
    } else if (x >= 1000.0) {
        mMultiplier = x / 1000.0;
        mValue = 1000.0;
        unit = 1;
    } else {
        mValue = 1.0;
        mMultiplier = x < 1.0 || !(x == x) ? 1.0 : x; // NaN counts as below 1
        unit = 0;
    }
    mName = LStr255(kDateWordsListId, kRateUnitNameItems[unit]);
}

void TTimeStep::Increase()
{
    if (mIsRate) {
        SetScaledMultiplier(mMultiplier < 1.0 ? 1.0 : mMultiplier * mValue * 1.1);
        return;
    }
    if (mMultiplier < 20.0)
        mMultiplier += 1.0;
    else if (mMultiplier < 200.0)
        mMultiplier += 10.0;
    else
        mMultiplier += 100.0;
    if (mMultiplier > 999.0)
        mMultiplier = 999.0;
}

void TTimeStep::Decrease()
{
    if (mIsRate) {
        SetScaledMultiplier(mMultiplier < 1.0 ? 1.0 : mMultiplier * mValue / 1.1);
        return;
    }
    if (mMultiplier < 30.0)
        mMultiplier -= 1.0;
    else if (mMultiplier < 300.0)
        mMultiplier -= 10.0;
    else
        mMultiplier -= 100.0;
    if (mMultiplier < 1.0)
        mMultiplier = 1.0;
}
