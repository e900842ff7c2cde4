// The diagram plug-in between a scene and its pane: which draws start a collection, which drawn
// objects become points, the pane's registration with its scene, and the sky-data export.

#include "stars/hr/THRDiagramPane.h"
#include "stars/hr/THRDiagramPlugin.h"

#include "foundation/files/tests/FilesTestSupport.h"
#include "layers/scene/LayerScene.h"
#include "platform/powerplant/LException.h"

#include <filesystem>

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

namespace {

SDrawnObjectRecord WithText(LayerScene* scene, uint32_t code, const unsigned char* text)
{
    SDrawnObjectRecord record = Drawn(scene, code);
    record.text = text;
    return record;
}

} // namespace

TEST(HRDiagramPlugin, ExportWritesALinePerDrawnTextAndKeepsTheOldFileOnFailure)
{
    THRDiagramPlugin plugin;
    SetDrawnObjectHook(&plugin);
    NamesScene scene;
    nc_test::TempFolder folder;
    const FSSpec target = folder.Spec("Sky Data.txt");
    static const unsigned char sirius[] = "\x06Sirius";
    static const unsigned char empty[] = "\x00";
    static const unsigned char mars[] = "\x04Mars";

    const OSErr written = plugin.ExportSkyData(&target, [&] {
        const SFrameHookRequest request = BeginFrameHooks(scene);
        EXPECT_TRUE(request.wantObjects && request.wantTexts);
        OfferDrawnObject(WithText(&scene, kBrightStarCatalogueCode, sirius));
        OfferDrawnObject(Drawn(&scene, kBrightStarCatalogueCode)); // no text: no line
        OfferDrawnObject(WithText(&scene, kBrightStarCatalogueCode, empty));
        OfferDrawnObject(WithText(&scene, 0x4D617273, mars)); // any layer's text
        // A second export while one runs is refused.
        EXPECT_EQ(plugin.ExportSkyData(&target, [] {}), -1);
    });
    EXPECT_EQ(written, 0);
    EXPECT_EQ(folder.Read("Sky Data.txt"), "Sirius\r\n\r\nMars\r\n");
    EXPECT_FALSE(plugin.IsExporting());
    EXPECT_FALSE(BeginFrameHooks(scene).wantTexts);
    OfferDrawnObject(WithText(&scene, kBrightStarCatalogueCode, sirius)); // after the export: nothing

    // A failure during the redraw keeps the old file and leaves no temporary beside it.
    const OSErr failed = plugin.ExportSkyData(&target, [&] {
        OfferDrawnObject(WithText(&scene, kBrightStarCatalogueCode, mars));
        ThrowError(-36, "disk error");
    });
    EXPECT_EQ(failed, -36);
    EXPECT_EQ(folder.Read("Sky Data.txt"), "Sirius\r\n\r\nMars\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Root()), {}), 1);
    EXPECT_FALSE(plugin.IsExporting());
    SetDrawnObjectHook(nullptr);
}
