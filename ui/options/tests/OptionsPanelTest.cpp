// The view-options panel and its rows: the groups and their order, the name column's width, the
// width shared between the labels and name columns, the row order, the checks and sliders as
// undoable changes, the remembered expanded states, the adopted setting rows and the
// descriptions.

#include "ui/options/TOptionsPanel.h"

#include "skyview/scene/tests/SceneTestSupport.h"

#include "foundation/valuelist/TValueList.h"
#include "framework/panes/ViewResources.h"
#include "layers/tests/LayerFakes.h"
#include "layers/tests/TestLayers.h"
#include "ui/ClassRegistration.h"
#include "ui/databrowser/TColumnInfo.h"
#include "ui/options/TOptionItem.h"
#include "ui/options/TOptionObjectItem.h"
#include "ui/options/TOptionsBrowser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using LabelledOptions = layer_test::KindOptions<TLabelOptions>;
using PlainOptions = layer_test::KindOptions<TOptions>;

TValueList* sStates = nullptr;
TValueList* States() { return sStates; }

std::string Text(const LString& text) { return std::string(text.Chars(), text.Length()); }

std::string NameOf(TDataBrowserItem* row)
{
    LStr255 name;
    if (auto* option = dynamic_cast<TOptionItem*>(row))
        option->GetName(name);
    return Text(name);
}

std::vector<std::string> Names(const TDataBrowserRows* rows)
{
    std::vector<std::string> names;
    if (rows != nullptr)
        for (ArrayIndexT i = 1; i <= rows->GetCount(); ++i)
            names.push_back(NameOf((*rows)[i]));
    return names;
}

// A row the options make for themselves, as the star layer's are.
class SettingRow : public OptionSettingRow
{
public:
    SettingRow(const char* label, bool container, TOptions* options = nullptr)
        : mLabel(label), mContainer(container), mOptions(options)
    {
    }
    void GetLabel(LStr255& outLabel) const override { outLabel = LStr255(mLabel); }
    bool IsContainer() const override { return mContainer; }
    int32_t GetChildBranch() const override { return 7000; }
    int32_t GetSortRank() const override { return 8000; }
    bool IsEnabled() const override { return true; }
    bool GetCheck() const override { return checked; }
    void SetCheck(bool on) override
    {
        checked = on;
        ++sets;
    }
    bool HasSettingsPanel() const override { return false; }
    int16_t GetSettingsPanelID() const override { return 0x7FFF; }
    void OpenSettingsPanel() override {}
    bool HasLabelsCheck() const override { return mContainer; }
    bool HasBrightness() const override { return mContainer; }
    TOptions* GetBoundOptions() const override { return mOptions; }

    bool checked = false;
    int sets = 0;

private:
    const char* mLabel;
    bool mContainer;
    TOptions* mOptions;
};

// Options that add a group row of their own and, under it, two setting rows.
class RowMakingOptions : public LabelledOptions
{
public:
    using LabelledOptions::LabelledOptions;
    void AddBrowserRows(LayerSituation* situation, OptionsBrowser& browser, int32_t groupID, void* parent) override
    {
        if (groupID == GetMenuGroup()) {
            browser.AddSettingRow(std::make_unique<SettingRow>("Starlike", true, this), parent);
        } else if (groupID == 7000) {
            browser.AddSettingRow(std::make_unique<SettingRow>("Mark B", false), parent);
            browser.AddSettingRow(std::make_unique<SettingRow>("mark a", false), parent);
        }
        (void)situation;
    }
};

class OptionsPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterUIClasses();
        sStates = nullptr;
        SetOptionRowStateProvider(&States);
        sky = std::make_unique<scene_test::StSceneWindow>(world.situation.get(), 400, 300);
        situation.scene = &scene;
    }
    void TearDown() override
    {
        SetOptionRowStateProvider(nullptr);
        sStates = nullptr;
    }
    // A layer of the fake situation with its options (owned by the layer).
    template <class Options> Options* AddLayer(int32_t id, int32_t group, const char* name)
    {
        world.mHandlers.AddHandler(new layer_test::TestHandler(id, id, nullptr, name));
        auto* options = new Options(FourCharCode(0x54540000 + id), id, group, name);
        options->SetDefaults();
        situation.AppendLayer(new layer_test::TestLayer(&situation, world.mHandlers.GetHandler(id), options, 0, false));
        return options;
    }
    TOptionsPanel* MakePanel(int16_t width = 300)
    {
        LView::SetDefaultView(sky->window);
        auto* made = dynamic_cast<TOptionsPanel*>(CreatePanesFromResource(910, sky->window, nullptr));
        if (made == nullptr)
            return nullptr;
        made->PutInside(sky->window, true);
        made->Show();
        if (auto* browser = dynamic_cast<TDataBrowser*>(made->FindPaneByID(FourCC("DatB")))) {
            int16_t w = 0, h = 0;
            browser->GetFrameSize(w, h);
            browser->ResizeBy(int16_t(width - w), 0, false);
        }
        made->Fill(&situation);
        return made;
    }
    TGroupItem* Group(TOptionsPanel* panel, const char* title)
    {
        const TDataBrowserRows& rows = panel->GetBrowser()->GetRows();
        for (ArrayIndexT i = 1; i <= rows.GetCount(); ++i)
            if (NameOf(rows[i]) == title)
                return dynamic_cast<TGroupItem*>(rows[i]);
        return nullptr;
    }

    scene_test::StSceneWorld world;
    std::unique_ptr<scene_test::StSceneWindow> sky;
    layer_test::FakeScene scene;
    layer_test::FakeSituation situation;
};

TEST_F(OptionsPanelTest, GroupsStandInTheirOrderTheEmptyOtherGroupGoesAndTopLevelRowsFollow)
{
    AddLayer<LabelledOptions>(7101, 2000, "Planets");
    AddLayer<LabelledOptions>(7102, 500, "Telrad Finder");
    AddLayer<PlainOptions>(7103, 0, "Situation");
    AddLayer<PlainOptions>(7104, 5000, "Figures");
    TOptionsPanel* panel = MakePanel();
    ASSERT_NE(panel, nullptr);
    TDataBrowser* browser = panel->GetBrowser();
    ASSERT_NE(dynamic_cast<TOptionsBrowser*>(browser), nullptr);
    EXPECT_EQ(Names(&browser->GetRows()),
              (std::vector<std::string>{"Guides", "Sky Background", "Solar System", "Stars", "Constellations",
                                        "Deep Space", "Telrad Finder"}));
    EXPECT_EQ(Names(Group(panel, "Solar System")->mChildren), std::vector<std::string>{"Planets"});
    EXPECT_EQ(Group(panel, "Stars")->CountChildren(), 0u); // shown even when empty
    // The constellations fill themselves when first expanded, and only once.
    TGroupItem* figures = Group(panel, "Constellations");
    EXPECT_EQ(figures->CountChildren(), 0u);
    browser->ToggleExpansion(figures);
    EXPECT_EQ(Names(figures->mChildren), std::vector<std::string>{"Figures"});
    browser->ToggleExpansion(figures);
    browser->ToggleExpansion(figures);
    EXPECT_EQ(figures->CountChildren(), 1u);
    // A null scene afterwards keeps every row.
    panel->SetScene(nullptr);
    EXPECT_EQ(browser->GetRows().GetCount(), 7);
}

TEST_F(OptionsPanelTest, TheOtherGroupStaysWithARowAndTheColumnsFillTheWidth)
{
    AddLayer<PlainOptions>(7111, 4500, "Panorama");
    TOptionsPanel* panel = MakePanel();
    ASSERT_NE(Group(panel, "Other Layers"), nullptr);
    TDataBrowser* browser = panel->GetBrowser();
    const int16_t info = GetInfoColumnWidth();
    EXPECT_EQ(browser->FindColumn(kOptionNameColumn)->GetEffectiveWidth(), 300 - 135 - info);
    EXPECT_EQ(browser->FindColumn(kOptionBrightnessColumn)->GetEffectiveWidth(), 50);
    EXPECT_EQ(browser->FindColumn(kOptionLabelsColumn)->GetEffectiveWidth(), 85);
    EXPECT_EQ(browser->FindColumn(kOptionInfoColumn)->GetEffectiveWidth(), info);
    EXPECT_EQ(browser->GetOutlineColumn(), kOptionNameColumn);
}

