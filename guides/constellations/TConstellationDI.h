#pragma once
// The constellation data item: the one object that knows the 89 constellation regions apart from
// any document. It holds copies of the resources 'CoD2' 0-4 (records, boundary polygons and the
// lookup grid, checked once when it is made), the grid's trigonometric tables and chunker, the
// names with their translations, the figure sets with their menus and the illustration sets.
// The handler of the constellation layer makes it at start-up; the program-wide pointer reaches
// it while it lives.

#include "guides/asterisms/TAsterismGroup.h"
#include "guides/constellations/ConstellationLookup.h"
#include "guides/constellations/IllustrationSet.h"
#include "render/chunker/TChunker.h"

#include <array>
#include <bitset>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AsterismDrawingHost;
class TChunkerBase;
class TConstellationLayer;
class TScene;
class TSearchQuery;
class TSelection;
template <class T> class TArray;
class TValueList;
class LMenu;
class LString;
class TLanguageTranslator;
class TRenderScene;
struct MenuRecord;

class TConstellationDI
{
public:
    static constexpr int32_t kFirstFigureSetID = 6013;
    static constexpr int32_t kLastFigureSetID = 6043; // the options know 31 sets

    // Throws LException(nilP) when a 'CoD2' resource is missing or fails the checks; the
    // program-wide pointer is then null again.
    TConstellationDI();
    virtual ~TConstellationDI();
    TConstellationDI(const TConstellationDI&) = delete;
    TConstellationDI& operator=(const TConstellationDI&) = delete;

    // The program's data item, null while there is none.
    static TConstellationDI* GetProgramItem();

    void LoadShapeResources();
    void BuildGridTables();
    void GetGridTables(TChunkGridTables& outTables) const;
    const TChunker& GetChunker() const { return *mChunker; }
    const constellations::Blocks& GetBlocks() const { return mBlocks; }

    // ---- Names (empty and false above 88) ----
    void LoadNames();
    void GetPlainConstellationName(uint8_t number, LString& outText) const;
    bool GetConstellationName(uint8_t number, LString& outText) const;
    bool GetConstellationSecondName(uint8_t number, LString& outText) const;
    // The translation (true, non-empty) or the text (false); after the release false and empty.
    bool TranslateName(const LString& category, const LString& text, LString& outText) const;
    void ReleaseNameTranslator();
    bool HasNameTranslator() const { return mNameTranslator != nullptr; }

    // ---- Lookup ----
    constellations::GridCell GetGridCell(int column, int row) const;
    uint8_t FindConstellationAt(const TCartesian& j2000) const;
    bool IsInBoundary(const TCartesian& j2000, uint8_t number) const;
    static int EdgeCrossing(const TCartesian& p, const TCartesian& a, const TCartesian& b)
    {
        return constellations::EdgeCrossing(p, a, b);
    }
    // The label direction of the record (frame 4) and its zodiac flag.
    TCartesian GetLabelPosition(uint8_t number) const;
    bool IsZodiac(uint8_t number) const;

    // ---- Figure sets ----
    // Every ".txt" file of the figures folder (the data folder's, created when missing, unless a
    // folder path ending in "/" is given) becomes a set; then the reserved ids.
    void LoadFigureSets(const std::string& folderPath = std::string());
    bool AddFigureSetMenuItem(const LString& displayName, int32_t id);
    int32_t FindFigureSetID(const LString& name) const;
    TAsterismGroup* FindFigureSet(const LString& name) const;
    TAsterismGroup* GetFigureSetName(int32_t id, LString& outName,
                                     LString* outDisplayName = nullptr) const;
    TAsterism* FindFigure(const LString& setName, const LString& figureName) const;
    void FindFigureByConstellation(uint8_t number, LString& outSetName,
                                   LString& outFigureName) const;
    void DrawChosenFigures(TRenderScene* scene, AsterismDrawingHost* layer) const;
    void DrawChosenFigureLabels(TRenderScene* scene, AsterismDrawingHost* layer) const;
    const std::vector<std::unique_ptr<TAsterismGroup>>& GetFigureSets() const
    {
        return mFigureSets;
    }
    int32_t GetStandardSetID() const { return mStandardSetID; }
    int32_t GetFirstAlternativeSetID() const { return mFirstAlternativeSetID; }
    int32_t GetSecondAlternativeSetID() const { return mSecondAlternativeSetID; }
    LMenu* GetFigureSetMenu() const { return mFigureSetMenu.get(); }
    MenuRecord* GetFigureSetMenuHandle() const { return mFigureSetMenuHandle; }

