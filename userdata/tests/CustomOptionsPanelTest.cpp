// The deep-sky catalogue's options in the options browser and on their panel: a group row with
// one row for each named style, whose checks switch their style undoably, and the panel's
// controls filled from the options and turned back into them.

#include "userdata/ClassRegistration.h"
#include "userdata/data/TCustomDI.h"
#include "userdata/layer/TCustomLH.h"
#include "userdata/layer/TCustomOptionRow.h"
#include "userdata/layer/TCustomOptions.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/files/LFileStream.h"
#include "foundation/valuelist/TValueList.h"
#include "layers/catalogue/CustomHeader.h"
#include "layers/framework/TLHList.h"
#include "layers/tests/LayerFakes.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using layer_test::FakePanel;
using layer_test::FakeSituation;
using Kind = PanelControl::Kind;

class RowBrowser : public OptionsBrowser {
public:
    LListener* AddOptionRow(int32_t, LayerSituation*, TOptions*, int32_t, void*) override
    {
        ++ordinaryRows;
        return nullptr;
    }
    void AddSettingRow(std::unique_ptr<OptionSettingRow> row, void*) override { rows.push_back(std::move(row)); }
    TCustomOptionRow& Row(std::size_t i) { return static_cast<TCustomOptionRow&>(*rows.at(i)); }
    std::vector<std::unique_ptr<OptionSettingRow>> rows;
    int ordinaryRows = 0;
};

class CustomOptionsPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mResources.IsOpen());
        const std::string path = TestProgramPath("/Data/Deep Sky.ncd");
        FSSpec spec{};
        ASSERT_EQ(PathToFSSpec(path.c_str(), spec, false), noErr) << "build the deep-sky catalogue first";
        auto stream = std::make_unique<LFileStream>(spec);
        stream->OpenDataFork(fsRdPerm);
        CustomHeader header(*stream);
        handler = new TCustomLH(std::move(stream), path, header);
        list.AddHandler(handler);
        TLHList::SetProgramList(&list);
        options = std::make_unique<TCustomOptions>(handler->GetID(), 4000);
        options->SetDefaults();
        options->GetEnabled().SetImmediately(true);
    }
    void TearDown() override { TLHList::SetProgramList(nullptr); }

    layer_test::StProgramResources mResources;
    TLHList list;
    TCustomLH* handler = nullptr;  // owned by the list
    std::unique_ptr<TCustomOptions> options;
    FakeSituation situation;
};

} // namespace

TEST_F(CustomOptionsPanel, NamedStylesBecomeRowsThatSwitchTheirStyleUndoably)
{
    ASSERT_TRUE(options->HasSeveralNamedCategories());
    RowBrowser browser;
    options->AddBrowserRows(&situation, browser, 4000, nullptr);
    ASSERT_EQ(browser.rows.size(), 1u);
    TCustomOptionRow& group = browser.Row(0);
    EXPECT_EQ(group.GetRowKind(), TCustomOptionRow::Kind::Group);
    EXPECT_TRUE(group.IsContainer());
    EXPECT_GE(group.GetChildBranch(), TCustomOptionRow::kFirstGroupRowID);
    EXPECT_TRUE(group.HasLabelsCheck());
    EXPECT_EQ(group.GetSettingsPanelID(), 1114);  // no image folder
    // The children: no markers or pictures rows without an image folder; the eight styles.
    options->AddBrowserRows(&situation, browser, group.GetChildBranch(), &group);
    ASSERT_EQ(browser.rows.size(), 9u);
    LStr255 label;
    browser.Row(1).GetLabel(label);
    EXPECT_EQ(browser.Row(1).GetCategory(), 0);
    EXPECT_EQ(label.ToStdString(), handler->GetDataItem()->GetStyleTypeName(0));
    TCustomOptionRow& galaxies = browser.Row(6);
    EXPECT_EQ(galaxies.GetCategory(), 5);
    EXPECT_TRUE(galaxies.GetCheck());
    galaxies.SetCheck(false);
    ASSERT_EQ(situation.applications, 1);
    EXPECT_EQ(situation.AppliedText(options->MakeKey(10112, 3) + LStr255("5")), "No");
    EXPECT_EQ(situation.AppliedText(options->MakeKey(10091, 3)), "Yes");
    EXPECT_EQ(situation.AppliedText(options->MakeKey(10091, 1)), "(absent)");  // the layer stays on
    EXPECT_NE(situation.undo.find("Markers"), std::string::npos);
    // The rows follow the layer's switch; the group keeps its id on a second listing.
    options->GetEnabled().SetImmediately(false);
    EXPECT_FALSE(galaxies.IsEnabled());
    EXPECT_TRUE(group.IsEnabled());
    const int32_t id = group.GetChildBranch();
    RowBrowser again;
    options->AddBrowserRows(&situation, again, 4000, nullptr);
    EXPECT_EQ(again.Row(0).GetChildBranch(), id);
    // Other options get the next id.
    TCustomOptions other(handler->GetID(), 4000);
    other.SetDefaults();
    RowBrowser third;
    other.AddBrowserRows(&situation, third, 4000, nullptr);
    EXPECT_EQ(third.Row(0).GetChildBranch(), id + 1);
}

TEST_F(CustomOptionsPanel, ThePanelShowsAndChangesTheOptions)
{
    FakePanel panel;
    auto& outlines = panel.Add(21121, Kind::Control);
    auto& brightness = panel.Add(21122, Kind::Slider);
    auto& labelLimit = panel.Add(21123, Kind::Slider);
    auto& description = panel.Add(21124, Kind::Pane);
    auto& markers = panel.Add(21129, Kind::Control);
    auto& swatch = panel.Add(21130, Kind::ColourSwatch);
    std::vector<layer_test::FakeControl*> boxes;
    for (int32_t id = 5000; id <= 5007; ++id)
        boxes.push_back(&panel.Add(id, Kind::Control));
    options->SetLabelLimit(12);
    options->AttachToPanel(panel);
    options->UpdatePanel(panel);
    EXPECT_EQ(labelLimit.real, 12.0);
    EXPECT_EQ(brightness.real, 65536.0);
    EXPECT_EQ(outlines.value, 1);
    EXPECT_EQ(markers.value, 1);
    EXPECT_TRUE(swatch.enabled);
    EXPECT_EQ(description.text, handler->GetDataItem()->GetDescription().substr(0, 255));
    EXPECT_EQ(boxes[1]->text, handler->GetDataItem()->GetStyleTypeName(1));
    EXPECT_EQ(boxes[7]->value, 1);
    // The user's changes.
    boxes[2]->value = 0;
    boxes[2]->Broadcast();
    EXPECT_FALSE(options->Category(2).GetState());
    outlines.value = 0;
    outlines.Broadcast();
    EXPECT_FALSE(options->Outlines().GetState());
    EXPECT_FALSE(swatch.enabled);
    labelLimit.real = 5000;
    labelLimit.Broadcast();
    EXPECT_EQ(options->GetLabelLimit(), 1000);  // clamped
    swatch.colour = RGBColor{1, 2, 3};
    swatch.Broadcast();
    EXPECT_EQ(options->GetOutlineColour().green, 2);
}