TEST_F(OptionsPanelTest, TheNameColumnIsKeptBetweenFourAndAThousandPixels)
{
    const int16_t info = GetInfoColumnWidth();
    const struct {
        int16_t browserWidth;
        int16_t nameWidth;
    } cases[] = {
        {int16_t(138 + info), 4}, {int16_t(139 + info), 4}, {int16_t(140 + info), 5}, {int16_t(1135 + info), 1000},
        {int16_t(1200 + info), 1000},
    };
    for (const auto& c : cases) {
        TOptionsPanel* panel = MakePanel(c.browserWidth);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->GetBrowser()->FindColumn(kOptionNameColumn)->GetEffectiveWidth(), c.nameWidth)
            << "browser " << c.browserWidth;
        delete panel;
    }
}

TEST_F(OptionsPanelTest, AWidthChangeIsSharedBetweenTheLabelsAndTheNameColumns)
{
    TOptionsPanel* panel = MakePanel();
    auto* browser = dynamic_cast<TOptionsBrowser*>(panel->GetBrowser());
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->GetLabelsMinimum(), 31);
    TColumnInfo* labels = browser->FindColumn(kOptionLabelsColumn);
    TColumnInfo* name = browser->FindColumn(kOptionNameColumn);
    const struct {
        int16_t from, to, labelsBefore, labelsAfter, nameChange;
    } cases[] = {
        {300, 320, 85, 85, 20},  // the labels column is at its widest
        {300, 280, 85, 65, 0},   // narrower than 300: the labels give first
        {250, 230, 35, 31, -16}, // down to its minimum, the rest from the name
        {230, 260, 31, 31, 30},  // 260 is below 300 - 31: the name takes it
        {260, 280, 31, 51, 0},   // from 269 on the labels widen again
    };
    for (const auto& c : cases) {
        int16_t w = 0, h = 0;
        browser->GetFrameSize(w, h);
        browser->LView::ResizeBy(int16_t(c.from - w), 0, false);
        labels->SetWidth(c.labelsBefore);
        const int16_t nameBefore = name->GetEffectiveWidth();
        browser->ResizeBy(int16_t(c.to - c.from), 0, false);
        EXPECT_EQ(labels->GetEffectiveWidth(), c.labelsAfter) << c.from << " to " << c.to;
        EXPECT_EQ(name->GetEffectiveWidth() - nameBefore, c.nameChange) << c.from << " to " << c.to;
    }
    // A change of height alone changes no column.
    const int16_t nameBefore = name->GetEffectiveWidth();
    browser->ResizeBy(0, -40, false);
    EXPECT_EQ(name->GetEffectiveWidth(), nameBefore);
}

TEST(OptionGroupRowTest, TheGoPopupIsOfferedOutsideTheDomeEditionsOnly)
{
    ASSERT_EQ(GetProduct(false), nullptr);
    EXPECT_TRUE(GroupRowsOfferGoPopups()); // no profile: a tool or a test
    for (const bool dome : {false, true}) {
        scene_test::TSceneTestEdition edition;
        edition.dome = dome;
        EXPECT_EQ(GroupRowsOfferGoPopups(), !dome) << dome;
    }
}

