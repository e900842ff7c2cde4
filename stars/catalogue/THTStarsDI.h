#pragma once
// The data item of the bright-star catalogue file: the mapped chunks of 28-byte records, the
// auxiliary name records, the fast-moving table and the nearby-star list, the test that keeps
// every star in exactly one pass, the proper-motion plan and the screen and print draw actions.

#include "layers/catalogue/TMetaChunkedDI.h"
#include "stars/catalogue/HTStarRecord.h"
#include "stars/catalogue/TAuxillaryData.h"
#include "stars/catalogue/THTHeader.h"
#include "stars/catalogue/TStellarDIMixIn.h"

#include <memory>
#include <string>

class TLayerChunker;
class TSearchQuery;
class TSelection;
class TStarLayer;

class THTStarsDI : public TMetaChunkedDI, public TStellarDIMixIn {
public:
    // Opens the file of the stream (owned) with its header. Every table of the header is checked
    // against the file: a block outside the file, a negative size or a damaged bound leaves that
    // table empty with one log line; the chunks themselves are checked by the meta-chunked base,
    // which throws for a damaged container.
    THTStarsDI(std::unique_ptr<LStream> stream, const std::string& path, const THTHeader& header);
    ~THTStarsDI() override;

    // A new selection of the record's star (the caller owns it).
    virtual TSelection* MakeSelection(const HTStarRecord& record) const;

    ChunkAction GetChunkAction1() const override { return GetSearchAction(); }
    ChunkAction GetChunkAction2() const override { return GetPrintAction(); }
    ChunkAction GetChunkAction3() const override { return GetAlternateDrawAction(); }
    ChunkAction GetChunkAction4() const override { return GetDrawAction(); }
    ChunkAction GetPrintAction() const { return static_cast<ChunkAction>(&THTStarsDI::PrintAction); }
    ChunkAction GetAlternateDrawAction() const
    {
        return static_cast<ChunkAction>(&THTStarsDI::AlternateDrawAction);
    }
    ChunkAction GetDrawAction() const { return static_cast<ChunkAction>(&THTStarsDI::DrawAction); }
    ChunkAction GetSearchAction() const { return static_cast<ChunkAction>(&THTStarsDI::SearchAction); }

    void BeginDrawing() override;
    void EndDrawing() override {}
    // Widens for proper motion: 0.3 of what the largest motion covers at the time shown, from a
    // thousand years from J2000 on.
    void ExpandViewRect(TRenderScene* scene, TRect32& ioRect) const override;
    // The widening in pixels for a scale (px/rad), centuries from J2000 and the margin (mas/yr).
    static double MotionWidening(double scale, double centuries, double margin);

    double GetProperMotionMargin() const override { return mLargestMotion * 0.4; }
    void RunExtraTables(TStarLayer* layer, void* unused, ChunkAction action, TChunkActionMixin* target) override;
    bool IsRecordShown(const HTStarRecord& record, const TStarLayer& layer) const;
    // The star's one-line description for the drawn-object hooks (length-prefixed, 256 bytes),
    // its label in the layer's style.
    void GetPluginDescription(const HTStarRecord& record, const TStarLayer& layer, unsigned char buffer[256]) const;
    bool UpdateNearbyList(const TStarLayer& layer);
    bool LoadNearbyTable();

    void GetProperMotionPlan(bool displayUse, const TStarLayer& layer, int32_t& outThreshold,
        double& outCenturies) const;
    // r x 2578310.0780887045 / |T|; 2147483647 (nothing moves) for |T| < 1e-12 or a value that
    // does not fit.
    static int32_t GetProperMotionThreshold(double radiansPerPixel, double centuries);

    void DrawAction(const uint8_t* records, int32_t length, TChunkedLayer* layer);
    // The search of one cell or table for the star layer's pick (BeginSearch set it up): the
    // single-best form keeps the nearer star unless the other is brighter within two pixels of
    // it; the collect form takes every shown star strictly inside the radius. Each cell ends at
    // its first star fainter than the layer's limit.
    void SearchAction(const uint8_t* records, int32_t length, TChunkedLayer* layer);
    TSelection* GetSearchResult() override;
    // The distance measure of a pick: the sine of the angle between the unit vectors, 1.0 from
    // 90 degrees on.
    static double SearchMeasure(const TCartesian& star, const TCartesian& direction);
    void PrintAction(const uint8_t* records, int32_t length, TChunkedLayer* layer);
    void AlternateDrawAction(const uint8_t* records, int32_t length, TChunkedLayer* layer)
    {
        DrawAction(records, length, layer);
    }

