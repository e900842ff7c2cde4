// The map view: the map layout and the shading of the day and night sides.

#include "timeloc/location/TMapView.h"

#include "bodies/dynamic/TDynamicPlanet.h"
#include "foundation/strings/LString.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/TPortRenderer.h"
#include "math/AngleMath.h"
#include "math/FColour.h"
#include "math/TPolar.h"
#include "render/gl/OpenGLRendererSlot.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/texture/TMipMappedTiledImageArray.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"

#include <GL/gl.h>
#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = kPi / 2.0;
constexpr double kTwoPi = 2.0 * kPi;
constexpr int32_t kSunID = 1;
constexpr int16_t kFileNamesList = 10042;
constexpr int16_t kNightSuffixItem = 32;
// Terminator points: one per this many pixels of frame width.
constexpr int16_t kPixelsPerPoint = 4;
// Without OpenGL the day side is washed through the port: the wash's grey is merged into every
// pixel (a bitwise or, the port's nearest to lifting each channel to at least the grey), so the
// dark seas of the day side lighten and the night side keeps the map's own pixels.
constexpr int16_t kPortWashPenMode = 7;
constexpr int kQuadPreset = 4;
constexpr FColour kPortWash{0.2f, 0.2f, 0.2f, 1.0f};
// With OpenGL: the translucent grey of the plain mode and the presets of the bands.
constexpr int kPlainPreset = 13;
constexpr int kTexturedPreset = 5;
constexpr int kGradientPreset = 6;

// The night image of a body: its own name and the suffix. None for an empty name or one holding
// a path separator.
TTexture* FindNightImage(TDynamicPlanet& body)
{
    TStaticPlanet* description = body.GetStaticPlanet();
    if (description == nullptr)
        return nullptr;
    LStr255 name;
    description->GetName(name);
    if (name.Length() == 0)
        return nullptr;
    for (uint8_t i = 1; i <= name.Length(); ++i)
        if (name[i] == '/' || name[i] == '\\')
            return nullptr;
    const LStr255 suffix(kFileNamesList, kNightSuffixItem);
    name.AppendString(suffix);
    return FindMipMappedTexture(name, 0.0);
}

} // namespace

void TMapView::LonLatToViewPoint(const TPolar& place, FPoint& outPoint) const
{
    const auto fh = float(NormalizeAngle(place.longitude + kPi) / kTwoPi);
    const auto fv = float((kHalfPi - place.latitude) / kPi);
    PictureToLocal(fv, fh, outPoint);
}

void TMapView::ViewPointToLonLat(FPoint point, TPolar& outPlace) const
{
    FPoint fraction{};
    LocalToPicture(point.v, point.h, fraction);
    outPlace.longitude = NormalizeAngle(double(fraction.h) * kTwoPi - kPi);
    outPlace.latitude = kHalfPi - double(fraction.v) * kPi;
}

void TMapView::DrawOverlay()
{
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    TRect16 frame{};
    GetFrameInLocal(frame);
    if (port.GetOpenGLRenderer() != nullptr) {
        frame.bottom = int16_t(frame.bottom - frame.top);
        frame.right = int16_t(frame.right - frame.left);
        frame.top = frame.left = 0;
    }
    port.ResetPen();
    port.SetForeColour(RGBColor{0, 0, 0});
    port.FrameRect(FRect{float(frame.top), float(frame.left), float(frame.bottom), float(frame.right)});
    DrawDayAndNight();
    port.ResetPen();
}

TSituation* TMapView::GetShownSituation() const
{
    return mScene != nullptr ? mScene->GetSituation() : nullptr;
}

