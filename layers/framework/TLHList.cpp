#include "layers/framework/TLHList.h"

#include "layers/framework/LayerSituation.h"
#include "layers/framework/TLayer.h"
#include "layers/framework/TLayerHandler.h"
#include "layers/handlers/TDataFolderScan.h"

#include <set>

namespace {
TLHList* gProgramList = nullptr;
} // namespace

TLHList::~TLHList()
{
    std::set<TLayerHandler*> deleted;
    for (auto& entry : mByDrawOrder)
        if (deleted.insert(entry.second).second)
            delete entry.second;
    if (gProgramList == this)
        gProgramList = nullptr;
}

void TLHList::SetProgramList(TLHList* list)
{
    gProgramList = list;
}

TLHList* TLHList::GetProgramList()
{
    return gProgramList;
}

void TLHList::Initialize(TValueList& settings, const ScanHooks& hooks)
{
    TDataFolderScan scan(*this, hooks);
    scan.Initialize(settings);
}

TLayerHandler* TLHList::GetHandler(int32_t id) const
{
    const auto found = mByID.find(id);
    return found != mByID.end() ? found->second : nullptr;
}

void TLHList::AddHandler(TLayerHandler* handler)
{
    if (handler == nullptr)
        return;
    for (const auto& entry : mByDrawOrder)
        if (entry.second == handler)
            return; // held already
    mByID[handler->GetID()] = handler;
    mByDrawOrder.emplace(handler->GetDrawOrder(), handler);
}

template <typename Visit> void TLHList::VisitAll(Visit visit)
{
    for (auto& entry : mByDrawOrder)
        visit(*entry.second);
}

void TLHList::InitAllDefaults()
{
    VisitAll([](TLayerHandler& h) { h.InitDefaults(); });
}

void TLHList::ReadAllFromValueList(TValueList& values)
{
    VisitAll([&](TLayerHandler& h) { h.ReadFromValueList(values); });
}

void TLHList::WriteAllToValueList(TValueList& values)
{
    VisitAll([&](TLayerHandler& h) { h.WriteToValueList(values); });
}

void TLHList::RestoreAllDefaultOptions()
{
    VisitAll([](TLayerHandler& h) { h.RestoreDefaultOptions(); });
}

void TLHList::SaveAllDefaultOptions()
{
    VisitAll([](TLayerHandler& h) { h.SaveDefaultOptions(); });
}

void TLHList::RegisterAllObjectTypes()
{
    VisitAll([](TLayerHandler& h) { h.RegisterObjectTypes(); });
}

void TLHList::AddAllSearchScopes(TArray<TDatabaseMenuItem*>& scopes)
{
    VisitAll([&](TLayerHandler& h) { h.AddSearchScopes(scopes); });
}

void TLHList::MakeLayers(LayerSituation* situation)
{
    if (situation == nullptr)
        return;
    VisitAll([&](TLayerHandler& h) {
        if (TLayer* layer = h.MakeLayer(situation))
            situation->AppendLayer(layer);
    });
}

void TLHList::StartIteration()
{
    mCursor = mByDrawOrder.begin();
}

TLayerHandler* TLHList::NextHandler()
{
    if (mCursor == mByDrawOrder.end())
        return nullptr;
    TLayerHandler* handler = mCursor->second;
    ++mCursor;
    return handler;
}
