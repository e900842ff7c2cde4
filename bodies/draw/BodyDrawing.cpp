// Drawing one body in its form for the frame: the ground under the observer, a model, a marker,
// a comet, a disc or a star-like point, and its name; the point and the disc themselves.

#include "bodies/dynamic/TDynamicPlanet.h"

#include "bodies/draw/BodyDrawingSupport.h"
#include "bodies/draw/BodyScene.h"
#include "bodies/dynamic/BodyObserver.h"
#include "bodies/dynamic/BodySituation.h"
#include "bodies/planets/BodyServices.h"
#include "bodies/elements/TKeplerianElements.h"
#include "astro/TTime.h"
#include "render/colour/TGLColour.h"
#include "render/gl/TGLPolygon.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/offscreen/TScreenEnvironment.h"
#include "render/planet/TPlanetMapper.h"
#include "render/projection/TProjector.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kMoonIdentifier = 5;

// The name category of a body kind in the scene's name lists.
int32_t NameCategory(int32_t kind)
{
    switch (kind) {
    case kCometKind:
        return 2;
    case kSatelliteKind:
        return 4;
    case kAsteroidKind:
        return 3;
    case kMissionKind:
        return 5;
    default:
        return 1;
    }
}

// A filled round point; below a pixel across it fades instead of shrinking further.
void FillPoint(TOpenGLDrawer& drawer, const FPoint& centre, double radius, TGLColour colour)
{
    if (!(radius > 0.0))
        return;
    if (radius < 0.75) {
        colour.alpha *= float((radius / 0.75) * (radius / 0.75));
        radius = 0.75;
    }
    drawer.DisableTexturing();
    drawer.SetDrawMode(4);
    FillRound(drawer, centre, radius, colour, true);
}

// The surface colours of a body from its catalogue colour: bands on the giant planets, polar
// caps on the Earth and Mars.
SSurfaceColouring SurfaceColouringOf(int32_t identifier, const RGBColor& colour)
{
    SSurfaceColouring colouring;
    const TGLColour base(colour);
    colouring.base = base;
    colouring.band = base;
    colouring.cap = base;
    switch (identifier) {
    case 9:  // Jupiter
    case 17: // Saturn
        colouring.bands = identifier == 9 ? 7 : 5;
        colouring.band = FColour{base.red * 0.72f, base.green * 0.62f, base.blue * 0.52f, 1.0f};
        break;
    case 28: // Uranus
    case 34: // Neptune
        colouring.bands = 3;
        colouring.band = FColour{base.red * 0.9f, base.green * 0.93f, base.blue * 0.97f, 1.0f};
        break;
    case kEarthIdentifier:
        colouring.cap = FColour{0.92f, 0.94f, 0.96f, 1.0f};
        colouring.capLatitude = 1.2;
        break;
    case 6: // Mars
        colouring.cap = FColour{0.95f, 0.93f, 0.9f, 1.0f};
        colouring.capLatitude = 1.35;
        break;
    default:
        break;
    }
    return colouring;
}

} // namespace

bool TDynamicPlanet::AreLabelsShown()
{
    if (mDescription == nullptr || mDescription->IsDeleted())
        return false;
    return GetOptionsForKind().labelsOn;
}

// Models are drawn only where the model maker is installed (the solar-system display) and
// OpenGL draws.
bool TDynamicPlanet::HasModelToDraw()
{
    return mDescription != nullptr && GetBodyServices().makeModel && mDescription->HasModel();
}

bool TDynamicPlanet::Draw(TBodyScene& scene)
{
    if (mPositionUnavailable || !IsShownByOptions() || mDescription == nullptr)
        return false;
    const int32_t kind = mDescription->GetKind();
    if (kind == kSatelliteKind && !IsSatelliteCurrent(scene))
        return false;
    bool result = false;
    PrepareForScene(scene);
    const SPlanetHandlerSettings& settings = HandlerSettingsOf(mDisplay);
    const double p = settings.onSurfaceRatio;
    const double radius = GetRadius();
    TBodyObserver* observer = mSituation != nullptr ? mSituation->GetObserver() : nullptr;
    double height = mDistance - radius;
    if (observer != nullptr && IsObserverBody())
        height = observer->GetElevation() * kAUPerMetre;
    const double q = height / radius;
    const bool near = (q <= p || height < 6.684587124055791e-11);
    if (near) {
        if (IsObserverNearSurface()) {
            DrawObserverGround(scene);
        } else if (!IsObserverBody() && q < -0.01 * p) {
            // Inside the body: nothing of it is seen.
        } else if (HasModelToDraw() && DrawModel(scene)) {
        } else if (q >= -0.01 * p && radius > kFiveKilometres) {
            DrawDisc(scene);
        }
    } else if (kind == kCometKind) {
        result = DrawComet(scene);
    } else if (mPixelDiameter > 4.0) {
        if (!HasModelToDraw() || !DrawModel(scene)) {
            DrawDisc(scene);
            result = true;
        }
    } else {
        DrawAsPoint(0);
    }
    if (!near)
        DrawBodyMarker(scene);
    if (AreLabelsShown() && !settings.labelsOnTop && mDisplay != nullptr)
        scene.DrawListedName(mDisplay->GetLayerID(), NameCategory(kind), GetIdentifier());
    return result;
}

