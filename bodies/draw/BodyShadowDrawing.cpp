// Shadows of other bodies on a body's globe: at each surface point, how much of the Sun's disc
// the casters hide (the penumbra's fall and the umbra), with the Earth's shadow enlarged by its
// air and the umbra's red glow of sunlight bent through it.

#include "bodies/dynamic/TDynamicPlanet.h"

#include "bodies/draw/BodyDrawingSupport.h"
#include "bodies/draw/BodyScene.h"
#include "bodies/dynamic/BodySituation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The Earth's shadow is about one fiftieth larger than its solid globe casts.
constexpr double kEarthShadowEnlargement = 1.02;

double AngularRadius(double radius, double distance)
{
    if (!(distance > radius))
        return std::numbers::pi / 2.0;
    return std::asin(radius / distance);
}

} // namespace

double HiddenShareOfDisc(double a, double b, double s)
{
    if (!(a > 0.0) || !(b > 0.0) || !std::isfinite(s))
        return 0.0;
    if (s >= a + b)
        return 0.0;
    if (s <= std::fabs(a - b))
        return b >= a ? 1.0 : (b * b) / (a * a);
    const double ca = std::clamp((s * s + a * a - b * b) / (2.0 * s * a), -1.0, 1.0);
    const double cb = std::clamp((s * s + b * b - a * a) / (2.0 * s * b), -1.0, 1.0);
    const double k = (-s + a + b) * (s + a - b) * (s - a + b) * (s + a + b);
    const double area = a * a * std::acos(ca) + b * b * std::acos(cb) - 0.5 * std::sqrt(std::max(0.0, k));
    return std::clamp(area / (std::numbers::pi * a * a), 0.0, 1.0);
}

void TDynamicPlanet::CollectShadowCasters()
{
    mShadowCasters.clear();
    if (GetIdentifier() == kSunIdentifier || mDrawScene == nullptr)
        return;
    TDynamicPlanet* root = this;
    while (root->GetParentBody() != nullptr)
        root = root->GetParentBody();
    // The parent (unless it is the Sun) and the moons: each counts when, seen from this body's
    // centre, it comes near enough to the Sun for its shadow to reach some of the globe.
    std::vector<TDynamicPlanet*> candidates;
    TDynamicPlanet* parent = GetParentBody();
    if (parent != nullptr && parent != root)
        candidates.push_back(parent);
    const int32_t count = CountChildren();
    for (int32_t index = 1; index <= count; ++index)
        if (auto* child = dynamic_cast<TDynamicPlanet*>(GetChild(index)))
            candidates.push_back(child);
    const double sunDistance = mAbsolutePosition.Length();
    const double sun = AngularRadius(root->GetBaseRadius(), sunDistance);
    TCartesian toSun = mAbsolutePosition;
    toSun.Scale(-1.0);
    for (TDynamicPlanet* caster : candidates) {
        if (caster->mSituation != nullptr && !caster->IsCurrent(caster->mSituation->GetChangeStamp()))
            caster->UpdateApparentPosition(0.0);
        TCartesian toCaster;
        SubtractVectors(toCaster, caster->mAbsolutePosition, mAbsolutePosition);
        const double distance = toCaster.Length();
        if (!(toCaster.Dot(toSun) > 0.0) || !(distance > 0.0))
            continue;
        const double reach = AngularRadius(caster->GetBaseRadius() * kEarthShadowEnlargement,
                                           distance) +
                             sun + std::atan(GetBaseRadius() / distance);
        if (AngleBetween(toSun, toCaster, false) < reach)
            mShadowCasters.push_back(caster);
    }
}

void TDynamicPlanet::DrawShadowsOnDisc(bool, bool)
{
    // The lit globe darkens each vertex by the casters of CollectShadowCasters; the plain disc
    // has no surface to shade.
}

float TDynamicPlanet::GetSurfaceShadow(const TCartesian& point, float& outRedGlow)
{
    outRedGlow = 0.0f;
    if (mShadowCasters.empty())
        return 0.0f;
    // The shadow falls on the body at its true size, whatever its enlargement.
    TCartesian turned;
    turned.SetRotated(mOrientationMatrix, point);
    if (mSizeFactor > 0.0)
        turned.Scale(1.0 / mSizeFactor);
    TCartesian place;
    AddVectors(place, mAbsolutePosition, turned);
    const double sunDistance = place.Length();
    TDynamicPlanet* root = this;
    while (root->GetParentBody() != nullptr)
        root = root->GetParentBody();
    const double sun = AngularRadius(root->GetBaseRadius(), sunDistance);
    double lit = 1.0;
    double glow = 0.0;
    for (TDynamicPlanet* caster : mShadowCasters) {
        TCartesian toCaster;
        SubtractVectors(toCaster, caster->mAbsolutePosition, place);
        const double distance = toCaster.Length();
        // Only a caster between the point and the Sun.
        if (!(toCaster.Dot(place) < 0.0))
            continue;
        double radius = caster->GetBaseRadius();
        if (caster->GetIdentifier() == kEarthIdentifier)
            radius *= kEarthShadowEnlargement;
        const double body = AngularRadius(radius, distance);
        TCartesian toSun = place;
        toSun.Scale(-1.0);
        const double separation = AngleBetween(toSun, toCaster, false);
        const double hidden = HiddenShareOfDisc(sun, body, separation);
        lit *= 1.0 - hidden;
        if (caster->GetIdentifier() == kEarthIdentifier && hidden >= 0.999)
            glow = std::max(glow, std::clamp(1.0 - separation / std::max(body - sun, 1e-12), 0.3, 1.0));
    }
    outRedGlow = float(glow);
    return float(1.0 - lit);
}
