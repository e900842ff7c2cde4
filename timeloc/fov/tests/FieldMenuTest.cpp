// The field-of-view menu over a shown sky view with fake indicator groups: its items and their
// order, the compact form of the print dialog, what each command stands for, the choices as undo
// steps and the queries of the print dialog.
#include "timeloc/fov/TFieldPopupHelper.h"
#include "timeloc/fov/TFOVUnitDialog.h"

#include "framework/menus/tests/MenuRows.h"
#include "framework/panes/tests/PaneTestSupport.h"
#include "skyview/scene/tests/NavigationTestSupport.h"

#include "foundation/strings/LString.h"
#include "framework/panes/LControl.h"
#include "framework/resources/ClassRegistry.h"
#include "platform/powerplant/LListener.h"
#include "prefs/TPreferences.h"
#include "skyview/undo/TMultiUndoer.h"
#include "timeloc/fov/FieldMenuServices.h"
#include "timeloc/toolbar/ZoomLevels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace nav_test;
using menutest::Row;

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

class WideEdition : public scene_test::TSceneTestEdition {
public:
    bool HasZoomPresets() const override { return wide; }
    bool wide = true;
};

class HomeZoomCounter : public LListener {
public:
    void ListenToMessage(TMessage& message) override { heard += message.GetMessage() == msg_HomeZoomOptionChanged; }
    int heard = 0;
};

SFieldIndicator Indicator(const char* name, double degrees, double upDegrees = -1.0)
{
    SFieldIndicator indicator;
    indicator.name = LStr255(name);
    indicator.width = degrees * kDegree;
    indicator.height = (upDegrees < 0.0 ? degrees : upDegrees) * kDegree;
    LStr255 text(std::to_string(int(degrees)).c_str());
    indicator.fieldText = text;
    return indicator;
}

SFieldIndicatorGroup Group(SFieldIndicatorGroup::Kind kind, std::vector<SFieldIndicator> indicators,
                           const char* telescope = "")
{
    SFieldIndicatorGroup group;
    group.kind = kind;
    group.telescopeName = LStr255(telescope);
    group.indicators = std::move(indicators);
    return group;
}

class FieldMenuTest : public ::testing::Test {
protected:
    using Kind = SFieldIndicatorGroup::Kind;

    void SetUp() override
    {
        panetest::UseProgramResources();
        sky = std::make_unique<StNavigationWindow>(world.situation.get(), 800, 400);
        GetFieldMenuServices().preferences = [this] { return &preferences; };
        GetFieldMenuServices().indicatorGroups = [this](TSituation&) { return groups; };
        savedLevels.swap(gZoomLevels);
        for (double degrees : {1.0, 10.0, 90.0, 120.0})
            AddDefaultZoomLevel(gZoomLevels, degrees * kDegree);
        groups = {Group(Kind::telescope, {Indicator("Plossl 25 mm", 1)}, "Scope A"),
                  Group(Kind::finderscopes, {Indicator("Finder 8x50", 6)}),
                  Group(Kind::programIndicators, {Indicator("Telrad", 4), Indicator("Rigel", 2)}),
                  Group(Kind::documentIndicators, {Indicator("Frame", 3, 2)})};
    }
    void TearDown() override
    {
        gZoomLevels.swap(savedLevels);
        gShowEquipmentInFieldMenu = true;
        GetFieldMenuServices() = FieldMenuServices();
    }

    std::vector<Row> Fill(TFieldPopupHelper& helper)
    {
        helper.BuildMenu(helper.GetMenu());
        return menutest::MenuRows(*helper.GetMenu());
    }
    static std::vector<int32_t> Commands(const std::vector<Row>& rows)
    {
        std::vector<int32_t> commands;
        for (const Row& row : rows)
            if (!row.separator)
                commands.push_back(row.command);
        return commands;
    }
    static const Row& At(const std::vector<Row>& rows, int32_t command)
    {
        for (const Row& row : rows)
            if (row.command == command)
                return row;
        static const Row none{"(missing)", -1};
        return none;
    }
    // The view's glide to a chosen field, frame by frame (bounded).
    void Settle()
    {
        for (int i = 0; i < 400; ++i)
            sky->scene->StepTracking();
    }
    double Width()
    {
        double width = 0.0, height = 0.0;
        FieldOfView(*sky->scene, width, height);
        return width;
    }

