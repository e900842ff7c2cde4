// The constellation layer's handler and its maker for the data-folder scan.

#include "guides/constellations/TConstellationLH.h"

#include "foundation/strings/LString.h"
#include "guides/constellations/ConstellationLog.h"
#include "guides/constellations/TConstellationDI.h"
#include "layers/handlers/TDataFolderScan.h"
#include "guides/constellations/TConstellationLayer.h"
#include "guides/constellations/TConstellationOptions.h"
#include "layers/selection/SearchScopes.h"

#include <exception>

TConstellationLH::TConstellationLH()
    : TLayerHandler(kID, kID), mConstellationDI(std::make_unique<TConstellationDI>())
{
    SetName(LStr255(int16_t(10010), int16_t(2)));
    SetOptionsPair(new TConstellationOptions(), new TConstellationOptions());
}

TConstellationLH::~TConstellationLH()
{
    mConstellationDI.reset();
}

TLayer* TConstellationLH::MakeLayer(LayerSituation* situation)
{
    return new TConstellationLayer(situation, this, mConstellationDI.get());
}

void TConstellationLH::AddSearchScopes(TArray<TDatabaseMenuItem*>& scopes)
{
    constexpr int16_t kScopeNames = 10004;
    const int16_t items[] = {1, 6, 7};
    for (int i = 0; i < 3; ++i) {
        auto* scope = new TDatabaseMenuItem;
        scope->name = LStr255(kScopeNames, items[i]);
        scope->scopeID = kFirstScope + i;
        scope->handler = this;
        scopes.AddItem(scope);
    }
}

void InstallConstellationHandlerMaker(ScanHooks& hooks)
{
    auto previous = hooks.makeBuiltInHandler;
    hooks.makeBuiltInHandler = [previous](int32_t id) -> TLayerHandler* {
        if (id != TConstellationLH::kID)
            return previous ? previous(id) : nullptr;
        try {
            return new TConstellationLH();
        } catch (const std::exception& e) {
            ConstellationLog(std::string("nocturo: the constellations are left out: ") + e.what());
            return nullptr;
        }
    };
}

TConstellationDI* GetProgramConstellations()
{
    return TConstellationDI::GetProgramItem();
}
