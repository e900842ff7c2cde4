// The Sun's own drawing: its glow disc reddened near the horizon, the lens flare, the corona
// and the diamond ring of a solar eclipse seen from the Earth.

#include "bodies/dynamic/TDynamicSunPlanet.h"

#include "bodies/draw/BodyDrawingSupport.h"
#include "bodies/draw/BodyScene.h"
#include "bodies/dynamic/BodyObserver.h"
#include "bodies/dynamic/BodySituation.h"
#include "bodies/planets/BodyServices.h"
#include "astro/TLocalizer.h"
#include "render/colour/TGLColour.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/offscreen/TScreenEnvironment.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kMoonIdentifier = 5;
// 20 degrees.
constexpr double kHorizonGlowAltitude = 0.3490658503988659;

} // namespace

void TDynamicSunPlanet::SetDrawMode(TOpenGLDrawer* drawer, bool)
{
    if (drawer != nullptr)
        drawer->SetDrawMode(6);
}

void TDynamicSunPlanet::DrawAsPoint(int32_t magnitudeOffset)
{
    DrawGlow(false);
    TDynamicPlanet::DrawAsPoint(magnitudeOffset);
}

void TDynamicSunPlanet::DrawGlow(bool withDisc, bool forced)
{
    if (mDrawScene == nullptr)
        return;
    TBodyScene& scene = *mDrawScene;
    TScreenEnvironment* screen = scene.GetScreenEnvironment();
    TOpenGLDrawer* drawer = scene.FindOpenGLDrawer();
    if (!(drawer != nullptr || (screen != nullptr && screen->HasOffscreen())) || scene.IsPrinting())
        return;
    const int32_t mode = HandlerSettingsOf(mDisplay).glowMode;
    const bool small = mPixelRadius <= 20.0;
    if (mode == 1 || !small || (mode == 3 && scene.GetSkyLimitingMagnitude() == kNoSkyLimit))
        return;
    if (!withDisc && !forced && scene.IsSkyLit())
        return;

    double t = 0.0;
    TBodyObserver* observer = mSituation != nullptr ? mSituation->GetObserver() : nullptr;
    if (observer != nullptr && observer->IsOnEarth() && mLocalizer != nullptr &&
        observer->GetElevation() < 20000.0 && scene.GetAtmosphereLevel() > 0.0) {
        TCartesian local;
        mLocalizer->ConvertVector(kFrameOfDate, kFrameLocal, mDirection, local);
        const double altitude = std::asin(std::clamp(local.z / std::max(local.Length(), 1e-300),
                                                     -1.0, 1.0));
        if (std::fabs(altitude) < kHorizonGlowAltitude)
            t = ((kHorizonGlowAltitude - std::fabs(altitude)) / kHorizonGlowAltitude) *
                ((20.0 - observer->GetElevation() / 1000.0) / 20.0);
    }

    if (TLensFlarer* flarer = GetBodyServices().lensFlarer) {
        const double intensity = 1.0 - std::clamp(mDistance / 70.0, 0.0, 1.0);
        flarer->Draw(scene, mWindowPoint, intensity, mDistance);
    }

    if (withDisc && mDescription != nullptr) {
        TGLColour colour(mDescription->GetColour());
        colour.red *= float(1.0 + t / 2.0);
        colour.green *= float(1.0 - t / 2.0);
        colour.blue *= float(1.0 - t / 2.0);
        colour.ClampRGB();
        DrawLimbShape(true, 5, colour, 0.0, nullptr);
    }
}

void TDynamicSunPlanet::DrawDisc(TBodyScene& scene)
{
    PrepareShading(scene);
    bool corona = false;
    TBodyObserver* observer = mSituation != nullptr ? mSituation->GetObserver() : nullptr;
    TLensFlarer* flarer = GetBodyServices().lensFlarer;
    if (observer != nullptr && observer->IsOnEarth()) {
        if (TDynamicPlanet* moon = FindDynamicByID(kMoonIdentifier)) {
            TCartesian place;
            SubtractVectors(place, mAbsolutePosition, mObserverVector);
            double darkness = 0.0;
            moon->GetShadowFactor(darkness, place);
            const double ratio = moon->GetSizeFactor() / std::max(mSizeFactor, 1e-12);
            if (darkness > 0.75) {
                corona = true;
                moon->PrepareForScene(scene);
                if (flarer != nullptr)
                    flarer->DrawImage(scene, mWindowPoint, mPixelRadius * 1.9616858237547892 * ratio,
                                      "Corona", (darkness - 0.75) / 0.25, false);
            }
            if (darkness > 0.78 && darkness < 0.82) {
                moon->PrepareForScene(scene);
                const FPoint& m = moon->GetWindowPoint();
                double uv = mWindowPoint.v - m.v;
                double uh = mWindowPoint.h - m.h;
                const double length = std::hypot(uv, uh);
                uv = length > 0.0 ? uv / length : 0.0;
                uh = length > 0.0 ? uh / length : 0.0;
                const double r = moon->GetPixelRadius();
                if (flarer != nullptr)
                    flarer->DrawImage(scene, FPoint{float(m.v + r * uv), float(m.h + r * uh)},
                                      r * ratio, "flare2",
                                      (1.0 - std::fabs(0.8 - darkness) / 0.02) * 0.6, false);
            }
        }
    }
    if (mPixelRadius < 8.0) {
        DrawAsPoint(0);
        return;
    }
    if (!corona)
        DrawGlow(false);
    // The Sun's globe is drawn unlit, at full brightness on any sky.
    TDynamicPlanet::DrawDisc(scene);
    if (mDisplay != nullptr) {
        const float left = float(mWindowPoint.h - mPixelRadius);
        const float top = float(mWindowPoint.v - mPixelRadius);
        mDisplay->GetGlareRect() = FRect{top, left, float(top + mPixelDiameter),
                                         float(left + mPixelDiameter)};
    }
}
