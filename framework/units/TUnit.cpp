// A unit's value-list form.

#include "framework/units/TUnit.h"

#include "foundation/valuelist/TValueList.h"

#include <cmath>

namespace {

constexpr int8_t kFixedNotation = 1;
constexpr int16_t kStoredDecimals = 18;

} // namespace

LStr255 TUnit::MakeKey(const LString& prefix, int16_t keyWord, const LString& suffix)
{
    LStr255 key(prefix);
    key.AppendString(LStr255(kUnitKeyWords, keyWord));
    key.AppendString(suffix);
    return key;
}

bool TUnit::ReadFromValueList(const TValueList& list, const LString& prefix, const LString& suffix)
{
    double value = 0.0;
    LStr255 name;
    const bool valueRead = list.GetDouble(MakeKey(prefix, kUnitValueKeyWord, suffix), value);
    const bool nameRead = list.GetString(MakeKey(prefix, kUnitNameKeyWord, suffix), name);
    if (valueRead)
        mValue = value;
    if (nameRead)
        mName = name;
    // A value that is not finite would compare equal to every unit and spoil the list's order.
    return valueRead && nameRead && std::isfinite(value);
}

bool TUnit::WriteToValueList(TValueList& list, const LString& prefix, const LString& suffix) const
{
    const bool valueStored = list.SetDouble(MakeKey(prefix, kUnitValueKeyWord, suffix), mValue, kFixedNotation,
                                            kStoredDecimals, false);
    const bool nameStored = list.SetString(MakeKey(prefix, kUnitNameKeyWord, suffix), mName, false);
    return valueStored && nameStored;
}
