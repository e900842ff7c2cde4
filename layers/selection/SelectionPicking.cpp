#include "layers/selection/SelectionPicking.h"

#include "layers/selection/SelectionSituation.h"
#include "layers/selection/TSelection.h"

#include "astro/TLocalizer.h"
#include "astro/location/TPlanetLocation.h"
#include "bodies/dynamic/TDynamicPlanet.h"
#include "layers/scene/LayerScene.h"
#include "math/AngleMath.h"
#include "math/Points.h"
#include "math/TCartesian.h"
#include "math/TPolar.h"
#include "math/WholeNumbers.h"
#include "render/projection/TProjector.h"
#include "render/projection/TRenderScene.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSmallestFramingSize = 0.0017453292519943294; // 0.1 degree

TProjector* ProjectorOf(LayerScene* scene)
{
    auto* render = dynamic_cast<TRenderScene*>(scene);
    return render != nullptr ? &render->GetProjector() : nullptr;
}

SelectionSituation* SituationOf(LayerScene* scene)
{
    return scene != nullptr ? scene->GetSelectionSituation() : nullptr;
}

// A rounded Q31 component; NaN gives 0, the rest is clamped to [-1, 1] first.
int32_t RoundedQ31(double component)
{
    if (component != component)
        return 0;
    component = std::clamp(component, -1.0, 1.0);
    return TruncateToWhole<int32_t>(std::nearbyint(component * 2147483647.0));
}

} // namespace

bool IsBetterSelectionHit(const TSelection& best, const TSelection& candidate, SelectionSituation& situation)
{
    const double dB = best.GetHitDistance();
    const double dC = candidate.GetHitDistance();
    if (dB >= 1.0)
        return dC < dB;
    TProjector* projector = ProjectorOf(situation.GetSelectionScene());
    const double t = projector != nullptr ? 2.0 * projector->GetInverseScale() : 0.0;
    if (!(dC < dB + t))
        return false;
    bool bestHasMagnitude = false, bestDeepSky = false, hasMagnitude = false, deepSky = false;
    const double mB = best.GetMagnitudeWithFlags(&situation, bestHasMagnitude, bestDeepSky);
    const double mC = candidate.GetMagnitudeWithFlags(&situation, hasMagnitude, deepSky);
    if (bestDeepSky && !deepSky)
        return true;
    if (bestHasMagnitude && hasMagnitude && mC < mB)
        return true;
    return dC < dB - t;
}

bool IsBetterHit(double bestDistance, double bestMagnitude, double candidateDistance, double candidateMagnitude,
                 const TProjector& projector)
{
    return IsBetterHit(bestDistance, bestMagnitude, candidateDistance, candidateMagnitude,
                       projector.GetInverseScale());
}

void AngularSizeFromView(LayerScene* scene, double& outWidth, double& outHeight)
{
    outWidth = outHeight = 1.0;
    TProjector* projector = ProjectorOf(scene);
    if (projector == nullptr)
        return;
    double width = 0.0, height = 0.0, preferredWidth = 0.0, preferredHeight = 0.0;
    projector->GetFieldOfView(width, height, true);
    projector->GetHomeFieldOfView(preferredWidth, preferredHeight, false);
    outWidth = std::max(width, preferredWidth);
    outHeight = std::max(height, preferredHeight);
}

void AngularSizeFromMagnitude(LayerScene* scene, double magnitude, double& outWidth, double& outHeight)
{
    outWidth = outHeight = 1.0;
    if (ProjectorOf(scene) == nullptr)
        return;
    AngularSizeFromView(scene, outWidth, outHeight);
    if (!(magnitude >= 3.5))
        return;
    const double s = std::sqrt((magnitude - 3.5) / 11.5);
    const double u = std::max(1.0 - s, 0.0);
    outWidth = outHeight = std::max(u * u, kSmallestFramingSize);
}

uint32_t MakeDirectionCode(const TCartesian& direction)
{
    return PackDirectionCode(RoundedQ31(direction.x), RoundedQ31(direction.y), RoundedQ31(direction.z));
}

// ---- The position operations of every selection ----

bool TSelection::GetPosition(SelectionSituation* situation, int32_t frame, TPolar& outPosition) const
{
    if (situation == nullptr)
        return false;
    TCartesian native;
    GetNativePosition(situation, native);
    TCartesian converted;
    situation->GetLocalizer().ConvertVector(kFrameJ2000, frame, native, converted);
    outPosition = TPolar(converted);
    return true;
}

