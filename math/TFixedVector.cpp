// Fixed-point vectors and matrices.

#include "math/TFixedVector.h"

#include "math/TCartesian.h"
#include "math/TMatrix.h"

#include <algorithm>
#include <cmath>

namespace {
int32_t ToFixed(double component)
{
    if (std::isnan(component))
        return 0;
    return int32_t(std::clamp(component, -1.0, 1.0) * 2147483647.0);
}

TFixedMatrix RoundToFixed(const TMatrix& matrix)
{
    TFixedMatrix fixed;
    for (int i = 0; i < 9; ++i)
        fixed.m[i] = int32_t(std::lround(matrix.m[i] * 2147483647.0));
    return fixed;
}
} // namespace

const TFixedMatrix kGalacticFixedMatrix = RoundToFixed(kGalacticMatrix);

void TFixedVector::SetFromCartesian(const TCartesian& v)
{
    x = ToFixed(v.x);
    y = ToFixed(v.y);
    z = ToFixed(v.z);
}
