// The star options on their settings panels: binding and filling every control, each control's
// change turned into its setting, and the time flow stopped by a large magnitude offset.

#include "stars/layer/TStarOptions.h"
#include "stars/layer/tests/StarSituationWorld.h"

#include "astro/TFlowingTime.h"
#include "foundation/valuelist/TValuePair.h"
#include "foundation/valuelist/TValueList.h"
#include "layers/tests/LayerFakes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using layer_test::FakeControl;
using layer_test::FakePanel;
using Kind = PanelControl::Kind;

namespace {

constexpr int32_t kTabs = int32_t(FourCC("StSl"));
constexpr int32_t kPages = int32_t(FourCC("Mult"));

// Every star control of the three layouts, with the kind the panel gives it.
const std::vector<std::pair<int32_t, Kind>>& StarControls()
{
    static const std::vector<std::pair<int32_t, Kind>> controls = {
        {20410, Kind::Control}, {20413, Kind::Control}, {20414, Kind::Control}, {20415, Kind::Pane},
        {20416, Kind::ColourSwatch}, {20417, Kind::ColourSwatch}, {20418, Kind::Slider}, {20419, Kind::ColourSwatch},
        {20420, Kind::ColourSwatch}, {20421, Kind::Slider}, {20422, Kind::Control}, {20423, Kind::Control},
        {20424, Kind::Control}, {20425, Kind::Control}, {20426, Kind::Pane}, {20427, Kind::Control},
        {20428, Kind::Control}, {20429, Kind::Control}, {20430, Kind::Control}, {20431, Kind::Control},
        {20432, Kind::Control}, {20470, Kind::Pane}, {20471, Kind::Slider}, {20481, Kind::Slider},
        {20482, Kind::Control},
    };
    return controls;
}

class StarPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        options.SetNameAndNumber(9000, LStr255("Stars"));
        for (const auto& [id, kind] : StarControls())
            panel.Add(id, kind);
        panel.Add(kTabs, Kind::Tabs);
        panel.Add(kPages, Kind::MultiPanel);
        panel.Add(20400, Kind::Control);
        panel.Add(20458, Kind::Slider);
        panel.Add(20460, Kind::Control);
        panel.Add(20461, Kind::Slider);
        options.AddListener(&log);
    }
    void TearDown() override { options.RemoveListener(&log); }
    FakeControl& Control(int32_t id) { return *panel.controls.at(id); }
    void Bind()
    {
        options.AttachToPanel(panel);
        options.UpdatePanel(panel);
    }
    std::string Settings()
    {
        TValueList values;
        options.WriteValueList(values);
        std::string text;
        for (int32_t i = 1; i <= values.GetCount(); ++i) {
            LStr255 key, value;
            values.GetPairAt(i)->GetKey(key);
            values.GetPairAt(i)->GetValue(value);
            text += key.ToStdString() + "=" + value.ToStdString() + "\n";
        }
        return text;
    }

    layer_test::StProgramResources resources;
    TStarOptions options;
    FakePanel panel;
    MessageRecorder log;
};

TEST_F(StarPanel, FillingShowsEverySettingAndChangesNone)
{
    gStarOptionsPanelPage = 2;
    const std::string before = Settings();
    Bind();
    EXPECT_EQ(Settings(), before);
    EXPECT_TRUE(log.codes.empty()) << "filling the panel broadcast a change";
    EXPECT_EQ(Control(kTabs).value, 2);
    EXPECT_EQ(Control(kPages).pagesBuilt, 1);
    // On/off controls at factory settings; 20414 and 20422 show their switches inverted.
    const struct {
        int32_t id;
        int32_t value;
    } shown[] = {
        {20410, 1}, {20413, 1}, {20414, 0}, {20415, 0}, {20422, 1}, {20423, 0}, {20424, 0}, {20425, 0},
        {20426, 1}, {20427, 1}, {20430, 1}, {20431, 1}, {20428, 0}, {20429, 0}, {20432, 0}, {20470, 0},
        {20482, 1},
    };
    for (const auto& s : shown)
        EXPECT_EQ(Control(s.id).value, s.value) << s.id;
    EXPECT_DOUBLE_EQ(Control(20418).real, 0.03);
    EXPECT_DOUBLE_EQ(Control(20421).real, 5.0);
    EXPECT_DOUBLE_EQ(Control(20481).real, 14.0);
    EXPECT_NEAR(Control(20471).real, 300.0, 1e-3);
    EXPECT_NEAR(Control(20471).lower, 0.2, 1e-6);
    EXPECT_EQ(Control(20416).colour.red, 0x6666);
    EXPECT_EQ(Control(20419).colour.blue, 0x8000);
    // The bases bound their controls under the star ids.
    EXPECT_EQ(options.GetOnOffControlID(), 20400);
    EXPECT_EQ(Control(20400).value, 1);
    gStarOptionsPanelPage = 1;
}

