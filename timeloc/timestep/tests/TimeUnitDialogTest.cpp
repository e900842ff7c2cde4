// The time-unit dialogs over the program's resources: the list opened from the step menu shows
// copies of the units by duration, a 90-minute unit typed in the editor becomes a row and, after
// OK, the step menu's command 2000 + its position; Cancel and Remove work on the copies only, and
// an edited unit shows its length in hours.
#include "timeloc/timestep/TTimeUnitDialog.h"

#include "framework/panes/tests/PaneTestSupport.h"
#include "skyview/scene/tests/NavigationTestSupport.h"

#include "astro/TFlowingTime.h"
#include "foundation/streams/LDataStream.h"
#include "framework/controls/FrameworkControlClasses.h"
#include "framework/menus/LMenu.h"
#include "framework/panes/ViewResources.h"
#include "platform/powerplant/TMessage.h"
#include "timeloc/ClassRegistration.h"
#include "timeloc/timestep/TTimeStepControl.h"
#include "timeloc/timestep/TTimeStepFields.h"
#include "timeloc/timestep/TimeUnits.h"
#include "ui/ClassRegistration.h"
#include "ui/controls/TFloatField.h"
#include "ui/databrowser/TDataBrowser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace nav_test;

namespace {

class AdvancedEdition : public scene_test::TSceneTestEdition {
public:
    bool HasAdvancedFeatures() const override { return true; }
};

class TimeUnitDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        RegisterFrameworkClasses();
        RegisterFrameworkControlClasses();
        RegisterUIClasses();
        RegisterTimeLocClasses();
    }
    void SetUp() override
    {
        panetest::UseProgramResources();
        gTimeUnitDialogPlacement = WindowPlacement();
        gTimeUnitList.clear();
        AddBuiltInTimeUnits(gTimeUnitList);
        SortTimeUnits(gTimeUnitList);
        sky = std::make_unique<StNavigationWindow>(world.situation.get(), 400, 200);
    }
    void TearDown() override { gTimeUnitList.clear(); }

    // The newest window of the class, if any.
    template <class Window> static Window* Newest()
    {
        Window* found = nullptr;
        for (LWindow* window : LWindow::GetWindowList())
            if (auto* w = dynamic_cast<Window*>(window))
                found = w;
        return found;
    }
    static void Send(LDialogBox* dialog, MessageT message)
    {
        TMessage m(message);
        dialog->ReceiveMessage(m);
        windowtest::Drain();
    }
    static std::vector<std::string> Names(TDataBrowser& browser)
    {
        std::vector<std::string> names;
        const TDataBrowserRows& rows = browser.GetRows();
        for (ArrayIndexT i = 1; i <= rows.GetCount(); ++i)
            names.push_back(static_cast<TTimeUnitItem*>(rows[i])->GetUnit().mName.ToStdString());
        return names;
    }
    static std::vector<std::string> ListNames()
    {
        std::vector<std::string> names;
        for (const auto& unit : gTimeUnitList)
            names.push_back(unit->mName.ToStdString());
        return names;
    }
    static std::string Cell(TTimeUnitItem& row, uint32_t column)
    {
        LStr255 text;
        int16_t font = 0, truncation = 0, justification = 0;
        TRect16 rect{};
        row.GetCellText(column, text, font, truncation, rect, justification);
        return text.ToStdString();
    }
    TTimeStepControl* MakeControl()
    {
        panetest::StreamWriter w;
        w.PaneRecord(FourCC("TSte"), 120, 22).ViewRecord(120, 22).Put8(1).Put8(1).Put8(0).Put8(0);
        LDataStream stream(w.bytes().data(), int32_t(w.bytes().size()));
        LView::SetDefaultView(sky->window);
        auto* control = new TTimeStepControl(&stream);
        LView::SetDefaultView(nullptr);
        control->CompleteCreation();
        control->SetScene(sky->scene);
        return control;
    }

    StNavigationWorld world;
    std::unique_ptr<StNavigationWindow> sky;
    AdvancedEdition edition;
};

