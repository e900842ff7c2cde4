#pragma once
// How the Hertzsprung-Russell diagram looks: one record for the whole program, kept in the
// preferences under the keys of string list 10079. The diagram pane reads it at every drawing;
// the diagram options edit some of its fields in place.

#include "framework/draw/TFontFace.h"
#include "platform/quicktime/QuickDraw.h"

#include <cstdint>

class TValueList;

// A window's rectangle and two flags, stored as one text "top, left, bottom, right, flag, flag".
struct SHRWindowPlacement {
    int16_t top = -999;
    int16_t left = -999;
    int16_t bottom = -1000;
    int16_t right = -1000;
    bool zoomed = false;
    bool hidden = false;
};

class THRDiagramSettings {
public:
    static constexpr int16_t kKeyList = 10079;

    // Every field at its default.
    void SetDefaults();
    // Every field under its key (items 1 to 18, then 20 to 22).
    void WriteToValueList(TValueList& list) const;
    // Keys that are missing leave their fields as they are; values are taken as read.
    void ReadFromValueList(const TValueList& list);

    SHRWindowPlacement windowPlacement;
    bool reservedFlag = false;
    bool absoluteMagnitudes = true;
    TFontFace font;
    double colourIndexMax = 2.6;
    double colourIndexMin = -0.6;
    bool fitMagnitudeRange = false;
    double magnitudeMax = 15.0;
    double magnitudeMin = -11.0;
    int32_t dotSize = 400; // 1/256 pixel
    bool showLabels = true;
    bool dimLines = false;
    double dimFactor = 0.5;
    bool showGrid = true;
    int32_t horizontalAxis = 3; // 1 colour index, 2 spectral class, 3 temperature
    bool showMainSequence = false;
    bool showRegionLabels = false;
    RGBColor axisColour{0xFFFF, 0xAAAA, 0x7777};
    int32_t markerSize = 6; // pixels
    RGBColor markerColour{0xFFFF, 0, 0};
};

// The program's settings, made on first use (an unset window placement and an empty font, the
// rest at the defaults) and never freed.
THRDiagramSettings& GetHRDiagramSettings();
