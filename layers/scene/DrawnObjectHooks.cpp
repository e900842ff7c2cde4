#include "layers/scene/DrawnObjectHooks.h"

namespace {
TDrawnObjectHook* sHook = nullptr;
}

void SetDrawnObjectHook(TDrawnObjectHook* hook) { sHook = hook; }

TDrawnObjectHook* GetDrawnObjectHook() { return sHook; }

SFrameHookRequest BeginFrameHooks(LayerScene& scene)
{
    return sHook != nullptr ? sHook->BeginFrame(scene) : SFrameHookRequest{};
}

void OfferDrawnObject(const SDrawnObjectRecord& record)
{
    if (sHook != nullptr)
        sHook->OfferObject(record);
}

void BroadcastFrameStep(LayerScene& scene)
{
    if (sHook != nullptr)
        sHook->FrameStep(scene);
}

void BroadcastSelection(LayerScene& scene, const TSelection* selection)
{
    if (sHook != nullptr && selection != nullptr)
        sHook->NotifySelection(scene, *selection);
}

void BroadcastPointedObject(LayerScene& scene, const TSelection* selection)
{
    if (sHook != nullptr && selection != nullptr)
        sHook->NotifyPointedObject(scene, *selection);
}