TEST_F(OptionsPanelTest, RowsSortByOrderThenNameWithoutCaseAndNeverTie)
{
    TGroupItem group(1000, nullptr, LStr255("Zeta"), 3000);
    TGroupItem beta(1, nullptr, LStr255("beta"), 8000);
    TGroupItem alpha(1, nullptr, LStr255("Alpha"), 8000);
    TGroupItem alpha2(1, nullptr, LStr255("ALPHA2"), 8000);
    TGroupItem upperAlpha(1, nullptr, LStr255("ALPHA"), 8000);
    TGroupItem unnamed(1, nullptr, LStr255(""), 8000);
    const struct {
        const TOptionItem* a;
        const TOptionItem* b;
        int32_t expected;
    } cases[] = {
        {&group, &alpha, -1},   // a lower order number first, whatever the name
        {&alpha, &beta, -1},    {&beta, &alpha, 1},   {&alpha, &alpha2, -1}, // a beginning sorts first
        {&alpha2, &beta, -1},   {&unnamed, &alpha, -1}, {&alpha, &alpha, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TOptionItemComparator::CompareRows(c.a, c.b), c.expected) << NameOf(const_cast<TOptionItem*>(c.a))
                                                                            << " / " << NameOf(const_cast<TOptionItem*>(c.b));
    // Names equal without case: the row at the higher address comes first, in both orders.
    const TOptionItem* high = &alpha > &upperAlpha ? static_cast<TOptionItem*>(&alpha) : &upperAlpha;
    const TOptionItem* low = high == &alpha ? static_cast<TOptionItem*>(&upperAlpha) : &alpha;
    EXPECT_EQ(TOptionItemComparator::CompareRows(high, low), -1);
    EXPECT_EQ(TOptionItemComparator::CompareRows(low, high), 1);
}

TEST_F(OptionsPanelTest, ChecksAndTheSliderAreOneUndoableChangeEach)
{
    LabelledOptions* planets = AddLayer<LabelledOptions>(7121, 2000, "Planets");
    TOptionsPanel* panel = MakePanel();
    auto* row = dynamic_cast<TOptionObjectItem*>((*Group(panel, "Solar System")->mChildren)[1]);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->HasCell(kOptionLabelsColumn));
    EXPECT_TRUE(row->HasCell(kOptionBrightnessColumn));

    row->SetCellCheck(kOptionNameColumn, false);
    EXPECT_EQ(situation.applications, 1);
    EXPECT_GT(scene.redraws, 0);

    // The labels of an option that is off cannot be switched.
    planets->GetEnabled().SetImmediately(false);
    row->SetCellCheck(kOptionLabelsColumn, true);
    EXPECT_EQ(situation.applications, 1);
    planets->GetEnabled().SetImmediately(true);
    row->SetCellCheck(kOptionLabelsColumn, !planets->GetLabelsShown());
    EXPECT_EQ(situation.applications, 2);
    EXPECT_EQ(situation.undoItem, 55);
    bool shown = planets->GetLabelsShown();
    EXPECT_TRUE(situation.applied->GetBool(planets->MakeKey(10097, 6), shown));
    EXPECT_EQ(shown, !planets->GetLabelsShown());

    row->CommitBrightness(0.25);
    EXPECT_EQ(situation.applications, 3);
    EXPECT_EQ(situation.undo, "Undo Planets Brightness");
    double brightness = 0;
    EXPECT_TRUE(situation.applied->GetDouble(planets->MakeKey(10091, 5), brightness));
    EXPECT_DOUBLE_EQ(brightness, 0.25);

    // The slider shows the fading level times the brightness.
    planets->SetBrightness(0.5);
    planets->GetEnabled().SetLevel(0.5);
    EXPECT_DOUBLE_EQ(row->GetEffectiveBrightness(), 0.25);
}

