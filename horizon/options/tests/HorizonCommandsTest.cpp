// The horizon options in a situation: every planet layer and the handler's pair own a set, the
// menu commands' status and texts (the edition that only shows the horizon), Ctrl+H as one
// undoable change that also ends the edit mode, the saving commands of an edition that cannot
// save, and the edit mode's hover delay.
#include "horizon/ClassRegistration.h"
#include "horizon/HorizonServices.h"
#include "horizon/options/tests/HorizonEdition.h"
#include "horizon/options/THorizonOptions.h"
#include "horizon/scenery/HorizonEditMode.h"
#include "horizon/ground/THorizonGround.h"

#include "skyview/scene/HorizonEditMode.h"
#include "solarsystem/layer/TPlanetLayer.h"
#include "solarsystem/layer/tests/SolarSystemTestSupport.h"

#include <gtest/gtest.h>

namespace {


// The horizons' hooks first, so that the handler made next owns its pair.
struct StHorizonHooks {
    StHorizonHooks()
    {
        InstallHorizonServices();
        RegisterHorizonClasses();
    }
    ~StHorizonHooks() { RemoveHorizonServices(); }
};

struct Status {
    bool enabled = false;
    bool usesMark = false;
    uint16_t mark = 0;
    std::string text;
};

Status StatusOf(THorizonOptions& options, TSituation* situation, int32_t command)
{
    Status status;
    LStr255 text;
    options.FindCommandStatus(situation, command, status.enabled, status.usesMark, status.mark, text);
    status.text = text.ToStdString();
    return status;
}

class HorizonCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.resources.IsOpen());
        situation = std::make_unique<TSituation>(nullptr, true);
        options = FindHorizonOptions(situation.get());
        ASSERT_NE(nullptr, options);
    }
    void TearDown() override
    {
        SetHorizonEditMode(nullptr, false);
        situation.reset();
    }
    StHorizonHooks hooks;
    solarsystem_test::StSolarSystemWorld world{false};
    solarsystem_test::StProgramOptions programOptions{world}; // undoable changes apply
    std::unique_ptr<TSituation> situation;
    THorizonOptions* options = nullptr;
};

} // namespace

TEST_F(HorizonCommandsTest, EveryPlanetLayerAndTheHandlerOwnHorizonOptions)
{
    auto* layer = dynamic_cast<TPlanetLayer*>(situation->GetPlanetLayer());
    ASSERT_NE(nullptr, layer);
    TArray<TOptions*> collected;
    layer->CollectOptions(collected);
    ASSERT_EQ(6, collected.GetCount());
    EXPECT_EQ(FourCC("HoOp"), collected[2]->GetClassID());
    EXPECT_EQ(layer->GetHorizonSettings(), static_cast<THorizonSettings*>(options));
    TLabelOptions* defaults = nullptr;
    TLabelOptions* saved = nullptr;
    world.planets->GetHorizonOptionsPair(defaults, saved);
    ASSERT_NE(nullptr, defaults);
    ASSERT_NE(nullptr, saved);
    EXPECT_EQ(5, world.planets->CountExtraOptionsPairs());
    // The layer's own set goes to the defaults and comes back from them.
    options->SetHorizonKind(THorizonOptions::kPlainGround);
    layer->StoreOptionsAsDefault(situation.get());
    EXPECT_EQ(THorizonOptions::kPlainGround, dynamic_cast<THorizonOptions*>(defaults)->GetHorizonKind());
    options->SetHorizonKind(THorizonOptions::kScenery);
    layer->ApplyDefaultOptions(situation.get(), false);
    EXPECT_EQ(THorizonOptions::kPlainGround, options->GetHorizonKind());
}

