// Stand-in handlers.

#include "layers/handlers/TStandInLH.h"

#include "foundation/streams/LStream.h"
#include "layers/handlers/TStandInLayer.h"

TStandInLH::TStandInLH(int32_t id, int32_t drawOrder, const char* name, std::unique_ptr<LStream> stream)
    : TLayerHandler(id, drawOrder), mStream(std::move(stream))
{
    SetName(LStr255(name));
}

TStandInLH::~TStandInLH() = default;

TLayer* TStandInLH::MakeLayer(LayerSituation* situation)
{
    return new TStandInLayer(situation, this);
}
