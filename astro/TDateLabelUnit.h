#pragma once
// The unit of date labels along a path, chosen from the time between two labels: 1 year,
// 2 year and month, 3 month and day, 4 day and hour, 5 hour and minute, 6 minute and second,
// 7 second. Legends come from string list 10116.

#include <cstdint>

class LString;

constexpr int16_t kDateLabelLegendListId = 10116;

class TDateLabelUnit
{
public:
    // Span between two labels in days (its magnitude counts); 0 makes every label empty.
    explicit TDateLabelUnit(double spanDays);

    int16_t GetUnit() const { return mUnit; }
    bool IsValid() const { return mValid; }
    void GetLegend(LString& out) const;
    // The label of a (local) Julian date in the unit, optionally with " (legend)".
    void FormatLabel(double julianDate, LString& out, bool withLegend, int8_t clockForm) const;

private:
    int16_t mUnit = 1;
    double mSpan = 0.0;
    bool mValid = false;
};
