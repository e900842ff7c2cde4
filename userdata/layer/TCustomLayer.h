#pragma once
// The layer of one user data file in a situation: each frame it draws, chunk by chunk within the
// magnitude limits, every object whose style is switched on (star-like discs for star types, the
// extent ellipse of an object large enough, else one of eight symbols in the style's colour),
// gathers label candidates, answers picks (the nearest object, or all near a point) and the
// name and designation searches.

#include "layers/catalogue/TChunkedLayer.h"
#include "math/Points.h"
#include "math/TCartesian.h"

#include <cstdint>
#include <functional>
#include <memory>

class StarCanvas;
class TCustomDI;
class TCustomLH;
class TCustomOptions;
class TGLColour;
class TNameList;
class TSelection;

class TCustomLayer : public TChunkedLayer {
public:
    static constexpr int32_t kEquatorialJ2000 = 4;

    TCustomLayer(LayerSituation* situation, TCustomLH* handler, TCustomDI* item);
    ~TCustomLayer() override;

    void Draw(LayerScene* scene, const TRect32& area, bool printing) override;
    bool IsVisible(bool printing) const override;
    void SetScene(LayerScene* scene, bool printing) override;
    double GetMagnitudeDiscRadius(LayerScene* scene, int16_t magnitude) override;
    void DrawChunk(TLayerChunker& chunker, LayerScene* scene) override;
    TSelection* FindInChunker(TLayerChunker& chunker, float v, float h, double radius, PickMeasure& outMeasure) override;
    void CollectInChunker(TArray<TSelection*>& selections, TLayerChunker& chunker, float v, float h,
        double radius) override;
    void Search(TSearchQuery* query, TArray<TSelection*>& results) override;
    void SearchNames(TSearchQuery* query, TArray<TSelection*>& results) override;
    void SearchNamesFallback(TSearchQuery* query, TArray<TSelection*>& results) override;
    bool IsSearchable() const override { return true; }
    void WriteDebugInfo() override;

    // The selection of a record (the user data selections install the maker; none without it).
    using SelectionMaker = std::function<TSelection*(TCustomLayer& layer, const uint8_t* record)>;
    static void SetSelectionMaker(SelectionMaker maker);
    TSelection* MakeSelection(const uint8_t* record);

    // The per-chunk actions.
    void DrawChunkRecords(const uint8_t* records, int32_t length, TChunkedLayer* layer);
    void HitTestChunkRecords(const uint8_t* records, int32_t length, TChunkedLayer* layer);

    // One object at the window point (v, h).
    virtual void DrawObject(float v, float h, const uint8_t* record, int16_t magnitude, double fade);
    float DrawStarLike(float v, float h, int16_t magnitude, double level);
    void DrawExtent(const uint8_t* record, float first, float second, float angle, double level);
    // The record's outline from the data set's outlines; false when it has none.
    bool DrawOutline(const uint8_t* record, double level);
    void DrawSymbol(float v, float h, int32_t style, double level);

    // The frame's limits and view without a scene (a canvas given with SetCanvas draws).
    void SetFrameLimits(int16_t faintLimit, int16_t autoLimit, const FRect& view);

    TCustomOptions& GetCustomOptions() const;
    TCustomDI* GetDataItem() const { return mDataItem; }
    void SetCanvas(StarCanvas* canvas) { mCanvas = canvas; }
    int16_t GetFaintLimit() const { return mFaintLimit; }
    int32_t GetDrawnCount() const { return mDrawnCount; }
    int32_t GetNotDrawnCount() const { return mNotDrawnCount; }

private:
    bool Project(const TCartesian& direction, FPoint& outPoint) const;
    // Pixels per radian: the canvas's, else the scene's.
    double PixelScale() const;
    bool PassesLimits(const uint8_t* record, int16_t& outMagnitude) const;
    void DrawDot(float h, float v, float size, const TGLColour& colour, bool ring);
    void AddLabelCandidate(const TCartesian& direction, const uint8_t* record, int16_t key, double fade);
    bool AcceptsQuery(const TSearchQuery* query) const;

    TCustomDI* mDataItem;  // not owned
    StarCanvas* mCanvas = nullptr;  // the frame's canvas, not owned
    std::unique_ptr<TNameList> mNameList;
    bool mCollectingNames = false;
    int32_t mNameLimitKey = 2147483647;
    int16_t mAutoLimit = 600;
    int16_t mFaintLimit = 600;
    int16_t mBrightLimit = -32768;
    FRect mDrawRect;
    FRect mViewRect;
    float mMinExtentAngle = 0.0f;
    bool mExtentsPossible = true;
    bool mPrinting = false;
    double mPrintScale = 1.0;
    // The pick in progress.
    uint8_t mHitRecord[36] = {};
    double mHitDistance = 1.0;
    TArray<TSelection*>* mCollectTarget = nullptr;
    double mPickRadius = 0.0;
    TCartesian mClickDirection;
    int32_t mDrawnCount = 0;
    int32_t mNotDrawnCount = 0;
};
