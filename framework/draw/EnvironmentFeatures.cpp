#include "framework/draw/EnvironmentFeatures.h"

namespace {
uint32_t sFeatures = 0;
}

void SetEnvironmentFeature(uint32_t mask, bool on)
{
    if (on)
        sFeatures |= mask;
    else
        sFeatures &= ~mask;
}

bool HasEnvironmentFeature(uint32_t mask) { return (sFeatures & mask) == mask; }