void TDynamicPlanet::DrawBodyMarker(TBodyScene& scene)
{
    if (mDisplay == nullptr || mDescription == nullptr || !PlanetSettingsOf(mDisplay).bodyMarkers)
        return;
    const int32_t kind = mDescription->GetKind();
    // The kinds whose names the label style's names switch governs: the planets and the Sun.
    if (kind == kCometKind || kind == kSatelliteKind || kind == kAsteroidKind || kind == kMissionKind ||
        kind == kBodyMoon || kind == 6 || !AreLabelsShown())
        return;
    TOpenGLDrawer* drawer = scene.FindOpenGLDrawer();
    if (drawer == nullptr || scene.IsPrinting() || !std::isfinite(mWindowPoint.v) ||
        !std::isfinite(mWindowPoint.h))
        return;
    const SKindOptions options = GetOptionsForKind();
    TGLColour colour(options.labelColour);
    colour.ScaleRGB(float(std::clamp(options.level, 0.0, 1.0)));
    // Outside the disc, and outside the glow of a bright point.
    const double radius = std::max(std::min(mPixelRadius, 1.0e4) + 4.0, 10.0);
    constexpr int kSides = 32;
    drawer->SetDrawMode(1);
    drawer->DisableTexturing();
    FPoint from{float(mWindowPoint.v), float(mWindowPoint.h + radius)};
    for (int i = 1; i <= kSides; ++i) {
        const double a = 6.283185307179586 * i / kSides;
        const FPoint to{float(mWindowPoint.v + radius * std::sin(a)), float(mWindowPoint.h + radius * std::cos(a))};
        drawer->DrawLine(from, to, colour, 1.0f, 0);
        from = to;
    }
}

void TDynamicPlanet::DrawObserverGround(TBodyScene& scene)
{
    if (const auto& draw = GetBodyServices().drawObserverGround)
        draw(*this, scene);
}

bool TDynamicPlanet::IsSatelliteCurrent(TBodyScene& scene)
{
    (void)scene;
    if (mDescription == nullptr || mDescription->GetKind() != kSatelliteKind)
        return true;
    if (!SatelliteSettingsOf(mDisplay).launchFilter || mSituation == nullptr)
        return true;
    TKeplerianElements* elements = mDescription->GetElements();
    if (elements == nullptr)
        return true;
    const double launch = elements->GetLaunchDateJD();
    if (launch == -1.0)
        return true;
    double least = launch;
    const int32_t year = elements->GetLaunchYear();
    if (year > 0) {
        // 1 January of the launch year at 0 h (Gregorian).
        const int32_t y = year - 1;
        const double january = 1721425.5 + 365.0 * y + y / 4 - y / 100 + y / 400;
        const double launchYear = std::floor((launch - 1721425.5) / 365.2425) + 1;
        if (static_cast<int32_t>(launchYear) != year)
            least = january;
    }
    return mSituation->GetTime().GetJulianDate() >= least;
}

bool TDynamicPlanet::DrawComet(TBodyScene& scene)
{
    // Comet images come with the body images; the comet shows as its disc or its nucleus.
    if (mPixelDiameter > 4.0) {
        DrawDisc(scene);
        return true;
    }
    DrawAsPoint(0);
    return false;
}

