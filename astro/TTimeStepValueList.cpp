// The value-list form of a time step.

#include "astro/TTimeStep.h"

#include "foundation/strings/LString.h"
#include "foundation/valuelist/TLanguageTranslator.h"
#include "foundation/valuelist/TValueList.h"

#include <cmath>

namespace {

constexpr int16_t kTimeKeysListId = 10090;
constexpr int16_t kMultiplierWord = 3;
constexpr int16_t kUnitValueWord = 4;
constexpr int16_t kUnitNameWord = 5;
constexpr int16_t kRateFlagWord = 16;
constexpr int16_t kUnitNameCategoryWord = 13;

const TLanguageTranslator* sUnitNameTranslator = nullptr;

LStr255 Key(const LString& prefix, int16_t word, const LString& suffix)
{
    LStr255 key = prefix;
    key += LStr255(kTimeKeysListId, word);
    key += suffix;
    return key;
}

bool IsUsable(double value)
{
    return std::isfinite(value) && value > 0.0;
}

// Names of calendar units that stored lists of older versions wrote without a rate flag.
bool IsCalendarUnitName(const LString& name)
{
    static const char* const kNames[] = {
        "seconds",      "minutes",         "hours", "days (sidereal)", "days",
        "lunar months", "sidereal months", "years", "days (solar)",    "lunar month"};
    for (const char* candidate : kNames) {
        const LStr255 text(candidate);
        if (LString::CompareBytes(name.Chars(), text.Chars(), name.Length(), text.Length()) == 0)
            return true;
    }
    return false;
}

} // namespace

void TTimeStep::SetUnitNameTranslator(const TLanguageTranslator* translator)
{
    sUnitNameTranslator = translator;
}

bool TTimeStep::ReadValueList(const TValueList& list, const LString& prefix, const LString& suffix)
{
    double unitValue = 0.0;
    const bool hasUnitValue = list.GetDouble(Key(prefix, kUnitValueWord, suffix), unitValue);
    LStr255 name;
    const bool hasName = list.GetString(Key(prefix, kUnitNameWord, suffix), name);
    if (hasUnitValue && IsUsable(unitValue))
        mValue = unitValue;
    if (hasName) {
        mName = name;
        if (sUnitNameTranslator != nullptr) {
            LStr255 translated;
            sUnitNameTranslator->Translate(LStr255(kTimeKeysListId, kUnitNameCategoryWord), name,
                                           translated);
            mName = translated;
        }
    }
    const bool unitRead = hasUnitValue && hasName;

    double multiplier = 0.0;
    const bool multiplierRead = list.GetDouble(Key(prefix, kMultiplierWord, suffix), multiplier);
    if (multiplierRead && IsUsable(multiplier))
        mMultiplier = multiplier;

    bool isRate = mIsRate;
    const bool rateRead = list.GetBool(Key(prefix, kRateFlagWord, suffix), isRate);
    if (rateRead) {
        mIsRate = isRate;
        RaiseRateUnit();
    } else if (unitRead && IsCalendarUnitName(mName)) {
        mIsRate = false;
    }
    return unitRead || multiplierRead || rateRead;
}

void TTimeStep::RaiseRateUnit()
{
    if (mIsRate && mValue < 1.0)
        mValue = 1.0;
}

void TTimeStep::SettleUnitWithoutRateFlag()
{
    if (IsCalendarUnitName(mName))
        mIsRate = false;
    RaiseRateUnit();
}

bool TTimeStep::ReadFromValueList(const TValueList& list, const LString& prefix, const LString& suffix)
{
    return ReadValueList(list, prefix, suffix);
}

bool TTimeStep::WriteToValueList(TValueList& list, const LString& prefix, const LString& suffix) const
{
    return WriteValueList(list, prefix, suffix);
}

bool TTimeStep::WriteValueList(TValueList& list, const LString& prefix, const LString& suffix) const
{
    list.SetDouble(Key(prefix, kUnitValueWord, suffix), mValue, 1, 18, false);
    list.SetString(Key(prefix, kUnitNameWord, suffix), mName, false);
    list.SetDouble(Key(prefix, kMultiplierWord, suffix), mMultiplier, 1, 18, false);
    list.SetBool(Key(prefix, kRateFlagWord, suffix), mIsRate, false);
    return true;
}
