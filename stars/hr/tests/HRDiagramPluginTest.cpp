// The diagram plug-in between a scene and its pane: which draws start a collection, which drawn
// objects become points, and the pane's registration with its scene.

#include "stars/hr/THRDiagramPane.h"
#include "stars/hr/THRDiagramPlugin.h"

#include "layers/scene/LayerScene.h"

#include <gtest/gtest.h>

namespace {

class NamesScene : public LayerScene {
public:
    void AddAssociatedObject(TSceneAssociationMixin*) override {}
    void RemoveAssociatedObject(TSceneAssociationMixin*) override {}
    void ForceRedraw() override {}
    int32_t GetFrameNumber() const override { return 1; }
    int16_t GetAutoLimitingMagnitude() override { return 600; }
    bool IsCollectingNames() const override { return collecting; }
    bool collecting = true;
};

SDrawnObjectRecord Drawn(LayerScene* scene, uint32_t code)
{
    SDrawnObjectRecord record;
    record.catalogueCode = code;
    record.colourIndexThousandths = 650;
    record.magnitudeHundredths = 200;
    record.parallaxUnits = 2000;
    record.hasParallax = true;
    record.scene = scene;
    return record;
}

} // namespace

TEST(HRDiagramPlugin, FeedsTheVisiblePaneOfItsScene)
{
    THRDiagramPlugin plugin;
    EXPECT_EQ(THRDiagramPlugin::Get(), &plugin);
    NamesScene scene;
    // Without a pane nothing is wanted.
    EXPECT_FALSE(plugin.BeginFrame(scene).wantObjects);

    auto pane = std::make_unique<THRDiagramPane>(nullptr);
    pane->SetScene(&scene);
    EXPECT_EQ(scene.GetDiagramPane(), pane.get());
    pane->SetVisibleState(TriState::On);

    EXPECT_TRUE(plugin.BeginFrame(scene).wantObjects);
    plugin.OfferObject(Drawn(&scene, kBrightStarCatalogueCode));
    plugin.OfferObject(Drawn(&scene, kBrightStarCatalogueCode));
    plugin.OfferObject(Drawn(&scene, 0x53414F20)); // another catalogue
    EXPECT_EQ(pane->GetDiagram().GetPoints().size(), 2u);

    // A draw that keeps its name lists keeps the points; so does a hidden pane.
    scene.collecting = false;
    EXPECT_FALSE(plugin.BeginFrame(scene).wantObjects);
    plugin.OfferObject(Drawn(&scene, kBrightStarCatalogueCode));
    EXPECT_EQ(pane->GetDiagram().GetPoints().size(), 2u);
    scene.collecting = true;
    pane->SetVisibleState(TriState::Off);
    EXPECT_FALSE(plugin.BeginFrame(scene).wantObjects);
    EXPECT_EQ(pane->GetDiagram().GetPoints().size(), 2u);

    // Leaving the scene, or going, clears the scene's pointer.
    pane->SetScene(nullptr);
    EXPECT_EQ(scene.GetDiagramPane(), nullptr);
    pane->SetScene(&scene);
    pane.reset();
    EXPECT_EQ(scene.GetDiagramPane(), nullptr);
}
