#include "layers/options/UOptions.h"

#include "foundation/streams/TFastHandleStream.h"
#include "layers/agents/SmoothTransitions.h"
#include "layers/framework/LayerServices.h"
#include "layers/framework/LayerSituation.h"
#include "layers/framework/TLHList.h"
#include "layers/framework/TLayer.h"
#include "layers/options/TOptions.h"
#include "layers/options/TOptionsList.h"

namespace {
UOptions* gProgramOptions = nullptr;
} // namespace

void UOptions::SetHooks(Hooks hooks)
{
    GetHooks() = std::move(hooks);
}

UOptions::Hooks& UOptions::GetHooks()
{
    static Hooks hooks;
    return hooks;
}

UOptions::UOptions(TLHList& handlerList) : mHandlerList(&handlerList)
{
    CollectDefaultOptions(handlerList);
    ReloadDefaults(kEverything);
    WriteDefaultsFiles(kAppearance);
    SaveDefaultOptions();
}

UOptions::~UOptions()
{
    if (gProgramOptions == this)
        gProgramOptions = nullptr;
}

void UOptions::SetProgramOptions(UOptions* options)
{
    gProgramOptions = options;
}

UOptions* UOptions::GetProgramOptions()
{
    return gProgramOptions;
}

void UOptions::ReadDefaultsFromValueList(TValueList& values)
{
    mDefaultOptions->ReadValueList(values);
}

void UOptions::WriteDefaultsToValueList(TValueList& values)
{
    mDefaultOptions->WriteValueList(values);
}

void UOptions::ReadProtected(const std::function<void()>& read)
{
    TFastHandleStream snapshot(64 * 1024);
    {
        StSmoothTransitionsOff transitionsOff;
        mDefaultOptions->WriteStream(snapshot, TOptionsList::kSnapshotVersion);
    }
    try {
        read();
    } catch (...) {
        StSmoothTransitionsOff transitionsOff;
        snapshot.SetMarker(0, streamFrom_Start);
        mDefaultOptions->ReadStream(snapshot, TOptionsList::kSnapshotVersion, nullptr);
        throw;
    }
}

void UOptions::ReadDefaultsFromStream(LStream& stream, int32_t version)
{
    StSmoothTransitionsOff transitionsOff;
    ReadProtected([&] { mDefaultOptions->ReadStream(stream, version, nullptr); });
}

void UOptions::WriteDefaultsToStream(LStream& stream, int32_t version)
{
    mDefaultOptions->WriteStream(stream, version);
}

void UOptions::ResetSavedOptions()
{
    mSavedOptions->SetDefaults();
}

void UOptions::RestoreDefaultOptions()
{
    StSmoothTransitionsOff transitionsOff;
    TOptions* defaults = nullptr;
    TOptions* saved = nullptr;
    GetSituationOptionsPair(defaults, saved);
    if (defaults != nullptr && saved != nullptr)
        defaults->CopyFrom(nullptr, *saved);
    mHandlerList->RestoreAllDefaultOptions();
}

void UOptions::SaveDefaultOptions()
{
    StSmoothTransitionsOff transitionsOff;
    TOptions* defaults = nullptr;
    TOptions* saved = nullptr;
    GetSituationOptionsPair(defaults, saved);
    if (defaults != nullptr && saved != nullptr)
        saved->CopyFrom(nullptr, *defaults);
    mHandlerList->SaveAllDefaultOptions();
}

void UOptions::StoreSituationAsDefaults(LayerSituation* situation)
{
    if (situation == nullptr)
        return;
    {
        StSmoothTransitionsOff transitionsOff;
        situation->StoreSituationOptionsAsDefault();
    }
    for (int32_t i = 1; i <= situation->CountLayers(); ++i)
        if (TLayer* layer = situation->GetLayerAt(i))
            layer->StoreOptionsAsDefault(situation);
}

void UOptions::ApplyDefaultsToSituation(LayerSituation* situation, bool flag)
{
    if (situation == nullptr)
        return;
    situation->ApplyDefaultSituationOptions();
    for (int32_t i = 1; i <= situation->CountLayers(); ++i)
        if (TLayer* layer = situation->GetLayerAt(i))
            layer->ApplyDefaultOptions(situation, flag);
    situation->BroadcastChange(false);
    situation->SetModified(true);
}

void UOptions::FindCommandStatus(int32_t command, bool& outEnabled, bool& outUsesMark, uint16_t& outMark,
                                 LStr255& outName)
{
    mSavedOptions->FindCommandStatus(nullptr, command, outEnabled, outUsesMark, outMark, outName);
}