TEST_F(TimeUnitDialogTest, ANinetyMinuteUnitAddedInTheDialogIsInTheNextStepMenu)
{
    TTimeStepControl* control = MakeControl();
    const std::vector<std::string> builtIn = ListNames();
    control->ObeyStepCommand(cmd_TimeUnitDialog);
    auto* dialog = Newest<TTimeUnitDialog>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->GetBrowser(), nullptr);
    EXPECT_EQ(Names(*dialog->GetBrowser()), builtIn) << "copies, by duration";

    Send(dialog, FourCC("AddN"));
    auto* editor = Newest<TEditTimeUnitDialog>();
    ASSERT_NE(editor, nullptr);
    editor->FindPaneByID(int32_t(FourCC("Name")))->SetText(LStr255("watch"));
    editor->FindPaneByID(int32_t(FourCC("Size")))->SetText(LStr255("90"));
    editor->FindPaneByID(int32_t(FourCC("SizP")))->SetValue(2);
    Send(editor, 900);
    EXPECT_EQ(Newest<TEditTimeUnitDialog>(), nullptr) << "the editor closed";
    const TDataBrowserRows& rows = dialog->GetBrowser()->GetRows();
    TTimeUnitItem* added = nullptr;
    for (ArrayIndexT i = 1; i <= rows.GetCount(); ++i)
        if (auto* row = static_cast<TTimeUnitItem*>(rows[i]); row->GetUnit().mName.ToStdString() == "watch")
            added = row;
    ASSERT_NE(added, nullptr);
    EXPECT_DOUBLE_EQ(added->GetUnit().mValue, 0.0625);
    EXPECT_EQ(Cell(*added, kTimeUnitDurationColumn), "1.500000 hours");
    EXPECT_EQ(gTimeUnitList.size(), builtIn.size()) << "nothing reaches the list before OK";

    Send(dialog, 900);
    EXPECT_EQ(Newest<TTimeUnitDialog>(), nullptr);
    EXPECT_FALSE(TimeUnitDialogPlacement().IsUnset()) << "the place is remembered";
    // Between the hour and the sidereal day.
    ASSERT_EQ(gTimeUnitList.size(), builtIn.size() + 1);
    EXPECT_EQ(gTimeUnitList[3]->mName.ToStdString(), "watch");
    TUnitPopupHelper helper(control);
    helper.BuildMenu(helper.GetMenu());
    LStr255 text;
    helper.GetMenu()->GetItemText(helper.GetMenu()->IndexOfCommand(2004), text);
    EXPECT_EQ(text.ToStdString(), "    watch");
    EXPECT_TRUE(control->ObeyStepCommand(2004));
    windowtest::Drain();
    EXPECT_DOUBLE_EQ(world.situation->GetCurrentTime().GetTimeStep().mValue, 0.0625);
}

TEST_F(TimeUnitDialogTest, CancelAndRemoveChangeOnlyTheDialogsCopies)
{
    const std::vector<std::string> builtIn = ListNames();
    TTimeUnitDialog* dialog = TTimeUnitDialog::Open();
    ASSERT_NE(dialog, nullptr);
    TDataBrowser& browser = *dialog->GetBrowser();
    LPane* remove = dialog->FindPaneByID(int32_t(FourCC("Remo")));
    ASSERT_NE(remove, nullptr);
    EXPECT_FALSE(remove->IsEnabled()) << "no row selected";
    browser.SelectFirstRow();
    EXPECT_TRUE(remove->IsEnabled());
    Send(dialog, FourCC("Remo"));
    EXPECT_EQ(browser.GetRows().GetCount(), int32_t(builtIn.size() - 1));
    Send(dialog, 901);
    EXPECT_EQ(ListNames(), builtIn);

    // OK after removing every row empties the list.
    dialog = TTimeUnitDialog::Open();
    ASSERT_NE(dialog, nullptr);
    while (dialog->GetBrowser()->GetRows().GetCount() > 0) {
        dialog->GetBrowser()->SelectFirstRow();
        dialog->GetBrowser()->HandleDeleteKey();
    }
    Send(dialog, 900);
    EXPECT_TRUE(gTimeUnitList.empty());
}

TEST_F(TimeUnitDialogTest, AnEditedUnitShowsItsLengthInHoursAndTheRowsSortByNameWithoutCase)
{
    TTimeUnitDialog* dialog = TTimeUnitDialog::Open();
    ASSERT_NE(dialog, nullptr);
    TDataBrowser& browser = *dialog->GetBrowser();
    TTimeUnitItem* siderealDay = nullptr;
    const TDataBrowserRows& rows = browser.GetRows();
    for (ArrayIndexT i = 1; i <= rows.GetCount(); ++i)
        if (auto* row = static_cast<TTimeUnitItem*>(rows[i]); row->GetUnit().mValue < 0.999 && row->GetUnit().mValue > 0.99)
            siderealDay = row;
    ASSERT_NE(siderealDay, nullptr);
    TEditTimeUnitDialog* editor = TEditTimeUnitDialog::Open(siderealDay, &browser, dialog);
    ASSERT_NE(editor, nullptr);
    auto* size = dynamic_cast<TFloatField*>(editor->FindPaneByID(int32_t(FourCC("Size"))));
    ASSERT_NE(size, nullptr);
    LStr255 text;
    size->GetText(text);
    EXPECT_EQ(text.ToStdString().substr(0, 9), "23.934469");
    EXPECT_EQ(editor->FindPaneByID(int32_t(FourCC("SizP")))->GetValue(), 3);
    Send(editor, 900);
    EXPECT_NEAR(siderealDay->GetUnit().mValue, 0.9972695601851852, 1e-7);

    // By name, upper and lower case alike.
    auto* comparator = browser.GetComparator();
    ASSERT_NE(comparator, nullptr);
    browser.SetSortColumn(kTimeUnitNameColumn);
    TTimeUnitItem lower(std::make_unique<TTimeStep>(), dialog);
    TTimeUnitItem upper(std::make_unique<TTimeStep>(), dialog);
    lower.GetUnit().mName.AssignCString("apple");
    upper.GetUnit().mName.AssignCString("BANANA");
    TDataBrowserItem* a = &lower;
    TDataBrowserItem* b = &upper;
    EXPECT_LT(comparator->Compare(&a, &b, sizeof a, sizeof b), 0);
    EXPECT_GT(comparator->Compare(&b, &a, sizeof a, sizeof b), 0);
    upper.GetUnit().mName.AssignCString("APPLE");
    EXPECT_NE(comparator->Compare(&a, &b, sizeof a, sizeof b), 0) << "two rows never compare equal";
    Send(dialog, 901);
}

} // namespace
