#pragma once
// The range of Julian dates the running edition allows. The edition profile implements the
// source and registers itself; until then the range is [-1e9, 1e9] days.

class TDateRangeSource
{
public:
    virtual ~TDateRangeSource() = default;
    virtual double GetFirstAllowedDate() const = 0;
    virtual double GetLastAllowedDate() const = 0;
};

// Registers the source (not owned; null restores the default range).
void SetDateRangeSource(const TDateRangeSource* source);
const TDateRangeSource& GetDateRangeSource();

// out = jd, limited to the allowed range; true when it was limited. A date equal to a bound and
// a NaN pass unchanged.
bool ClampToDataRange(double julianDate, double& out);
