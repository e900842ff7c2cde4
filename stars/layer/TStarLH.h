#pragma once
// The star layer's handler (id 9000): it holds the star catalogues that the data-folder scan
// hands it (the bright-star files become data items; the other kinds stay with the stand-in's
// list until their subsystem comes) and makes one star layer per situation over all of them.

#include "layers/handlers/TStarStandInLH.h"

#include <memory>
#include <vector>

class LString;
class TExtraSolarPlanetsData;
class TFileChunkedDI;
class THTStarsDI;
class TSelection;
struct ScanHooks;

class TStarLH : public TStarStandInLH {
public:
    TStarLH();
    ~TStarLH() override;

    // Kind 10: reads the bright-star header from the start and makes its data item; a file whose
    // container is damaged is refused with a log line, and the scan goes on.
    void AddCatalogue(Catalogue catalogue) override;
    TLayer* MakeLayer(LayerSituation* situation) override;
    // The all-types entry, then the star types of the object-type menu (stars, multiple, double
    // and variable stars, multiple variables, eclipsing variables).
    void RegisterObjectTypes() override;

    // Takes the data item over and keeps the largest proper-motion margin.
    void AddDataItem(std::unique_ptr<THTStarsDI> item);
    int32_t CountDataItems() const { return int32_t(mItems.size()); }
    THTStarsDI* GetDataItem(int32_t index) const { return mItems[std::size_t(index)].get(); }
    double GetProperMotionMargin() const { return mProperMotionMargin; }
    // The catalogues kept as one file per chunk (taken over).
    void AddFileChunkedItem(std::unique_ptr<TFileChunkedDI> item);
    int32_t CountFileChunkedItems() const { return int32_t(mFileItems.size()); }
    // Clears the chunk files of every such catalogue marked as a cache (the star cache); the
    // number of files deleted.
    int32_t DeleteCacheFiles();

    // The first star of the catalogues whose designation, or failing that whose proper name,
    // equals the name (a new selection the caller owns; null).
    TSelection* FindStarByName(const LString& name);
    // The stars known to have planets, read on first use.
    TExtraSolarPlanetsData& GetExoplanetHosts() { return *mExoplanetHosts; }

private:
    std::vector<std::unique_ptr<THTStarsDI>> mItems;
    std::vector<std::unique_ptr<TFileChunkedDI>> mFileItems;
    double mProperMotionMargin = 0.0;
    std::unique_ptr<TExtraSolarPlanetsData> mExoplanetHosts;
};

// Has the data-folder scan make the stars' own handler.
void InstallStarHandlerMaker(ScanHooks& hooks);
