// The local guides' visibility, altitude scale and slew limits.
#include "guides/local/TLocalLayer.h"

#include "foundation/strings/LString.h"
#include "framework/draw/TCorvaneGDI.h"
#include "guides/local/TLocalOptions.h"
#include "math/TPolar.h"
#include "prefs/TPreferences.h"
#include "render/chunker/TGridScene.h"
#include "render/colour/TGLColour.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/TScene.h"

#include <cmath>

namespace {

constexpr double kDegree = M_PI / 180.0;

TCartesian Direction(double longitude, double latitude)
{
    return TCartesian(TPolar{longitude, latitude, 1.0});
}

bool Inside(const FRect& r, const FPoint& p) { return r.top <= p.v && p.v < r.bottom && r.left <= p.h && p.h < r.right; }

} // namespace

TLocalLayer::TLocalLayer(LayerSituation* situation, TLayerHandler* handler)
    : TGuidesLayerBase(1, situation, handler)
{
    // Until the handler's defaults or a document's values come, the family's defaults stand.
    auto* options = new TLocalOptions();
    options->SetDefaults();
    SetGuideOptions(options);
    options->mGridDensity = 4;
    mLongitudeLabelsDirect = false;
    mSouthPoleLabel = LStr255(int16_t(10014), int16_t(9));
    mNorthPoleLabel = LStr255(int16_t(10014), int16_t(10));
}

bool TLocalLayer::AreSlewLimitsShown()
{
    const TPreferences* preferences = GetPreferences();
    return preferences != nullptr && preferences->mPrefB143 && preferences->mSlewLimitsAOn;
}

bool TLocalLayer::IsVisible(bool printing) const
{
    if (!IsObserverOnBody())
        return false;
    return TGuidesLayerBase::IsVisible(printing) || AreSlewLimitsShown();
}

void TLocalLayer::DrawSpecialGuides(TScene& scene, const TRect32& area)
{
    const TGuideOptionsBase& options = GetGuideOptions();
    const double opacity = Opacity(options.mMeridianSwitch.GetLevel());
    const TPreferences* preferences = GetPreferences();
    if (preferences != nullptr && preferences->mPrefB143)
        DrawSlewLimits(scene, area);
    if (!(opacity > 0.0) || !options.mMeridianSwitch.IsOnOrFading() || !options.AreLabelsVisible())
        return;
    DrawAltitudeScale(scene, opacity);
}

void TLocalLayer::DrawSlewLimits(TScene& scene, const TRect32& area)
{
    if (!AreSlewLimitsShown())
        return;
    const TPreferences& preferences = *GetPreferences();
    DrawLimitParallels(scene, area, preferences.mSlewLimitAMin, preferences.mSlewLimitAMax, 15, 16,
                       RGBColor{0xFFFF, 0xFFFF, 0x0000});
}

double TLocalLayer::AltitudeOfScalePoint(double phi)
{
    double x = phi;
    double sign = 1.0;
    if (x > M_PI) {
        x -= M_PI;
        sign = -1.0;
    }
    if (x > M_PI / 2.0)
        x = M_PI - x;
    return sign * x;
}

void TLocalLayer::DrawAltitudeScale(TScene& scene, double opacity)
{
    TProjector& projector = scene.GetProjector();
    const double s = projector.GetScale();
    const double shortHalf = 3.0 / s / 2.0;
    const double mediumHalf = 7.0 / s / 2.0;
    const double longHalf = 10.0 / s / 2.0;
    FRect frame;
    scene.GetLocalFrameF(frame);
    const TGLColour colour = MarkColour(scene, opacity);
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    for (int i = 0; i < 180; ++i) {
        const double d = i % 10 == 0 ? longHalf : i % 5 == 0 ? mediumHalf : shortHalf;
        const double latitude = i * kDegree;
        double c = std::cos(latitude);
        if (c == 0.0)
            c = 0.0001;
        FPoint p1;
        FPoint p2;
        if (projector.SkyToWindowF(1, Direction(d / c, latitude), p1) && Inside(frame, p1)) {
            projector.SkyToWindowF(1, Direction(-d / c, latitude), p2);
            port.DrawLine(p1, p2, colour, 1.0f, 0);
        }
        if (projector.SkyToWindowF(1, Direction(d, -latitude), p1) && Inside(frame, p1)) {
            projector.SkyToWindowF(1, Direction(-d, -latitude), p2);
            port.DrawLine(p1, p2, colour, 1.0f, 0);
        }
    }
    if (!HasLabelDrawer())
        return;
    const FRect grown(frame.top - 100.0f, frame.left - 100.0f, frame.bottom + 100.0f, frame.right + 100.0f);
    for (int i = 0; i < 36; ++i) {
        const double phi = 10.0 * i * kDegree;
        FPoint p;
        if (!projector.SkyToWindowF(1, Direction(shortHalf, phi), p) || !Inside(grown, p))
            continue;
        LStr255 text;
        FormatCoordinateByStyle(3, AltitudeOfScalePoint(phi), text, true);
        if (text.Length() == 0)
            continue;
        FPoint a;
        FPoint b;
        projector.SkyToWindowF(1, Direction(11.0 * shortHalf, phi), a);
        projector.SkyToWindowF(1, Direction(-9.0 * shortHalf, phi), b);
        DrawTurnedLabel(text, FPoint{p.v, p.h + 10.0f}, a, b, 0.0, opacity);
    }
}
