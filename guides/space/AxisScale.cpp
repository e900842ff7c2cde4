#include "guides/space/AxisScale.h"

#include "foundation/text/SmallText.h"

#include <cmath>

AxisScale ComputeAxisScale(double halfLength)
{
    AxisScale scale;
    if (!std::isfinite(halfLength) || !(halfLength > 0.0))
        return scale;
    scale.unit = halfLength > AxisScale::kLightYearSwitch ? AxisScale::kLightYearsPerAU : 1.0;
    double previous = halfLength * scale.unit;
    for (int i = 0; i < 3; ++i) {
        const double step = RoundToNiceNumber(i == 0 ? previous : previous * 0.5, true);
        if (!std::isfinite(step) || !(step > 0.0))
            return AxisScale{};
        scale.decimals[i] = step < 1.0 ? 2 : step < 10.0 ? 1 : 0;
        scale.steps[i] = step / scale.unit;
        previous = step;
    }
    if (scale.steps[0] > halfLength)
        scale.steps[0] = halfLength;
    scale.thirdText = 5.0 * scale.steps[2] > halfLength;
    scale.valid = true;
    return scale;
}

int32_t PositionLabelDecimals(double distance) { return distance < 1.0 ? 2 : 1; }
