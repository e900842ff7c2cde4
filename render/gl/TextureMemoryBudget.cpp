// Rounding and keeping the video memory and the texture budget.
#include "render/gl/TextureMemoryBudget.h"

#include "render/texture/TTextureList.h"

#include <cmath>

// The rounding and the figures live with the texture list; these are the drawer's names for them.
double RoundVideoMemorySize(double sizeMB)
{
    return RoundToCardMemorySize(sizeMB);
}

void SetTextureMemoryBudget(double videoMemoryMB)
{
    gTextureList.SetVideoMemory(videoMemoryMB);
}

double GetVideoMemoryMB()
{
    return gTextureList.GetVideoMemoryMB();
}

double GetTextureMemoryBudgetMB()
{
    return gTextureList.GetBudgetMB();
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
