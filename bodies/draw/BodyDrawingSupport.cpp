#include "bodies/draw/BodyDrawingSupport.h"

#include "bodies/draw/BodyScene.h"
#include "bodies/planets/BodyServices.h"
#include "render/colour/TGLColour.h"
#include "render/gl/TGLPolygon.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/projection/TProjector.h"

#include <algorithm>
#include <cmath>
#include <numbers>

const SPlanetHandlerSettings& HandlerSettingsOf(const TBodyDisplay* display)
{
    static const SPlanetHandlerSettings defaults;
    return display != nullptr ? display->GetHandlerSettings() : defaults;
}

const SPlanetOptionSettings& PlanetSettingsOf(const TBodyDisplay* display)
{
    static const SPlanetOptionSettings defaults;
    return display != nullptr ? display->GetPlanetSettings() : defaults;
}

const SSatelliteSettings& SatelliteSettingsOf(const TBodyDisplay* display)
{
    static const SSatelliteSettings defaults;
    return display != nullptr ? display->GetSatelliteSettings() : defaults;
}

const SCometSettings& CometSettingsOf(const TBodyDisplay* display)
{
    static const SCometSettings defaults;
    return display != nullptr ? display->GetCometSettings() : defaults;
}

SKindOptions KindOptionsOf(const TBodyDisplay* display, int32_t kind)
{
    if (display != nullptr)
        return display->GetKind(kind);
    SKindOptions planets;
    planets.labelsOn = true;
    return planets;
}

double StarLikeRadius(TBodyScene& scene, const TGLColour& colour, double magnitude, double limit,
                      bool fixedSize)
{
    const auto& hook = GetBodyServices().starRadius;
    if (hook)
        return hook(scene, colour, magnitude, limit, fixedSize);
    // The star appearance's factory sizes: 0.1 to 9 pixels over 16 magnitudes above the limit.
    const double t = std::clamp((limit - magnitude) / 16.0, 0.0, 1.0);
    return 0.1 + (9.0 - 0.1) * t;
}

int16_t AutomaticStarLimit(TBodyScene& scene)
{
    const auto& hook = GetBodyServices().starAutomaticLimit;
    return hook ? hook(scene) : scene.GetAutoLimitingMagnitude();
}

double FieldOfView(TBodyScene& scene)
{
    double width = 0.0;
    double height = 0.0;
    scene.GetProjector().GetFieldOfView(width, height, false);
    return height > 0.0 ? height : width;
}

void FillRound(TOpenGLDrawer& drawer, const FPoint& centre, double radius, const TGLColour& colour,
               bool fill)
{
    TGLPolygon polygon;
    polygon.centre = centre;
    polygon.colour = colour;
    const int32_t count = std::clamp(static_cast<int32_t>(radius * 3.0), 8, 64);
    for (int32_t i = 0; i < count; ++i) {
        const double a = 2.0 * std::numbers::pi * i / count;
        polygon.points.push_back(FPoint{float(centre.v + radius * std::sin(a)),
                                        float(centre.h + radius * std::cos(a))});
    }
    if (fill) {
        drawer.FillPolygonFan(&polygon, colour);
        return;
    }
    const size_t n = polygon.points.size();
    for (size_t i = 0; i < n; ++i)
        drawer.DrawLine(polygon.points[i], polygon.points[(i + 1) % n], colour, 1.0f, 0xffff);
}
