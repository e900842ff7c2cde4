// The star options in the menus and the options browser: the layer's items and the cuts item of
// editions with the advanced features, and the star group with its rows, each a thin view of one
// setting that changes it as one undoable step.

#include "stars/layer/TStarOptionRow.h"
#include "stars/layer/TStarOptions.h"

#include "foundation/valuelist/TValueList.h"
#include "framework/product/TProduct.h"
#include "layers/tests/LayerFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using layer_test::FakeSituation;
using Kind = TStarOptionRow::Kind;

namespace {

// An edition profile whose advanced-features switch the test sets.
class Edition : public TProduct {
public:
    explicit Edition(bool advanced) : TProduct(false), mAdvanced(advanced) {}
    int16_t GetStringListID() const override { return DefaultEditionStringList(); }
    bool GetDocumentWindowIDs(int16_t& outWindowID, int16_t& outSecondID) const override
    {
        outWindowID = outSecondID = 1067;
        return false;
    }
    char GetEditionLetter() const override { return 'a'; }
    double GetFirstJulianDate() const override { return 0.0; }
    double GetLastJulianDate() const override { return 1.0; }
    bool HasAdvancedFeatures() const override { return mAdvanced; }

private:
    bool mAdvanced;
};

class RowBrowser : public OptionsBrowser {
public:
    LListener* AddOptionRow(int32_t, LayerSituation*, TOptions*, int32_t, void*) override { return nullptr; }
    void AddSettingRow(std::unique_ptr<OptionSettingRow> row, void* parent) override
    {
        parents.push_back(parent);
        rows.push_back(std::move(row));
    }
    TStarOptionRow& Row(std::size_t i) { return static_cast<TStarOptionRow&>(*rows.at(i)); }
    // The labels in the browser's order: rank, then the upper-cased labels.
    std::vector<std::string> SortedLabels() const
    {
        std::vector<std::string> labels;
        for (const auto& row : rows) {
            LStr255 label;
            row->GetLabel(label);
            std::string text = label.ToStdString();
            std::transform(text.begin(), text.end(), text.begin(), ::toupper);
            labels.push_back(text);
        }
        std::sort(labels.begin(), labels.end());
        return labels;
    }
    std::vector<std::unique_ptr<OptionSettingRow>> rows;
    std::vector<void*> parents;
};

class StarBrowser : public ::testing::Test {
protected:
    void SetUp() override
    {
        options.SetNameAndNumber(9000, LStr255("Stars"));
        options.GetEnabled().SetImmediately(true);
    }
    layer_test::StProgramResources resources;
    TStarOptions options;
    FakeSituation situation;
};

TEST_F(StarBrowser, TheCutsItemFollowsTheStarItemsOnlyWithAdvancedFeatures)
{
    EXPECT_EQ(options.GetMenuGroup(), 3000);
    for (bool advanced : {false, true}) {
        SCOPED_TRACE(advanced);
        layer_test::StLayerMenus menus;
        Edition edition(advanced);
        EXPECT_FALSE(options.AddMenuItem(4000));
        EXPECT_TRUE(menus.Menu(gOptionsStarsMenuID).items.empty());
        EXPECT_TRUE(options.AddMenuItem(3000));
        const auto& items = menus.Menu(gOptionsStarsMenuID).items;
        ASSERT_EQ(items.size(), advanced ? 2u : 1u);
        EXPECT_EQ(items[0].command, 5101);
        LStr255 name;
        options.GetDisplayName(name);
        EXPECT_EQ(items[0].text, name.ToStdString() + "...");
        if (advanced) {
            EXPECT_EQ(items[1].command, 4502);
            LStr255 text;
            text.AssignResource(10175, 27);
            EXPECT_EQ(items[1].text, text.ToStdString());
            EXPECT_FALSE(items[1].text.empty());
        }
        EXPECT_EQ(menus.Menu(gViewStarsMenuID).IndexOfCommand(5201), 1);
    }
    // Without a menu bar nothing is added.
    Edition edition(true);
    EXPECT_FALSE(options.AddMenuItem(3000));
}

TEST_F(StarBrowser, TheGroupHoldsOneRowOrSixByEdition)
{
    int group = 0;
    for (bool advanced : {false, true}) {
        SCOPED_TRACE(advanced);
        Edition edition(advanced);
        RowBrowser browser;
        options.AddBrowserRows(&situation, browser, 2000, nullptr);
        EXPECT_TRUE(browser.rows.empty());
        options.AddBrowserRows(&situation, browser, 3000, nullptr);
        ASSERT_EQ(browser.rows.size(), 1u);
        EXPECT_EQ(browser.Row(0).GetRowKind(), Kind::Group);
        EXPECT_TRUE(browser.Row(0).IsContainer());
        EXPECT_EQ(browser.Row(0).GetChildBranch(), 7000);
        EXPECT_TRUE(browser.Row(0).HasBrightness());
        EXPECT_TRUE(browser.Row(0).HasLabelsCheck());

        RowBrowser children;
        options.AddBrowserRows(&situation, children, 7000, &group);
        ASSERT_EQ(children.rows.size(), advanced ? 6u : 1u);
        EXPECT_EQ(children.Row(0).GetRowKind(), Kind::ExoplanetHosts);
        for (std::size_t i = 0; i < children.rows.size(); ++i) {
            EXPECT_EQ(children.parents[i], &group);
            EXPECT_EQ(children.Row(i).GetSortRank(), 8000);
            EXPECT_FALSE(children.Row(i).IsContainer());
            EXPECT_FALSE(children.Row(i).HasLabelsCheck());
            EXPECT_FALSE(children.Row(i).HasBrightness());
        }
        if (advanced) {
            EXPECT_EQ(children.SortedLabels(), (std::vector<std::string>{"DISTANCE CUT", "MAGNITUDE CUT",
                "MARK DOUBLE STARS", "MARK EXOPLANET HOSTS", "MARK VARIABLE STARS", "PROPER MOTION VECTORS"}));
        }
    }
}

TEST_F(StarBrowser, EachRowShowsAndChangesItsSettingUndoably)
{
    const struct {
        Kind kind;
        int16_t list;
        int16_t key;
        int16_t panel;
    } rows[] = {
        {Kind::ExoplanetHosts, 10110, 21, TOptions::kNoPanel}, {Kind::Variables, 10110, 12, TOptions::kNoPanel},
        {Kind::Binaries, 10110, 13, TOptions::kNoPanel}, {Kind::ProperMotionVectors, 10110, 1, 1110},
        {Kind::DistanceCut, 10110, 7, 1109}, {Kind::MagnitudeCut, 10135, 2, 1109},
    };
    for (const auto& r : rows) {
        TStarOptionRow row(r.kind, &situation, &options);
        SCOPED_TRACE(int(r.kind));
        EXPECT_EQ(row.GetSettingsPanelID(), r.panel);
        EXPECT_EQ(row.HasSettingsPanel(), r.panel != TOptions::kNoPanel);
        EXPECT_FALSE(row.GetCheck());
        const int before = situation.applications;
        row.SetCheck(true);
        ASSERT_EQ(situation.applications, before + 1);
        EXPECT_EQ(situation.undoItem, 62);
        // The setting's key, and the presence key for all but the magnitude cut.
        const bool magnitudeCut = r.kind == Kind::MagnitudeCut;
        EXPECT_EQ(situation.applied->GetCount(), magnitudeCut ? 1 : 2);
        EXPECT_EQ(situation.AppliedText(options.MakeKey(r.list, r.key)), "Yes");
        if (!magnitudeCut) {
            EXPECT_EQ(situation.AppliedText(options.MakeKey(10091, 3)), "Yes");
        }
        // The row shows the setting once the options have read the list back, at once.
        options.ReadValueList(*situation.applied);
        EXPECT_TRUE(row.GetCheck());
    }
    EXPECT_EQ(options.mMarkVariables.GetLevel(), 1.0);

    // The child rows follow the layer's switch; dimmed rows still change their setting.
    TStarOptionRow group(Kind::Group, &situation, &options);
    TStarOptionRow variables(Kind::Variables, &situation, &options);
    EXPECT_EQ(group.GetSettingsPanelID(), 1108);
    EXPECT_TRUE(group.GetCheck());
    EXPECT_TRUE(variables.IsEnabled());
    options.GetEnabled().SetImmediately(false);
    EXPECT_FALSE(group.GetCheck());
    EXPECT_TRUE(group.IsEnabled());
    EXPECT_FALSE(variables.IsEnabled());
    const int before = situation.applications;
    variables.SetCheck(false);
    EXPECT_EQ(situation.applications, before + 1);
    group.SetCheck(true);
    EXPECT_EQ(situation.applications, before + 2);
    EXPECT_EQ(situation.AppliedText(options.MakeKey(10091, 1)), "Yes");
}

} // namespace
