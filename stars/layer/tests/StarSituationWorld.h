#pragma once
// A situation whose handler list holds the stars' own handler, and a scene that shows it through
// a flat projector: what the star selections and the star options reach through their scene.

#include "stars/layer/TStarLH.h"
#include "stars/layer/TStarLayer.h"

#include "layers/tests/LayerFakes.h"
#include "math/Points.h"
#include "render/projection/TFlatProjector.h"
#include "render/projection/TRenderScene.h"
#include "render/projection/tests/FakeProjectorHost.h"
#include "skyview/situation/tests/SituationFakes.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace star_test {

// The scene as the layers, the projections and the situation see it.
class StarScene : public layer_test::FakeScene, public TRenderScene, public situation_test::FakeSituationScene {
public:
    static constexpr float kWidth = 400.0f;
    static constexpr float kHeight = 300.0f;

    StarScene() : projector(kHeight, kWidth, 0.0, 0.0, &host)
    {
        projector.Initialise(60.0 * std::numbers::pi / 180.0, 45.0 * std::numbers::pi / 180.0);
        projector.SetGazeVector(4, TCartesian(1.0, 0.0, 0.0), false);
    }
    TProjector& GetProjector() override { return projector; }
    void GetViewRect(FRect& outRect) const override { outRect = FRect(0, 0, kHeight, kWidth); }
    void FillRing(const FPoint&, float, float, const TGLColour&) override {}
    void GetObserverPosition(int32_t, TCartesian& outPosition) override { outPosition = TCartesian(); }
    SelectionSituation* GetSelectionSituation() const override { return situation; }

    FakeProjectorHost host;
    TFlatProjector projector;
};

// The world of the situation tests with the stars' handler in place of the stand-in, one
// situation, and the scene that shows it.
class StarSituation {
public:
    StarSituation() : world(false)
    {
        world.mHandlers.AddHandler(new TStarLH());
        situation = std::make_unique<TSituation>(nullptr, true);
        scene.situation = situation.get();
    }
    ~StarSituation() { situation.reset(); }
    TStarLayer& StarLayer() { return *dynamic_cast<TStarLayer*>(situation->FindLayerById(9000)); }

    situation_test::StSituationWorld world;
    std::unique_ptr<TSituation> situation;
    StarScene scene;
};

} // namespace star_test
