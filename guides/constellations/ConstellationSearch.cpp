// The name search over the figure sets: constellations through their figures, and asterisms.

#include "guides/constellations/TConstellationDI.h"

#include "foundation/strings/LString.h"
#include "guides/asterisms/TAsterismGroup.h"
#include "guides/constellations/TConstellationLayer.h"
#include "guides/constellations/TConstellationOptions.h"
#include "guides/constellations/TConstellationSelection.h"
#include "layers/framework/LayerSituation.h"
#include "layers/selection/SelectionSituation.h"
#include "layers/selection/TSearchQuery.h"
#include "platform/powerplant/TArray.h"

#include <memory>

namespace cl = constellations;

namespace {

bool Matches(const TSearchQuery& query, LStr255 name)
{
    name.MakeUpperAnsi();
    return query.MatchesName(name, &LString::CompareBytes, false);
}

} // namespace

void TConstellationDI::SearchNames(const TConstellationLayer& layer, TSearchQuery& query,
                                   TArray<TSelection*>& results) const
{
    const int32_t scope = query.GetScope();
    if (scope < kAllLayersScope || scope > 1003)
        return;
    // Of the standard and the second alternative set only the one in use is searched; the first
    // alternative set never is.
    const bool secondChosen = layer.GetConstellationOptions().IsSecondAlternativeSetChosen();
    const int32_t leftOut = secondChosen ? mStandardSetID : mSecondAlternativeSetID;
    const bool asterisms = scope == kAllLayersScope || scope == 1002 || scope == 1003;
    const bool figures = scope == kAllLayersScope || scope == 1001 || scope == 1003;
    auto* situation = dynamic_cast<SelectionSituation*>(layer.GetSituation());
    for (const auto& set : mFigureSets) {
        if (!set->IsSearchable() || set->GetID() == mFirstAlternativeSetID ||
            (leftOut != 0 && set->GetID() == leftOut))
            continue;
        const LStr255 setName(set->GetName().data(),
                              uint8_t(std::min<size_t>(set->GetName().size(), 255)));
        for (const auto& figure : set->GetAsterisms()) {
            const uint8_t number = figure->GetConstellationNumber();
            const bool isAsterism = number == cl::kNone;
            if (isAsterism ? !(asterisms && query.MatchesObjectType(FourCC("CAxx")))
                           : !(figures && query.MatchesObjectType(FourCC("CCxx"))))
                continue;
            LStr255 name, constellationName, secondName;
            figure->GetDisplayName(name);
            if (!isAsterism)
                GetConstellationName(number, constellationName);
            bool byName = Matches(query, name) || (!isAsterism && Matches(query, constellationName));
            bool bySecondName = false;
            if (!byName) {
                figure->GetDisplaySecondName(secondName);
                bySecondName = Matches(query, secondName);
            }
            if (!byName && !bySecondName)
                continue;
            LStr255 ownName;
            figure->GetName(ownName);
            std::unique_ptr<TConstellationSelection> selection(
                layer.MakeAsterismSelection(number, setName, ownName));
            if (bySecondName)
                selection->SetName(&secondName);
            if (!query.MatchesSelection(selection.get(), situation, 0))
                continue;
            results.AddItem(selection.release());
            if (scope == kAllLayersScope && results.GetCount() >= query.resultLimit)
                return;
        }
    }
}
