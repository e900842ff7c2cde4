// Magnitude options: the limits of a frame, the cut and offset controls, and the cut row of the
// options browser.

#include "layers/options/TMagnitudeOptions.h"

#include "foundation/text/ModifierKeys.h"
#include "layers/options/TMagnitudeCutItem.h"
#include "layers/tests/LayerFakes.h"

#include <gtest/gtest.h>

#include <limits>

using namespace layer_test;

namespace {

bool gShiftHeld = false;
int16_t ReadKeys(int32_t virtualKey)
{
    return virtualKey == 0x10 && gShiftHeld ? int16_t(0x8000) : int16_t(0);
}

} // namespace

TEST(MagnitudeOptions, LimitsOfAFrame)
{
    struct Case {
        const char* name;
        int32_t offset;
        bool cutOn;
        int32_t faintEnd;
        int16_t autoLimit;
        int16_t wantLimit;
        int16_t wantBrighter;
    };
    const Case cases[] = {
        {"fainter by 1.5", 150, false, 600, 600, 750, 600},
        {"brighter by 1.5", -150, false, 600, 600, 450, 450},
        {"cut at 5.00", 100, true, 500, 600, 500, 500},
        {"cut beyond the limit", 100, true, 900, 600, 700, 600},
        {"offset saturates high", 40000, false, 600, 600, 32767, 600},
        {"offset saturates low", -40000, false, 600, 600, -32768, -32768},
    };
    for (const Case& c : cases) {
        FakeScene scene;
        scene.autoLimit = c.autoLimit;
        TMagnitudeOptions options(3000);
        options.SetOffset(c.offset);
        options.SetCutOn(c.cutOn);
        options.SetCut(-200, c.faintEnd);
        int16_t autoLimit = 0;
        int16_t brighter = 0;
        EXPECT_EQ(options.GetLimits(scene, autoLimit, brighter), c.wantLimit) << c.name;
        EXPECT_EQ(brighter, c.wantBrighter) << c.name;
        EXPECT_EQ(autoLimit, c.autoLimit) << c.name;
    }
}

TEST(MagnitudeOptions, LimitsAreComputedOncePerFrame)
{
    FakeScene scene;
    TMagnitudeOptions options(3000);
    int16_t autoLimit = 0;
    int16_t brighter = 0;
    EXPECT_EQ(options.GetLimits(scene, autoLimit, brighter), 600);
    options.SetOffset(100);
    EXPECT_EQ(options.GetLimits(scene, autoLimit, brighter), 600);
    ++scene.frame;
    EXPECT_EQ(options.GetLimits(scene, autoLimit, brighter), 700);
}

TEST(MagnitudeOptions, TheSlidersAndTheCutSwitchSetTheMagnitudes)
{
    StStandInClock clock;
    SetKeyStateReader(ReadKeys);
    ResetModifierKeyCache();
    FakeScene scene;
    TMagnitudeOptions options(3000);
    options.SetScene(&scene);
    options.SetControlIDs(20460, 20461, 20458);
    FakePanel panel;
    FakeControl& cutSwitch = panel.Add(20460, PanelControl::Kind::Control);
    FakeControl& cutSlider = panel.Add(20461, PanelControl::Kind::Slider);
    FakeControl& offsetSlider = panel.Add(20458, PanelControl::Kind::Slider);
    options.AttachToPanel(panel);

    options.SetOffset(25);
    options.SetCutOn(true);
    options.UpdatePanel(panel);
    EXPECT_EQ(offsetSlider.real, 25.0);
    EXPECT_EQ(cutSwitch.value, 1);
    EXPECT_EQ(cutSlider.lower, -2.0);
    EXPECT_EQ(cutSlider.real, 6.0);
    EXPECT_EQ(scene.redraws, 0);

    cutSlider.lower = -1.234;
    cutSlider.real = 6.789;
    cutSlider.Broadcast();
    EXPECT_EQ(options.GetCutBrightEnd(), -123);
    EXPECT_EQ(options.GetCutFaintEnd(), 678);
    cutSwitch.value = 0;
    cutSwitch.Broadcast();
    EXPECT_FALSE(options.IsCutOn());

    offsetSlider.real = 37.0;
    offsetSlider.Broadcast();
    EXPECT_EQ(options.GetOffset(), 37);
    gShiftHeld = true;
    ResetModifierKeyCache();
    UpdateModifierKeys();
    AdvanceSeconds(1.0);
    offsetSlider.Broadcast();
    gShiftHeld = false;
    EXPECT_EQ(options.GetOffset(), 137);

    // A slider reading that is no number changes nothing.
    offsetSlider.real = std::numeric_limits<double>::quiet_NaN();
    offsetSlider.Broadcast();
    EXPECT_EQ(options.GetOffset(), 137);
    EXPECT_EQ(scene.redraws, 5);
    SetKeyStateReader(nullptr);
    ResetModifierKeyCache();
}

TEST(MagnitudeOptions, TheCutRowSwitchesTheCutUndoably)
{
    StProgramResources resources;
    ASSERT_TRUE(resources.IsOpen()) << "build the resource file (target nc_resources) first";
    FakeSituation situation;
    TMagnitudeOptions options(3000);
    options.SetNameAndNumber(9000, LStr255("Stars"));
    TMagnitudeCutItem row(&situation, &options);
    EXPECT_FALSE(row.IsChecked());
    row.SetChecked(true);
    ASSERT_EQ(situation.applications, 1);
    EXPECT_EQ(situation.AppliedText(options.MakeKey(10135, 2)), "Yes");
    EXPECT_EQ(situation.undoItem, 62);
    EXPECT_EQ(situation.undo, LStr255(int16_t(11000), int16_t(62)).ToStdString());
    EXPECT_FALSE(situation.undo.empty());
}
