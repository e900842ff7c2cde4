#pragma once
// What the body drawing reads of the solar-system layer each frame, reached through the body's
// situation: the options of each body kind, the plain settings records of the planet, comet,
// satellite, asteroid and space-mission options and of the solar-system handler, the glare
// rectangle of the Sun and the name list of each kind. The planet layer implements it.

#include "bodies/draw/BodyDisplaySettings.h"

#include <cstdint>

class TFontFace;
class TNameList;
struct FRect;

// Body kinds with options of their own; every other kind is drawn with the planet options.
constexpr int32_t kCometKind = 2;
constexpr int32_t kSatelliteKind = 4;
constexpr int32_t kAsteroidKind = 5;
constexpr int32_t kMissionKind = 8;

// The options of one body kind as the drawing uses them.
struct SKindOptions {
    bool on = true;              // on, or still fading out
    double level = 1.0;          // the switch's fade level
    double brightness = 1.0;
    int16_t magnitudeOffset = 0; // hundredths of a magnitude: the kind's boost
    bool labelsOn = false;       // shown, or still fading out
    bool labelLimitOn = false;
    double labelLimit = 0.0;
    RGBColor labelColour{0xCCCC, 0xCCCC, 0xCCCC};
};

class THorizonSettings;

class TBodyDisplay {
public:
    virtual ~TBodyDisplay() = default;
    virtual SKindOptions GetKind(int32_t kind) const = 0;
    virtual const SPlanetOptionSettings& GetPlanetSettings() const = 0;
    virtual const SCometSettings& GetCometSettings() const = 0;
    virtual const SSatelliteSettings& GetSatelliteSettings() const = 0;
    virtual const SAsteroidSettings& GetAsteroidSettings() const = 0;
    virtual const SMissionSettings& GetMissionSettings() const = 0;
    virtual const SPlanetHandlerSettings& GetHandlerSettings() const = 0;
    // The window rectangle of the Sun's glare in this frame (all zero: none).
    virtual FRect& GetGlareRect() = 0;
    // The label candidates of a kind in this frame (null while the scene is not collecting).
    virtual TNameList* GetNameList(int32_t kind) const = 0;
    virtual int32_t GetLayerID() const = 0;
    virtual TFontFace* GetLabelFontOfKind(int32_t kind) const = 0;
    // The horizon options of the layer (null without them).
    virtual THorizonSettings* GetHorizonSettings() const { return nullptr; }
};
