// The planet layer's options and commands, its defaults in the handler, and what the body
// drawing reads through it.

#include "solarsystem/layer/tests/SolarSystemTestSupport.h"

#include "layers/agents/SmoothTransitions.h"
#include "layers/framework/LayerServices.h"
#include "layers/options/TAsteroidOptions.h"
#include "layers/options/TSatelliteOptions.h"
#include "solarsystem/layer/TPlanetLayer.h"
#include "solarsystem/missions/TSpaceMissionOptions.h"
#include "solarsystem/options/TCometOptions.h"
#include "solarsystem/options/TPlanetOptions.h"
#include "skyview/undo/TMultiUndoer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace solarsystem_test;

namespace {

class PlanetLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetSmoothTransitions(false);
        world.planets->InitDefaults();
    }
    TPlanetLayer* Layer(TSituation& situation) { return dynamic_cast<TPlanetLayer*>(situation.GetPlanetLayer()); }
    StSolarSystemWorld world{false};
};

} // namespace

TEST_F(PlanetLayerTest, TheLayerCollectsItsFiveOptionSetsInOrderAndTheSituationListsThem)
{
    TSituation situation(nullptr, true);
    TPlanetLayer* layer = Layer(situation);
    ASSERT_NE(nullptr, layer);
    TArray<TOptions*> options;
    layer->CollectOptions(options);
    ASSERT_EQ(5, options.GetCount());
    EXPECT_EQ(FourCC("PlOp"), options[1]->GetClassID());
    EXPECT_EQ(FourCC("CmOp"), options[2]->GetClassID());
    EXPECT_EQ(FourCC("AsOp"), options[3]->GetClassID());
    EXPECT_EQ(FourCC("SaOp"), options[4]->GetClassID());
    EXPECT_EQ(FourCC("SMOp"), options[5]->GetClassID());
    const std::vector<TOptions*>& listed = situation.GetOptionsList();
    EXPECT_NE(listed.end(), std::find(listed.begin(), listed.end(), layer->GetSpaceMissionOptions()));
    EXPECT_TRUE(layer->IsVisible(false));
    layer->GetPlanetOptions()->SetOn(false);
    EXPECT_TRUE(layer->IsVisible(false));
    EXPECT_EQ(1000, layer->GetSearchOrder());
}

TEST_F(PlanetLayerTest, DefaultsGoToTheHandlerAndComeBackForEveryKind)
{
    TSituation situation(nullptr, true);
    TPlanetLayer* layer = Layer(situation);
    layer->GetCometOptions()->Settings().tailBrightness = 777;
    layer->GetPlanetOptions()->Settings().targets = true;
    layer->GetSatelliteOptions()->Settings().launchFilter = true;
    layer->StoreOptionsAsDefault(&situation);
    TCometOptions* comets = nullptr;
    TCometOptions* savedComets = nullptr;
    world.planets->GetCometOptionsPair(comets, savedComets);
    EXPECT_EQ(777, comets->Settings().tailBrightness);
    EXPECT_EQ(65536, savedComets->Settings().tailBrightness);

    TSituation second(nullptr, true);
    Layer(second)->ApplyDefaultOptions(&second, false);
    EXPECT_EQ(777, Layer(second)->GetCometOptions()->Settings().tailBrightness);
    EXPECT_TRUE(Layer(second)->GetPlanetOptions()->Settings().targets);
    EXPECT_TRUE(Layer(second)->GetSatelliteOptions()->Settings().launchFilter);

    // Restore then save: both sets hold the former saved set, and the preference is kept.
    SetSmoothTransitions(true);
    world.planets->RestoreDefaultOptions();
    world.planets->SaveDefaultOptions();
    EXPECT_TRUE(GetSmoothTransitions());
    EXPECT_EQ(65536, comets->Settings().tailBrightness);
    EXPECT_EQ(65536, savedComets->Settings().tailBrightness);
    auto* planetDefaults = dynamic_cast<TPlanetOptions*>(world.planets->GetDefaultOptions());
    ASSERT_NE(nullptr, planetDefaults);
    EXPECT_FALSE(planetDefaults->Settings().targets);
    EXPECT_TRUE(planetDefaults->GetEnabled().GetLevel() == 1.0); // no fade started
    SetSmoothTransitions(false);
}

