#pragma once
// The stars known to have planets: read once, on first use, from the host-star file of the data
// folder (three header lines, then one tab-separated line per host: its designation, list name and
// six planet values), each host a "ExSo" selection of its bright star. Marked in the sky, picked,
// collected and looked up by catalogue designation. Main thread.

#include "platform/powerplant/TArray.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class LString;
class LayerScene;
class StarCanvas;
class TExtraSolarPlanetSelection;
class TSelection;
struct FPoint;
struct RGBColor;

class TExtraSolarPlanetsData {
public:
    // The bright star a name stands for (a new selection the caller owns, or null).
    using StarLookUp = std::function<TSelection*(const LString& name)>;

    explicit TExtraSolarPlanetsData(StarLookUp lookUp = {});
    virtual ~TExtraSolarPlanetsData();
    TExtraSolarPlanetsData(const TExtraSolarPlanetsData&) = delete;
    TExtraSolarPlanetsData& operator=(const TExtraSolarPlanetsData&) = delete;

    // Reads the host-star file (10065/7 of the data folder, or the path given for tests) once:
    // lines of at most 255 characters, at most 100,000 lines of a file of at most 8 MB; a line
    // naming no bright star is skipped; a read error ends it with what was read.
    void Load();
    void SetFilePathForTesting(const std::string& path) { mPath = path; }

    // The nearest host star in view at any distance (its hit distance in radians), a copy the
    // caller owns; null without one.
    virtual TSelection* FindSelectionNear(LayerScene* scene, const FPoint& point, double radius, bool force);
    // Copies of every host star in view nearer than the radius (radians).
    virtual void CollectSelectionsNear(TArray<TSelection*>& ioSelections, LayerScene* scene, const FPoint& point,
        double radius);
    // A copy of the first host whose catalogue designation is the text, byte for byte; null.
    TExtraSolarPlanetSelection* FindByName(const LString& designation);
    // A ring of radius 4 x the output scale at each host in view, in the colour at the intensity,
    // with a star disc at its centre.
    void DrawMarks(LayerScene* scene, StarCanvas& canvas, const RGBColor& colour, double intensity, double scale);

    int32_t CountHosts();
    const TExtraSolarPlanetSelection* GetHost(int32_t index) const { return mHosts[std::size_t(index)].get(); }
    bool IsLoaded() const { return mLoaded; }

private:
    // The window point of a host and its distance in radians from the point; false when out of view.
    bool HostDistance(const TExtraSolarPlanetSelection& host, LayerScene* scene, const FPoint& point,
        double& outDistance) const;

    StarLookUp mLookUp;
    std::string mPath;
    std::vector<std::unique_ptr<TExtraSolarPlanetSelection>> mHosts;
    bool mLoaded = false;
};