void TSelection::GetDirection(TCartesian& outDirection, SelectionSituation* situation) const
{
    if (!Get3DPosition(outDirection, situation))
        GetNativePosition(situation, outDirection);
    const double length = std::sqrt(outDirection.x * outDirection.x + outDirection.y * outDirection.y +
                                    outDirection.z * outDirection.z);
    if (length > 0.0) {
        outDirection.x /= length;
        outDirection.y /= length;
        outDirection.z /= length;
    }
}

void TSelection::GetHorizontalPosition(TPolar& outPosition, SelectionSituation* situation) const
{
    GetPosition(situation, kFrameLocal, outPosition);
}

bool TSelection::GetHourAngle(SelectionSituation* situation, double& outHourAngle) const
{
    auto* location = situation != nullptr ? dynamic_cast<TPlanetLocation*>(situation->GetLocation()) : nullptr;
    auto* body = location != nullptr ? dynamic_cast<TDynamicPlanet*>(location->GetDynamicPlanet()) : nullptr;
    if (body == nullptr)
        return false;
    const double theta = body->GetRotationAngle(location->GetLightTimeEpoch(), location->GetLongitude());
    TPolar ofDate;
    if (!GetPosition(situation, kFrameOfDate, ofDate))
        return false;
    outHourAngle = NormalizeAngleSigned(theta - ofDate.longitude);
    return true;
}

void TSelection::GetAngularSize(LayerScene* scene, double& outWidth, double& outHeight) const
{
    const double magnitude = GetMagnitude(SituationOf(scene));
    if (magnitude == kNoMagnitude)
        AngularSizeFromView(scene, outWidth, outHeight);
    else
        AngularSizeFromMagnitude(scene, magnitude, outWidth, outHeight);
}

bool TSelection::LocateInView(LayerScene* scene, FPoint& outPoint, bool& outVisibleSide) const
{
    outVisibleSide = false;
    auto* render = dynamic_cast<TRenderScene*>(scene);
    if (render == nullptr)
        return false;
    TCartesian native;
    GetNativePosition(SituationOf(scene), native);
    outVisibleSide = render->GetProjector().SkyToWindowF(kFrameJ2000, native, outPoint);
    if (!outVisibleSide)
        return false;
    FRect view;
    render->GetViewRect(view);
    return view.top <= outPoint.v && outPoint.v < view.bottom && view.left <= outPoint.h && outPoint.h < view.right;
}

bool TSelection::GetScreenPosition(LayerScene* scene, FPoint& outPoint, float& outSize) const
{
    outSize = 0.0f;
    bool visibleSide = false;
    LocateInView(scene, outPoint, visibleSide);
    auto* render = dynamic_cast<TRenderScene*>(scene);
    if (render == nullptr)
        return false;
    // Room for a label running to the right of its object: 300 by 1000 pixels at scale 1.
    const double scale = scene->GetDrawingScale();
    FRect around(outPoint.v, outPoint.h, outPoint.v, outPoint.h);
    around.Inset(-float(300.0 * scale), -float(1000.0 * scale));
    FRect view;
    render->GetViewRect(view);
    FRect common;
    around.SetIntersection(view, common);
    return visibleSide && !common.IsEmpty();
}

bool TSelection::ProjectToWindow(LayerScene* scene, FPoint& outPoint) const
{
    auto* render = dynamic_cast<TRenderScene*>(scene);
    if (render == nullptr)
        return false;
    TCartesian native;
    GetNativePosition(SituationOf(scene), native);
    TProjector& projector = render->GetProjector();
    if (!projector.SkyToWindowF(kFrameJ2000, native, outPoint))
        return false;
    double diameter = GetApparentDiameter(SituationOf(scene));
    if (diameter == double(kNoApparentDiameter) || !(diameter == diameter))
        diameter = 0.0;
    const double radius = projector.AngleToPixels(kFrameJ2000, &native, diameter * 0.5);
    FRect view;
    render->GetViewRect(view);
    const auto grow = float(2.0 * radius);
    view.Inset(-grow, -grow);
    return view.top <= outPoint.v && outPoint.v < view.bottom && view.left <= outPoint.h && outPoint.h < view.right;
}