    StNavigationWorld world;
    WideEdition edition;
    std::unique_ptr<StNavigationWindow> sky;
    TPreferences preferences;
    std::vector<SFieldIndicatorGroup> groups;
    TZoomLevelList savedLevels;
};

TEST_F(FieldMenuTest, TheMenuListsTheFieldTheGroupsTheFixedFieldsWidestFirstAndTheToggle)
{
    TFieldPopupHelper helper(131, true, sky->scene);
    const std::vector<Row> rows = Fill(helper);
    EXPECT_EQ(Commands(rows), (std::vector<int32_t>{1001, 1002, 0, 1500, 0, 1501, 0, 1502, 1503, 0, 1504, 1004,
                                                    2004, 2003, 2002, 2001, 1005}));
    EXPECT_TRUE(At(rows, 1001).grey);
    EXPECT_TRUE(At(rows, 1004).grey);
    EXPECT_EQ(rows[1].text.rfind("    ", 0), 0u) << rows[1].text;
    EXPECT_FALSE(At(rows, 1002).grey);
    // Headers: the telescope's own name, then the kinds' headings, each greyed after a separator.
    EXPECT_TRUE(rows[2].separator);
    EXPECT_EQ(rows[3].text, "Scope A");
    EXPECT_TRUE(rows[3].grey);
    EXPECT_EQ(At(rows, 1500).text, "    Plossl 25 mm (1)");
    EXPECT_EQ(At(rows, 1503).text, "    Rigel (2)");
    // The limit of 100 degrees: 120 is offered greyed, 90 not; the toggle is checked (limited).
    EXPECT_TRUE(At(rows, 2004).grey);
    EXPECT_FALSE(At(rows, 2003).grey);
    EXPECT_TRUE(At(rows, 1005).checked);
    EXPECT_TRUE(rows[rows.size() - 2].separator);

    // A unit exactly at the limit is offered; the unlimited field lifts it and unchecks the toggle.
    preferences.mPrefA25 = 120.0 * kDegree;
    TFieldPopupHelper atLimit(131, true, sky->scene);
    EXPECT_FALSE(At(Fill(atLimit), 2004).grey);
    preferences.mPrefA25 = 100.0 * kDegree;
    preferences.mHomeZoomOption = true;
    TFieldPopupHelper unlimited(131, true, sky->scene);
    const std::vector<Row> open = Fill(unlimited);
    EXPECT_FALSE(At(open, 2004).grey);
    EXPECT_FALSE(At(open, 1005).checked);

    // Without the equipment switch, the zoom presets or the units the groups go.
    gShowEquipmentInFieldMenu = false;
    edition.wide = false;
    TFieldPopupHelper plain(131, true, sky->scene);
    EXPECT_EQ(Commands(Fill(plain)), (std::vector<int32_t>{1001, 1002, 1004, 2004, 2003, 2002, 2001}));
    gZoomLevels.clear();
    TFieldPopupHelper bare(131, true, sky->scene);
    EXPECT_EQ(Commands(Fill(bare)), (std::vector<int32_t>{1001, 1002}));
    EXPECT_EQ(Fill(bare).size(), 4u) << "filling again appends again";
}

TEST_F(FieldMenuTest, WithoutAnIndicatorLayerTheMenuHasNoIndicatorGroupsAndTheRestWorks)
{
    // As the program runs today: nothing answers for an indicator layer.
    GetFieldMenuServices().indicatorGroups = nullptr;
    TFieldPopupHelper helper(131, true, sky->scene);
    EXPECT_EQ(Commands(Fill(helper)), (std::vector<int32_t>{1001, 1002, 1004, 2004, 2003, 2002, 2001, 1005}));
    double width = -1.0, height = -1.0;
    EXPECT_FALSE(helper.GetFieldOfViewForCommand(1500, width, height));
    EXPECT_EQ(width, -1.0);
    EXPECT_TRUE(helper.GetFieldOfViewForCommand(2003, width, height));
    EXPECT_NEAR(width / kDegree, 90.0, 1e-9);
    TFieldPopupHelper compact(131, true, sky->scene);
    compact.GetMenu()->SetCompact(true); // as the print options dialog fills it
    compact.SetLimitFieldOfView(false);
    EXPECT_EQ(Commands(Fill(compact)), (std::vector<int32_t>{1002, 2004, 2003, 2002, 2001}));
}

