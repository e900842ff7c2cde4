#pragma once
// The process-wide texture memory bookkeeping that the capability probe feeds: the video memory
// in MB, the budget textures may use (90 % of it), and the rounding of measured sizes.

#include <cstdint>

// The nearest of 8, 12, 16, 24, 32, 48, ... 3072, 4096 MB (powers of two and one and a half times
// them; a tie goes to the larger) for sizes whose whole part lies in 8..4096; below 8, 8; above
// 4096 (and NaN) the size unchanged.
double RoundVideoMemorySize(double sizeMB);

// Stores the video memory and 0.9 times it as the texture budget.
void SetTextureMemoryBudget(double videoMemoryMB);
double GetVideoMemoryMB();      // 0 before the first SetTextureMemoryBudget
double GetTextureMemoryBudgetMB(); // 30 before the first SetTextureMemoryBudget

// The video memory a drawer's set-up records. measured: the driver reported totalBytes (not 0);
// the desktop frame buffer (width x height x bits / 8) is added, in 64 bits, then at least 32 MB,
// rounded. Unmeasured: 64 MB when textures of 1024 pixels are allowed, else 32.
double VideoMemoryFromMeasurement(bool measured, uint64_t totalBytes, int32_t screenWidth,
                                  int32_t screenHeight, int32_t bitsPerPixel,
                                  int32_t maxTextureSize);
