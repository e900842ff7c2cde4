#pragma once
// The ground and the horizon of the body the observer stands on, for one scene: where the
// visible horizon lies, whether the ground is dark and which colour it takes, whether the
// horizon may be in view, and the drawing in its fixed order (the rings' back half, the ground
// seen from altitude, the sky background, the horizon of the chosen kind, the compass labels).
// The body's drawing runs DrawGroundAndHorizon through the bodies' drawObserverGround hook.

#include "math/Points.h"
#include "platform/quicktime/QuickDraw.h"

#include <cstdint>
#include <functional>
#include <vector>

struct TCartesian;
struct FColour;
class TDynamicPlanet;
class THorizonOptions;
class TPlanetLocation;
class TScene;
class TSituation;

// The neighbours the ground drawing calls that are drawn elsewhere; each empty slot answers
// "nothing to draw".
struct HorizonGroundServices {
    // The rings' back half of a body that has rings (before anything else).
    std::function<bool(TDynamicPlanet&)> canDrawRings;
    std::function<void(TDynamicPlanet&, TScene&)> drawBackRings;
    // The Earth's atmosphere seen from above the ground.
    std::function<void(TDynamicPlanet&, TScene&)> drawAtmosphereFromAltitude;
    // The panorama of the body and location: its index (-1 the first of the list) and whether
    // one was found; its ground colour (false: it has none); drawing it on the ground.
    std::function<bool(TDynamicPlanet&, TScene&, int32_t& outIndex)> choosePanorama;
    std::function<bool(int32_t index, RGBColor& outColour)> panoramaGroundColour;
    std::function<bool(TDynamicPlanet&, TScene&, bool translucent)> drawPanoramaOnGround;
    // The three-dimensional scenery's elements (the scenery issue); false: nothing drawn.
    std::function<bool(TDynamicPlanet&, TScene&, bool translucent, bool isDefault,
                       const RGBColor* groundColour)>
        drawSceneryElements;
};
HorizonGroundServices& GetHorizonGroundServices();

// One compass label of a scene: the text's list and item and where it stands.
struct SCompassLabel {
    int16_t list = 0; // 10113, or 10126 for the cardinal points in the Ardent edition
    int16_t item = 0; // 1 north, 2 south, 3 east, 4 west, 5 north-west, 6 north-east, 7 south-west, 8 south-east
    FPoint point;     // the horizon point in the window
    FPoint next;      // the window point a little further in azimuth
};
// Written along the horizon: the text starts half-way to the next point and turns by the
// angle, the mirrors taken out so that the text reads the right way round.
void TurnCompassLabel(const SCompassLabel& label, bool mirroredLeftRight, bool mirroredTopBottom, FPoint& outAnchor,
                      float& outAngle);
// Written without OpenGL: the pen centres the text on the point, 30 pixels below it.
Point PlainCompassLabelPen(const FPoint& point, int32_t textWidth);
// The half-open frame test of the labels: the left and top edges are inside, the right and
// bottom ones are not, and a coordinate that is not a number is outside.
bool IsCompassLabelInFrame(const FRect& frame, const FPoint& point);

class THorizonGround
{
public:
    // Ground colours (16-bit RGB) and the constants of the horizon.
    static constexpr double kEarthRefractionCosine = -0.009890619607;
    static constexpr double kNightLimbCosine = -0.009890780871052;
    static constexpr double kSunRadiusAU = 0.004652472636912;
    static constexpr double kAUPerMetre = 6.684587124055793e-12;
    static constexpr double kNearViewMargin = 0.5934119456780721;
    static constexpr double kAboveGroundRatio = 2e-06;
    static constexpr int32_t kSegments = 96;

    THorizonGround(TDynamicPlanet& body, TScene& scene);

    // ---- Queries ----
    // The sine of the visible horizon's altitude: the Earth's refraction value up to a height of
    // 0.333/6378.14 of the radius (about 333 m), geometric above, never below -1.
    double GetHorizonZenithCosine() const;
    // The Sun's upper limb more than 34' below the horizon, or the Moon's shadow on the Earth.
    bool IsGroundDark() const;
    // Fills the colour, sets the drawing port's colours and answers the dark flag.
    bool GetGroundColour(RGBColor& outColour) const;
    // Whether the horizon may be in view (true when the test point has no sky direction).
    bool IsHorizonNearView(double zenithCosine) const;
    bool AreGroundShadowsShown(bool groundDark) const;
    // 0 line only, 1 opaque, 2 see-through; a stored style outside 0-2 draws as 1.
    uint8_t GetHorizonStyle() const;
    bool AreHorizonPicturesShown() const;
    bool ShowsPicturesAtNight() const;
    bool AreHorizonLabelsShown() const;
    // The horizon options' on switch, a projector that can show the horizon, a location on a body.
    bool IsHorizonOn() const;

    // ---- Drawing ----
    void DrawGroundAndHorizon();
    bool DrawHorizonKind(TPlanetLocation& location, bool groundFilled, bool translucent, bool labels);
    // The ground, or only the horizon line; colour null: the body's own colour.
    void DrawGroundFill(const RGBColor* colour);
    bool DrawScenery(bool translucent);
    // The scenery while the view is oriented to the local horizon.
    bool DrawSceneryInLocalView(bool translucent);
    void DrawHorizonLabels(double zenithCosine);
    // The labels that pass the frame test, in their drawing order (north-east, north,
    // north-west, west, south-west, south, south-east, east).
    std::vector<SCompassLabel> LayOutHorizonLabels(double zenithCosine) const;

    THorizonOptions* GetOptions() const { return mOptions; }

private:
    // The window point of a direction of the local horizon frame; true when in front.
    bool Project(const TCartesian& direction, FPoint& outPoint) const;
    void DrawSkyBackground(bool stencilActive);
    void DrawLine96(const TCartesian& start, const FColour& colour);
    void FillBand(const TCartesian& upper, const TCartesian& lower, int mode, const FColour& colour);

    TDynamicPlanet& mBody;
    TScene& mScene;
    TSituation* mSituation = nullptr;
    THorizonOptions* mOptions = nullptr; // the situation's, not owned; null without them
};

// The horizon options of a situation's planet layer (null without them).
THorizonOptions* FindHorizonOptions(TSituation* situation);
// The body's ground under the observer: the hook the start-up installs.
void DrawObserverGroundAndHorizon(TDynamicPlanet& body, TScene& scene);
