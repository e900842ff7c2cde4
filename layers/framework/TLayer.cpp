#include "layers/framework/TLayer.h"

#include "foundation/strings/LString.h"
#include "layers/agents/SmoothTransitions.h"
#include "layers/framework/LayerServices.h"
#include "layers/framework/LayerSituation.h"
#include "layers/framework/TLayerHandler.h"
#include "layers/options/TLabelOptions.h"
#include "layers/options/TOptions.h"
#include "foundation/streams/StreamRecords.h"

#include <algorithm>
#include <vector>

TLayer::TLayer(LayerSituation* situation, TLayerHandler* handler)
    : mDrawOrder(handler != nullptr ? handler->GetDrawOrder() : 0),
      mID(handler != nullptr ? handler->GetID() : 0),
      mSituation(situation),
      mHandler(handler)
{
}

TLayer::~TLayer()
{
    delete mOptions;
    mOptions = nullptr;
}

void TLayer::CollectOptions(TArray<TOptions*>& options)
{
    if (mOptions != nullptr)
        options.AddItem(mOptions);
}

void TLayer::Calculate(LayerScene*, const TRect32&, bool) {}

double TLayer::GetMagnitudeDiscRadius(LayerScene*, int16_t)
{
    return 0.0;
}

bool TLayer::IsVisible(bool) const
{
    return mOptions != nullptr && mOptions->IsOn();
}

TSelection* TLayer::FindSelectionNear(LayerScene*, float, float, double, bool)
{
    return nullptr;
}

void TLayer::CollectSelectionsNear(TArray<TSelection*>&, LayerScene*, float, float, double) {}

void TLayer::Search(TSearchQuery* query, TArray<TSelection*>& results)
{
    SearchNames(query, results);
}

void TLayer::SearchNames(TSearchQuery*, TArray<TSelection*>&) {}

void TLayer::SearchNamesFallback(TSearchQuery*, TArray<TSelection*>&) {}

void TLayer::StoreOptionsAsDefault(LayerSituation* situation)
{
    StSmoothTransitionsOff transitionsOff;
    TOptions* defaults = mHandler != nullptr ? mHandler->GetDefaultOptions() : nullptr;
    if (defaults == nullptr || mOptions == nullptr)
        return;
    defaults->CopyFrom(situation, *mOptions);
    defaults->BroadcastOptionsChanged();
}

void TLayer::ApplyDefaultOptions(LayerSituation* situation, bool)
{
    TOptions* defaults = mHandler != nullptr ? mHandler->GetDefaultOptions() : nullptr;
    if (defaults == nullptr || mOptions == nullptr)
        return;
    mOptions->CopyFrom(situation, *defaults);
    mOptions->BroadcastOptionsChanged();
}

TFontFace* TLayer::GetLabelFont() const
{
    auto* labelOptions = dynamic_cast<TLabelOptions*>(mOptions);
    return labelOptions != nullptr ? &labelOptions->GetFontFace() : nullptr;
}

void TLayer::FindCommandStatus(int32_t command, bool& outEnabled, bool& outUsesMark, uint16_t& outMark,
                               LStr255& outName)
{
    if (mOptions != nullptr)
        mOptions->FindCommandStatus(mSituation, command, outEnabled, outUsesMark, outMark, outName);
}

bool TLayer::ObeyCommand(int32_t command)
{
    return mOptions != nullptr && mOptions->ObeyCommand(mSituation, command);
}

void TLayer::SetScene(LayerScene* scene, bool)
{
    mScene = scene;
}

void TLayer::WriteDebugName()
{
    LayerDebugFloater* floater = GetLayerDebugFloater();
    if (floater == nullptr || mHandler == nullptr)
        return;
    LStr255 name;
    mHandler->GetName(name);
    floater->AddHeading(name);
}

void TLayer::WriteDebugInfo()
{
    LayerDebugFloater* floater = GetLayerDebugFloater();
    if (mOptions == nullptr || !mOptions->IsOn() || floater == nullptr)
        return;
    WriteDebugName();
    const RGBColor black{0, 0, 0};
    floater->AddLine(LStr255("Total time (ms)"), LStr255(mDrawTimeMilliseconds, 1, 0), true, black);
    floater->AddLine(LStr255("Fade Level"),
                     LStr255(mOptions->GetEnabled().GetLevel() * mOptions->GetBrightness(), 1, 5), false,
                     black);
    if (const auto* labelOptions = dynamic_cast<const TLabelOptions*>(mOptions)) {
        LStr255 value(labelOptions->AreLabelsVisible() ? "Yes" : "No");
        value += ' ';
        value += LStr255(labelOptions->GetLabelsSwitch().GetLevel(), 1, 5);
        floater->AddLine(LStr255("Labels"), value, false, black);
    }
}

void TLayer::UseLabelFont(double scale)
{
    if (const TFontFace* face = GetLabelFont())
        face->Apply(scale);
}

void CollectLayersInSearchOrder(const LayerSituation& situation, TArray<TLayer*>& outLayers)
{
    std::vector<TLayer*> layers;
    for (int32_t i = 1; i <= situation.CountLayers(); ++i)
        if (TLayer* layer = situation.GetLayerAt(i))
            layers.push_back(layer);
    std::stable_sort(layers.begin(), layers.end(),
                     [](const TLayer* a, const TLayer* b) { return a->GetSearchOrder() < b->GetSearchOrder(); });
    for (TLayer* layer : layers)
        if (layer->IsSearchable())
            outLayers.AddItem(layer);
}
