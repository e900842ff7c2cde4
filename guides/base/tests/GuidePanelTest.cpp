// The guide options on their panel and their options-browser rows.
#include "guides/base/TGuideOptionRow.h"
#include "guides/equatorial/TEquatorialOptions.h"
#include "guides/local/TLocalOptions.h"

#include "foundation/valuelist/TValueList.h"
#include "framework/product/TProduct.h"
#include "layers/tests/LayerFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace layer_test;
using Kind = PanelControl::Kind;

namespace {

// A panel with the selector and, for each family, a sub-view with the family's controls.
class GuidePanel {
public:
    GuidePanel()
    {
        panel.Add(20120, Kind::Control);
        for (int32_t viewID : {20130, 20131}) {
            FakePanel& view = panel.AddSubview(viewID);
            for (int32_t id = 20101; id <= 20119; ++id) {
                const bool swatch = id == 20104 || id == 20105 || id == 20108 || id == 20109 || id == 20116 ||
                                    id == 20117;
                view.Add(id, swatch ? Kind::ColourSwatch : id == 20107 ? Kind::PopupButton : Kind::Control);
            }
            view.Add(20152, Kind::Pane);
        }
    }
    FakeControl& Control(int32_t viewID, int32_t id)
    {
        return *static_cast<FakeControl*>(panel.FindSubview(viewID)->FindPaneByID(id));
    }
    FakeControl& Selector() { return *static_cast<FakeControl*>(panel.FindPaneByID(20120)); }
    FakePanel panel;
};

class GuidePanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(resources.IsOpen());
        local.SetDefaults();
        equatorial.SetDefaults();
    }
    StProgramResources resources;
    TLocalOptions local;
    TEquatorialOptions equatorial;
    GuidePanel view;
};

TEST_F(GuidePanelTest, TheSelectorShowsTheFamilyWhoseGridIsOnAndChoosingOneTurnsTheOthersOff)
{
    equatorial.mGridSwitch.SetImmediately(true);
    for (TGuideOptionsBase* options : {static_cast<TGuideOptionsBase*>(&local), static_cast<TGuideOptionsBase*>(&equatorial)})
        options->AttachToPanel(view.panel);
    local.UpdatePanel(view.panel);
    equatorial.UpdatePanel(view.panel);
    EXPECT_EQ(view.Selector().value, 3);
    EXPECT_EQ(view.Control(20131, 20106).value, 1);
    EXPECT_EQ(view.Control(20130, 20106).value, 0);
    EXPECT_TRUE(equatorial.IsListening());

    // The user picks the local family: its grid goes on at once, the other's off.
    view.Selector().value = 2;
    view.Selector().Broadcast();
    EXPECT_TRUE(local.mGridSwitch.GetState());
    EXPECT_EQ(local.mGridSwitch.GetLevel(), 1.0);
    EXPECT_FALSE(equatorial.mGridSwitch.GetState());
}

TEST_F(GuidePanelTest, ControlsChangeTheirSettingsAtOnceAndTheStylePopupMapsItems)
{
    local.AttachToPanel(view.panel);
    const struct {
        uint8_t density;
        int32_t item;
    } shown[] = {{0, 2}, {1, 2}, {2, 1}, {3, 1}, {4, 2}, {5, 3}, {6, 1}, {7, 3}};
    for (const auto& s : shown)
        EXPECT_EQ(TGuideOptionsBase::GridStyleItem(s.density), s.item) << int(s.density);
    local.mGridDensity = 6;
    local.UpdatePanel(view.panel);
    EXPECT_EQ(view.Control(20130, 20107).value, 1);
    view.Control(20130, 20107).SetValue(1);
    EXPECT_EQ(local.mGridDensity, 3);
    view.Control(20130, 20107).SetValue(9);
    EXPECT_EQ(local.mGridDensity, 3);

    view.Control(20130, 20103).SetValue(1);
    EXPECT_TRUE(local.mMeridianSwitch.GetState());
    view.Control(20130, 20103).SetValue(2); // only exactly 1 is on
    EXPECT_FALSE(local.mMeridianSwitch.GetState());

    FakeControl& swatch = view.Control(20130, 20104);
    swatch.colour = RGBColor{1, 2, 3};
    swatch.Broadcast();
    EXPECT_EQ(local.mCircleColour.blue, 3);

    view.Control(20130, 20110).SetValue(0);
    EXPECT_FALSE(view.Control(20130, 20152).enabled);
    view.Control(20130, 20114).SetValue(1);
    EXPECT_FALSE(local.mThreeDAxes);
    EXPECT_TRUE(local.mThreeDPlane);
    view.Control(20130, 20119).SetValue(0);
    EXPECT_FALSE(local.GetLabelsShown());

    // Filling leaves a listener that was off still off.
    local.StopListening();
    local.UpdatePanel(view.panel);
    EXPECT_FALSE(local.IsListening());
}