TEST(OptionRowSliderTest, TheTrackWidensWithThePointersDistanceFromTheRow)
{
    const TRect16 track{100, 0, 116, 100}; // top, left, bottom, right
    const struct {
        int16_t v, h;
        double expected;
    } cases[] = {
        {108, 50, 0.5},  {108, -1, 0.0},  {108, 101, 1.0}, {108, 0, 0.0},
        {146, 50, 0.5},  {146, -30, 0.0}, {146, 130, 1.0}, {146, 0, 30.0 / 160.0}, // 30 below: 30 wider each side
        {70, 0, 30.0 / 160.0}, // 30 above
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(TOptionObjectItem::BrightnessAt(track, TPoint16{c.v, c.h}), c.expected)
            << c.v << ", " << c.h;
}

TEST_F(OptionsPanelTest, AnExpandedGroupComesBackExpandedAndCutKeysShareAState)
{
    TValueList states(false, 2);
    sStates = &states;
    AddLayer<PlainOptions>(7131, 3000, "Milky Way");
    TOptionsPanel* panel = MakePanel();
    TGroupItem* stars = Group(panel, "Stars");
    EXPECT_FALSE(stars->IsExpanded());
    panel->GetBrowser()->ToggleExpansion(stars);
    bool expanded = false;
    EXPECT_TRUE(states.GetBool(LStr255("BrowserRowExpandedStars"), expanded));
    EXPECT_TRUE(expanded);
    delete panel;
    panel = MakePanel();
    EXPECT_TRUE(Group(panel, "Stars")->IsExpanded());
    EXPECT_FALSE(Group(panel, "Guides")->IsExpanded()); // never stored: collapsed
    panel->GetBrowser()->ToggleExpansion(Group(panel, "Stars"));
    EXPECT_TRUE(states.GetBool(LStr255("BrowserRowExpandedStars"), expanded));
    EXPECT_FALSE(expanded);

    // A key longer than 255 bytes is cut: two such names share one state.
    const std::string longName(300, 'x');
    TGroupItem first(1, nullptr, LStr255(longName.c_str()), 1);
    TGroupItem second(1, nullptr, LStr255((longName + "y").c_str()), 1);
    LStr255 a, b;
    first.MakeExpandedKey(a);
    second.MakeExpandedKey(b);
    EXPECT_EQ(a.Length(), 255);
    EXPECT_EQ(Text(a), Text(b));
}

TEST_F(OptionsPanelTest, RowsTheOptionsMakeThemselvesShowWithTheirChecksAndChildren)
{
    AddLayer<RowMakingOptions>(7141, 3000, "Starlike");
    TOptionsPanel* panel = MakePanel();
    TGroupItem* stars = Group(panel, "Stars");
    ASSERT_EQ(stars->CountChildren(), 1u);
    auto* adopted = dynamic_cast<TSettingRowItem*>((*stars->mChildren)[1]);
    ASSERT_NE(adopted, nullptr);
    EXPECT_TRUE(adopted->IsContainer());
    EXPECT_TRUE(adopted->HasCell(kOptionLabelsColumn));
    EXPECT_TRUE(adopted->HasCell(kOptionBrightnessColumn));
    panel->GetBrowser()->ToggleExpansion(adopted);
    EXPECT_EQ(Names(adopted->mChildren), (std::vector<std::string>{"mark a", "Mark B"}));
    auto* child = dynamic_cast<TSettingRowItem*>((*adopted->mChildren)[1]);
    ASSERT_NE(child, nullptr);
    EXPECT_FALSE(child->HasCell(kOptionLabelsColumn));
    child->SetCellCheck(kOptionNameColumn, true);
    child->SetCellCheck(kOptionNameColumn, false); // a quick second click switches again
    EXPECT_EQ(static_cast<SettingRow&>(child->GetSettingRow()).sets, 2);
}

TEST_F(OptionsPanelTest, NoRowIsEverSelected)
{
    AddLayer<PlainOptions>(7151, 2000, "Comets");
    TOptionsPanel* panel = MakePanel();
    TDataBrowser* browser = panel->GetBrowser();
    browser->SelectRow(browser->GetRows()[1]);
    EXPECT_EQ(browser->GetSelectedRow(), nullptr);
    browser->SelectFirstRow();
    EXPECT_EQ(browser->GetSelectedRow(), nullptr);
}

// A bound row whose description the test gives.
class DescribedRow : public TOptionObjectItem
{
public:
    DescribedRow(TOptions* options, const char* text)
        : TOptionObjectItem(2000, nullptr, options, 8000, true, true), mText(text)
    {
    }
    void GetDescription(const char*& outText, int32_t& outLength) override
    {
        ++asked;
        outText = mText;
        outLength = mText != nullptr ? int32_t(std::strlen(mText)) : 0;
    }
    int asked = 0;

private:
    const char* mText;
};

TEST_F(OptionsPanelTest, AnOpenDescriptionMakesItsRowTallerAndAMissingOneGivesNoDisclosure)
{
    LabelledOptions* planets = AddLayer<LabelledOptions>(7161, 2000, "Planets");
    TOptionsPanel* panel = MakePanel();
    TDataBrowser* browser = panel->GetBrowser();
    auto* described = new DescribedRow(planets, "Planets wander against the fixed stars, and their discs and "
                                                "phases show in a telescope. This text wraps into lines.");
    browser->AddRow(described, Group(panel, "Solar System"));
    TRect16 frame{};
    browser->GetFrameInLocal(frame);
    EXPECT_TRUE(described->HasCell(kOptionInfoColumn));
    EXPECT_EQ(described->GetRowHeight(frame), 20);
    described->ClickCell(kOptionInfoColumn, frame, TPoint16{}, 0);
    EXPECT_TRUE(described->IsDescriptionOpen());
    EXPECT_GT(described->GetRowHeight(frame), 20 + 28);
    described->ClickCell(kOptionInfoColumn, frame, TPoint16{}, 0);
    EXPECT_EQ(described->GetRowHeight(frame), 20);

    // The plain row finds no description file: no disclosure, and a click opens nothing.
    TDataBrowserRows* rows = Group(panel, "Solar System")->mChildren;
    auto* plain = dynamic_cast<TOptionObjectItem*>((*rows)[1] == described ? (*rows)[2] : (*rows)[1]);
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->HasCell(kOptionInfoColumn));
    EXPECT_EQ(plain->ClickCell(kOptionInfoColumn, frame, TPoint16{}, 0), -1);
    EXPECT_FALSE(plain->IsDescriptionOpen());
}

} // namespace
