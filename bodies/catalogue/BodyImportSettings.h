#pragma once
// What the element-file imports and the trajectory scan take from the solar-system settings: how
// many comets, asteroids and satellites are loaded, the three colours each class of body gets
// (its own, its orbit's, its printed orbit's) and the magnitude given to every satellite and
// spacecraft. The database holds one; the solar-system handler fills it from the preferences
// before the catalogue is loaded.

#include "platform/quicktime/QuickDraw.h"

#include <cstdint>

struct SBodyClassColours {
    RGBColor body{0, 0, 0};
    RGBColor orbit{0, 0, 0};
    RGBColor printOrbit{0, 0, 0};
    bool operator==(const SBodyClassColours&) const = default;
};

struct SBodyImportSettings {
    int32_t cometLimit = 600;
    SBodyClassColours cometColours{{0x9666, 0x9888, 0xE777}, {0x7666, 0x9888, 0xC000}, {0x3666, 0x5888, 0xC000}};
    int32_t asteroidLimit = 600;
    SBodyClassColours asteroidColours{{0x9666, 0xD888, 0x8777}, {0x9999, 0xCCCC, 0xAAAA}, {0x5999, 0x9CCC, 0x7AAA}};
    int32_t satelliteLimit = 600;
    SBodyClassColours satelliteColours{{0x3000, 0x4000, 0xBBBB}, {0x3000, 0x4000, 0xBBBB}, {0x0000, 0x0000, 0x8BBB}};
    double satelliteMagnitude = 26.5;
    SBodyClassColours spacecraftColours{{0xCCCC, 0xCCCC, 0xCCCC}, {0xFFFF, 0xFFFF, 0x0000}, {0x0000, 0x0000, 0x8BBB}};
    double spacecraftMagnitude = 26.5;
    bool operator==(const SBodyImportSettings&) const = default;
};