TEST_F(FieldMenuTest, TheCompactFormListsOnlyWhatStandsForAFieldAndNoToggle)
{
    TFieldPopupHelper helper(131, true, sky->scene);
    helper.GetMenu()->SetCompact(true);
    helper.SetLimitFieldOfView(false);
    const std::vector<Row> rows = Fill(helper);
    EXPECT_EQ(Commands(rows), (std::vector<int32_t>{1002, 1500, 1501, 1502, 1503, 1504, 2004, 2003, 2002, 2001}));
    for (const Row& row : rows) {
        EXPECT_FALSE(row.separator);
        EXPECT_FALSE(row.grey) << row.text << ": every unit is offered without the limit";
    }
}

TEST_F(FieldMenuTest, NamesFromFilesStayItemsAndAtMost99IndicatorsAreListed)
{
    std::vector<SFieldIndicator> many;
    for (int i = 0; i < 120; ++i)
        many.push_back(Indicator(("Circle " + std::to_string(i)).c_str(), 1 + i % 10));
    many[0].name = LStr255("Mine -( odd");
    many[1].name = LStr255("Has @2 in it");
    many[2].width = NAN;
    many[3].height = 0.0;
    groups = {Group(Kind::telescope, {Indicator("Eye", 1)}, "Scope -( B"), Group(Kind::programIndicators, many)};
    TFieldPopupHelper helper(131, true, sky->scene);
    const std::vector<Row> rows = Fill(helper);
    EXPECT_EQ(rows[3].text, "Scope -( B");
    EXPECT_FALSE(rows[3].separator);
    EXPECT_EQ(At(rows, 1501).text, "    Mine -( odd (1)");
    EXPECT_FALSE(At(rows, 1501).separator);
    EXPECT_EQ(At(rows, 1502).text, "    Has 2 in it (@2)") << "the name's own marker takes the field";
    EXPECT_TRUE(At(rows, 1503).grey) << "a field that is no number";
    EXPECT_TRUE(At(rows, 1504).grey) << "a field of no height";
    EXPECT_EQ(At(rows, 1598).command, 1598);
    EXPECT_EQ(At(rows, 1599).command, -1) << "the 100th indicator is left out";
    for (const Row& row : rows)
        EXPECT_TRUE(row.command < 1599 || row.command >= 2000) << row.command;

    double width = 7.0, height = 8.0;
    EXPECT_FALSE(helper.GetFieldOfViewForCommand(1503, width, height));
    EXPECT_FALSE(helper.GetFieldOfViewForCommand(1504, width, height));
    EXPECT_FALSE(helper.GetFieldOfViewForCommand(1599, width, height));
    EXPECT_EQ(width, 7.0);
    EXPECT_EQ(height, 8.0);
    EXPECT_FALSE(helper.HandleChoice(1503));
    EXPECT_EQ(world.situation->GetUndoer()->CountActions(), 0);
}

