// The ground under the observer: the horizon queries and the drawing of ground, horizon line,
// sky background and horizon kinds in their fixed order.
#include "horizon/ground/THorizonGround.h"

#include "astro/TLocalizer.h"
#include "astro/location/TPlanetLocation.h"
#include "bodies/dynamic/TDynamicPlanet.h"
#include "bodies/planets/TStaticPlanet.h"
#include "framework/draw/TCorvaneGDI.h"
#include "horizon/options/THorizonOptions.h"
#include "horizon/scenery/SceneryLookup.h"
#include "horizon/scenery/T3DHorizonDrawer.h"
#include "layers/framework/SkyBackground.h"
#include "math/FColour.h"
#include "math/TCartesian.h"
#include "platform/quicktime/QuickDraw.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"
#include "solarsystem/layer/TPlanetLayer.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kLocalFrame = 1;
constexpr int32_t kMoonIdentifier = 5;
constexpr int32_t kLocalOrientation = 4805;
constexpr double kSegmentAngle = 0.06544984694978735; // 2 pi / 96
// Height over radius above which the horizon is computed geometrically: 333 m on the Earth.
const double kElevatedRatio = 0.333 / (6378140.0 / 1000.0);

constexpr RGBColor kLitEarthGround{0, 0x4444, 0};
constexpr RGBColor kDarkEarthGround{0, 0x1111, 0};
constexpr RGBColor kDarkGround{0x1111, 0x1111, 0x1111};
constexpr RGBColor kPrintedGround{50000, 50000, 50000};
constexpr RGBColor kInvertedGround{0x8000, 0x8000, 0x8000};

constexpr int kLineMode = 8;        // blended over the destination
constexpr int kOpaqueMode = 5;      // opaque, no blending
constexpr int kSeeThroughMode = 3;  // additive

// The rotation by the angle about the local vertical: rows [c s 0; -s c 0; 0 0 1].
TCartesian TurnAboutVertical(const TCartesian& v, double c, double s)
{
    return TCartesian(c * v.x + s * v.y, -s * v.x + c * v.y, v.z);
}

float Clamp01(float value)
{
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

} // namespace

HorizonGroundServices& GetHorizonGroundServices()
{
    static HorizonGroundServices sServices;
    return sServices;
}

THorizonOptions* FindHorizonOptions(TSituation* situation)
{
    auto* layer = situation != nullptr ? dynamic_cast<TPlanetLayer*>(situation->GetPlanetLayer()) : nullptr;
    return layer != nullptr ? dynamic_cast<THorizonOptions*>(layer->GetHorizonOptions()) : nullptr;
}

void DrawObserverGroundAndHorizon(TDynamicPlanet& body, TScene& scene)
{
    THorizonGround(body, scene).DrawGroundAndHorizon();
}

THorizonGround::THorizonGround(TDynamicPlanet& body, TScene& scene)
    : mBody(body), mScene(scene), mSituation(scene.GetSituation()), mOptions(FindHorizonOptions(mSituation))
{
}

bool THorizonGround::Project(const TCartesian& direction, FPoint& outPoint) const
{
    return mScene.GetProjector().SkyToWindowF(kLocalFrame, direction, outPoint);
}

// ---------------------------------------------------------------------------------------------
// Queries

double THorizonGround::GetHorizonZenithCosine() const
{
    const double start = mBody.GetIdentifier() == kEarthIdentifier ? kEarthRefractionCosine : 0.0;
    TLocation* location = mSituation != nullptr ? mSituation->GetLocation() : nullptr;
    if (location == nullptr || location->GetKind() != kLocationKindPlanet)
        return start;
    const double elevation = location->GetElevation();
    const double h = elevation * kAUPerMetre;
    const double R = mBody.GetRadius();
    if (!(R > 0.0) || !(h / R > kElevatedRatio))
        return start;
    const double d = mBody.GetHorizonDistance(elevation);
    const double r = R + h;
    const double cosine = -0.5 * (r * r + d * d - R * R) / (d * r);
    return std::max(cosine, -1.0);
}

