#pragma once
// The base of every sky-view layer: one kind of sky content as shown in one situation, made by
// its handler. It keeps its draw and search orders, its own options (owned), its situation,
// scene and handler, copies options to and from the handler's defaults (message 13000), routes
// commands through its options and writes its lines into the debug floater.

#include "platform/powerplant/TArray.h"

#include <cstdint>

class LayerScene;
class LayerSituation;
class LStr255;
class TLayerHandler;
class TOptions;
class TSearchQuery;
class TSelection;
class TFontFace;
struct TRect32;
struct FrameworkEvent;
struct MacRegion;

class TLayer
{
public:
    static constexpr int32_t kDefaultSearchOrder = 4000;

    TLayer(LayerSituation* situation, TLayerHandler* handler);
    virtual ~TLayer();
    TLayer(const TLayer&) = delete;
    TLayer& operator=(const TLayer&) = delete;

    virtual void CollectOptions(TArray<TOptions*>& options);
    virtual void Calculate(LayerScene* scene, const TRect32& area, bool printing);
    virtual void Draw(LayerScene* scene, const TRect32& area, bool printing) = 0;
    // Hundredths of a magnitude; 0.0 here.
    virtual double GetMagnitudeDiscRadius(LayerScene* scene, int16_t magnitude);
    // The options' IsOn: on, or still fading out.
    virtual bool IsVisible(bool printing) const;
    virtual TSelection* FindSelectionNear(LayerScene* scene, float v, float h, double radius, bool force);
    virtual void CollectSelectionsNear(TArray<TSelection*>& selections, LayerScene* scene, float v,
                                       float h, double radius);
    // Sets the cursor for the pointer over the scene when the layer has one to show (the event
    // and the cursor region of the framework); false here.
    virtual bool AdjustCursor(LayerScene* scene, const FrameworkEvent& event, MacRegion* region)
    {
        (void)scene;
        (void)event;
        (void)region;
        return false;
    }
    // SearchNames with the same arguments.
    virtual void Search(TSearchQuery* query, TArray<TSelection*>& results);
    virtual void SearchNames(TSearchQuery* query, TArray<TSelection*>& results);
    virtual void SearchNamesFallback(TSearchQuery* query, TArray<TSelection*>& results);
    virtual bool IsSearchable() const { return false; }
    // The handler's defaults copy the layer's options at once (transitions off meanwhile).
    virtual void StoreOptionsAsDefault(LayerSituation* situation);
    // The layer's options copy the handler's defaults; with transitions on they fade.
    virtual void ApplyDefaultOptions(LayerSituation* situation, bool flag);
    // The label font of label options, else null.
    virtual TFontFace* GetLabelFont() const;
    virtual void FindCommandStatus(int32_t command, bool& outEnabled, bool& outUsesMark,
                                   uint16_t& outMark, LStr255& outName);
    virtual bool ObeyCommand(int32_t command);
    virtual void SetScene(LayerScene* scene, bool printing);
    virtual void WriteDebugName();
    virtual void WriteDebugInfo();
    virtual void Refresh() {}

    // Makes the label font the port's font with its size times the scale; nothing without one.
    void UseLabelFont(double scale);

    int32_t GetDrawOrder() const { return mDrawOrder; }
    int32_t GetSearchOrder() const { return mSearchOrder; }
    int32_t GetID() const { return mID; }
    TOptions* GetOptions() const { return mOptions; }
    LayerSituation* GetSituation() const { return mSituation; }
    LayerScene* GetScene() const { return mScene; }
    TLayerHandler* GetHandler() const { return mHandler; }
    double GetDrawTime() const { return mDrawTimeMilliseconds; }
    void SetDrawTime(double milliseconds) { mDrawTimeMilliseconds = milliseconds; }

protected:
    int32_t mDrawOrder;
    int32_t mSearchOrder = kDefaultSearchOrder;
    TOptions* mOptions = nullptr; // owned; made by the subclass constructor
    int32_t mID;
    LayerSituation* mSituation; // not owned
    LayerScene* mScene = nullptr; // not owned
    TLayerHandler* mHandler;    // not owned; outlives the layer
    double mDrawTimeMilliseconds = 0.0;
};

// The situation's layers that a name search asks, in ascending search order (equal orders in
// layer order), searchable ones only.
void CollectLayersInSearchOrder(const LayerSituation& situation, TArray<TLayer*>& outLayers);