TEST_F(FieldMenuTest, EachCommandStandsForItsFieldAndAChoiceIsOneUndoableZoom)
{
    TFieldPopupHelper helper(131, true, sky->scene);
    Fill(helper);
    struct Case {
        int32_t command;
        bool found;
        double width, height; // degrees
    };
    for (const Case& c : {Case{1500, true, 1, 1}, Case{1502, true, 4, 4}, Case{1503, true, 2, 2},
                          Case{1504, true, 3, 2}, Case{1505, false, 0, 0}, Case{2002, true, 10, 5},
                          Case{2000, false, 0, 0}, Case{2005, false, 0, 0}, Case{1001, false, 0, 0},
                          Case{1004, false, 0, 0}, Case{1005, false, 0, 0}, Case{0, false, 0, 0}}) {
        double width = -1.0, height = -1.0;
        EXPECT_EQ(helper.GetFieldOfViewForCommand(c.command, width, height), c.found) << c.command;
        if (c.found) {
            EXPECT_NEAR(width / kDegree, c.width, 1e-9) << c.command;
            EXPECT_NEAR(height / kDegree, c.height, 1e-9) << c.command << ": the pane is 800 by 400";
        } else {
            EXPECT_EQ(width, -1.0) << c.command;
        }
    }
    // The lookup answers for indicators even while the menu leaves them out.
    gShowEquipmentInFieldMenu = false;
    double width = 0.0, height = 0.0;
    EXPECT_TRUE(helper.GetFieldOfViewForCommand(1502, width, height));

    TMultiUndoer& undoer = *world.situation->GetUndoer();
    const double before = Width();
    EXPECT_TRUE(helper.HandleChoice(1002));
    for (int32_t nothing : {1001, 1004, 0, 1505})
        EXPECT_FALSE(helper.HandleChoice(nothing)) << nothing;
    EXPECT_EQ(undoer.CountActions(), 0);
    EXPECT_TRUE(helper.HandleChoice(1502));
    Settle(); // the view glides to a new field
    EXPECT_NEAR(Width(), 4.0 * kDegree, 4.0 * kDegree * 0.01);
    EXPECT_EQ(undoer.CountActions(), 1);
    undoer.DoUndo();
    EXPECT_NEAR(Width(), before, 1e-9);
}

TEST_F(FieldMenuTest, TheToggleGoesHomeAndFlipsTheUnlimitedFieldWithItsMessage)
{
    HomeZoomCounter counter;
    preferences.AddListener(&counter);
    TFieldPopupHelper helper(131, true, sky->scene);
    Fill(helper);
    const double home = Width();
    ASSERT_TRUE(helper.HandleChoice(2001));
    Settle();
    ASSERT_LT(Width(), home * 0.5);
    EXPECT_TRUE(helper.HandleChoice(1005));
    Settle();
    EXPECT_NEAR(Width(), home, home * 0.01);
    EXPECT_TRUE(preferences.mHomeZoomOption);
    EXPECT_EQ(counter.heard, 1);
    EXPECT_EQ(world.situation->GetUndoer()->CountActions(), 2) << "the zoom home is undoable";
    EXPECT_TRUE(helper.HandleChoice(1005));
    EXPECT_FALSE(preferences.mHomeZoomOption);
    EXPECT_EQ(counter.heard, 2);
}

TEST_F(FieldMenuTest, ThePrintDialogsQueriesFindItemsByTextAndByAngle)
{
    groups = {Group(Kind::programIndicators, {Indicator("Twin", 1), Indicator("Twin", 1), Indicator("Frame", 5, 3)})};
    gZoomLevels.clear();
    for (double degrees : {0.48, 0.52, 3.0})
        AddDefaultZoomLevel(gZoomLevels, degrees * kDegree);
    TFieldPopupHelper helper(131, true, sky->scene);
    EXPECT_EQ(helper.FindItemByText(LStr255("")), -1) << "not filled yet";
    EXPECT_EQ(helper.FindItemByFieldOfView(3.0 * kDegree), -1);
    helper.GetMenu()->SetCompact(true);
    helper.SetLimitFieldOfView(false);
    const std::vector<Row> rows = Fill(helper);
    // 1002, Twin, Twin, Frame, then the units widest first: 3, 0.52, 0.48.
    ASSERT_EQ(Commands(rows), (std::vector<int32_t>{1002, 1500, 1501, 1502, 2003, 2002, 2001}));
    EXPECT_EQ(helper.FindItemByText(LStr255("    Twin (1)")), 2);
    EXPECT_EQ(helper.FindItemByText(LStr255("    twin (1)")), -1) << "letter case counts";
    EXPECT_EQ(helper.FindItemByText(LStr255("    Twin (1) ")), -1);
    EXPECT_EQ(helper.FindItemByFieldOfView(0.5 * kDegree), 7) << "0.52 and 0.48 both read 0.5: the lower";
    EXPECT_EQ(helper.FindItemByFieldOfView(3.0 * kDegree), 5) << "the frame's height is not its width";
    EXPECT_EQ(helper.FindItemByFieldOfView(170.0 * kDegree), -1);
    EXPECT_EQ(helper.FindItemByFieldOfView(NAN), -1);
    double width = 9.0, height = 9.0;
    for (int16_t outside : {int16_t(0), int16_t(8), int16_t(-3)})
        EXPECT_FALSE(helper.GetFieldOfViewAt(outside, width, height)) << outside;
    EXPECT_EQ(width, 9.0);
    EXPECT_TRUE(helper.GetFieldOfViewAt(4, width, height));
    EXPECT_NEAR(width / kDegree, 5.0, 1e-9);
    EXPECT_NEAR(height / kDegree, 3.0, 1e-9);
}