    // ---- Finds (THTStarsDIFinds.cpp) ----
    // By proper name: every star whose first auxiliary field (translated, upper-cased) the query
    // accepts, until the result limit.
    void FindByName(TSearchQuery& query, TArray<TSelection*>& results) override;
    // By catalogue number (number index), by three-part identifier (region index), then by
    // Greek-letter or number designation and constellation over the auxiliary records. Found
    // stars are named by the designation that found them.
    void FindByDesignation(TSearchQuery& query, TArray<TSelection*>& results) override;
    // The per-cell searches of the number and identifier finds: the first record of the sought
    // catalogue number, or region, number and component, goes to the found record.
    void FindNumberInCell(const uint8_t* records, int32_t length);
    void FindIdentifierInCell(const uint8_t* records, int32_t length, TChunkedLayer* layer);
    bool HasFoundStar() const { return mFound; }
    const HTStarRecord& GetFoundRecord() const { return mFoundRecord; }
    // The record an auxiliary record names (its chunk and offset); null when it is not there.
    const HTStarRecord* RecordOfLocation(const AuxiliaryLocation& location);

    TAuxillaryData* GetAuxData() const { return mAuxData.get(); }
    int32_t GetFastTableSize() const { return mFastTableSize; }
    int32_t GetNearbyTableSize() const { return mNearbyTableSize; }
    int32_t GetNearbyListSize() const { return mNearbyListSize; }
    int32_t GetFastMotionThreshold() const { return mFastMotionThreshold; }
    bool IsInNearbyPass() const { return mInNearbyPass; }
    bool IsInFastPass() const { return mInFastPass; }

    // For the tests of the pass rules without a file: the tables and thresholds as given.
    void SetTablesForTest(const uint8_t* fast, int32_t fastSize, const uint8_t* nearby, int32_t nearbySize,
        int32_t fastThreshold);

private:
    // A table of the header that lies wholly in the file, cut to whole records; size 0 otherwise.
    int32_t CheckedTable(int32_t size, int32_t offset, const char* what) const;
    void DrawRecords(const uint8_t* records, int32_t length, TStarLayer& layer, bool printing);

    // Offers the found record: the type and selection tests, named by its catalogue designation;
    // true when the result limit is reached.
    bool OfferFoundStar(TSearchQuery& query, TArray<TSelection*>& results);
    void ScanDesignations(TSearchQuery& query, LString& text, TArray<TSelection*>& results);
    TLayerChunker& ChunkGrid();

    std::unique_ptr<TAuxillaryData> mAuxData;
    HTStarRecord mSearchRecord{};
    HTStarRecord mFoundRecord{};
    bool mFound = false;
    int32_t mSoughtNumber = 0;
    int32_t mSoughtRegion = 0;
    int32_t mSoughtRegionNumber = 0;
    int32_t mSoughtComponent = 0;
    std::unique_ptr<TLayerChunker> mChunkGrid;
    int32_t mNearbyTableSize = 0;
    int32_t mNearbyTableOffset = 0;
    std::unique_ptr<uint8_t[]> mNearbyTable;
    bool mNearbyTableTried = false;
    std::unique_ptr<uint8_t[]> mNearbyList;
    int32_t mNearbyListSize = 0;
    int32_t mNearbyListMagnitude = 0;
    int32_t mNearbyListHigh = 2147483647;
    int32_t mNearbyListLow = 0;
    bool mInNearbyPass = false;
    TCartesian mViewpoint;
    double mViewpointDistance = 0.0;
    bool mInFastPass = false;
    int32_t mFastTableSize = 0;
    std::unique_ptr<uint8_t[]> mFastTable;
    int32_t mFastMotionThreshold = 0;
    int32_t mLargestMotion = 0;
    int64_t mFileLength = 0;
};

// A bound of the distance cut in whole parallax codes, truncated and held to the int32 range.
int32_t SaturatingUnits(double value);
