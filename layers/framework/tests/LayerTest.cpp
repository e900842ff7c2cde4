// The layer base: construction, the name-search order, copies to and from the handler's
// defaults with and without fading, command routing, debug lines and the label font.

#include "layers/framework/TLayer.h"

#include "framework/draw/TCorvaneGDI.h"
#include "platform/quicktime/QuickDraw.h"

#include "layers/agents/SmoothTransitions.h"
#include "layers/framework/LayerServices.h"
#include "layers/tests/LayerFakes.h"
#include "layers/tests/TestLayers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace layer_test;

namespace {

TOptions* MakePlainOptions(int32_t handlerID)
{
    auto* options = new TOptions(1000);
    options->SetNameAndNumber(handlerID, LStr255("Plain"));
    return options;
}

TOptions* MakeLabelOptions(int32_t handlerID)
{
    auto* options = new TLabelOptions(1000);
    options->SetNameAndNumber(handlerID, LStr255("Labelled"));
    return options;
}

class DebugLines : public LayerDebugFloater
{
public:
    void AddHeading(const LStr255& heading) override { lines.push_back("# " + heading.ToStdString()); }
    void AddLine(const LStr255& label, const LStr255& value, bool framed, const RGBColor& colour) override
    {
        EXPECT_EQ(colour.red + colour.green + colour.blue, 0) << "debug lines are black";
        lines.push_back(label.ToStdString() + (framed ? " [" : " ") + value.ToStdString() + (framed ? "]" : ""));
    }
    std::vector<std::string> lines;
};


class LayerBase : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(resources.IsOpen()) << "build the resource file (target nc_resources) first";
        SetSmoothTransitions(true);
    }
    void TearDown() override
    {
        SetSmoothTransitions(true);
        SetLayerDebugFloater(nullptr);
    }

    StProgramResources resources;
    StStandInClock clock;
    FakeSituation situation;
};

} // namespace

TEST_F(LayerBase, AFreshLayerCopiesItsHandlersOrdersAndHasNothingElse)
{
    TestHandler handler(3000, 3500);
    TestLayer layer(&situation, &handler, nullptr, 0, false);
    EXPECT_EQ(layer.GetSearchOrder(), 4000);
    EXPECT_EQ(layer.GetDrawOrder(), 3500);
    EXPECT_EQ(layer.GetID(), 3000);
    EXPECT_EQ(layer.GetOptions(), nullptr);
    EXPECT_EQ(layer.GetScene(), nullptr);
    EXPECT_FALSE(layer.IsVisible(false));
    EXPECT_EQ(layer.GetMagnitudeDiscRadius(nullptr, 600), 0.0);
    EXPECT_EQ(layer.GetLabelFont(), nullptr);
    EXPECT_FALSE(layer.ObeyCommand(5220));
    TArray<TOptions*> collected;
    layer.CollectOptions(collected);
    EXPECT_EQ(collected.GetCount(), 0);

    // Search hands the same query and list to SearchNames.
    TArray<TSelection*> results;
    auto* query = reinterpret_cast<TSearchQuery*>(&results);
    layer.Search(query, results);
    EXPECT_EQ(layer.searchedQuery, query);
    EXPECT_EQ(layer.searchedResults, &results);
}

TEST_F(LayerBase, NameSearchesAskLayersInSearchOrderNotDrawOrder)
{
    TestHandler stars(9000, 9000), planets(10000, 10000), constellations(6000, 6000), guides(5000, 5000);
    situation.AppendLayer(new TestLayer(&situation, &guides, nullptr, 4000, false));
    situation.AppendLayer(new TestLayer(&situation, &constellations, nullptr, 2000, true));
    situation.AppendLayer(new TestLayer(&situation, &stars, nullptr, 10000, true));
    situation.AppendLayer(new TestLayer(&situation, &planets, nullptr, 1000, true));
    TArray<TLayer*> order;
    CollectLayersInSearchOrder(situation, order);
    ASSERT_EQ(order.GetCount(), 3);
    EXPECT_EQ(order[1]->GetID(), 10000);
    EXPECT_EQ(order[2]->GetID(), 6000);
    EXPECT_EQ(order[3]->GetID(), 9000);
}