void TMapView::DrawDayAndNight()
{
    if (mBodyID == 0 || mBodyID == kSunID)
        return;
    TSituation* situation = GetShownSituation();
    if (situation == nullptr)
        return;
    auto* body = dynamic_cast<TDynamicPlanet*>(situation->FindPlanet(mBodyID));
    if (body == nullptr)
        return;
    int16_t width = 0, height = 0;
    GetFrameSize(width, height);
    const int32_t count = width / kPixelsPerPoint;
    std::vector<TCartesian> points;
    body->GetTerminatorPoints(points, count, body->GetRadius() - body->GetBaseRadius());
    TMatrix orientation;
    body->GetCurrentOrientation(orientation);
    std::vector<FPoint> viewPoints;
    viewPoints.reserve(points.size());
    for (const TCartesian& point : points) {
        TCartesian fixed;
        fixed.SetInverseRotated(orientation, point);
        FPoint viewPoint{};
        LonLatToViewPoint(TPolar(fixed), viewPoint);
        viewPoints.push_back(viewPoint);
    }

    TTexture* night = FindNightImage(*body);
    TOpenGLDrawer* drawer = GetOpenGLRenderer();
    const bool nightMode = drawer != nullptr && night != nullptr && night->IsLoaded();

    const bool northDark = body->IsNorthPoleDark();
    FPoint pole{};
    LonLatToViewPoint(TPolar(0.0, northDark ? kHalfPi : -kHalfPi, 1.0), pole);
    const float vDark = pole.v;
    LonLatToViewPoint(TPolar(0.0, northDark ? -kHalfPi : kHalfPi, 1.0), pole);
    const float vLit = pole.v;

    auto sweep = [&](float vBase, bool textured, bool gradient, float shade1, float shade2) {
        const size_t n = viewPoints.size();
        if (n < 2)
            return;
        for (size_t i = 1; i < n; ++i)
            DrawTerminatorBand(viewPoints[i - 1].v, viewPoints[i - 1].h, viewPoints[i].v,
                               viewPoints[i].h, vBase, true, textured, gradient, shade1, shade2);
        DrawTerminatorBand(viewPoints[0].v, viewPoints[0].h, viewPoints[n - 1].v, viewPoints[n - 1].h,
                           vBase, true, textured, gradient, shade1, shade2);
    };

    if (!nightMode) {
        if (drawer != nullptr) {
            drawer->SetDrawMode(kPlainPreset);
            drawer->DisableTexturing();
            drawer->ClearAlpha();
            glColor4f(0.3f, 0.3f, 0.3f, 0.5f);
        }
        sweep(vLit, false, false, 1.0f, 0.5f);
        return;
    }
    drawer->SetDrawMode(kTexturedPreset);
    drawer->BindTexture(GetTexture().mTextureName, false);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    sweep(vLit, true, false, 1.0f, 0.5f);
    drawer->SetDrawMode(kTexturedPreset);
    drawer->BindTexture(night->mTextureName, false);
    glColor4f(0.5f, 0.5f, 0.5f, 1.0f);
    sweep(vDark, true, false, 1.0f, 0.5f);
    drawer->SetDrawMode(kGradientPreset);
    sweep(vDark, true, true, 1.0f, 0.5f);
}

void TMapView::DrawTerminatorBand(float vFrom, float hFrom, float vTo, float hTo, float vBase,
                                  bool wrap, bool textured, bool gradient, float shade1, float shade2)
{
    int16_t width = 0, height = 0;
    GetFrameSize(width, height);
    // A zoom that is not finite keeps the map's width at the frame's.
    const double zoom = std::isfinite(GetZoom()) ? GetZoom() : 1.0;
    const auto mapWidth = int16_t(std::trunc(double(width) * zoom));
    if (std::fabs(hFrom - hTo) > float(mapWidth) / 2.0f) {
        if (!wrap)
            return;
        const int16_t half = int16_t(mapWidth / 2);
        const float hFromShifted = float(half) < hFrom ? hFrom - mapWidth : hFrom + mapWidth;
        const float hToShifted = float(half) < hTo ? hTo - mapWidth : hTo + mapWidth;
        DrawTerminatorBand(vFrom, hFrom, vTo, hToShifted, vBase, false, textured, gradient, shade1, shade2);
        DrawTerminatorBand(vFrom, hFromShifted, vTo, hTo, vBase, false, textured, gradient, shade1, shade2);
        return;
    }
    const FRect frame = GetLocalFrame();
    if (!(frame.bottom > frame.top))
        return;
    const auto across = [&](float h) { return h >= frame.left && h < frame.right; };
    if (!across(hFrom) && !across(hTo))
        return;
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    if (port.GetOpenGLRenderer() == nullptr) {
        // Through the device context, where the pen mode holds for the fill.
        const bool solid = port.GetPatternsAsSolid();
        port.SetPatternsAsSolid(true);
        port.SetPenMode(kPortWashPenMode);
        port.FillQuad(FPoint{vFrom, hFrom}, FPoint{vTo, hTo}, FPoint{vBase, hTo}, FPoint{vBase, hFrom},
                      kQuadPreset, kPortWash);
        port.SetPatternsAsSolid(solid);
        return;
    }
    // One quad in local coordinates; textured vertices take their picture fraction, which keeps
    // the bound day or night picture in register with the drawn one at every zoom.
    auto vertex = [&](float v, float h) {
        if (textured) {
            FPoint fraction{};
            LocalToPicture(v, h, fraction);
            glTexCoord2f(fraction.h, fraction.v);
        }
        glVertex2f(h, v);
    };
    glBegin(GL_QUADS);
    if (!gradient) {
        vertex(vFrom, hFrom);
        vertex(vTo, hTo);
        vertex(vBase, hTo);
        vertex(vBase, hFrom);
    } else {
        const float d = vBase < vFrom ? -kGradientDepth : kGradientDepth;
        glColor4f(shade1, shade1, shade1, 1.0f);
        vertex(vFrom, hFrom);
        vertex(vTo, hTo);
        glColor4f(shade2, shade2, shade2, 1.0f);
        vertex(vTo + d, hTo);
        vertex(vFrom + d, hFrom);
    }
    glEnd();
}
