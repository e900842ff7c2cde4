#pragma once
// A scene for the planet layer's frame: the body drawing's test scene around a flat projector
// whose frames are the situation's own directions (frame 5 straight), which also records the name
// lists it is handed, the layer lists drawn at once and the hit candidates offered.

#include "bodies/draw/tests/FakeBodyScene.h"
#include "layers/scene/LayerScene.h"
#include "layers/selection/TSelection.h"
#include "render/labels/TNameList.h"
#include "render/projection/TFlatProjector.h"
#include "render/projection/tests/FakeProjectorHost.h"

#include <memory>
#include <string>
#include <vector>

namespace solarsystem_test {

// The projector and its host, made before the scene that keeps a reference to the projector.
struct FrameSceneProjector {
    FrameSceneProjector() { host.horizonKeeping = false; }
    FakeProjectorHost host;
    TFlatProjector projector{600.0f, 800.0f, 0.0, 0.0, &host};
};

class FrameScene : public FrameSceneProjector, public LayerScene, public FakeBodyScene {
public:
    FrameScene() : FakeBodyScene(projector) {}

    // The view: width across the 800-pixel pane (radians), the gaze along a direction of frame 5.
    void Look(double width, const TCartesian& direction)
    {
        projector.Initialise(width, width * 0.75);
        projector.SetGazeVector(5, direction, false);
    }

    // ---- LayerScene (and the members both bases declare) ----
    void AddAssociatedObject(TSceneAssociationMixin*) override {}
    void RemoveAssociatedObject(TSceneAssociationMixin*) override {}
    void ForceRedraw() override {}
    int32_t GetFrameNumber() const override { return frameNumber; }
    int16_t GetAutoLimitingMagnitude() override { return automaticLimit; }
    bool IsCollectingNames() const override { return collectingNames; }
    void AddNameList(TNameList* list, double scale) override
    {
        lists.emplace_back(list);
        scales.push_back(scale);
    }
    void DrawNameListsOfLayer(int32_t layerId) override { layersDrawnAtOnce.push_back(layerId); }
    bool IsCollectingHits() const override { return collectingHits; }
    bool WouldTakeHit(float, float, double) const override { return collectingHits; }
    void OfferHitCandidate(float v, float h, double distance, TSelection* candidate) override
    {
        hits.push_back({v, h, distance, candidate != nullptr ? candidate->GetNameText() : std::string()});
        delete candidate;
    }

    struct Hit {
        float v, h;
        double distance;
        std::string name;
    };

    bool collectingHits = false;
    std::vector<std::unique_ptr<TNameList>> lists;
    std::vector<double> scales;
    std::vector<int32_t> layersDrawnAtOnce;
    std::vector<Hit> hits;
};

} // namespace solarsystem_test
