#pragma once
// The planet layer: the solar system as shown in one situation. It owns the option sets of the
// solar-system display (planets, comets, asteroids, satellites, space missions; the horizon
// options come with the horizons), which the body drawing reads by body kind, and keeps the flat
// list of the situation's bodies (the root first, then its descendants depth first), which the
// situation replaces each time it rebuilds its body tree. It is always visible: the options
// decide per kind what is drawn.

#include "bodies/draw/BodyDisplay.h"
#include "layers/framework/TLayer.h"
#include "layers/handlers/TPlanetStandInLH.h"
#include "math/Points.h"

#include <memory>

class TAsteroidOptions;
class TCometOptions;
class TLabelOptions;
class TPlanetLH;
class TPlanetOptions;
class TSatelliteOptions;
class TSpaceMissionOptions;

class TPlanetLayer : public TLayer, public TBodyListLayer, public TBodyDisplay {
public:
    static constexpr int32_t kSearchOrder = 1000;
    // Every body back to its natural size.
    static constexpr int32_t kNaturalSizesCommand = 4045;

    TPlanetLayer(LayerSituation* situation, TPlanetLH* handler);
    ~TPlanetLayer() override;

    // The planet, comet, asteroid, satellite and space-mission options, in this order.
    void CollectOptions(TArray<TOptions*>& options) override;
    void Draw(LayerScene* scene, const TRect32& area, bool printing) override;
    bool IsVisible(bool printing) const override;
    bool IsSearchable() const override { return true; }
    // Scopes 1000 (every layer: stops at the query's limit) and 1009 (the solar system: every
    // match); deleted bodies are never found, the Moon also by its plain name.
    void SearchNames(TSearchQuery* query, TArray<TSelection*>& results) override;
    // The handler's default sets take the layer's options (no fade), and the other way (may fade).
    void StoreOptionsAsDefault(LayerSituation* situation) override;
    void ApplyDefaultOptions(LayerSituation* situation, bool flag) override;
    // The small bodies' options first, then 4045, then the planet options. The new-body commands
    // (8025-8027) stay disabled while the program has no orbital-elements window to open.
    void FindCommandStatus(int32_t command, bool& outEnabled, bool& outUsesMark, uint16_t& outMark,
                           LStr255& outName) override;
    bool ObeyCommand(int32_t command) override;
    void WriteDebugName() override;
    void WriteDebugInfo() override;
    void SetAllBodies(TArray<TDynamicPlanet*>* bodies) override;

    // ---- TBodyDisplay ----
    SKindOptions GetKind(int32_t kind) const override;
    const SPlanetOptionSettings& GetPlanetSettings() const override;
    const SCometSettings& GetCometSettings() const override;
    const SSatelliteSettings& GetSatelliteSettings() const override;
    const SAsteroidSettings& GetAsteroidSettings() const override;
    const SMissionSettings& GetMissionSettings() const override;
    // The handler's (the defaults without a solar-system handler).
    const SPlanetHandlerSettings& GetHandlerSettings() const override;
    FRect& GetGlareRect() override { return mGlareRect; }
    TNameList* GetNameList(int32_t kind) const override;
    int32_t GetLayerID() const override { return GetID(); }
    TFontFace* GetLabelFontOfKind(int32_t kind) const override;

    TArray<TDynamicPlanet*>* GetAllBodies() const { return mAllBodies.get(); }
    TPlanetOptions* GetPlanetOptions() const { return mPlanetOptions; }
    TCometOptions* GetCometOptions() const { return mCometOptions.get(); }
    TAsteroidOptions* GetAsteroidOptions() const { return mAsteroidOptions.get(); }
    TSatelliteOptions* GetSatelliteOptions() const { return mSatelliteOptions.get(); }
    TSpaceMissionOptions* GetSpaceMissionOptions() const { return mSpaceMissionOptions.get(); }
    // The statistics of the last frame, in milliseconds.
    double GetDrawingTime() const { return mDrawingTime; }
    double GetCalculatingTime() const { return mCalculatingTime; }
    double GetTotalTime() const { return mTotalTime; }

private:
    // The body's selection, through the situation's maker (null without one).
    static TSelection* NewBodySelection(TDynamicPlanet* body);
    // The options that draw a body kind.
    TLabelOptions& OptionsOfKind(int32_t kind) const;
    // The five option objects after the planet options, in the option order (null where absent).
    TOptions* ExtraOptions(int32_t index) const;
    TPlanetLH* PlanetHandler() const;

    TPlanetOptions* mPlanetOptions = nullptr; // the base's options
    std::unique_ptr<TCometOptions> mCometOptions;
    std::unique_ptr<TAsteroidOptions> mAsteroidOptions;
    std::unique_ptr<TSatelliteOptions> mSatelliteOptions;
    std::unique_ptr<TSpaceMissionOptions> mSpaceMissionOptions;
    std::unique_ptr<TArray<TDynamicPlanet*>> mAllBodies;
    FRect mGlareRect{};
    double mDrawingTime = 0.0;
    double mCalculatingTime = 0.0;
    double mTotalTime = 0.0;
};
