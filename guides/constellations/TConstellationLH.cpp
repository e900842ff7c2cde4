// The constellation layer's handler and its maker for the data-folder scan.

#include "guides/constellations/TConstellationLH.h"

#include "foundation/strings/LString.h"
#include "guides/constellations/ConstellationLog.h"
#include "guides/constellations/TConstellationDI.h"
#include "layers/handlers/TDataFolderScan.h"
#include "layers/handlers/TStandInLayer.h"
#include "layers/options/TLabelOptions.h"

#include <exception>

TConstellationLH::TConstellationLH()
    : TLayerHandler(kID, kID), mConstellationDI(std::make_unique<TConstellationDI>())
{
    SetName(LStr255(int16_t(10010), int16_t(2)));
    SetOptionsPair(new TLabelOptions(int32_t(kID)), new TLabelOptions(int32_t(kID)));
}

TConstellationLH::~TConstellationLH()
{
    mConstellationDI.reset();
}

TLayer* TConstellationLH::MakeLayer(LayerSituation* situation)
{
    return new TStandInLayer(situation, this);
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
