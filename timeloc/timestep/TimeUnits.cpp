#include "timeloc/timestep/TimeUnits.h"

#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/product/TProduct.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

TTimeUnitList gTimeUnitList;

namespace {

constexpr int16_t kKeyWords = 10090;
constexpr int16_t kCountWord = 6;
constexpr int16_t kPrefixWord = 8;
constexpr int16_t kMultiplierWord = 3;
constexpr int16_t kUnitNames = 10021;

struct BuiltIn {
    int16_t nameItem;
    double days;
    bool advancedOnly;
};
constexpr BuiltIn kBuiltIns[] = {
    {6, 1.0 / 86400.0, false},       {7, 1.0 / 1440.0, false},   {8, 1.0 / 24.0, false},
    {10, 1.0, false},                {9, 86164.09 / 86400.0, false}, {12, 27.3216605324, true},
    {11, 29.530588853, false},       {13, 365.0, false},
};

LStr255 Number(int32_t n)
{
    return LStr255(std::to_string(n).c_str());
}

bool Usable(double value)
{
    return std::isfinite(value) && value > 0.0;
}

// A stored multiplier that is there and not a positive finite number (the step keeps its
// default then, which would not be what was stored).
bool StoredMultiplierUnusable(const TValueList& list, int32_t n)
{
    const std::string key = LStr255(kKeyWords, kPrefixWord).ToStdString() +
                            LStr255(kKeyWords, kMultiplierWord).ToStdString() + std::to_string(n);
    double multiplier = 0.0;
    return list.GetDouble(LStr255(key.c_str()), multiplier) && !Usable(multiplier);
}

} // namespace

void AddBuiltInTimeUnits(TTimeUnitList& list)
{
    const TProduct* product = GetProduct(false);
    const bool advanced = product != nullptr && product->HasAdvancedFeatures();
    for (const BuiltIn& unit : kBuiltIns) {
        if (unit.advancedOnly && !advanced)
            continue;
        auto step = std::make_unique<TTimeStep>();
        step->mValue = unit.days;
        step->mName = LStr255(kUnitNames, unit.nameItem);
        list.push_back(std::move(step));
    }
}

void SortTimeUnits(TTimeUnitList& list)
{
    std::stable_sort(list.begin(), list.end(), [](const std::unique_ptr<TTimeStep>& a, const std::unique_ptr<TTimeStep>& b) {
        return a->mValue < b->mValue;
    });
}

void LoadTimeUnits(const TValueList* preferences)
{
    int32_t count = 0;
    if (preferences != nullptr && preferences->GetLongRes(kKeyWords, kCountWord, count) && count >= 1) {
        if (count > kMaxStoredTimeUnits) {
            std::fprintf(stderr, "nocturo: %d stored time units; the first %d are read\n", int(count),
                         int(kMaxStoredTimeUnits));
            count = kMaxStoredTimeUnits;
        }
        // The stored units replace the list (every preference list applied carries them again).
        const LStr255 prefix(kKeyWords, kPrefixWord);
        TTimeUnitList read;
        for (int32_t n = count; n >= 1; --n) {
            auto step = std::make_unique<TTimeStep>();
            if (step->ReadValueList(*preferences, prefix, Number(n)) && Usable(step->mValue) &&
                !StoredMultiplierUnusable(*preferences, n))
                read.push_back(std::move(step));
        }
        if (!read.empty())
            gTimeUnitList = std::move(read);
    }
    if (gTimeUnitList.empty())
        AddBuiltInTimeUnits(gTimeUnitList);
    SortTimeUnits(gTimeUnitList);
}

void SaveTimeUnits(TValueList* preferences)
{
    if (preferences == nullptr)
        return;
    const int32_t count = int32_t(gTimeUnitList.size());
    preferences->SetLongRes(kKeyWords, kCountWord, count, false);
    const LStr255 prefix(kKeyWords, kPrefixWord);
    int32_t n = count;
    for (const std::unique_ptr<TTimeStep>& unit : gTimeUnitList)
        unit->WriteValueList(*preferences, prefix, Number(n--));
}
