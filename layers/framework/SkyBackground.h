#pragma once
// What the other layers of a situation read of its sky background, later in the same frame:
// the sky magnitude (hundredths; 32767 no limit) as the faintest a layer should draw, the sky
// colour, whether daylight shows, the level of the daylight switch, and the daylight pass that
// the ground drawing or the fill outside the sky runs once per frame. The background layer
// implements it; the situation hands it out.

#include "platform/quicktime/QuickDraw.h"

#include <cstdint>

class LayerScene;

class SkyBackground
{
public:
    static constexpr int16_t kNoLimit = 32767;

    virtual ~SkyBackground() = default;
    virtual int16_t GetSkyMagnitude() const = 0;
    virtual RGBColor GetSkyColour() const = 0;
    virtual RGBColor GetAmbientColour() const = 0;
    virtual bool IsDaylightVisible() = 0;
    // The daylight switch: its level (0 to 1), and whether it is on or still fading.
    virtual double GetDaylightLevel() const = 0;
    virtual bool IsDaylightOn() const = 0;
    // The daylight pass: the first call after the frame pass draws, the others do nothing.
    virtual void DrawDaylight(LayerScene* scene, bool stencilOn) = 0;
};
