#include "selection/find/FindByNameAndId.h"

#include "layers/framework/TLayer.h"
#include "layers/selection/SelectionSituation.h"
#include "layers/selection/TSearchQuery.h"
#include "layers/selection/TSelection.h"

#include <memory>

namespace {

constexpr int32_t kCandidatesPerPass = 50;

// Empties the list from its last entry; the first entry that carries the identifier, while
// there is no answer yet, is copied into it. Every entry is deleted.
void TakeAnswerFrom(TArray<TSelection*>& results, SelectionSituation* situation, int32_t objectID,
                    std::unique_ptr<TSelection>& ioAnswer)
{
    while (results.GetCount() > 0) {
        std::unique_ptr<TSelection> entry(results[results.GetCount()]);
        results.RemoveItemsAt(1, results.GetCount());
        if (entry && !ioAnswer && int32_t(entry->GetCatalogueIndex(situation)) == objectID)
            ioAnswer.reset(entry->Clone());
    }
}

} // namespace

TSelection* FindSelectionByNameAndId(SelectionSituation* situation, const LString& name, int32_t objectID)
{
    if (situation == nullptr)
        return nullptr;
    TSearchQuery query(name, kMatchBeginsWith, kAllLayersScope, kCandidatesPerPass);
    TArray<TSelection*> results;
    std::unique_ptr<TSelection> answer;
    try {
        for (TLayer* layer : situation->GetSearchOrder()) {
            if (layer == nullptr)
                continue;
            layer->SearchNames(&query, results);
            TakeAnswerFrom(results, situation, objectID, answer);
            if (answer)
                break;
            layer->SearchNamesFallback(&query, results);
            TakeAnswerFrom(results, situation, objectID, answer);
            if (answer)
                break;
        }
    } catch (...) {
        for (int32_t i = 1; i <= results.GetCount(); ++i)
            delete results[i];
        throw;
    }
    return answer.release();
}