TEST_F(HorizonCommandsTest, TheHorizonCommandReadsShowOrHideAndOneEditionOnlyShows)
{
    ASSERT_EQ(kLocationKindPlanet, situation->GetLocation()->GetKind());
    horizon_test::TestEdition edition('g', true);
    Status on = StatusOf(*options, situation.get(), THorizonOptions::kHorizonCommand);
    EXPECT_TRUE(on.enabled);
    EXPECT_FALSE(on.usesMark);
    EXPECT_EQ(TOptions::kCheckMark, on.mark);
    EXPECT_EQ(LStr255(int16_t(10175), int16_t(14)).ToStdString(), on.text);
    options->GetEnabled().SetImmediately(false);
    Status off = StatusOf(*options, situation.get(), THorizonOptions::kHorizonCommand);
    EXPECT_EQ(LStr255(int16_t(10175), int16_t(13)).ToStdString(), off.text);
    EXPECT_EQ(0, off.mark);
    EXPECT_FALSE(StatusOf(*options, nullptr, THorizonOptions::kHorizonCommand).enabled);

    horizon_test::TestEdition lumen('y', false);
    EXPECT_TRUE(StatusOf(*options, nullptr, THorizonOptions::kHorizonCommand).enabled);
    options->GetEnabled().SetImmediately(true);
    const Status shown = StatusOf(*options, situation.get(), THorizonOptions::kHorizonCommand);
    EXPECT_FALSE(shown.enabled);
    EXPECT_EQ(LStr255(int16_t(10175), int16_t(13)).ToStdString(), shown.text);
}

TEST_F(HorizonCommandsTest, CtrlHEndsTheEditModeAndSwitchesTheHorizonAsOneUndoableChange)
{
    SetHoverOverlayDelay(30.7);
    SetHorizonEditMode(situation.get(), true);
    EXPECT_TRUE(GetHorizonEditMode());
    EXPECT_EQ(0.0, GetHoverOverlayDelay());
    SetHorizonEditMode(situation.get(), true); // again: nothing changes
    EXPECT_EQ(0.0, GetHoverOverlayDelay());
    ASSERT_TRUE(options->GetEnabled().GetState());
    EXPECT_TRUE(options->ObeyCommand(situation.get(), THorizonOptions::kHorizonCommand));
    EXPECT_FALSE(GetHorizonEditMode());
    EXPECT_EQ(30.0, GetHoverOverlayDelay()); // back as a whole number
    EXPECT_FALSE(options->GetEnabled().GetState());
    // Without a situation the command is taken and does nothing.
    EXPECT_TRUE(options->ObeyCommand(nullptr, THorizonOptions::kHorizonCommand));
    EXPECT_FALSE(options->GetEnabled().GetState());
}

TEST_F(HorizonCommandsTest, EditingAndSavingNeedASceneryAndAnEditionThatSaves)
{
    horizon_test::TestEdition saving('g', true);
    for (uint8_t kind : {THorizonOptions::kPlainGround, THorizonOptions::kLocationPanorama,
                         THorizonOptions::kScenery, THorizonOptions::kNamedPanorama}) {
        options->SetHorizonKind(kind);
        EXPECT_FALSE(StatusOf(*options, situation.get(), THorizonOptions::kEditModeCommand).enabled) << int(kind);
    }
    // No scenery file: the edit mode and saving stay off, saving a copy stays offered.
    EXPECT_FALSE(StatusOf(*options, situation.get(), THorizonOptions::kSaveProfileCommand).enabled);
    EXPECT_TRUE(StatusOf(*options, situation.get(), THorizonOptions::kSaveProfileAsCommand).enabled);
    EXPECT_FALSE(StatusOf(*options, nullptr, THorizonOptions::kSaveProfileAsCommand).enabled);
    // The mark follows the edit mode even while the command is disabled.
    SetHorizonEditMode(nullptr, true);
    const Status marked = StatusOf(*options, situation.get(), THorizonOptions::kEditModeCommand);
    EXPECT_FALSE(marked.enabled);
    EXPECT_TRUE(marked.usesMark);
    EXPECT_EQ(TOptions::kCheckMark, marked.mark);
    SetHorizonEditMode(nullptr, false);
    {
        horizon_test::TestEdition notSaving('g', false);
        EXPECT_FALSE(StatusOf(*options, situation.get(), THorizonOptions::kSaveProfileAsCommand).enabled);
    }
    EXPECT_TRUE(options->ObeyCommand(situation.get(), THorizonOptions::kSaveProfileCommand));
    EXPECT_TRUE(options->ObeyCommand(situation.get(), THorizonOptions::kSaveProfileAsCommand));
    EXPECT_TRUE(StatusOf(*options, situation.get(), THorizonOptions::kOptionsCommand).enabled);
}
