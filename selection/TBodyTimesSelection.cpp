#include "selection/TBodyTimesSelection.h"

#include "astro/TLocalizer.h"
#include "bodies/dynamic/TDynamicPlanet.h"
#include "skyview/situation/TSituation.h"

#include <cmath>

TBodyTimesSelection::TBodyTimesSelection(int32_t bodyID) : TSelection(0, 0, 9500), mBodyID(bodyID) {}

bool TBodyTimesSelection::IsEqual(const TSelection& other) const
{
    const auto* body = dynamic_cast<const TBodyTimesSelection*>(&other);
    return body != nullptr && body->mBodyID == mBodyID;
}

TDynamicPlanet* TBodyTimesSelection::FindBody(SelectionSituation* situation) const
{
    auto* owner = dynamic_cast<TSituation*>(situation);
    return owner != nullptr ? dynamic_cast<TDynamicPlanet*>(owner->FindPlanet(mBodyID)) : nullptr;
}

void TBodyTimesSelection::GetNativePosition(SelectionSituation* situation, TCartesian& outPosition) const
{
    outPosition = TCartesian(0.0, 0.0, 0.0);
    TDynamicPlanet* body = FindBody(situation);
    if (body == nullptr)
        return;
    body->UpdateApparentPosition(0.0);
    TCartesian ofDate = body->GetDirection();
    ofDate.Scale(body->GetObserverDistance());
    situation->GetLocalizer().ConvertVector(kFrameOfDate, kFrameJ2000, ofDate, outPosition);
}

float TBodyTimesSelection::GetApparentDiameter(SelectionSituation* situation) const
{
    TDynamicPlanet* body = FindBody(situation);
    if (body == nullptr)
        return kNoApparentDiameter;
    body->UpdateApparentPosition(0.0);
    const double distance = body->GetObserverDistance();
    const double radius = body->GetBaseRadius();
    if (!(distance > radius) || !(radius > 0.0))
        return kNoApparentDiameter;
    return float(2.0 * std::asin(radius / distance));
}