    // ---- Drawing for the layer ----
    using ConstellationMarks = std::bitset<constellations::kCount>;
    // The constellations that own a cell the chunker finds visible (every candidate of it).
    ConstellationMarks MarkConstellationsInChunk(const TChunkerBase& chunker) const;
    // Each marked constellation at the options' levels, offered to the plug-ins.
    void DrawMarkedConstellations(TScene* scene, TConstellationLayer* layer,
                                  const ConstellationMarks& marks);
    // The illustration, the figure and the boundary of number n at their levels; the figure
    // stands in for an illustration that cannot be drawn when figureInPlace is set.
    void DrawConstellation(TScene* scene, TConstellationLayer* layer, uint8_t n,
                           const TAsterism* figure, double figureLevel, double boundaryLevel,
                           double illustrationLevel, bool figureInPlace);

    // ---- Search ----
    // Constellation selections for the figures whose names match the query (scopes 1000-1003).
    void SearchNames(const TConstellationLayer& layer, TSearchQuery& query,
                     TArray<TSelection*>& results) const;

    // ---- Illustrations ----
    // The header file (10046/9) of the data folder, with the image-list defaults when its
    // marker is missing, then the sets of the illustrations folder; the first becomes current.
    void LoadIllustrations();
    // The sets of the sub-folders of the illustrations folder (one unnamed set when it has
    // none; none without the folder), appended; their count.
    int32_t MakeIllustrationSets(const TValueList& header, const std::string& headerPath,
                                 const std::string& folderPath = std::string());
    std::vector<std::string> GetIllustrationSetNames() const;
    int32_t CountIllustrationSets() const { return int32_t(mIllustrationSets.size()); }
    bool DrawIllustration(uint8_t number, TRenderScene* scene, int32_t opacity, double level);
    bool SelectIllustrationSet(int16_t number);
    IllustrationSet* GetCurrentIllustrationSet() const { return mCurrentIllustrationSet; }

private:
    // Loads one figure-set file; false when it is skipped.
    void LoadFigureSetFile(const std::string& path);

    std::unique_ptr<TChunker> mChunker;
    std::unique_ptr<LMenu> mFigureSetMenu;
    MenuRecord* mFigureSetMenuHandle = nullptr;
    std::array<double, constellations::kGridColumns + 1> mColumnCos{}, mColumnSin{};
    std::array<double, constellations::kGridRows + 1> mRowSin{}, mRowCos{};
    std::vector<uint8_t> mRecords, mExtraShapes3, mBoundaryData, mExtraShapes4, mGrid;
    constellations::Blocks mBlocks;
    std::array<std::string, constellations::kCount> mNames, mSecondNames;
    std::array<std::optional<std::string>, constellations::kCount> mTranslatedNames,
        mTranslatedSecondNames;
    std::unique_ptr<TLanguageTranslator> mNameTranslator;
    int16_t mGridColumns = constellations::kGridColumns;
    int16_t mGridRows = constellations::kGridRows;
    IllustrationSet* mCurrentIllustrationSet = nullptr;
    std::vector<std::unique_ptr<IllustrationSet>> mIllustrationSets;
    std::vector<std::unique_ptr<TAsterismGroup>> mFigureSets;
    int32_t mSecondAlternativeSetID = 0;
    int32_t mFirstAlternativeSetID = 0;
    int32_t mStandardSetID = 0;
    int32_t mNextFigureSetID = kFirstFigureSetID;
};