bool THorizonGround::IsGroundDark() const
{
    mBody.PrepareForScene(mScene);
    const TCartesian& fromSun = mBody.GetAbsolutePosition();
    const TCartesian& fromObserver = mBody.GetObserverVector();
    const double S = fromSun.Length();
    const double O = fromObserver.Length();
    if (S != 0.0) {
        const double dot = fromSun.x * fromObserver.x + fromSun.y * fromObserver.y + fromSun.z * fromObserver.z;
        if (dot <= S * O * (kNightLimbCosine - kSunRadiusAU / S))
            return true;
    }
    if (mBody.GetIdentifier() != kEarthIdentifier)
        return false;
    TDynamicPlanet* moon = mBody.FindDynamicByID(kMoonIdentifier);
    if (moon == nullptr)
        return false;
    const TCartesian observer(fromSun.x - fromObserver.x, fromSun.y - fromObserver.y, fromSun.z - fromObserver.z);
    double darkness = 0.0;
    return moon->GetShadowFactor(darkness, observer) && darkness > 0.0;
}

bool THorizonGround::GetGroundColour(RGBColor& outColour) const
{
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    outColour = RGBColor{0, 0, 0};
    if (mScene.IsPrinting()) {
        if (mScene.IsColourPort()) {
            outColour = kPrintedGround;
            port.SetForeColour(outColour);
            return true;
        }
        port.SetBackColour(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
        port.SetForeColour(RGBColor{0, 0, 0});
        port.SetPenPattern(qd.gray);
        return true;
    }
    if (mScene.IsInvertedDrawing()) {
        outColour = kInvertedGround;
        port.SetForeColour(outColour);
        return true;
    }
    bool dark = IsGroundDark();
    if (SkyBackground* background = mSituation != nullptr ? mSituation->GetSkyBackground() : nullptr)
        if (!background->IsDaylightOn())
            dark = true;
    const bool earth = mBody.GetIdentifier() == kEarthIdentifier;
    if (dark)
        outColour = earth ? kDarkEarthGround : kDarkGround;
    else if (earth)
        outColour = kLitEarthGround;
    else if (const TStaticPlanet* description = mBody.GetStaticPlanet())
        outColour = description->GetColour();
    port.SetForeColour(outColour);
    return dark;
}

bool THorizonGround::IsHorizonNearView(double zenithCosine) const
{
    FRect frame;
    mScene.GetLocalFrameF(frame);
    TProjector& projector = mScene.GetProjector();
    const FPoint test{projector.IsFlippedVertically() ? frame.top : frame.bottom, (frame.right - frame.left) / 2.0f};
    TCartesian direction;
    if (!projector.WindowToSky(kLocalFrame, test, direction))
        return true;
    if (direction.z < zenithCosine)
        return true;
    return direction.z - zenithCosine < kNearViewMargin;
}

bool THorizonGround::AreGroundShadowsShown(bool groundDark) const
{
    if (mBody.GetIdentifier() == kSunIdentifier || mOptions == nullptr)
        return false;
    return mOptions->WantsPictureShadows() && !groundDark && GetHorizonStyle() != THorizonOptions::kLineOnly;
}

uint8_t THorizonGround::GetHorizonStyle() const
{
    if (mOptions == nullptr)
        return THorizonOptions::kOpaqueGround;
    const uint8_t style = mOptions->GetHorizonStyle();
    return style > THorizonOptions::kSeeThroughGround ? THorizonOptions::kOpaqueGround : style;
}

bool THorizonGround::AreHorizonPicturesShown() const
{
    return mOptions != nullptr && mOptions->ArePicturesShown() && !mScene.IsPrinting();
}

bool THorizonGround::ShowsPicturesAtNight() const
{
    return mOptions != nullptr && mOptions->PicturesAtNight();
}

bool THorizonGround::AreHorizonLabelsShown() const
{
    return mOptions != nullptr && mOptions->AreHorizonLabelsShown();
}

bool THorizonGround::IsHorizonOn() const
{
    return mOptions != nullptr && mOptions->IsOn() && mScene.GetProjector().CanShowHorizon() && mSituation != nullptr &&
           dynamic_cast<TPlanetLocation*>(mSituation->GetLocation()) != nullptr;
}

// ---------------------------------------------------------------------------------------------
// Drawing

void THorizonGround::DrawSkyBackground(bool stencilActive)
{
    if (SkyBackground* background = mSituation != nullptr ? mSituation->GetSkyBackground() : nullptr)
        background->DrawDaylight(&mScene, stencilActive);
}

void THorizonGround::DrawGroundAndHorizon()
{
    HorizonGroundServices& services = GetHorizonGroundServices();
    // 1. Whether the horizon is drawn at all.
    const bool horizonOn = IsHorizonOn();
    auto* location = mSituation != nullptr ? dynamic_cast<TPlanetLocation*>(mSituation->GetLocation()) : nullptr;
    // 2. The rings' back half before anything else.
    if (services.canDrawRings && services.canDrawRings(mBody) && services.drawBackRings)
        services.drawBackRings(mBody, mScene);
    // 3.-4. Translucency and the panorama's ground colour.
    const bool translucent = mScene.IsHorizonTranslucent();
    int32_t panorama = -1;
    if (services.choosePanorama)
        services.choosePanorama(mBody, mScene, panorama);
    RGBColor panoramaGround{0, 0, 0};
    const bool hasPanoramaGround = services.panoramaGroundColour && services.panoramaGroundColour(panorama, panoramaGround);
    // 5.-6. Translucent panoramas: the horizon into the stencil, so that the sky spares it.
    const uint8_t kind = mOptions != nullptr ? mOptions->GetHorizonKind() : THorizonOptions::kPlainGround;
    const bool useStencil = !mScene.IsPrinting() && translucent &&
                            (kind == THorizonOptions::kLocationPanorama || kind == THorizonOptions::kNamedPanorama);
    TOpenGLDrawer* drawer = mScene.FindOpenGLDrawer();
    bool stencilActive = false;
    uint32_t list = 0;
    if (horizonOn && useStencil && location != nullptr) {
        if (mBody.GetHorizonDisplayList() == 0 && drawer != nullptr)
            mBody.SetHorizonDisplayList(glGenLists(1));
        list = drawer != nullptr ? mBody.GetHorizonDisplayList() : 0;
        if (list != 0) {
            const int32_t mode = drawer->GetDrawMode();
            // The list records every switch it needs, and the drawer's calls it compiled did
            // not run: the drawer forgets what it remembers both times.
            drawer->ResetStateCaches();
            glNewList(GLuint(list), GL_COMPILE);
            DrawHorizonKind(*location, false, translucent, false);
            glEndList();
            drawer->ResetStateCaches();
            drawer->SetDrawMode(1);
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            glStencilMask(~0u);
            glClearStencil(0);
            glEnable(GL_STENCIL_TEST);
            stencilActive = true;
            glClear(GL_STENCIL_BUFFER_BIT);
            glStencilFunc(GL_ALWAYS, 1, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
            glCallList(GLuint(list));
            drawer->ResetStateCaches(); // the list switched presets the drawer did not see
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
            drawer->SetDrawMode(mode);
        }
    }
    // 7.-8. Above the ground: the ground seen from altitude.
    const double radius = mBody.GetRadius();
    const double heightRatio = location != nullptr && radius > 0.0 ? location->GetElevation() * kAUPerMetre / radius : 0.0;
    bool backgroundDrawn = false;
    bool groundFilled = false;
    if (horizonOn && heightRatio > kAboveGroundRatio) {
        if (mBody.GetIdentifier() == kEarthIdentifier && services.drawAtmosphereFromAltitude)
            services.drawAtmosphereFromAltitude(mBody, mScene);
        if (hasPanoramaGround) {
            DrawSkyBackground(stencilActive);
            backgroundDrawn = true;
            DrawGroundFill(&panoramaGround);
        } else {
            DrawGroundFill(nullptr);
        }
        groundFilled = true;
    }
    // 9. The sky background, once.
    if (!backgroundDrawn)
        DrawSkyBackground(stencilActive);
    // 10. The horizon of its kind and the labels.
    if (horizonOn && location != nullptr) {
        if (useStencil) {
            glDisable(GL_STENCIL_TEST);
            stencilActive = false;
            if (list != 0 && drawer != nullptr) {
                glCallList(GLuint(list));
                drawer->ResetStateCaches();
            }
            if (AreHorizonLabelsShown())
                DrawHorizonLabels(GetHorizonZenithCosine());
        } else {
            DrawHorizonKind(*location, groundFilled, translucent, true);
        }
    }
    // 11.
    if (stencilActive)
        glDisable(GL_STENCIL_TEST);
}

bool THorizonGround::DrawHorizonKind(TPlanetLocation& location, bool groundFilled, bool translucent, bool labels)
{
    (void)location;
    const uint8_t kind = mOptions != nullptr ? mOptions->GetHorizonKind() : THorizonOptions::kPlainGround;
    HorizonGroundServices& services = GetHorizonGroundServices();
    auto labelsAfter = [&] {
        if (labels && AreHorizonLabelsShown())
            DrawHorizonLabels(GetHorizonZenithCosine());
    };
    switch (kind) {
    case THorizonOptions::kPlainGround:
        if (!groundFilled)
            DrawGroundFill(nullptr);
        if (AreHorizonLabelsShown())
            DrawHorizonLabels(GetHorizonZenithCosine());
        return true;
    case THorizonOptions::kLocationPanorama:
    case THorizonOptions::kNamedPanorama:
        if (services.drawPanoramaOnGround && services.drawPanoramaOnGround(mBody, mScene, translucent)) {
            labelsAfter();
            return true;
        }
        // No panorama: the location's scenery, with the panorama's labels over it.
        if (DrawSceneryInLocalView(translucent)) {
            labelsAfter();
            return true;
        }
        break;
    case THorizonOptions::kScenery:
        if (DrawSceneryInLocalView(translucent))
            return true;
        break;
    default:
        return false;
    }
    // Nothing stands below the horizon: the plain ground, so that the objects hidden behind
    // the ground are not left showing through a ground that is not there. The labels go over it.
    if (!groundFilled)
        DrawGroundFill(nullptr);
    labelsAfter();
    return true;
}

bool THorizonGround::DrawSceneryInLocalView(bool translucent)
{
    return mSituation != nullptr && mSituation->GetLocalizer().GetOrientationMode() == kLocalOrientation &&
           DrawScenery(translucent);
}

bool THorizonGround::DrawScenery(bool translucent)
{
    mBody.SetSceneryDrawn(false);
    auto* location = mSituation != nullptr ? dynamic_cast<TPlanetLocation*>(mSituation->GetLocation()) : nullptr;
    if (location == nullptr || location->GetKind() != kLocationKindPlanet || location->GetBodyID() != mBody.GetIdentifier())
        return false;
    bool isDefault = false;
    T3DHorizonDrawer* drawer = GetHorizonDrawer(*location, &isDefault);
    if (drawer == nullptr || !drawer->ReadSucceeded())
        return false;
    RGBColor ground{0, 0, 0};
    if (isDefault) {
        GetGroundColour(ground);
        drawer->SetOverrideColour(ground);
    }
    const auto& draw = GetHorizonGroundServices().drawSceneryElements;
    if (!draw || !draw(mBody, mScene, translucent, isDefault, isDefault ? &ground : nullptr))
        return false;
    mBody.SetSceneryDrawn(true);
    return true;
}

void THorizonGround::DrawLine96(const TCartesian& start, const FColour& colour)
{
    const double c = std::cos(kSegmentAngle);
    const double s = std::sin(kSegmentAngle);
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    TCartesian p = start;
    FPoint previous;
    bool previousVisible = Project(p, previous);
    for (int32_t step = 0; step < kSegments; ++step) {
        const TCartesian q = TurnAboutVertical(p, c, s);
        FPoint next;
        const bool visible = Project(q, next);
        if (visible || previousVisible)
            port.DrawLine(previous, next, colour, 2.0f, 0);
        p = q;
        previous = next;
        previousVisible = visible;
    }
}

void THorizonGround::FillBand(const TCartesian& upper, const TCartesian& lower, int mode, const FColour& colour)
{
    const double c = std::cos(kSegmentAngle);
    const double s = std::sin(kSegmentAngle);
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    TCartesian p1 = upper;
    TCartesian p2 = lower;
    FPoint w1;
    FPoint w2;
    bool v1 = Project(p1, w1);
    bool v2 = Project(p2, w2);
    for (int32_t step = 0; step < kSegments; ++step) {
        const TCartesian q1 = TurnAboutVertical(p1, c, s);
        const TCartesian q2 = TurnAboutVertical(p2, c, s);
        FPoint n1;
        FPoint n2;
        const bool u1 = Project(q1, n1);
        const bool u2 = Project(q2, n2);
        if (v1 || v2 || u1 || u2)
            port.FillQuad(w1, w2, n2, n1, mode, colour);
        p1 = q1;
        p2 = q2;
        w1 = n1;
        w2 = n2;
        v1 = u1;
        v2 = u2;
    }
}

void THorizonGround::DrawGroundFill(const RGBColor* given)
{
    // 1. The colour.
    FColour colour;
    if (given != nullptr) {
        RGBColor sky{0, 0, 0};
        if (SkyBackground* background = mSituation != nullptr ? mSituation->GetSkyBackground() : nullptr)
            sky = background->GetSkyColour();
        const double mean = (sky.red / 65535.0 + sky.green / 65535.0 + sky.blue / 65535.0) / 3.0;
        const double f = std::clamp(mean * 1.5, 0.05, 1.0);
        const RGBColor scaled{uint16_t(given->red * f), uint16_t(given->green * f), uint16_t(given->blue * f)};
        colour = RGBColorToFColour(scaled);
    } else {
        RGBColor own{0, 0, 0};
        if (const TStaticPlanet* description = mBody.GetStaticPlanet())
            own = description->GetColour();
        colour = RGBColorToFColour(own);
        colour.red = std::clamp(colour.red, 0.0f, 0.09f);
        colour.green = std::clamp(colour.green, 0.0f, 0.06f);
        colour.blue = std::clamp(colour.blue, 0.0f, 0.1f);
    }
    colour.alpha = 1.0f;
    const bool inverted = mScene.IsInvertedDrawing();
    if (inverted) {
        colour.red = 1.0f - colour.red;
        colour.green = 1.0f - colour.green;
        colour.blue = 1.0f - colour.blue;
    }
    // 2. The horizon circle and the circle 30 degrees below.
    const double zc = GetHorizonZenithCosine();
    const TCartesian horizon(std::sqrt(std::max(0.0, 1.0 - zc * zc)), 0.0, zc);
    const TCartesian thirtyBelow(std::sqrt(0.75), 0.0, -0.5);
    TOpenGLDrawer* drawer = mScene.FindOpenGLDrawer();
    const uint8_t style = GetHorizonStyle();
    // 3. Only the horizon line.
    if (style == THorizonOptions::kLineOnly || mScene.IsPrinting()) {
        if (drawer != nullptr)
            drawer->SetDrawMode(kLineMode);
        const float scale = inverted ? 0.3f : 3.0f;
        colour.red = Clamp01(colour.red * scale);
        colour.green = Clamp01(colour.green * scale);
        colour.blue = Clamp01(colour.blue * scale);
        DrawLine96(horizon, colour);
        return;
    }
    // 4. The ground in two bands, down to the nadir.
    const int mode = style == THorizonOptions::kSeeThroughGround ? kSeeThroughMode : kOpaqueMode;
    FillBand(horizon, thirtyBelow, mode, colour);
    FillBand(thirtyBelow, TCartesian(std::sqrt(1.0 - 0.9998000100000001), 0.0, -0.9999), mode, colour);
}
