#pragma once
// The planet layer: the solar system as shown in one situation. It owns the option sets of the
// solar-system display (planets, comets, asteroids, satellites, space missions; the horizon
// options come with the horizons), which the body drawing reads by body kind, and keeps the flat
// list of the situation's bodies (the root first, then its descendants depth first), which the
// situation replaces each time it rebuilds its body tree. It is always visible: the options
// decide per kind what is drawn.

#include "bodies/draw/BodyDisplay.h"
#include "bodies/draw/BodyDrawList.h"
#include "layers/framework/TLayer.h"
#include "layers/handlers/TPlanetStandInLH.h"
#include "math/Points.h"

#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

class TAsteroidOptions;
class TBodyScene;
class TDrawList;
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

    // ---- The frame (TPlanetLayerFrame.cpp) ----
    // The first pass: the body tree brought up to the scene's frame into a draw list sorted far
    // to near, the bodies with shown child orbits and the bodies drawn noted, and the frame's five
    // name lists handed to the scene (while it collects names).
    void Calculate(LayerScene* scene, const TRect32& area, bool fast) override;
    // The second pass: the orbits of children of undrawn bodies, then every entry far to near,
    // then all labels at once when the handler keeps them on top.
    void Draw(LayerScene* scene, const TRect32& area, bool fast) override;
    // Without OpenGL and with horizon style 2: the body the observer stands on, drawn before the
    // layers of order 3000 and above (at most once a frame; Draw then passes over it).
    void DrawBodyUnderfoot(LayerScene* scene, const TRect32& area, bool fast);
    // The horizon style of a situation when something other than the layer's horizon options
    // is to answer (tests); empty: the horizon options' style, none without them.
    using HorizonStyleSource = std::function<int32_t(LayerSituation*)>;
    static void SetHorizonStyleSource(HorizonStyleSource source);
    // Makes the horizon options of every planet layer and of the handler's pair, with their
    // defaults (the horizons install it); empty: there are no horizon options.
    using HorizonOptionsMaker = std::function<TLabelOptions*()>;
    static void SetHorizonOptionsMaker(HorizonOptionsMaker maker);
    // A new set from the maker; null without one.
    static TLabelOptions* MakeHorizonOptions();
    // The frame's draw list (null between frames).
    TDrawList* GetDrawList() const { return mDrawList.get(); }
    // The view rectangle's circle and bounds as the walk takes them.
    static SWindowExtent MakeWindowExtent(const FRect& view);
    bool IsVisible(bool printing) const override;
    bool IsSearchable() const override { return true; }
    // ---- Picking and search (TPlanetLayerPicking.cpp) ----
    // The body nearest the click when it lies within 10 pixels (whatever the radius), with its
    // pick distance as an angle; the Moon seen from the Earth also names its surface point under
    // the click when its selection can. Null without a body selection maker.
    TSelection* FindSelectionNear(LayerScene* scene, float v, float h, double radius, bool force) override;
    // Every shown body within the radius (an angle) of the point's direction in the scene the
    // layer last drew, its separation as pick distance.
    void CollectSelectionsNear(TArray<TSelection*>& selections, LayerScene* scene, float v, float h,
                               double radius) override;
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
    // Of the body kind (null while the scene is not collecting names); its names are drawn by the
    // category GetNameListCategory gives the kind.
    TNameList* GetNameList(int32_t kind) const override;
    // 1 planets, moons, the Sun and other bodies; 2 comets; 3 asteroids; 4 satellites; 5 space
    // missions.
    static int32_t GetNameListCategory(int32_t kind);
    int32_t GetLayerID() const override { return GetID(); }
    TFontFace* GetLabelFontOfKind(int32_t kind) const override;
    THorizonSettings* GetHorizonSettings() const override;

    TArray<TDynamicPlanet*>* GetAllBodies() const { return mAllBodies.get(); }
    TPlanetOptions* GetPlanetOptions() const { return mPlanetOptions; }
    // The situation's horizon options (null while no maker is installed).
    TLabelOptions* GetHorizonOptions() const { return mHorizonOptions.get(); }
    TCometOptions* GetCometOptions() const { return mCometOptions.get(); }
    TAsteroidOptions* GetAsteroidOptions() const { return mAsteroidOptions.get(); }
    TSatelliteOptions* GetSatelliteOptions() const { return mSatelliteOptions.get(); }
    TSpaceMissionOptions* GetSpaceMissionOptions() const { return mSpaceMissionOptions.get(); }
    // The statistics of the last frame, in milliseconds.
    double GetDrawingTime() const { return mDrawingTime; }
    double GetCalculatingTime() const { return mCalculatingTime; }
    double GetTotalTime() const { return mTotalTime; }

private:
    // The options that draw a body kind.
    TLabelOptions& OptionsOfKind(int32_t kind) const;
    // The option objects after the planet options, in the option order: horizon, comets,
    // asteroids, satellites, space missions (null where absent).
    TOptions* ExtraOptions(int32_t index) const;
    TPlanetLH* PlanetHandler() const;

    TPlanetOptions* mPlanetOptions = nullptr; // the base's options
    std::unique_ptr<TLabelOptions> mHorizonOptions;
    std::unique_ptr<TCometOptions> mCometOptions;
    std::unique_ptr<TAsteroidOptions> mAsteroidOptions;
    std::unique_ptr<TSatelliteOptions> mSatelliteOptions;
    std::unique_ptr<TSpaceMissionOptions> mSpaceMissionOptions;
    std::unique_ptr<TArray<TDynamicPlanet*>> mAllBodies;
    // The frame's name lists, by list: planets, comets, asteroids, satellites, space missions.
    static constexpr int32_t kNameListCount = 5;
    void MakeNameLists();
    void HandNameListsToScene(LayerScene* scene);
    void NoteOrbitParentsAndDrawnBodies();
    void DrawOrbitsOfUndrawnParents(TBodyScene& scene);
    TLabelOptions& OptionsOfList(int32_t list) const;

    FRect mGlareRect{};
    std::unique_ptr<TDrawList> mDrawList;
    std::vector<TDynamicPlanet*> mOrbitParents; // tree order
    std::unordered_set<const TDynamicPlanet*> mDrawnBodies;
    std::unique_ptr<TNameList> mNameLists[kNameListCount];
    double mDrawingTime = 0.0;
    double mCalculatingTime = 0.0;
    double mTotalTime = 0.0;
};
