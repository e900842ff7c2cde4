// The planet layer's name search: every body of the situation's flat list whose display name
// (or, for the Moon, its plain name) matches the find panel's query.
#include "solarsystem/layer/TPlanetLayer.h"

#include "bodies/dynamic/TDynamicPlanet.h"
#include "bodies/planets/TStaticPlanet.h"
#include "foundation/strings/LString.h"
#include "layers/selection/TSearchQuery.h"
#include "layers/selection/TSelection.h"
#include "skyview/situation/SituationServices.h"
#include "skyview/situation/TSituation.h"
#include "solarsystem/layer/TPlanetLH.h"

#include <memory>

namespace {

constexpr int32_t kMoonIdentifier = 5;

bool MatchesUpperCased(const TSearchQuery& query, LStr255 name)
{
    name.MakeUpperAnsi();
    return query.MatchesName(name, &LString::CompareBytes, false);
}

} // namespace

TSelection* TPlanetLayer::NewBodySelection(TDynamicPlanet* body)
{
    if (body == nullptr)
        return nullptr;
    if (const auto& make = GetSituationServices().makeBodySelection)
        return make(body);
    return nullptr;
}

void TPlanetLayer::SearchNames(TSearchQuery* query, TArray<TSelection*>& results)
{
    if (query == nullptr || results.GetCount() >= query->resultLimit)
        return;
    const int32_t scope = query->GetScope();
    if (scope != kAllLayersScope && scope != TPlanetLH::kSearchScope)
        return;
    if (mAllBodies == nullptr)
        return;
    auto* situation = dynamic_cast<TSituation*>(mSituation);
    for (int32_t index = 1; index <= mAllBodies->GetCount(); ++index) {
        TDynamicPlanet* body = (*mAllBodies)[index];
        const TStaticPlanet* description = body != nullptr ? body->GetDescription() : nullptr;
        if (description == nullptr || description->IsDeleted())
            continue;
        if (!query->MatchesObjectType(description->GetTypeCode()))
            continue;
        std::unique_ptr<TSelection> candidate;
        LStr255 name;
        description->GetDisplayName(name);
        if (MatchesUpperCased(*query, name))
            candidate.reset(NewBodySelection(body));
        if (body->GetIdentifier() == kMoonIdentifier) {
            LStr255 plainName;
            description->GetName(plainName);
            if (MatchesUpperCased(*query, plainName)) {
                if (candidate == nullptr)
                    candidate.reset(NewBodySelection(body));
                if (candidate != nullptr)
                    candidate->SetName(&plainName);
            }
        }
        if (candidate == nullptr)
            continue;
        if (!query->MatchesSelection(candidate.get(), situation, 0))
            continue; // the candidate goes
        results.AddItem(candidate.release());
        if (scope == kAllLayersScope && results.GetCount() >= query->resultLimit)
            return;
    }
}
