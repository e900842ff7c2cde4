#pragma once
// How a flowing time moves: a unit (value and name) times a multiplier, either a calendar step
// (unit value in days; the date jumps by multiplier x unit value) or a rate (unit value 1, 1e3,
// 1e6 or 1e9 seconds; the date runs at multiplier x unit value seconds per real second).

#include "foundation/strings/LString.h"
#include "framework/units/TUnit.h"

#include <memory>

class TLanguageTranslator;
class TValueList;

// A unit (TUnit: its value is the length in days, or the seconds of a rate; its name) with the
// rate flag and the multiplier. Unit lists and dialogs that take units take time steps.
class TTimeStep : public TUnit
{
public:
    TTimeStep() = default;
    TTimeStep(const TTimeStep& other);
    TTimeStep& operator=(const TTimeStep& other);
    ~TTimeStep() override;

    // A unit list reads and writes a step in the step's own form (ReadValueList, WriteValueList).
    bool ReadFromValueList(const TValueList& list, const LString& prefix, const LString& suffix) override;
    bool WriteToValueList(TValueList& list, const LString& prefix, const LString& suffix) const override;

    // The value-list form under keys prefix + word + suffix (words of string list 10090: 4 unit
    // value, 5 unit name, 3 multiplier, 16 rate flag). Reading refuses unit values and
    // multipliers that are not finite and positive (the old value stays); true when anything was
    // read.
    virtual bool ReadValueList(const TValueList& list, const LString& prefix,
                               const LString& suffix);
    virtual bool WriteValueList(TValueList& list, const LString& prefix,
                                const LString& suffix) const;
    // The rules the value-list form applies to a unit read without its rate flag, for the
    // records that have none (the stream form): a calendar unit's name makes a calendar step,
    // and a rate's unit is at least 1 second.
    void SettleUnitWithoutRateFlag();
    // The program-wide translation table through which read unit names are translated (not
    // owned; null: names stay as read).
    static void SetUnitNameTranslator(const TLanguageTranslator* translator);
    // A heap copy the caller owns.
    virtual std::unique_ptr<TTimeStep> Clone() const;

    // Equal unit values, multipliers and names (byte by byte); the rate flag is not compared.
    bool operator==(const TTimeStep& other) const;

    // Makes the step a rate of the given seconds per second, in the largest unit it reaches
    // (multiplier at least 1, below 1000; at most 999 of the largest unit).
    void SetScaledMultiplier(double secondsPerSecond);
    // One notch faster or slower: a rate by 10 per cent, a calendar multiplier along the ladder
    // 1..20, 30..200, 300..900, 999 (and back, with the thresholds 30 and 300 going down).
    void Increase();
    void Decrease();

private:
    void RaiseRateUnit();

public:
    // mValue (of TUnit): days, or seconds for a rate; mName: the unit's name.
    bool mIsRate = false;
    double mMultiplier = 1.0;
};

// String list items of the rate unit names (1 s, 1000 s, 1e6 s, 1e9 s).
constexpr int16_t kRateUnitNameItems[4] = {44, 45, 46, 47};
