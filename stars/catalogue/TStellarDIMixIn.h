#pragma once
// The second base of the star catalogues' data items: the search state of the star searches and
// the hooks the star layer calls on every star catalogue.

#include "layers/catalogue/TChunkedDI.h"
#include "math/TCartesian.h"
#include "platform/powerplant/TArray.h"

class LString;
class SelectionSituation;
class TSearchQuery;
class TStarLayer;
class TSelection;

class TStellarDIMixIn {
public:
    virtual ~TStellarDIMixIn() = default;
    // The largest proper motion of the catalogue in mas/yr (0: none).
    virtual double GetProperMotionMargin() const { return 0.0; }
    // Runs the action over the records kept outside the chunks; nothing in the base.
    virtual void RunExtraTables(TStarLayer* layer, void* unused, ChunkAction action, TChunkActionMixin* target)
    {
        (void)layer;
        (void)unused;
        (void)action;
        (void)target;
    }

    // The name searches of the catalogue: its designations and numbers, and its proper names.
    // Each appends new selections (the caller's) of the stars whose name the query accepts;
    // nothing in the base.
    virtual void FindByDesignation(TSearchQuery& query, TArray<TSelection*>& results)
    {
        (void)query;
        (void)results;
    }
    virtual void FindByName(TSearchQuery& query, TArray<TSelection*>& results)
    {
        (void)query;
        (void)results;
    }

    // The single-best search's answer: a new selection (the caller's) of the star kept, its hit
    // distance the distance measure; null when nothing was kept. Nothing in the base.
    virtual TSelection* GetSearchResult() { return nullptr; }

    // The situation the finds test their stars in (the query's constellation, magnitude and
    // visibility filters); null: none. Set by the caller before a find.
    void SetFindSituation(SelectionSituation* situation) { mFindSituation = situation; }
    SelectionSituation* GetFindSituation() const { return mFindSituation; }

    // Takes a Greek letter's name (10051, at a word start, followed by the end, a blank or a
    // digit) and a constellation (a whole word of 10056, else 10055, else 10058) out of the text:
    // outLetter is the letter's code (10050) and what followed the name up to the next blank,
    // outConstellation 99 + the constellation's item (0: none). The text is trimmed.
    static void ParseBayerAndConstellation(LString& ioText, LString& outLetter, uint8_t& outConstellation);

    // The star layer drawing this catalogue in the current frame (its options and time).
    void SetDrawingLayer(const TStarLayer* layer) { mDrawingLayer = layer; }

    // Starts a search near a unit direction; true for the single-best form (no list).
    bool BeginSearch(const TCartesian& direction, void* scene, void* list, double radius)
    {
        mSearchBest = 1.0;
        mSearchDirection = direction;
        mSearchScene = scene;
        mSearchList = list;
        mSearchSingle = list == nullptr;
        mSearchRadius = radius;
        return mSearchSingle;
    }

    // Ends a search: the result list is the caller's again.
    void EndSearch()
    {
        mSearchList = nullptr;
        mSearchSingle = true;
    }
    double GetSearchBest() const { return mSearchBest; }

protected:
    void* mSearchList = nullptr;
    bool mSearchSingle = true;
    double mSearchBest = 1.0;
    TCartesian mSearchDirection;
    double mSearchRadius = 0.0;
    void* mSearchScene = nullptr;
    const TStarLayer* mDrawingLayer = nullptr;
    SelectionSituation* mFindSituation = nullptr;
};
