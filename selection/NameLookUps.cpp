#include "selection/NameLookUps.h"

#include "layers/framework/TLHList.h"
#include "layers/selection/TSearchQuery.h"
#include "layers/selection/TSelection.h"
#include "skyview/scene/TScene.h"
#include "stars/catalogue/THTStarsDI.h"
#include "stars/catalogue/TStellarDIMixIn.h"
#include "stars/layer/TStarLH.h"

#include <utility>

namespace {

constexpr int32_t kStarHandlerID = 9000;
constexpr int32_t kNameLookUpLimit = 25;
constexpr int16_t kUndoTexts = 11000;
constexpr int16_t kGoToObjectUndoItem = 8;

bool sCentringLock = true;
std::function<void(bool)> sCentringLockStore;
bool sFindZoom = true;
std::function<void(bool)> sFindZoomStore;

using CatalogueSearch = void (TStellarDIMixIn::*)(TSearchQuery&, TArray<TSelection*>&);

// The first result of the first catalogue that answers the search; the others are deleted.
TSelection* FirstFound(TStarLH& handler, TSearchQuery& query, CatalogueSearch search)
{
    for (int32_t i = 0; i < handler.CountDataItems(); ++i) {
        auto* catalogue = dynamic_cast<TStellarDIMixIn*>(handler.GetDataItem(i));
        if (catalogue == nullptr)
            continue;
        TArray<TSelection*> results;
        (catalogue->*search)(query, results);
        if (results.GetCount() == 0)
            continue;
        TSelection* first = results[1];
        for (int32_t k = 2; k <= results.GetCount(); ++k)
            delete results[k];
        return first;
    }
    return nullptr;
}

} // namespace

TSelection* FindStarByName(const LString& name)
{
    TLHList* handlers = TLHList::GetProgramList();
    auto* stars = handlers != nullptr ? dynamic_cast<TStarLH*>(handlers->GetHandler(kStarHandlerID)) : nullptr;
    if (stars == nullptr)
        return nullptr;
    TSearchQuery query(name, kMatchEquals, kAllLayersScope, kNameLookUpLimit);
    // An empty pattern matches every name: a blank name is no star's.
    if (query.GetPattern().Length() == 0)
        return nullptr;
    if (TSelection* found = FirstFound(*stars, query, &TStellarDIMixIn::FindByDesignation))
        return found;
    return FirstFound(*stars, query, &TStellarDIMixIn::FindByName);
}

void GoToFoundObject(TScene* scene, const TSelection* object)
{
    if (scene == nullptr || object == nullptr)
        return;
    LCommander::SwitchTarget(scene);
    TSelection* copy = object->Clone();
    if (copy == nullptr)
        return;
    // Not zoomed (the scene still widens for an object larger than the view), selected, with the
    // horizon check and undoable.
    scene->CentreOnObject(copy, false, sCentringLock, true, true, true, kUndoTexts, kGoToObjectUndoItem);
}

void SetCentringLockPreference(bool on)
{
    sCentringLock = on;
}

bool GetCentringLockPreference()
{
    return sCentringLock;
}

void ChangeCentringLockPreference(bool on)
{
    sCentringLock = on;
    if (sCentringLockStore)
        sCentringLockStore(on);
}

void SetCentringLockStore(std::function<void(bool on)> store)
{
    sCentringLockStore = std::move(store);
}

void SetFindZoomPreference(bool on)
{
    sFindZoom = on;
}

bool GetFindZoomPreference()
{
    return sFindZoom;
}

void ChangeFindZoomPreference(bool on)
{
    sFindZoom = on;
    if (sFindZoomStore)
        sFindZoomStore(on);
}

void SetFindZoomStore(std::function<void(bool on)> store)
{
    sFindZoomStore = std::move(store);
}
