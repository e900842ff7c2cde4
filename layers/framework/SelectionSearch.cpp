#include "layers/framework/SelectionSearch.h"

#include "layers/framework/TLHList.h"
#include "layers/framework/TLayer.h"
#include "layers/selection/SearchScopes.h"
#include "layers/selection/SelectionSituation.h"
#include "layers/selection/TSearchQuery.h"
#include "layers/selection/TSelection.h"

namespace {

constexpr int32_t kNameLookUpLimit = 25;

// Takes the first result and deletes the others.
TSelection* TakeFirst(TArray<TSelection*>& results)
{
    TSelection* first = nullptr;
    for (int32_t i = 1; i <= results.GetCount(); ++i) {
        if (first == nullptr)
            first = results[i];
        else
            delete results[i];
    }
    results.RemoveAllItems();
    return first;
}

} // namespace

TSelection* FindObjectInLayer(TLayer& layer, const LString& name)
{
    TSearchQuery query(name, kMatchEquals, kAllLayersScope, kNameLookUpLimit);
    // An empty pattern matches every name: a blank name is no object's.
    if (query.GetPattern().Length() == 0)
        return nullptr;
    TArray<TSelection*> results;
    layer.SearchNames(&query, results);
    if (results.GetCount() == 0)
        layer.SearchNamesFallback(&query, results);
    return TakeFirst(results);
}

TSelection* FindObjectByName(const LString& name, SelectionSituation* situation)
{
    if (situation == nullptr)
        return nullptr;
    for (TLayer* layer : situation->GetSearchOrder())
        if (layer != nullptr && layer->IsSearchable())
            if (TSelection* found = FindObjectInLayer(*layer, name))
                return found;
    return nullptr;
}

TArray<TDatabaseMenuItem*>* GetSearchScopeList()
{
    static TArray<TDatabaseMenuItem*>* sScopes = nullptr;
    if (sScopes != nullptr)
        return sScopes;
    sScopes = new TArray<TDatabaseMenuItem*>;
    if (TLHList* handlers = TLHList::GetProgramList())
        handlers->AddAllSearchScopes(*sScopes);
    static TFindMenuItemComparator sOrder;
    sScopes->SetComparator(&sOrder, false);
    sScopes->Sort();
    return sScopes;
}