void TDynamicPlanet::DrawAsPoint(int32_t magnitudeOffset)
{
    if (mDrawScene == nullptr || mDescription == nullptr)
        return;
    TBodyScene& scene = *mDrawScene;
    uint8_t state = 0;
    int32_t m = int32_t(ComputeMagnitude(state)) + magnitudeOffset;
    const int32_t sky = scene.GetSkyLimitingMagnitude();
    if (m > sky)
        return;
    const int32_t a = AutomaticStarLimit(scene);
    const int32_t id = GetIdentifier();
    TDynamicPlanet* parent = GetParentBody();
    const int32_t parentId = parent != nullptr ? parent->GetIdentifier() : 0;
    if (id != kSunIdentifier && mDistance > 50.0 * GetSemiMajorAxis()) {
        const int32_t eclipse = state >= 2 ? 400 : 0;
        m = std::max(m - eclipse, a - 550) + eclipse;
    }
    if (id != kSunIdentifier && parentId != kSunIdentifier)
        m = std::max(m, id == kMoonIdentifier ? a - 1000 : a - 600);
    if (scene.IsPrinting())
        m = std::max(m, a - 900);
    if (sky < 500)
        m += 500 - sky;

    bool overSun = false;
    if (mDisplay != nullptr) {
        const FRect& sun = mDisplay->GetGlareRect();
        const FPoint& p = mWindowPoint;
        if (p.v >= sun.top && p.v < sun.bottom && p.h >= sun.left && p.h < sun.right) {
            const int32_t cv = SaturatingWindowInt((double(sun.top) + sun.bottom) / 2.0);
            const int32_t ch = SaturatingWindowInt((double(sun.left) + sun.right) / 2.0);
            overSun = std::hypot(p.v - double(cv), p.h - double(ch)) <
                      (double(sun.right) - sun.left) / 2.0;
        }
    }

    const int32_t kind = mDescription->GetKind();
    const SKindOptions options = GetOptionsForKind();
    const double scale = options.level * options.brightness;
    m -= options.magnitudeOffset;
    if ((kind == kSatelliteKind || kind == kAsteroidKind || kind == kMissionKind) && m < 0)
        m = 0;
    TGLColour colour(mDescription->GetColour());
    colour.AddRGB(0.7f);
    colour.ClampRGB();
    if (overSun)
        colour = TGLColour(0.0f, 0.0f, 0.0f, 1.0f);
    if (PlanetSettingsOf(mDisplay).dimMinorMoons && kind == kBodyMoon &&
        !mDescription->IsMajorMoon())
        m += 500;
    m = ClampMagnitude(m);

    const double r = StarLikeRadius(scene, colour, m / 100.0, a / 100.0, kind == kBodySun);
    const auto& drawStar = GetBodyServices().drawStarDisc;
    TOpenGLDrawer* drawer = scene.FindOpenGLDrawer();
    TScreenEnvironment* image = drawer == nullptr ? scene.GetScreenEnvironment() : nullptr;
    if (drawStar) {
        drawStar(scene, mWindowPoint, r, colour, scale);
    } else if (drawer != nullptr) {
        FillPoint(*drawer, mWindowPoint, r * scale, colour);
    } else if (image != nullptr && image->HasOffscreen() && !overSun) {
        // Without OpenGL the point goes into the off-screen image as a star of its diameter
        // (positions and sizes in 1/256 pixel; the saturating helper keeps far points in range).
        const double size = std::clamp(2.0 * r * scale, 0.0, 1000.0) * 256.0;
        image->DrawStar(int32_t(size), SaturatingWindowInt(double(mWindowPoint.v) * 256.0),
                        SaturatingWindowInt(double(mWindowPoint.h) * 256.0), &colour);
    }
    if (overSun && drawer != nullptr)
        FillPoint(*drawer, mWindowPoint, std::clamp(0.75 * r, 1.0, 100.0),
                  TGLColour(0.0f, 0.0f, 0.0f, 1.0f));
}

void TDynamicPlanet::DrawDisc(TBodyScene& scene)
{
    PrepareShading(scene);
    const double d = mPixelDiameter;
    const bool printing = scene.IsPrinting();
    const SPlanetOptionSettings& planet = PlanetSettingsOf(mDisplay);

    bool ringsComplete = true;
    TCartesian ringView;
    if (CanDrawRings()) {
        GetRingGeometry(ringView);
        ringsComplete = DrawBackRings(ringView);
    }

    TOpenGLDrawer* drawer = scene.FindOpenGLDrawer();
    TScreenEnvironment* screen = scene.GetScreenEnvironment();
    const bool canTexture = drawer != nullptr || (screen != nullptr && screen->HasOffscreen());
    bool tooClose = false;
    TBodyObserver* observer = mSituation != nullptr ? mSituation->GetObserver() : nullptr;
    if (observer != nullptr && IsObserverBody()) {
        const SPlanetHandlerSettings& settings = HandlerSettingsOf(mDisplay);
        const double ratio = GetIdentifier() >= 10 && GetIdentifier() <= 13
                                 ? settings.galileanOnSurfaceRatio
                                 : settings.onSurfaceRatio;
        tooClose = observer->GetElevation() * kAUPerMetre / GetRadius() < ratio;
    }
    const bool texture = canTexture && !printing && !tooClose && d >= 2.0 && d <= 800000.0;

    FRect bounds;
    GetDiscBounds(bounds);
    FRect frame;
    scene.GetLocalFrameF(frame);
    const FRect clipped{std::max(bounds.top, frame.top), std::max(bounds.left, frame.left),
                        std::min(bounds.bottom, frame.bottom), std::min(bounds.right, frame.right)};
    if (clipped.top < clipped.bottom && clipped.left < clipped.right) {
        if (!DrawSurface(texture) && !planet.darkSideHidden) {
            if (drawer != nullptr)
                drawer->SetDrawMode(5);
            uint8_t mode = 2;
            TGLPolygon polygon;
            if (mPhaseCosine < -0.99999)
                mode = 1;
            else if (mPhaseCosine < 0.999999)
                BuildDarkOutline(mode, polygon);
            TGLColour colour;
            if (mode == 0 && drawer != nullptr && !polygon.points.empty()) {
                SetMaterial(0, colour);
                polygon.colour = colour;
                drawer->FillPolygonFan(&polygon, colour);
            } else if (mode == 1) {
                SetMaterial(0, colour);
                DrawDiscShape(true, 5, colour);
            }
            if (printing)
                DrawDiscShape(false, 5, TGLColour(0.0f, 0.0f, 0.0f, 1.0f));
        }
        if (d > 3.0 && GetIdentifier() != kSunIdentifier)
            DrawShadowsOnDisc(true, false);
        DrawSurfaceFeatureOutlines(scene, planet);
    }
    if (!ringsComplete)
        DrawFrontRings(ringView);
}

