// The equatorial guides' visibility, right-ascension ticks, hour labels and declination limits.
#include "guides/equatorial/TEquatorialLayer.h"

#include "foundation/strings/LString.h"
#include "framework/draw/TCorvaneGDI.h"
#include "guides/equatorial/TEquatorialOptions.h"
#include "math/TPolar.h"
#include "prefs/TPreferences.h"
#include "render/chunker/TGridScene.h"
#include "render/colour/TGLColour.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/TScene.h"

#include <cmath>

namespace {

constexpr int32_t kFrame = 5;

TCartesian Direction(double longitude, double latitude)
{
    return TCartesian(TPolar{longitude, latitude, 1.0});
}

bool Inside(const FRect& r, const FPoint& p) { return r.top <= p.v && p.v < r.bottom && r.left <= p.h && p.h < r.right; }

} // namespace

TEquatorialLayer::TEquatorialLayer(LayerSituation* situation, TLayerHandler* handler)
    : TGuidesLayerBase(kFrame, situation, handler)
{
    // Until the handler's defaults or a document's values come, the family's defaults stand.
    auto* options = new TEquatorialOptions();
    options->SetDefaults();
    SetGuideOptions(options);
    options->mGridDensity = 2;
    mSouthPoleLabel = LStr255(int16_t(10014), int16_t(3));
    mNorthPoleLabel = LStr255(int16_t(10014), int16_t(4));
}

bool TEquatorialLayer::AreDeclinationLimitsShown()
{
    const TPreferences* preferences = GetPreferences();
    return preferences != nullptr && preferences->mPrefB143 && preferences->mSlewLimitsBOn;
}

bool TEquatorialLayer::IsVisible(bool printing) const
{
    if (!IsObserverOnBody())
        return false;
    return TGuidesLayerBase::IsVisible(printing) || AreDeclinationLimitsShown();
}

void TEquatorialLayer::DrawSpecialGuides(TScene& scene, const TRect32& area)
{
    const TGuideOptionsBase& options = GetGuideOptions();
    const double opacity = Opacity(options.mEquatorSwitch.GetLevel());
    const TPreferences* preferences = GetPreferences();
    if (preferences != nullptr && preferences->mPrefB143)
        DrawDeclinationLimits(scene, area);
    if (!(opacity > 0.0) || !options.mEquatorSwitch.IsOnOrFading() || !options.AreLabelsVisible())
        return;
    DrawRightAscensionTicks(scene, opacity);
}

void TEquatorialLayer::DrawDeclinationLimits(TScene& scene, const TRect32& area)
{
    if (!AreDeclinationLimitsShown())
        return;
    const TPreferences& preferences = *GetPreferences();
    DrawLimitParallels(scene, area, preferences.mSlewLimitBMin, preferences.mSlewLimitBMax, 17, 18, kLimitColour);
}

void TEquatorialLayer::DrawRightAscensionTicks(TScene& scene, double opacity)
{
    TProjector& projector = scene.GetProjector();
    const double perPixel = 1.0 / projector.GetScale();
    FRect frame;
    scene.GetLocalFrameF(frame);
    const TGLColour colour = MarkColour(scene, opacity);
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    for (int i = 0; i < 144; ++i) {
        const double half = TickHalfPixels(i) * perPixel;
        const double longitude = i * M_PI / 72.0;
        FPoint north;
        if (!projector.SkyToWindowF(kFrame, Direction(longitude, half), north) || !Inside(frame, north))
            continue;
        FPoint south;
        projector.SkyToWindowF(kFrame, Direction(longitude, -half), south);
        port.DrawLine(north, south, colour, 1.0f, 0);
    }
    if (!HasLabelDrawer())
        return;
    const double a = 2.5 * perPixel;
    const FRect grown(frame.top - 100.0f, frame.left - 100.0f, frame.bottom + 100.0f, frame.right + 100.0f);
    for (int hour = 0; hour < 24; ++hour) {
        const double longitude = hour * M_PI / 12.0;
        FPoint p;
        if (!projector.SkyToWindowF(kFrame, Direction(longitude, 3.2 * a), p) || !Inside(grown, p))
            continue;
        LStr255 text;
        FormatCoordinateByStyle(1, longitude, text, true);
        FPoint q1;
        FPoint q2;
        projector.SkyToWindowF(kFrame, Direction(longitude + 10.0 * a, 3.2 * a), q1);
        projector.SkyToWindowF(kFrame, Direction(longitude - 10.0 * a, 3.2 * a), q2);
        DrawTurnedLabel(text, p, q1, q2, 0.5, opacity);
    }
}
