#pragma once
// Small shared pieces of the body drawing: the settings a body reads when its situation has no
// solar-system layer, the window-integer conversions and the int16 magnitude sums.

#include "bodies/draw/BodyDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

class TBodyScene;
class TDynamicPlanet;
class TGLColour;
class TOpenGLDrawer;
struct FPoint;

// The display's records, or their defaults without a display.
const SPlanetHandlerSettings& HandlerSettingsOf(const TBodyDisplay* display);
const SPlanetOptionSettings& PlanetSettingsOf(const TBodyDisplay* display);
const SSatelliteSettings& SatelliteSettingsOf(const TBodyDisplay* display);
const SCometSettings& CometSettingsOf(const TBodyDisplay* display);
SKindOptions KindOptionsOf(const TBodyDisplay* display, int32_t kind);

// The scene's vertical field of view (radians; the width when it has no height).
double FieldOfView(TBodyScene& scene);
// A filled (or framed) round shape of the radius about the centre in the drawer's mode.
void FillRound(TOpenGLDrawer& drawer, const FPoint& centre, double radius, const TGLColour& colour,
               bool fill);
// The star layer's automatic limit for the scene (hundredths of a magnitude).
int16_t AutomaticStarLimit(TBodyScene& scene);
// A star-like point's radius in pixels for a magnitude against a limit (both in magnitudes), by
// the star drawing's rule when it is installed.
double StarLikeRadius(TBodyScene& scene, const TGLColour& colour, double magnitude, double limit,
                      bool fixedSize);

// The share of a disc of angular radius a that a disc of angular radius b hides when their
// centres lie s apart (radians, plane geometry); 0 for radii or separations not a number.
double HiddenShareOfDisc(double a, double b, double s);

// Magnitude sums are worked in 32 bits and held to the int16 range.
inline int16_t ClampMagnitude(int32_t value)
{
    return static_cast<int16_t>(std::clamp<int32_t>(value, -32768, 32767));
}

// A window coordinate or radius as a whole number, saturating at the int32 range (NaN gives 0).
inline int32_t SaturatingWindowInt(double value)
{
    if (!(value == value))
        return 0;
    if (value >= 2147483647.0)
        return 2147483647;
    if (value <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int32_t>(value);
}

// 1 metre in AU.
constexpr double kAUPerMetre = 6.684587124055793e-12;
// 5 km in AU: bodies no larger are never drawn from close by.
constexpr double kFiveKilometres = 3.342293562027895e-08;
