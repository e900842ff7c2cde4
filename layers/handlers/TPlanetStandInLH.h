#pragma once
// The solar system's handler until its subsystem is built: its body database only keeps the
// planet data files it is given, and counts as loaded once it holds one. The solar system's own
// handler derives from it and gives the situations their body trees.

#include "layers/handlers/TStandInLH.h"
#include "platform/powerplant/TArray.h"

#include <memory>
#include <vector>

class TDynamicPlanet;
class TPlanetDI;

class TPlanetStandInLH : public TStandInLH {
public:
    static constexpr int32_t kID = 10000;
    TPlanetStandInLH() : TStandInLH(kID, kID, "Solar System") {}
    // A planet data file of the data folder (kind 2), open for reading.
    virtual void AddDataFile(std::unique_ptr<LStream> stream) { mFiles.push_back(std::move(stream)); }
    virtual bool HasPlanetData() const { return !mFiles.empty(); }
    // Reads the catalogue once the settings are read; false when there is no readable catalogue
    // (the scan then shows its alert and ends the program).
    virtual bool FinishLoading()
    {
        mFinished = true;
        return true;
    }
    bool IsFinished() const { return mFinished; }
    // The body database that makes each situation's body tree; null here (no catalogue read).
    virtual TPlanetDI* GetBodyDatabase() { return nullptr; }

protected:
    bool mFinished = false;

private:
    std::vector<std::unique_ptr<LStream>> mFiles;
};

// The solar-system layer as the situation sees it: it takes the list of all the situation's
// bodies (and owns the list, not the bodies). Null drops the list before the tree goes.
class TBodyListLayer {
public:
    virtual ~TBodyListLayer() = default;
    virtual void SetAllBodies(TArray<TDynamicPlanet*>* bodies) = 0;
};
