// The edition's allowed date range.

#include "astro/AllowedDateRange.h"

namespace {
class TDefaultDateRange : public TDateRangeSource
{
public:
    double GetFirstAllowedDate() const override { return -1e9; }
    double GetLastAllowedDate() const override { return 1e9; }
};

const TDefaultDateRange sDefaultRange;
const TDateRangeSource* sSource = nullptr;
} // namespace

void SetDateRangeSource(const TDateRangeSource* source)
{
    sSource = source;
}

const TDateRangeSource& GetDateRangeSource()
{
    return sSource != nullptr ? *sSource : sDefaultRange;
}

bool ClampToDataRange(double julianDate, double& out)
{
    const TDateRangeSource& range = GetDateRangeSource();
    out = julianDate;
    const double first = range.GetFirstAllowedDate();
    if (first > julianDate) {
        out = first;
        return true;
    }
    const double last = range.GetLastAllowedDate();
    if (last < julianDate) {
        out = last;
        return true;
    }
    return false;
}