TEST_F(StarPanel, EachControlStoresItsSettingAtOnce)
{
    Bind();
    const struct {
        int32_t id;
        int32_t value;
        std::function<bool(const TStarOptions&)> check;
    } cases[] = {
        {20410, 0, [](const TStarOptions& o) { return !o.mPanelSwitchA; }},
        {20413, 0, [](const TStarOptions& o) { return !o.mProperMotionOn; }},
        {20414, 1, [](const TStarOptions& o) { return !o.mVectorThresholdOn; }},
        {20422, 0, [](const TStarOptions& o) { return o.mCatalogueWhileAway; }},
        {20415, 1, [](const TStarOptions& o) { return o.mProperMotionVectors.GetLevel() == 1.0; }},
        {20423, 1, [](const TStarOptions& o) { return o.mMarkBinaries.GetLevel() == 1.0; }},
        {20424, 1, [](const TStarOptions& o) { return o.mMarkVariables.GetLevel() == 1.0; }},
        {20425, 1, [](const TStarOptions& o) { return o.mMarkExoplanetHosts.GetLevel() == 1.0; }},
        {20426, 0x100, [](const TStarOptions& o) { return !o.mPanelSwitchB; }}, // the low byte only
        {20428, 5, [](const TStarOptions& o) { return o.mShowFaintClass[3]; }},
        {20432, 1, [](const TStarOptions& o) { return o.mShowFaintClass[5]; }},
        {20427, 0, [](const TStarOptions& o) { return !o.mShowFaintClass[0]; }},
        {20482, 4, [](const TStarOptions& o) { return o.mLabelStyle == 4; }},
    };
    layer_test::FakeScene scene;
    options.SetScene(&scene);
    for (const auto& c : cases) {
        FakeControl& control = Control(c.id);
        control.value = c.value;
        control.Broadcast();
        EXPECT_TRUE(c.check(options)) << c.id;
    }
    EXPECT_EQ(scene.redraws, int(std::size(cases)));
    EXPECT_TRUE(log.codes.empty()) << "only the distance controls announce a change";

    Control(20416).colour = RGBColor{1, 2, 3};
    Control(20416).Broadcast();
    EXPECT_EQ(options.mVectorColour.green, 2);
    Control(20418).real = 0.25;
    Control(20418).Broadcast();
    EXPECT_DOUBLE_EQ(options.mVectorScale, 0.25);
    Control(20481).real = 30.7;
    Control(20481).Broadcast();
    EXPECT_EQ(options.mMaxStarLabels, 30);
    options.SetScene(nullptr);
}

TEST_F(StarPanel, AwaySliderAndDistanceCut)
{
    Bind();
    FakeControl& away = Control(20421);
    away.maximum = 9.0;
    for (const auto& [shown, stored] : std::vector<std::pair<double, int32_t>>{{6.789, 678}, {9.0, 23000}, {2.5, 250}}) {
        away.real = shown;
        away.Broadcast();
        EXPECT_EQ(options.mNearbyMagnitudeLimit, stored) << shown;
    }
    // The closing broadcast of a drag changes nothing; slider 20481 takes every message.
    away.real = 3.0;
    away.closing = true;
    away.Broadcast();
    EXPECT_EQ(options.mNearbyMagnitudeLimit, 250);
    Control(20481).closing = true;
    Control(20481).real = 9;
    Control(20481).Broadcast();
    EXPECT_EQ(options.mMaxStarLabels, 9);

    // The default thumbs give back the default bounds; a thumb at 0 is 0.01 light years.
    FakeControl& distance = Control(20471);
    distance.real = 300.0;
    distance.lower = 0.2;
    distance.Broadcast();
    EXPECT_NEAR(options.mDistanceCutLow, 217.4422, 1e-3);
    EXPECT_NEAR(options.mDistanceCutHigh, 326163.3, 0.5);
    EXPECT_EQ(log.codes, std::vector<MessageT>{msg_OptionsChanged});
    distance.lower = 0.0;
    distance.Broadcast();
    EXPECT_NEAR(options.mDistanceCutHigh, 6523266, 1);
    Control(20470).value = 1;
    Control(20470).Broadcast();
    EXPECT_TRUE(options.mDistanceCutOn);
    EXPECT_EQ(log.codes.size(), 3u);
}

TEST_F(StarPanel, WrongKindsAreSkippedAndStillRedraw)
{
    FakePanel odd;
    odd.Add(20418, Kind::Control);      // not a slider
    odd.Add(20416, Kind::Slider);       // not a swatch
    odd.Add(20413, Kind::Control);      // no tabs, no pages: still bound
    options.AttachToPanel(odd);
    options.UpdatePanel(odd);
    EXPECT_EQ(odd.controls.at(20418)->real, 0.0);
    EXPECT_EQ(odd.controls.at(20413)->value, 1);
    layer_test::FakeScene scene;
    options.SetScene(&scene);
    // A mis-kinded control binds nothing; a message from one names no slider or swatch.
    odd.controls.at(20418)->real = 0.5;
    odd.controls.at(20418)->Broadcast();
    EXPECT_DOUBLE_EQ(options.mVectorScale, 0.03);
    EXPECT_EQ(scene.redraws, 0);
    FakeControl notASlider(20418, Kind::Control);
    notASlider.real = 0.5;
    notASlider.AddListener(&options);
    notASlider.Broadcast();
    EXPECT_DOUBLE_EQ(options.mVectorScale, 0.03);
    EXPECT_EQ(scene.redraws, 1);
    odd.controls.at(20413)->value = 0;
    odd.controls.at(20413)->Broadcast();
    EXPECT_FALSE(options.mProperMotionOn);
    options.SetScene(nullptr);
}

TEST(StarPanelTime, AnOffsetAboveThreeMagnitudesStopsTheFlowingTime)
{
    star_test::StarSituation world;
    TStarOptions& options = world.StarLayer().GetStarOptions();
    FakePanel panel;
    FakeControl& offset = panel.Add(20458, Kind::Slider);
    options.AttachToPanel(panel);
    options.SetScene(&world.scene);
    TFlowingTime& time = *world.situation->GetFlowingTime();
    for (const auto& [value, stops] : std::vector<std::pair<double, bool>>{{300.0, false}, {301.0, true}}) {
        time.SetFlowMode(1);
        offset.real = value;
        offset.Broadcast();
        EXPECT_EQ(time.GetFlowMode() == 2, stops) << value;
        EXPECT_EQ(options.GetOffset(), int32_t(value));
    }
    options.SetScene(nullptr);
}

} // namespace