// Records the rows the options add.
class RowBrowser : public OptionsBrowser {
public:
    void AddSettingRow(std::unique_ptr<OptionSettingRow> row, void*) override { rows.push_back(std::move(row)); }
    LListener* AddOptionRow(int32_t, LayerSituation*, TOptions*, int32_t, void*) override { return nullptr; }
    std::vector<std::string> Labels() const
    {
        std::vector<std::string> labels;
        for (const auto& row : rows) {
            LStr255 label;
            row->GetLabel(label);
            labels.push_back(label.ToStdString());
        }
        return labels;
    }
    std::vector<std::unique_ptr<OptionSettingRow>> rows;
};

std::string Row(int16_t item) { return LStr255(int16_t(10167), item).ToStdString(); }

TEST_F(GuidePanelTest, RowsOfTheGroupsAndAClickIsOneUndoableChange)
{
    FakeSituation situation;
    RowBrowser group;
    local.AddBrowserRows(&situation, group, TLocalOptions::kGroupID, nullptr);
    EXPECT_EQ(group.Labels(), (std::vector<std::string>{Row(19), Row(18), Row(17), Row(20)}));
    RowBrowser celestial;
    equatorial.AddBrowserRows(&situation, celestial, TEquatorialOptions::kGroupID, nullptr);
    EXPECT_EQ(celestial.Labels(), (std::vector<std::string>{Row(19), Row(18), Row(17), Row(20), Row(21)}));
    RowBrowser other;
    equatorial.AddBrowserRows(&situation, other, 4321, nullptr);
    EXPECT_TRUE(other.rows.empty());

    // The meridian row while the layer is off: the list carries the marker and the meridian only.
    local.GetEnabled().SetImmediately(false);
    OptionSettingRow& meridian = *group.rows[1];
    EXPECT_FALSE(meridian.GetCheck());
    meridian.SetCheck(true);
    ASSERT_NE(situation.applied, nullptr);
    EXPECT_EQ(situation.undoItem, 56);
    EXPECT_EQ(situation.AppliedText(local.MarkerKey()), "Yes");
    EXPECT_EQ(situation.AppliedText(local.GuideKey(TGuideOptionsBase::kMeridianKey)), "Yes");
    EXPECT_EQ(situation.AppliedText(local.MakeKey(TOptions::kKeyList, 1)), "(absent)");
    local.ReadValueList(*situation.applied);
    EXPECT_TRUE(meridian.GetCheck());
    EXPECT_FALSE(local.GetEnabled().GetState());
}

TEST_F(GuidePanelTest, WithoutTheFullFeaturesTheBrowserGetsTheReducedRows)
{
    FakeSituation situation;
    RowBrowser top;
    const TProduct* product = GetProduct(true);
    local.AddBrowserRows(&situation, top, TGuideOptionsBase::kBrowserID, nullptr);
    if (product != nullptr && product->HasAdvancedFeatures()) {
        ASSERT_EQ(top.rows.size(), 1u);
        EXPECT_TRUE(top.rows[0]->IsContainer());
        EXPECT_EQ(top.rows[0]->GetChildBranch(), TLocalOptions::kGroupID);
        // The group's name carries the elements that are on.
        local.mPolesSwitch.SetImmediately(true);
        LStr255 label;
        top.rows[0]->GetLabel(label);
        EXPECT_NE(label.ToStdString().find(Row(17)), std::string::npos);
    } else {
        EXPECT_EQ(top.Labels(), (std::vector<std::string>{Row(39), Row(38), Row(46)}));
        RowBrowser celestial;
        equatorial.AddBrowserRows(&situation, celestial, TGuideOptionsBase::kBrowserID, nullptr);
        EXPECT_EQ(celestial.Labels(), (std::vector<std::string>{Row(36), Row(37)}));
    }
}

} // namespace
