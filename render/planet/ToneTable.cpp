#include "render/planet/ToneTable.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

std::array<uint8_t, 256> MakeIdentity()
{
    std::array<uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[size_t(i)] = uint8_t(i);
    return table;
}

std::array<uint8_t, 256> gToneTable = MakeIdentity();
double gToneStrength = -1.0;
double gShadingAmbient = 0.0;

// A plateau of 64 between 64 and 102.4, falling steeply below it and gently above.
double ToneBump(double x)
{
    if (x < 64.0) {
        const double u = (x - 64.0) * 6.0 / 256.0;
        return 64.0 * std::exp(-std::pow(u, 6.0));
    }
    if (x > 102.4) {
        const double u = (x - 102.4) * 6.0 / 256.0;
        return 64.0 * std::exp(-u * u);
    }
    return 64.0;
}

double ToneWave(double x)
{
    const double turn = 2.0 * std::numbers::pi;
    return std::sin(turn * x / 256.0) * 256.0 / turn;
}

} // namespace

void BuildToneTable(double strength)
{
    gToneStrength = strength;
    const double s = std::isnan(strength) ? 0.0 : std::clamp(strength, 0.0, 1.0);
    for (int i = 0; i < 256; ++i) {
        const double x = double(i);
        const double value = std::trunc(x + s * (ToneBump(x) - 0.7 * ToneWave(x)));
        gToneTable[size_t(i)] = uint8_t(std::clamp(value, 0.0, 255.0));
    }
}

const std::array<uint8_t, 256>& GetToneTable()
{
    return gToneTable;
}

double GetToneStrength()
{
    return gToneStrength;
}

void SetShadingAmbient(double ambient)
{
    gShadingAmbient = ambient;
}

double GetShadingAmbient()
{
    return gShadingAmbient;
}
