#pragma once
// The sky background's handler (id and draw order 1000, name 10167/12): two background options
// sets, one background layer per situation, and the program-wide state of the background: the
// list of distant light-pollution sources (message 14010 after every change), and the clear-sky
// program "Sky". sBackgroundLH points at the one handler while it exists.

#include "layers/framework/TLayerHandler.h"
#include "platform/powerplant/LBroadcaster.h"
#include "render/shaders/GLSLProgram.h"

#include <memory>
#include <vector>

class TAmbientAudioOptions;
class TDistantLightPollutionSource;

// The sources' list changed (no data).
constexpr MessageT msg_LightPollutionSourcesChanged = 14010;

class TBackgroundLH : public TLayerHandler, public LBroadcaster
{
public:
    static constexpr int32_t kID = 1000;
    // A count read from outside makes at most this many sources.
    static constexpr int32_t kMostSources = 256;

    TBackgroundLH();
    ~TBackgroundLH() override;

    TLayer* MakeLayer(LayerSituation* situation) override;
    // The sources' value-list form: the count under 10094/10, then each source by its number.
    // Without the count key nothing changes; the list is grown or cut to the count (at most
    // kMostSources, a negative count is 0) and every source reads its own keys; then 14010.
    void ReadFromValueList(TValueList& values) override;
    void WriteToValueList(TValueList& values) override;
    // The two default sources (a city to the north, a town to the south), then 14010.
    void InitDefaults() override;
    // The background options' pair as every handler's, then the ambient sound's pair in the same
    // direction (no fades, no undo).
    void RestoreDefaultOptions() override;
    void SaveDefaultOptions() override;
    // The ambient sound's pair is the one further pair of options the handler keeps.
    int32_t CountExtraOptionsPairs() const override { return 1; }
    void GetExtraOptionsPair(int32_t index, TOptions*& outDefault, TOptions*& outSaved) override;
    void GetAmbientAudioOptionsPair(TAmbientAudioOptions*& outDefault, TAmbientAudioOptions*& outSaved) const;
    TAmbientAudioOptions* GetDefaultAmbientAudioOptions() const { return mDefaultAmbientAudioOptions.get(); }

    const std::vector<std::unique_ptr<TDistantLightPollutionSource>>& GetDistantSources() const
    {
        return mDistantSources;
    }
    void AddDistantSource(std::unique_ptr<TDistantLightPollutionSource> source);
    void RemoveDistantSource(const TDistantLightPollutionSource* source);
    bool HoldsSource(const TDistantLightPollutionSource* source) const;
    // The same source still: its address and its serial (the address alone may be reused).
    bool HoldsSource(const TDistantLightPollutionSource* source, uint64_t serial) const;
    // Empties the list without a message (the callers broadcast).
    void DeleteDistantSources();
    // Message 14010: the list or one of its sources changed.
    void BroadcastSourcesChanged();

    // Builds "Sky" from "FixedFunc" and "Sky" of the shaders folder when shaders are allowed and
    // the hardware has them; needs the drawer's context current. Its own state tells the rest.
    void LoadSkyShader();
    GLSLProgram& GetSkyProgram() { return mSkyProgram; }

private:
    std::vector<std::unique_ptr<TDistantLightPollutionSource>> mDistantSources;
    GLSLProgram mSkyProgram;
    std::unique_ptr<TAmbientAudioOptions> mDefaultAmbientAudioOptions;
    std::unique_ptr<TAmbientAudioOptions> mSavedAmbientAudioOptions;
};

extern TBackgroundLH* sBackgroundLH;
