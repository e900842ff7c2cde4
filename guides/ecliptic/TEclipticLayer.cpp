// The ecliptic guides' month ticks, month names and the equinox and solstice marks.
#include "guides/ecliptic/TEclipticLayer.h"

#include "astro/TLocalizer.h"
#include "foundation/strings/LString.h"
#include "framework/draw/MarkedLabels.h"
#include "framework/draw/TCorvaneGDI.h"
#include "guides/ecliptic/MonthNames.h"
#include "guides/ecliptic/TEclipticOptions.h"
#include "math/TPolar.h"
#include "render/colour/TGLColour.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/TScene.h"

#include <cmath>

namespace {

TCartesian Direction(double longitude, double latitude) { return TCartesian(TPolar{longitude, latitude, 1.0}); }

bool Inside(const FRect& r, const FPoint& p) { return r.top <= p.v && p.v < r.bottom && r.left <= p.h && p.h < r.right; }

} // namespace

TEclipticLayer::TEclipticLayer(LayerSituation* situation, TLayerHandler* handler)
    : TGuidesLayerBase(kFrameEcliptic, situation, handler)
{
    // Until the handler's defaults or a document's values come, the family's defaults stand.
    auto* options = new TEclipticOptions();
    options->SetDefaults();
    SetGuideOptions(options);
    options->mGridDensity = 4;
    mSouthPoleLabel = LStr255(int16_t(10014), int16_t(5));
    mNorthPoleLabel = LStr255(int16_t(10014), int16_t(6));
}

void TEclipticLayer::DrawSpecialGuides(TScene& scene, const TRect32& area)
{
    (void)area;
    const TGuideOptionsBase& options = GetGuideOptions();
    const double fade = Opacity(options.mEquatorSwitch.GetLevel());
    if (!(fade > 0.0) || !options.mEquatorSwitch.IsOnOrFading() || !options.AreLabelsVisible())
        return;
    TProjector& projector = scene.GetProjector();
    const double s = projector.GetScale();
    const double shortHalf = 5.0 / s / 2.0;
    const double longHalf = 10.0 / s / 2.0;
    FRect frame;
    scene.GetLocalFrameF(frame);
    const TGLColour colour = MarkColour(scene, fade);
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    for (int i = 0; i < 48; ++i) {
        const double half = IsLongTick(i) ? longHalf : shortHalf;
        FPoint north;
        if (!projector.SkyToWindowF(kFrameEcliptic, Direction(TickLongitude(i), half), north) || !Inside(frame, north))
            continue;
        FPoint south;
        projector.SkyToWindowF(kFrameEcliptic, Direction(TickLongitude(i), -half), south);
        port.DrawLine(north, south, colour, 1.0f, 0);
    }
    const TValueList* names = GetRunMonthNames();
    const FRect grown(frame.top - 100.0f, frame.left - 100.0f, frame.bottom + 100.0f, frame.right + 100.0f);
    if (!HasLabelDrawer())
        return;
    const double latitude = 3.2 * shortHalf;
    for (int month = 0; month < 12; ++month) {
        const double longitude = MonthNameLongitude(month);
        FPoint anchor;
        if (!projector.SkyToWindowF(kFrameEcliptic, Direction(longitude, latitude), anchor) || !Inside(grown, anchor))
            continue;
        LStr255 text;
        GetMonthName(names, month, text);
        if (text.Length() == 0)
            continue;
        FPoint q1;
        FPoint q2;
        projector.SkyToWindowF(kFrameEcliptic, Direction(longitude + 10.0 * shortHalf, latitude), q1);
        projector.SkyToWindowF(kFrameEcliptic, Direction(longitude - 10.0 * shortHalf, latitude), q2);
        DrawTurnedLabel(text, anchor, q1, q2, 0.5, fade);
    }
}

void TEclipticLayer::DrawPoleLabels(TScene& scene, const FRect& bounds)
{
    TGuidesLayerBase::DrawPoleLabels(scene, bounds);
    const auto& options = static_cast<const TEclipticOptions&>(GetGuideOptions());
    const FColour red{1.0f, 0.0f, 0.0f, 1.0f};
    const struct {
        bool shown;
        TCartesian direction;
        int16_t item;
    } marks[] = {{options.mShowEquinoxes, {1.0, 0.0, 0.0}, 14},
                 {options.mShowEquinoxes, {-1.0, 0.0, 0.0}, 15},
                 {options.mShowSolstices, {0.0, 1.0, 0.0}, 16},
                 {options.mShowSolstices, {0.0, -1.0, 0.0}, 17}};
    TProjector& projector = scene.GetProjector();
    for (const auto& mark : marks) {
        FPoint point;
        if (mark.shown && projector.SkyToWindowF(kFrameEcliptic, mark.direction, point) && Inside(bounds, point))
            DrawMarkedLabel(point.v, point.h, red, LStr255(int16_t(10014), mark.item));
    }
}
