#pragma once
// The settings the body drawing reads each frame, as plain records so that it reads fields: the
// program-wide solar-system settings that the solar-system handler keeps in the preferences,
// and the own settings of the planet options (the planets, moons and the Sun).

#include "platform/quicktime/QuickDraw.h"

#include <cstdint>

struct SPlanetHandlerSettings {
    float orbitPenWidth = 1.0f;
    float orbitPenHeight = 2.0f;
    float pathPenWidth = 1.0f;
    float pathPenHeight = 1.0f;
    int32_t pathLengthLimit = 500;
    double onSurfaceRatio = 0.0018;
    double galileanOnSurfaceRatio = 0.0018;
    int32_t planetLabelCapacity = 20;
    int32_t surfaceImageLevelLimit = 8;
    bool specularHighlights = true;
    double groundColourLevel = 0.7;
    int32_t satelliteLimit = 600;
    int32_t satelliteLabelCapacity = 40;
    RGBColor satelliteBodyColour{0x3000, 0x4000, 0xBBBB};
    RGBColor satelliteOrbitColour{0x3000, 0x4000, 0xBBBB};
    RGBColor satellitePrintOrbitColour{0x0000, 0x0000, 0x8BBB};
    double satelliteMagnitude = 26.5;
    int32_t cometLimit = 600;
    int32_t cometLabelCapacity = 20;
    RGBColor cometBodyColour{0x9666, 0x9888, 0xE777};
    RGBColor cometOrbitColour{0x7666, 0x9888, 0xC000};
    RGBColor cometPrintOrbitColour{0x3666, 0x5888, 0xC000};
    int32_t asteroidLimit = 600;
    int32_t asteroidLabelCapacity = 20;
    RGBColor asteroidBodyColour{0x9666, 0xD888, 0x8777};
    RGBColor asteroidOrbitColour{0x9999, 0xCCCC, 0xAAAA};
    RGBColor asteroidPrintOrbitColour{0x5999, 0x9CCC, 0x7AAA};
    int32_t missionLimit = 20;
    int32_t missionLabelCapacity = 20;
    RGBColor missionBodyColour{0xCCCC, 0xCCCC, 0xCCCC};
    RGBColor missionOrbitColour{0xFFFF, 0xFFFF, 0x0000};
    RGBColor missionPrintOrbitColour{0x0000, 0x0000, 0x8BBB};
    // The Moon's enlargement (its switch and factor) and every body's enlargement factor, used
    // above 1.01.
    bool moonEnlargement = true;
    double moonEnlargementFactor = 5.0;
    double bodyScaleFactor = 1.0;
    // The Sun's glow: 1 none, 2 while its disc is at most 20 pixels, 3 only with a sky limit.
    int32_t glowMode = 2;
    bool lensFlare = true;
    double trackerStepFactor = 2.5;
    int32_t firstSpare = 1;
    int32_t secondSpare = 1;
    bool labelsOnTop = false;
    double altitudeStepKilometres = 250.0;
    // An orbit drawn without highlight loses 65535 - 2 x this of its colour's lightness.
    int32_t orbitLightness = 49152;
    bool pericentreMarks = true;
    bool ascendingNodeMarks = true;
    bool descendingNodeMarks = true;
};

// The planet options' own settings (beside the on switch, brightness and labels of their base).
struct SPlanetOptionSettings {
    // Hundredths of a magnitude subtracted from every body drawn with these options.
    int16_t magnitudeBoost = 0;
    bool bodyMarkers = false;
    bool nameLabels = true;
    bool surfaceGuides = false;
    bool surfaceGuideLabels = false;
    bool primeMeridian = true;
    bool equator = true;
    bool poleMarkers = true;
    bool latLongGrid = true;
    bool otherBodyLabels = true;
    // The Earth and the Moon solved again from the observer, with their target marks.
    bool targets = false;
    bool pathMarks = true;
    bool pathTimeLabels = true;
    bool pathTimesInUT = false;
    bool pathReservedFlag = false;
    bool pathLines = true;
    int16_t pathMarkInterval = 10;
    RGBColor horizonPathColour{0x0000, 0xCCCC, 0x0000};
    RGBColor skyPathColour{0xCCCC, 0x3333, 0x0000};
    RGBColor horizonPathDimColour{0x0000, 0x7070, 0x0000};
    RGBColor skyPathDimColour{0x8585, 0x2121, 0x0000};
    bool unlimitedPaths = false;
    bool labelMagnitudeLimitOn = false;
    double labelMagnitudeLimit = 11.0;
    double darkSideBrightness = 1.0 / 31.0;
    // Light from the observer: no night side is painted.
    bool darkSideHidden = false;
    bool dimMinorMoons = true;
    bool locationMarkers = true;
    bool homeLocationMarker = false;
    RGBColor locationMarkerColour{0xFFFF, 0xFFFF, 0x0000};
    bool surfaceFeatureOutlines = true;
    RGBColor surfaceFeatureOutlineColour{0x0000, 0x0000, 0xFFFF};

    bool operator==(const SPlanetOptionSettings&) const = default;
};

// The comet options' own settings.
struct SCometSettings {
    bool tails = true;
    // In 1/65536; above 65036 counts as 65036, below 1 draws no tail.
    int32_t tailBrightness = 65536;
    // Comets are labelled only while this is on and they are at or brighter than the limit.
    bool brightCometLabels = false;
    double labelMagnitudeLimit = 11.0;
    bool operator==(const SCometSettings&) const = default;
};

// The Earth satellites' own settings.
struct SSatelliteSettings {
    bool reservedSwitch = true;
    int16_t brightnessBoost = 0; // hundredths of a magnitude
    bool labelLimitOn = false;
    double labelMagnitudeLimit = 19.0;
    // Satellites hidden before their launch (and none before the first launch).
    bool launchFilter = false;
    bool operator==(const SSatelliteSettings&) const = default;
};

// The asteroids' own settings.
struct SAsteroidSettings {
    int16_t brightnessBoost = 0; // hundredths of a magnitude
    bool labelLimitOn = false;
    double labelMagnitudeLimit = 14.0;
    bool operator==(const SAsteroidSettings&) const = default;
};

// The space missions' own settings.
struct SMissionSettings {
    int16_t magnitudeBoost = 0; // hundredths of a magnitude
    bool futureShown = true;
    bool futureDimmed = true;
    bool operator==(const SMissionSettings&) const = default;
};
