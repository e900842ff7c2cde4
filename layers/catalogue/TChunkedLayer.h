#pragma once
// The layer base of every catalogue drawn from chunked data files. It holds one chunker per
// catalogue, ordered brightest first; each frame the chunkers find their visible chunks, the
// subclass draws what is in memory, the data items make room for what is wanted, and the subclass
// draws the rest. Picking and collecting go through the chunkers the same way.

#include "layers/catalogue/TChunkedDI.h"
#include "layers/framework/TLayer.h"

#include <cstdint>
#include <memory>
#include <vector>

class TRenderScene;

// A chunker bound to the data item it walks (none for a grid without a catalogue).
class TLayerChunker : public TChunker {
public:
    TLayerChunker(int32_t frame, TChunkedDI* item, const TChunkGridTables& tables)
        : TChunker(frame, item->GetColumnCount(), item->GetRowCount(), tables, item), mItem(item)
    {
    }
    TLayerChunker(int32_t frame, int32_t columnCount, int32_t rowCount, const TChunkGridTables& tables)
        : TChunker(frame, columnCount, rowCount, tables, nullptr)
    {
    }
    TChunkedDI* GetItem() const { return mItem; }

private:
    TChunkedDI* mItem = nullptr;  // not owned
};

// How close a pick lies, and how bright the picked object is (hundredths).
struct PickMeasure {
    double distance = 0.0;
    int32_t magnitude = 0;
};

class TChunkedLayer : public TLayer, public TChunkActionMixin {
public:
    // Which of two picks wins: by default the nearer one (the selections install the real rule).
    using BetterHitRule = bool (*)(const PickMeasure& best, const PickMeasure& candidate);
    static void SetBetterHitRule(BetterHitRule rule);
    // How a losing pick is deleted (the selections install it; until then it is not freed).
    using SelectionDeleter = void (*)(TSelection*);
    static void SetSelectionDeleter(SelectionDeleter deleter);

    TChunkedLayer(LayerSituation* situation, TLayerHandler* handler, int32_t recordFrame, bool pickable);
    ~TChunkedLayer() override;

    void Draw(LayerScene* scene, const TRect32& area, bool printing) override;
    TSelection* FindSelectionNear(LayerScene* scene, float v, float h, double radius, bool force) override;
    void CollectSelectionsNear(TArray<TSelection*>& selections, LayerScene* scene, float v, float h,
        double radius) override;
    void WriteDebugInfo() override;
    void Refresh() override {}

    // Hundredths: the faintest magnitude the sky background leaves (32767 until a background
    // layer sets it). Catalogues whose brightest object is fainter take no part in drawing.
    virtual int16_t GetSkyLimit() const { return mSkyLimit; }
    void SetSkyLimit(int16_t limit) { mSkyLimit = limit; }

    virtual void DrawChunk(TLayerChunker& chunker, LayerScene* scene) = 0;
    virtual void DrawChunkSecondPass(TLayerChunker&, LayerScene*) {}
    virtual TSelection* FindInChunker(TLayerChunker&, float, float, double, PickMeasure&) { return nullptr; }
    virtual void CollectInChunker(TArray<TSelection*>&, TLayerChunker&, float, float, double) {}
    // Whether the candidate of one chunker beats the best of the others: the installed rule,
    // unless a layer has its own.
    virtual bool IsBetterPick(const PickMeasure& best, const PickMeasure& candidate) const;

    // Inserts after the chunkers whose items are strictly brighter; one without an item goes last.
    void AddChunker(std::unique_ptr<TLayerChunker> chunker);
    int32_t CountChunkers() const { return int32_t(mChunkers.size()); }
    TLayerChunker* GetChunker(int32_t index) const { return mChunkers[std::size_t(index)].get(); }

    // What the data items count while they work for this layer.
    int32_t* ReusedCellsCounter() { return &mCellsReused; }
    void AddWantedBytes(int64_t bytes) { mWantedBytes += bytes; }
    int64_t GetWantedBytes() const { return mWantedBytes; }
    int32_t GetCellsReused() const { return mCellsReused; }
    double GetPickerMilliseconds() const { return mPickerMilliseconds; }
    double GetDrawMilliseconds() const { return mDrawMilliseconds; }
    int32_t GetRecordFrame() const { return mRecordFrame; }
    bool IsPickable() const { return mPickable; }

    // The memory step's budget: wanted bytes less the free memory plus 1,000,000, in 64 bits;
    // 0 while mapping works, the physical memory is unknown or fewer than 5000 bytes are wanted.
    static int64_t MemoryBudget(int64_t wantedBytes, int64_t freeBytes, bool mappingWorks,
        int64_t physicalBytes);

protected:
    // Works out the chunker's visible chunks for the scene and window rectangle. The sky view's
    // scene is a render scene; with any other scene the chunker is left empty.
    virtual void ComputeVisibleChunks(TLayerChunker& chunker, LayerScene* scene, const TRect32& rect,
        bool recompute);
    // The scene's scale in pixels per radian (0 for a scene that is not a render scene).
    virtual double GetSceneScale(LayerScene* scene) const;
    // The free-memory estimate of the memory step.
    virtual int64_t GetFreeMemory() const;
    bool TakesPart(const TLayerChunker& chunker) const;

    bool mRecomputeVisible = false;

private:
    void DeleteSelection(TSelection* selection);
    TRect32 SearchRect(LayerScene* scene, float v, float h, double radius) const;

    int32_t mRecordFrame;
    std::vector<std::unique_ptr<TLayerChunker>> mChunkers;
    bool mPickable;
    int64_t mWantedBytes = 0;
    int32_t mMemoryUsed = 0;
    int32_t mCellsLoaded = 0;
    int32_t mCellsReused = 0;
    double mPickerMilliseconds = 0.0;
    double mDrawMilliseconds = 0.0;
    int16_t mSkyLimit = 32767;
};
