// The edition profile behind the time core's allowed dates.

#include "app/ProductDateRange.h"

#include "astro/AllowedDateRange.h"
#include "framework/product/TProduct.h"

namespace {

constexpr double kNoProfileFirstDate = -1e9;
constexpr double kNoProfileLastDate = 1e9;

class TProductDateRange : public TDateRangeSource {
public:
    double GetFirstAllowedDate() const override
    {
        const TProduct* product = GetProduct(false);
        return product != nullptr ? product->GetFirstJulianDate() : kNoProfileFirstDate;
    }
    double GetLastAllowedDate() const override
    {
        const TProduct* product = GetProduct(false);
        return product != nullptr ? product->GetLastJulianDate() : kNoProfileLastDate;
    }
};

const TProductDateRange sProductDateRange;

} // namespace

void InstallProductDateRange()
{
    SetDateRangeSource(&sProductDateRange);
}
