#pragma once
// The solar system's handler until its subsystem is built: its body database only keeps the
// planet data files it is given, and counts as loaded once it holds one.

#include "layers/handlers/TStandInLH.h"

#include <memory>
#include <vector>

class TPlanetStandInLH : public TStandInLH {
public:
    static constexpr int32_t kID = 10000;
    TPlanetStandInLH() : TStandInLH(kID, kID, "Solar System") {}
    void AddDataFile(std::unique_ptr<LStream> stream) { mFiles.push_back(std::move(stream)); }
    bool HasPlanetData() const { return !mFiles.empty(); }
    void FinishLoading() { mFinished = true; }
    bool IsFinished() const { return mFinished; }

private:
    std::vector<std::unique_ptr<LStream>> mFiles;
    bool mFinished = false;
};