TEST_F(PlanetLayerTest, CommandsGoToTheSmallBodiesFirstAndTheNewBodyCommandsStayDisabled)
{
    TSituation situation(nullptr, true);
    TPlanetLayer* layer = Layer(situation);
    auto status = [&](int32_t command) {
        bool enabled = true, usesMark = true;
        uint16_t mark = 0;
        LStr255 name;
        layer->FindCommandStatus(command, enabled, usesMark, mark, name);
        return enabled;
    };
    EXPECT_TRUE(status(4045));
    EXPECT_TRUE(status(5206)); // the comets' toggle
    EXPECT_TRUE(status(5204)); // the planets' toggle
    for (int32_t command : {8025, 8026, 8027})
        EXPECT_FALSE(status(command)) << command;
    EXPECT_FALSE(status(4711));
    EXPECT_TRUE(layer->ObeyCommand(4045));
    EXPECT_FALSE(layer->ObeyCommand(8025));
}

namespace {

class DebugLines : public LayerDebugFloater {
public:
    void AddHeading(const LStr255& heading) override { lines.push_back("# " + heading.ToStdString()); }
    void AddLine(const LStr255& label, const LStr255&, bool framed, const RGBColor&) override
    {
        lines.push_back(label.ToStdString() + (framed ? " []" : ""));
    }
    std::vector<std::string> lines;
};

} // namespace

TEST_F(PlanetLayerTest, TheDebugFloaterShowsTheSolarSystemHeadingAndItsThreeTimes)
{
    TSituation situation(nullptr, true);
    TPlanetLayer* layer = Layer(situation);
    DebugLines floater;
    SetLayerDebugFloater(&floater);
    layer->GetPlanetOptions()->SetOn(true);
    layer->WriteDebugInfo();
    ASSERT_GE(floater.lines.size(), 4u);
    EXPECT_EQ("# " + LStr255(10010, 7).ToStdString(), floater.lines.front());
    EXPECT_EQ((std::vector<std::string>{"Calculating", "Drawing", "Total-> []"}),
              std::vector<std::string>(floater.lines.end() - 3, floater.lines.end()));

    // With the planets off the layer writes nothing.
    floater.lines.clear();
    layer->GetPlanetOptions()->SetOn(false);
    layer->WriteDebugInfo();
    EXPECT_TRUE(floater.lines.empty());
    SetLayerDebugFloater(nullptr);
    layer->WriteDebugInfo();
}

TEST_F(PlanetLayerTest, TheDrawingReadsTheOptionsOfEachKindAndTheHandlersSettings)
{
    TSituation situation(nullptr, true);
    TPlanetLayer* layer = Layer(situation);
    TBodyDisplay* display = situation.GetBodySituation().GetBodyDisplay();
    ASSERT_EQ(static_cast<TBodyDisplay*>(layer), display);
    layer->GetAsteroidOptions()->Settings().brightnessBoost = 150;
    layer->GetSatelliteOptions()->SetOn(false);
    EXPECT_EQ(150, display->GetKind(kAsteroidKind).magnitudeOffset);
    EXPECT_FALSE(display->GetKind(kSatelliteKind).on);
    EXPECT_TRUE(display->GetKind(1).on);
    EXPECT_EQ(11.0, display->GetKind(3).labelLimit);

    world.planets->GetSettings().pathLengthLimit = 321;
    EXPECT_EQ(321, situation.GetBodySituation().GetMaxTrailPoints());
    layer->GetPlanetOptions()->Settings().unlimitedPaths = true;
    EXPECT_EQ(2147483645, situation.GetBodySituation().GetMaxTrailPoints());
}

TEST_F(PlanetLayerTest, AToggleCommandIsAnUndoableChange)
{
    StProgramOptions programOptions(world);
    ASSERT_TRUE(programOptions.located);
    TSituation situation(nullptr, false); // a document's: it has an undoer
    TPlanetLayer* layer = Layer(situation);
    ASSERT_NE(nullptr, situation.GetUndoer());
    EXPECT_TRUE(layer->ObeyCommand(TPlanetOptions::kToggleCommand));
    EXPECT_FALSE(layer->GetPlanetOptions()->GetEnabled().GetState());
    EXPECT_TRUE(layer->ObeyCommand(5206)); // the comets' toggle
    EXPECT_FALSE(layer->GetCometOptions()->GetEnabled().GetState());
    ASSERT_EQ(2, situation.GetUndoer()->CountActions());
    situation.GetUndoer()->DoUndo();
    EXPECT_TRUE(layer->GetCometOptions()->GetEnabled().GetState());
    EXPECT_FALSE(layer->GetPlanetOptions()->GetEnabled().GetState());
    situation.GetUndoer()->DoUndo();
    EXPECT_TRUE(layer->GetPlanetOptions()->GetEnabled().GetState());
}