TEST_F(LayerBase, StoringAsDefaultIsImmediateAndApplyingFades)
{
    TestHandler handler(3000, 3000, MakePlainOptions);
    TOptions* defaults = handler.GetDefaultOptions();
    auto* layer = new TestLayer(&situation, &handler, MakePlainOptions(3000), 0, false);
    situation.AppendLayer(layer);
    MessageLog fromDefaults;
    MessageLog fromLayer;
    defaults->AddListener(&fromDefaults);
    layer->GetOptions()->AddListener(&fromLayer);

    // The layer is off, its defaults on: storing switches the defaults off at once.
    layer->StoreOptionsAsDefault(&situation);
    EXPECT_FALSE(defaults->GetEnabled().GetState());
    EXPECT_EQ(defaults->GetEnabled().GetLevel(), 0.0);
    EXPECT_EQ(fromDefaults.Count(msg_OptionsChanged), 1);
    EXPECT_EQ(situation.agents.CountAgents(), 0);
    EXPECT_TRUE(GetSmoothTransitions());

    // Applying defaults that are on fades the layer in.
    defaults->SetOn(true);
    defaults->SetBrightness(0.5);
    layer->ApplyDefaultOptions(&situation, false);
    EXPECT_EQ(fromLayer.Count(msg_OptionsChanged), 1);
    EXPECT_EQ(situation.agents.CountAgents(), 2); // the switch and the brightness
    EXPECT_EQ(layer->GetOptions()->GetEnabled().GetLevel(), 0.0);
    AdvanceSeconds(1.0);
    situation.agents.StepAgents();
    EXPECT_NEAR(layer->GetOptions()->GetEnabled().GetLevel(), 0.5, 1e-9);
    EXPECT_NEAR(layer->GetOptions()->GetBrightness(), 0.5, 1e-9);
    EXPECT_GE(fromLayer.Count(msg_OptionsChanged), 2); // each fade step is an options change
    layer->GetOptions()->RemoveListener(&fromLayer);
    defaults->RemoveListener(&fromDefaults);
}

TEST_F(LayerBase, DebugLinesOfPlainAndLabelOptions)
{
    DebugLines floater;
    SetLayerDebugFloater(&floater);
    TestHandler plainHandler(3000, 3000, MakePlainOptions, "Grid");
    TestLayer plain(&situation, &plainHandler, MakePlainOptions(3000), 0, false);
    plain.GetOptions()->SetOn(true);
    plain.GetOptions()->SetBrightness(0.5);
    plain.SetDrawTime(12.4);
    plain.WriteDebugInfo();
    EXPECT_EQ(floater.lines,
              (std::vector<std::string>{"# Grid", "Total time (ms) [12]", "Fade Level 0.50000"}));

    floater.lines.clear();
    TestHandler labelHandler(6000, 6000, MakeLabelOptions, "Figures");
    TestLayer labelled(&situation, &labelHandler, MakeLabelOptions(6000), 0, false);
    auto* labelOptions = static_cast<TLabelOptions*>(labelled.GetOptions());
    labelOptions->SetOn(true);
    labelOptions->SetLabelsShown(true);
    labelled.WriteDebugInfo();
    ASSERT_EQ(floater.lines.size(), 4u);
    EXPECT_EQ(floater.lines[3], "Labels Yes 1.00000");

    // A layer that is off writes nothing; without the floater nothing either.
    floater.lines.clear();
    labelOptions->SetOn(false);
    labelled.WriteDebugInfo();
    EXPECT_TRUE(floater.lines.empty());
    SetLayerDebugFloater(nullptr);
    plain.WriteDebugInfo();
}

// The label font goes onto the drawing port: size times the scale, face name and style; a
// layer without label options leaves the port alone.
TEST_F(LayerBase, TheLabelFontIsAppliedOnlyForLabelOptions)
{
    GrafPort port;
    ::SetPort(&port);
    TCorvaneGDI& drawing = TCorvaneGDI::Instance();
    drawing.SetTextFaceName(LStr255("Courier"));
    drawing.SetTextSize(7);
    drawing.SetTextStyle(0);
    TestHandler handler(3000, 3000);
    TestLayer plain(&situation, &handler, MakePlainOptions(3000), 0, false);
    EXPECT_EQ(plain.GetLabelFont(), nullptr);
    plain.UseLabelFont(2.0);
    LStr255 face;
    drawing.GetTextFaceName(face);
    EXPECT_EQ(face.ToStdString(), "Courier");
    EXPECT_EQ(port.txSize, 7);

    TestLayer labelled(&situation, &handler, MakeLabelOptions(3000), 0, false);
    TFontFace* font = labelled.GetLabelFont();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font, &dynamic_cast<TLabelOptions*>(labelled.GetOptions())->GetFontFace());
    font->SetName(LStr255("Times New Roman"));
    font->SetSize(12);
    font->SetStyle(2);
    labelled.UseLabelFont(1.5);
    drawing.GetTextFaceName(face);
    EXPECT_EQ(face.ToStdString(), "Times New Roman");
    EXPECT_EQ(port.txSize, 18);
    EXPECT_EQ(port.txFace, 2);
    ::SetPort(nullptr);
}
