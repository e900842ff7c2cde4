#pragma once
// One named value of a user-editable unit list (a field-of-view step, a time-step unit), which
// stores itself in a value list under keys made of a prefix, a key word and a suffix.

#include "foundation/strings/LString.h"

class TValueList;

// The key words of the units' entries: list 10090, item 4 the value, item 5 the name.
constexpr int16_t kUnitKeyWords = 10090;
constexpr int16_t kUnitValueKeyWord = 4;
constexpr int16_t kUnitNameKeyWord = 5;

class TUnit {
public:
    TUnit() = default;
    TUnit(const TUnit& other) = default;
    TUnit& operator=(const TUnit& other) = default;
    virtual ~TUnit() = default;

    // Both entries read; false when either is missing or the value is not a finite number
    // (the caller then drops the unit).
    virtual bool ReadFromValueList(const TValueList& list, const LString& prefix, const LString& suffix);
    // The value in fixed notation with 18 decimals, then the name; true when both were stored.
    virtual bool WriteToValueList(TValueList& list, const LString& prefix, const LString& suffix) const;

    // The key: prefix, the key word of list 10090, suffix, cut at 255 characters.
    static LStr255 MakeKey(const LString& prefix, int16_t keyWord, const LString& suffix);

    double mValue = 0.0;
    LStr255 mName;
};
