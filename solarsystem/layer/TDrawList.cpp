#include "solarsystem/layer/TDrawList.h"

#include "bodies/draw/BodyDisplay.h"
#include "bodies/dynamic/TDynamicPlanet.h"
#include "layers/scene/LayerScene.h"
#include "solarsystem/layer/BodySelections.h"

#include <algorithm>
#include <cmath>
#include <limits>

TDrawListObject::TDrawListObject(const FPoint& windowPoint, double depth)
    : mWindowPoint(windowPoint), mDepth(std::isnan(depth) || depth < 0.0 ? 0.0 : depth)
{
}

TPlanetToDraw::TPlanetToDraw(const FPoint& windowPoint, double depth, bool drawPaths, bool drawBody,
                             bool drawTargets, TDynamicPlanet* body)
    : TDrawListObject(windowPoint, depth), mBody(body), mDrawPaths(drawPaths), mDrawBody(drawBody),
      mDrawTargets(drawTargets)
{
}

namespace {

// Rounded to the nearest and held to the 16-bit range, as a window point of the hit records.
float ToHitCoordinate(float value)
{
    if (std::isnan(value))
        return 0.0f;
    return float(std::clamp(std::lround(std::clamp(value, -40000.0f, 40000.0f)), -32768L, 32767L));
}

} // namespace

void TPlanetToDraw::Draw(TBodyScene& scene, LayerScene& frame, bool, const TRect32&)
{
    if (mBody == nullptr)
        return;
    PrepareChildOrbits(*mBody, scene);
    DrawChildOrbits(*mBody, scene, 1);
    // The target marks have no drawing of their own yet; the drawn body is offered to no
    // plug-in while the program has no plug-in host.
    if (mDrawPaths)
        mBody->DrawPaths(scene);
    if (mDrawBody)
        (void)mBody->Draw(scene);
    if (frame.IsCollectingHits()) {
        const double lightYears = mBody->GetObserverDistance() * kLightYearsPerAU;
        const float v = ToHitCoordinate(GetWindowPoint().v);
        const float h = ToHitCoordinate(GetWindowPoint().h);
        if (frame.WouldTakeHit(v, h, lightYears))
            frame.OfferHitCandidate(v, h, lightYears, MakeBodySelection(mBody));
    }
    DrawChildOrbits(*mBody, scene, 2);
}

void TDrawList::AddEntry(const FPoint& windowPoint, double depth, bool drawPaths, bool drawBody, bool drawTargets,
                         TDynamicPlanet* body)
{
    if (!drawPaths && !drawBody && !drawTargets)
        return;
    mEntries.push_back(std::make_unique<TPlanetToDraw>(windowPoint, depth, drawPaths, drawBody, drawTargets, body));
}

void TDrawList::Append(std::unique_ptr<TDrawListObject> entry)
{
    if (entry != nullptr)
        mEntries.push_back(std::move(entry));
}

int TDrawList::Compare(const TDrawListObject& a, const TDrawListObject& b)
{
    if (b.GetDepth() > a.GetDepth())
        return 1;
    if (b.GetDepth() < a.GetDepth())
        return -1;
    return 0;
}

void TDrawList::Sort()
{
    // Depths are never NaN here, so "farther first" is a strict weak order.
    std::sort(mEntries.begin(), mEntries.end(),
              [](const auto& a, const auto& b) { return Compare(*a, *b) < 0; });
}

std::unique_ptr<TDrawListObject> TDrawList::Remove(int32_t index)
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    std::unique_ptr<TDrawListObject> entry = std::move(mEntries[size_t(index)]);
    mEntries.erase(mEntries.begin() + index);
    return entry;
}

// ---------------------------------------------------------------------------------------------
// The children's orbits around a body

bool HasShownChildOrbit(TDynamicPlanet& body)
{
    const int32_t count = body.CountChildren();
    for (int32_t index = 1; index <= count; ++index)
        if (auto* child = dynamic_cast<TDynamicPlanet*>(body.GetChild(index)); child != nullptr && child->IsOrbitVisible())
            return true;
    return false;
}

void PrepareChildOrbits(TDynamicPlanet& body, TBodyScene& scene)
{
    body.PrepareChildOrbits(scene);
}

void DrawChildOrbits(TDynamicPlanet& body, TBodyScene& scene, int32_t pass)
{
    body.DrawChildOrbits(scene, pass);
    if (pass == 2)
        body.ReleaseChildOrbitDrawers();
}