TEST(FieldMenuPane, APaneOfNoWidthKeepsTheUnitsFieldSquare)
{
    panetest::UseProgramResources();
    StNavigationWorld world;
    StNavigationWindow sky(world.situation.get(), 0, 300);
    TZoomLevelList saved;
    saved.swap(gZoomLevels);
    AddDefaultZoomLevel(gZoomLevels, 10.0 * kDegree);
    TFieldPopupHelper helper(131, true, sky.scene);
    double width = 0.0, height = 0.0;
    EXPECT_TRUE(helper.GetFieldOfViewForCommand(2001, width, height));
    EXPECT_DOUBLE_EQ(width, height);
    gZoomLevels.swap(saved);
    TFieldPopupHelper none(131, true, nullptr);
    none.BuildMenu(none.GetMenu());
    EXPECT_EQ(none.GetMenu()->CountItems(), 0);
    EXPECT_FALSE(none.HandleChoice(2001));
}

TEST(FieldOfViewUnitDialog, TheBoxSetsTheEquipmentSwitchAtOnceAndOKAndCancelOnlyRecordThePlace)
{
    panetest::UseProgramResources();
    StNavigationWorld world;
    RegisterClassID(TFOVUnitDialog::kClassID, TFOVUnitDialog::CreateFromStream);
    UnitDialogPlacement placement;
    TUnitDialog::SetPlacement(&placement);
    for (bool on : {true, false}) {
        gShowEquipmentInFieldMenu = on;
        auto* dialog = dynamic_cast<TFOVUnitDialog*>(LWindow::CreateFromResource(TFOVUnitDialog::kViewID, nullptr));
        ASSERT_NE(dialog, nullptr);
        dialog->Show();
        auto* box = dynamic_cast<LControl*>(dialog->FindPaneByID(TFOVUnitDialog::kShowBox));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetValue(), on ? 1 : 0);
        EXPECT_EQ(gShowEquipmentInFieldMenu, on) << "showing the switch leaves it";
        box->SetValue(on ? 0 : 1);
        EXPECT_EQ(gShowEquipmentInFieldMenu, !on) << "the box sets it at once";
        TMessage two(TFOVUnitDialog::kShowBox, 2);
        dialog->ReceiveMessage(two);
        EXPECT_FALSE(gShowEquipmentInFieldMenu) << "any value but 1 is off";
        TMessage cancel(901);
        dialog->ReceiveMessage(cancel);
        EXPECT_FALSE(gShowEquipmentInFieldMenu) << "Cancel restores nothing";
        EXPECT_FALSE(placement.firstFlag);
        EXPECT_TRUE(dialog->IsVisible()) << "OK and Cancel leave it open";
        LStr255 text;
        dialog->FormatUnitValue(0.5 * kDegree, text);
        EXPECT_EQ(text.ToStdString(), "30'");
        dialog->FormatUnitValue(std::numbers::pi / 2, text);
        EXPECT_EQ(text.ToStdString(), "90\xB0");
        delete dialog;
        placement = UnitDialogPlacement{};
    }
    TUnitDialog::SetPlacement(nullptr);
    gShowEquipmentInFieldMenu = true;
}

} // namespace
