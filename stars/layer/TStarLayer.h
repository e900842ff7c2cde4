#pragma once
// The star layer: a chunked layer (id 9000) over every star catalogue of its handler. Each frame
// it sets its limits (the options' limits, the sky background's cap and the moving-view cap) and
// the proper-motion state, then draws each catalogue in two passes (the chunks in memory, then
// the ones loaded for the frame with the extra tables), one star disc at a time.

#include "layers/catalogue/TChunkedLayer.h"
#include "math/Points.h"
#include "math/TCartesian.h"

#include <cstdint>
#include <memory>

class StarCanvas;
class TNameList;
class StarSkyHost;
class TGLColour;
class TStarOptions;

// The limits of one frame, in hundredths.
struct StarLimits {
    int16_t current = 0; // the faintest magnitude drawn
    int16_t base = 0;    // where a disc reaches its smallest size
};

class TStarLayer : public TChunkedLayer {
public:
    static constexpr int32_t kID = 9000;

    TStarLayer(LayerSituation* situation, TLayerHandler* handler);
    ~TStarLayer() override;

    // The frame's limits: the interactive or adjusted limit, the base limit raised by an eighth of
    // a positive offset, capped 1.00 below the sky background limit and at 8.99 after a view jump.
    static StarLimits ComputeLimits(int16_t adjusted, int16_t viewLimit, int16_t interactiveLimit, bool interactive,
        int32_t offset, int32_t skyLimit, bool viewJumped);
    // The proper-motion state for the scale and the time: on with its threshold (record units)
    // while five pixels take less than 10000 mas/yr; off at J2000, away from the Sun or when the
    // options do not apply motion.
    static bool ComputeMotionPass(double radiansPerPixel, double centuries, bool applyMotion, bool awayFromSun,
        int32_t& outThreshold);

    void SetScene(LayerScene* scene, bool printing) override;
    bool IsVisible(bool printing) const override;
    void DrawChunk(TLayerChunker& chunker, LayerScene* scene) override;
    void DrawChunkSecondPass(TLayerChunker& chunker, LayerScene* scene) override;

    // Picking: the star of one catalogue nearest the window point (the brighter of a close pair),
    // and every star of it strictly inside the radius (radians). Away from the Sun only the
    // nearby list answers, with the directions seen from the viewpoint.
    // With the exoplanet marks on, the nearest host star competes too, counted two magnitudes
    // brighter, and the hosts near the point join the collection.
    TSelection* FindSelectionNear(LayerScene* scene, float v, float h, double radius, bool force) override;
    void CollectSelectionsNear(TArray<TSelection*>& selections, LayerScene* scene, float v, float h,
        double radius) override;
    TSelection* FindInChunker(TLayerChunker& chunker, float v, float h, double radius,
        PickMeasure& outMeasure) override;
    void CollectInChunker(TArray<TSelection*>& selections, TLayerChunker& chunker, float v, float h,
        double radius) override;
    // Between catalogues the same rule as within one: nearer, unless the other is brighter
    // within two pixels.
    bool IsBetterPick(const PickMeasure& best, const PickMeasure& candidate) const override;

    // Finds, for a query of every layer (1000) or of the stars (1008), while the results are
    // fewer than the query's limit: proper names first, designations and numbers as the fallback.
    void SearchNames(TSearchQuery* query, TArray<TSelection*>& results) override;
    void SearchNamesFallback(TSearchQuery* query, TArray<TSelection*>& results) override;
    bool IsSearchable() const override { return true; }

    // Per star, called by the catalogues' draw actions.
    virtual bool ProjectStar(const TCartesian& direction, FPoint& outPoint);
    virtual void DrawStar(float x, float y, int16_t magnitude, const TGLColour* colour, int32_t pmRA, int32_t pmDec,
        int32_t variableKind, int32_t multiple, const TCartesian& direction);
    virtual bool DrawPrintStar(const TCartesian& direction, int16_t magnitude, FPoint& outPoint, bool& outDrawn,
        int32_t pmRA, int32_t pmDec, int32_t variableKind, int32_t multiple);
    virtual bool WantsLabel(int16_t magnitude, bool& outFaint) const;
    virtual void AddStarLabel(const TCartesian& direction, const char* text, int16_t magnitude, uint32_t key,
        bool letterFirst);
    float GetStarDiscSize(int16_t magnitude) const;
    // The star's direction as the frame's observer sees it: moved by the parallax (arcseconds,
    // none when 0) from the observer's place, then by the annual aberration.
    void ToSeenDirection(TCartesian& ioDirection, double parallaxArcsec) const;
    // The magnitude a star is drawn at after the daylight dimming.
    int16_t DimmedMagnitude(int16_t magnitude) const;

    TStarOptions& GetStarOptions() const;
    StarSkyHost& GetSkyHost() const { return *mSkyHost; }
    // Null: the layer's own host (the situation's in a sky view, else the default host).
    void SetSkyHost(StarSkyHost* host);
    void SetCanvas(StarCanvas* canvas) { mCanvas = canvas; }
    StarCanvas* GetCanvas() const { return mCanvas; }
    bool IsPrinting() const { return mPrinting; }
    double GetPrintScale() const { return mPrintScale; }
    void SetPrintScale(double scale) { mPrintScale = scale; }
    double GetRadiansPerPixel() const;
    int32_t GetDrawnCount() const { return mDrawnCount; }
    int32_t GetOutsideCount() const { return mOutsideCount; }

    // ---- The scene's label pass (TStarLayerLabels.cpp) ----
    // Draws the catalogues, then hands the frame's name list to the scene.
    void Draw(LayerScene* scene, const TRect32& area, bool printing) override;
    // The list the star labels of this draw go to; null unless the scene collects names.
    TNameList* GetLabelList() const { return mLabelList.get(); }
    // The faint limit of the last draw, in hundredths of a magnitude.
    int16_t GetLimitingMagnitude100() const { return mLimitingMagnitude; }

    // The state the catalogues read while they draw.
    bool mViewpointAway = false;
    // The scene whose drawn-object hooks take this draw's stars; null when none asked.
    LayerScene* mObjectOfferScene = nullptr;
    bool mMotionPass = false;
    int32_t mMotionThreshold = 0;
    int16_t mLimitingMagnitude = 600;
    int16_t mSizeMagnitude = 600;
    bool mLabelsOn = false;
    int32_t mLabelLimit = 2147483647;
    FRect mDrawRect;

protected:
    int32_t mDrawnCount = 0;
    int32_t mOutsideCount = 0;
    int64_t mPendingRecords = 0;

private:
    void BeginLabelList(LayerScene* scene);
    // Runs the search of one catalogue (BeginSearch done): its cells in view, then its tables.
    bool RunSearch(TLayerChunker& chunker, float v, float h, double radius, void* list);
    class TExtraSolarPlanetsData* GetExoplanetHosts() const;
    void DrawExoplanetMarks(LayerScene* scene);
    void RunFinds(TSearchQuery* query, TArray<TSelection*>& results, bool designations);

    std::unique_ptr<TNameList> mLabelList;
    std::unique_ptr<StarSkyHost> mSituationHost; // made when the layer belongs to a sky view's situation
    StarSkyHost* mSkyHost;
    // The frame's observer, from the host at the start of each draw.
    TCartesian mObserverAU;
    TCartesian mAberration;
    bool mParallaxOn = false;
    bool mAberrationOn = false;
    StarCanvas* mCanvas = nullptr;
    bool mPrinting = false;
    double mPrintScale = 1.0;
};
