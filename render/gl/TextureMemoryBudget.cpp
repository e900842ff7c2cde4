// Rounding and keeping the video memory and the texture budget.
#include "render/gl/TextureMemoryBudget.h"

#include <cmath>
#include <initializer_list>

namespace {
double gVideoMemoryMB = 0.0;
double gTextureBudgetMB = 30.0;
} // namespace

double RoundVideoMemorySize(double sizeMB)
{
    if (std::isnan(sizeMB))
        return sizeMB;
    const double whole = std::trunc(sizeMB);
    if (whole < 8.0)
        return 8.0;
    if (whole > 4096.0)
        return sizeMB;
    double best = 8.0;
    for (double power = 8.0; power <= 4096.0; power *= 2.0) {
        for (double step : {power, power * 1.5}) {
            if (step > 4096.0)
                continue;
            // Ties go to the larger: candidates rise, so an equal distance replaces.
            if (std::fabs(step - sizeMB) <= std::fabs(best - sizeMB))
                best = step;
        }
    }
    return best;
}

void SetTextureMemoryBudget(double videoMemoryMB)
{
    gVideoMemoryMB = videoMemoryMB;
    gTextureBudgetMB = 0.9 * videoMemoryMB;
}

double GetVideoMemoryMB()
{
    return gVideoMemoryMB;
}

double GetTextureMemoryBudgetMB()
{
    return gTextureBudgetMB;
}

double VideoMemoryFromMeasurement(bool measured, uint64_t totalBytes, int32_t screenWidth,
                                  int32_t screenHeight, int32_t bitsPerPixel,
                                  int32_t maxTextureSize)
{
    if (!measured || totalBytes == 0)
        return maxTextureSize >= 1024 ? 64.0 : 32.0;
    const auto positive = [](int32_t value) { return value > 0 ? uint64_t(value) : uint64_t(0); };
    const uint64_t screenBytes =
        positive(screenWidth) * positive(screenHeight) * positive(bitsPerPixel) / 8u;
    double mb = double(totalBytes + screenBytes) / 1048576.0;
    if (mb < 32.0)
        mb = 32.0;
    return RoundVideoMemorySize(mb);
}