// The shown surface-feature outlines over a disc more than 20 pixels in radius whose centre
// lies on the visible side, in blended thin lines.
void TDynamicPlanet::DrawSurfaceFeatureOutlines(TBodyScene& scene, const SPlanetOptionSettings& planet)
{
    const auto& draw = GetBodyServices().drawSurfaceOutlines;
    if (!draw || !planet.surfaceFeatureOutlines || !(mPixelRadius > 20.0) || scene.IsPrinting())
        return;
    TOpenGLDrawer* drawer = scene.FindOpenGLDrawer();
    FPoint centre;
    if (drawer == nullptr || !GetSurfaceWindowCentre(centre))
        return;
    drawer->SetDrawMode(4);
    drawer->DisableTexturing();
    drawer->SetLineWidth(1.0f);
    draw(*this, planet.surfaceFeatureOutlineColour);
}

bool TDynamicPlanet::DrawSurface(bool withSurface)
{
    bool drawn = false;
    if (mDrawScene == nullptr)
        return false;
    TBodyScene& scene = *mDrawScene;
    if (withSurface) {
        const SKindOptions options = GetOptionsForKind();
        drawn = DrawLitGlobe(scene, options.level * options.brightness);
    }
    if (!drawn) {
        if (scene.IsPrinting()) {
            DrawDiscShape(true, 5, TGLColour(1.0f, 1.0f, 1.0f, 1.0f));
            DrawDiscShape(false, 5, TGLColour(0.0f, 0.0f, 0.0f, 1.0f));
        } else if (mDescription != nullptr) {
            TGLColour colour(mDescription->GetColour());
            colour.red = std::min(colour.red, 0.11f);
            colour.green = std::min(colour.green, 0.08f);
            colour.blue = std::min(colour.blue, 0.14f);
            if (scene.IsDrawing())
                colour.Invert();
            DrawLimbShape(true, 5, colour, 0.0, nullptr);
        }
    }
    return drawn;
}

bool TDynamicPlanet::DrawLitGlobe(TBodyScene& scene, double level)
{
    TOpenGLDrawer* drawer = scene.FindOpenGLDrawer();
    // Without OpenGL the globe goes into the scene's off-screen image.
    TScreenEnvironment* image = drawer == nullptr ? scene.GetScreenEnvironment() : nullptr;
    if ((drawer == nullptr && image == nullptr) || mDescription == nullptr)
        return false;
    SSurfaceColouring colouring = SurfaceColouringOf(GetIdentifier(), mDescription->GetColour());
    colouring.emission = std::clamp(PlanetSettingsOf(mDisplay).darkSideBrightness, 0.0, 1.0);
    if (!(colouring.emission == colouring.emission))
        colouring.emission = 0.0;
    colouring.brightness = std::clamp(level, 0.0, 1.0);
    colouring.lit = GetIdentifier() != kSunIdentifier;
    FRect frame;
    scene.GetLocalFrameF(frame);
    CollectShadowCasters();
    TPlanetMapper mapper;
    if (drawer == nullptr)
        return mapper.DrawIntoImage(*this, *image, colouring, mPixelDiameter, frame);
    return mapper.Draw(*this, drawer, colouring, mPixelDiameter, frame);
}

