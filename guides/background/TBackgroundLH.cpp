#include "guides/background/TBackgroundLH.h"

#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "guides/background/BackgroundServices.h"
#include "guides/background/TAmbientAudioOptions.h"
#include "guides/background/TBackgroundLayer.h"
#include "guides/background/TBackgroundOptions.h"
#include "guides/background/TDistantLightPollutionSource.h"

#include "layers/agents/SmoothTransitions.h"

#include <algorithm>
#include <iostream>

TBackgroundLH* sBackgroundLH = nullptr;

namespace {

constexpr int16_t kKeyList = 10094;
constexpr int16_t kCountItem = 10;

} // namespace

TBackgroundLH::TBackgroundLH() : TLayerHandler(kID, 1000)
{
    sBackgroundLH = this;
    mName.AssignResource(10167, 12);
    auto* defaults = new TBackgroundOptions();
    auto* saved = new TBackgroundOptions();
    defaults->SetDefaults();
    saved->SetDefaults();
    SetOptionsPair(defaults, saved);
    mDefaultAmbientAudioOptions = std::make_unique<TAmbientAudioOptions>();
    mSavedAmbientAudioOptions = std::make_unique<TAmbientAudioOptions>();
    mSkyProgram.SetName("Sky");
}

void TBackgroundLH::RestoreDefaultOptions()
{
    TLayerHandler::RestoreDefaultOptions();
    StSmoothTransitionsOff transitionsOff;
    mDefaultAmbientAudioOptions->CopyFrom(nullptr, *mSavedAmbientAudioOptions);
    mDefaultAmbientAudioOptions->BroadcastOptionsChanged();
}

void TBackgroundLH::SaveDefaultOptions()
{
    TLayerHandler::SaveDefaultOptions();
    StSmoothTransitionsOff transitionsOff;
    mSavedAmbientAudioOptions->CopyFrom(nullptr, *mDefaultAmbientAudioOptions);
    mSavedAmbientAudioOptions->BroadcastOptionsChanged();
}

void TBackgroundLH::GetExtraOptionsPair(int32_t index, TOptions*& outDefault, TOptions*& outSaved)
{
    if (index != 0) {
        TLayerHandler::GetExtraOptionsPair(index, outDefault, outSaved);
        return;
    }
    outDefault = mDefaultAmbientAudioOptions.get();
    outSaved = mSavedAmbientAudioOptions.get();
}

void TBackgroundLH::GetAmbientAudioOptionsPair(TAmbientAudioOptions*& outDefault,
                                               TAmbientAudioOptions*& outSaved) const
{
    outDefault = mDefaultAmbientAudioOptions.get();
    outSaved = mSavedAmbientAudioOptions.get();
}

TBackgroundLH::~TBackgroundLH()
{
    if (sBackgroundLH == this)
        sBackgroundLH = nullptr;
    DeleteDistantSources();
}

TLayer* TBackgroundLH::MakeLayer(LayerSituation* situation) { return new TBackgroundLayer(situation, this); }

void TBackgroundLH::BroadcastSourcesChanged() { BroadcastMessage(msg_LightPollutionSourcesChanged); }

void TBackgroundLH::DeleteDistantSources()
{
    while (!mDistantSources.empty())
        mDistantSources.pop_back();
}

void TBackgroundLH::InitDefaults()
{
    DeleteDistantSources();
    mDistantSources.push_back(
        std::make_unique<TDistantLightPollutionSource>(LStr255(int16_t(10272), int16_t(2)), true, 0.0, 0.6));
    mDistantSources.push_back(std::make_unique<TDistantLightPollutionSource>(LStr255(int16_t(10272), int16_t(3)), true,
                                                                             3.141592653589793, 0.2));
    BroadcastSourcesChanged();
}

void TBackgroundLH::AddDistantSource(std::unique_ptr<TDistantLightPollutionSource> source)
{
    if (source == nullptr)
        return;
    mDistantSources.push_back(std::move(source));
    BroadcastSourcesChanged();
}

bool TBackgroundLH::HoldsSource(const TDistantLightPollutionSource* source) const
{
    return std::any_of(mDistantSources.begin(), mDistantSources.end(),
                       [source](const auto& held) { return held.get() == source; });
}

bool TBackgroundLH::HoldsSource(const TDistantLightPollutionSource* source, uint64_t serial) const
{
    return std::any_of(mDistantSources.begin(), mDistantSources.end(), [source, serial](const auto& held) {
        return held.get() == source && held->GetSerial() == serial;
    });
}

void TBackgroundLH::RemoveDistantSource(const TDistantLightPollutionSource* source)
{
    auto found = std::find_if(mDistantSources.begin(), mDistantSources.end(),
                              [source](const auto& held) { return held.get() == source; });
    if (found == mDistantSources.end())
        return;
    mDistantSources.erase(found);
    BroadcastSourcesChanged();
}

void TBackgroundLH::ReadFromValueList(TValueList& values)
{
    int32_t count = 0;
    if (!values.GetLongRes(kKeyList, kCountItem, count))
        return;
    if (count < 0)
        count = 0;
    if (count > kMostSources) {
        std::cerr << "light pollution: " << count << " sources listed, the first " << kMostSources << " kept\n";
        count = kMostSources;
    }
    // Whatever can fail (new sources, room for them) comes first: a failed allocation leaves
    // the list as it was.
    std::vector<std::unique_ptr<TDistantLightPollutionSource>> added;
    for (size_t i = mDistantSources.size(); i < size_t(count); ++i)
        added.push_back(std::make_unique<TDistantLightPollutionSource>(false));
    mDistantSources.reserve(size_t(count));
    if (size_t(count) < mDistantSources.size())
        mDistantSources.resize(size_t(count));
    for (auto& source : added)
        mDistantSources.push_back(std::move(source));
    for (int32_t number = count; number >= 1; --number)
        mDistantSources[size_t(number - 1)]->ReadValueList(values, number);
    BroadcastSourcesChanged();
}

void TBackgroundLH::WriteToValueList(TValueList& values)
{
    values.SetLongRes(kKeyList, kCountItem, int32_t(mDistantSources.size()), false);
    int32_t number = 0;
    for (const auto& source : mDistantSources)
        source->WriteValueList(values, ++number);
}

void TBackgroundLH::LoadSkyShader()
{
    if (!AreShadersAllowed() || !GLSLObject::DoesHardwareSupportGLSL())
        return;
    mSkyProgram.LoadShaders("FixedFunc", "Sky");
}
