// The light-pollution panel's source list and the source dialog on the program's controls: one
// row per source, kept in step with the background's list; add opens a new source in the dialog,
// whose dial and slider act at once and whose OK names it and Cancel takes it away; a row's
// remove asks first; a dialog whose source leaves the list closes.
#include "guides/background/tests/BackgroundTestSupport.h"

#include "foundation/services/FrameworkServices.h"
#include "framework/panes/LView.h"
#include "framework/panes/ViewResources.h"
#include "framework/windows/LWindow.h"
#include "guides/ClassRegistration.h"
#include "guides/background/TBackgroundOptionRow.h"
#include "guides/background/TDistantLightPollutionSource.h"
#include "platform/powerplant/TMessage.h"
#include "ui/ClassRegistration.h"
#include "ui/background/BackgroundSourceList.h"
#include "ui/background/TDistantLightPollutionSourceItem.h"
#include "ui/background/TLightPollutionSourceDialog.h"
#include "ui/controls/TCircularSlider.h"
#include "ui/controls/TNeoSlider.h"
#include "ui/controls/TPaneControls.h"
#include "ui/databrowser/TDataBrowser.h"

#include <memory>
#include <string>
#include <vector>

using namespace background_test;

namespace {

std::vector<TLightPollutionSourceDialog*> Dialogs()
{
    std::vector<TLightPollutionSourceDialog*> found;
    for (LWindow* window : LWindow::GetWindowList())
        if (auto* dialog = dynamic_cast<TLightPollutionSourceDialog*>(window))
            found.push_back(dialog);
    return found;
}

class SourceListTest : public ::testing::Test
{
protected:
    SourceListTest()
    {
        static const bool registered = [] {
            RegisterUIClasses();
            RegisterGuidesClasses();
            return true;
        }();
        (void)registered;
        InstallBackgroundSourceList();
        root.reset(BuildObjectsFromResource(kViewResourceType, 1117));
        view = dynamic_cast<LView*>(root.get());
        if (view != nullptr) {
            panel = std::make_unique<TPaneControlView>(*view);
            world.Options().AttachToPanel(*panel);
            world.Options().UpdatePanel(*panel);
            browser = dynamic_cast<TDataBrowser*>(view->FindPaneByID(21409));
        }
    }
    ~SourceListTest() override
    {
        for (TLightPollutionSourceDialog* dialog : Dialogs())
            delete dialog;
        panel.reset();
        root.reset();
    }
    std::vector<std::string> RowNames() const
    {
        std::vector<std::string> names;
        for (int32_t i = 1; browser != nullptr && i <= browser->GetRows().GetCount(); ++i) {
            auto* row = dynamic_cast<TDistantLightPollutionSourceItem*>(browser->GetRows()[i]);
            names.push_back(row != nullptr && row->GetSource() != nullptr ? row->GetSource()->mName.ToStdString() : "?");
        }
        return names;
    }
    void Press(int32_t button)
    {
        TMessage message(button, 0, panel->FindPaneByID(button));
        world.Options().ListenToMessage(message);
    }
    const auto& Sources() const { return world.background->GetDistantSources(); }

    StBackgroundWorld world;
    std::unique_ptr<LRegisteredObject> root;
    LView* view = nullptr;
    std::unique_ptr<TPaneControlView> panel;
    TDataBrowser* browser = nullptr;
};

} // namespace

TEST_F(SourceListTest, AddOpensTheDialogWhoseOKNamesTheSourceAndCancelTakesItAway)
{
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"City", "Town"}));
    EXPECT_NE(view->FindPaneByID(21410)->GetEnabledState(), TriState::Off);
    EXPECT_EQ(view->FindPaneByID(21411)->GetEnabledState(), TriState::Off) << "no row is selected";

    // Add: distant light pollution switches on and a new source waits in its dialog.
    Press(21410);
    EXPECT_TRUE(world.Options().mDistantLightPollution.GetState());
    EXPECT_EQ(panel->FindPaneByID(21403)->GetValue(), 1);
    ASSERT_EQ(Sources().size(), 3u);
    ASSERT_EQ(Dialogs().size(), 1u);
    TLightPollutionSourceDialog* dialog = Dialogs()[0];
    TDistantLightPollutionSource* added = Sources()[2].get();
    EXPECT_EQ(dialog->GetSource(), added);
    EXPECT_TRUE(added->mOn.GetState());

    // The dial and the slider act at once; the drag's end rebuilds the list (the sources changed).
    auto* dial = dynamic_cast<TCircularSlider*>(dialog->FindPaneByID(21405));
    auto* slider = dynamic_cast<TNeoSlider*>(dialog->FindPaneByID(21404));
    ASSERT_NE(dial, nullptr);
    ASSERT_NE(slider, nullptr);
    EXPECT_NEAR(dial->GetRealValue(), 0.5, 1e-9) << "a new source looks at 0.5 rad";
    dial->SetRealValue(2.0, true);
    TMessage turned(21405, 0, dial);
    dialog->ReceiveMessage(turned);
    EXPECT_DOUBLE_EQ(added->mDirection, 2.0);
    slider->SetRealValue(0.8, true);
    TMessage sized(21404, 0, slider);
    dialog->ReceiveMessage(sized);
    EXPECT_DOUBLE_EQ(added->mSize, 0.8);

    // OK takes the name; the dialog closes.
    dialog->FindPaneByID(21412)->SetText(LStr255("Harbour"));
    TMessage ok(900);
    dialog->ReceiveMessage(ok);
    EXPECT_TRUE(Dialogs().empty());
    EXPECT_EQ(added->mName.ToStdString(), "Harbour");
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"City", "Town", "Harbour"}));

    // Cancel on a new source takes it away again.
    Press(21410);
    ASSERT_EQ(Dialogs().size(), 1u);
    ASSERT_EQ(Sources().size(), 4u);
    TMessage cancel(901);
    Dialogs()[0]->ReceiveMessage(cancel);
    EXPECT_TRUE(Dialogs().empty());
    EXPECT_EQ(Sources().size(), 3u);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"City", "Town", "Harbour"}));
}

TEST_F(SourceListTest, RemovingAsksFirstAndADialogWhoseSourceVanishesCloses)
{
    ASSERT_NE(browser, nullptr);
    std::vector<std::string> asked;
    OSType answer = kAlertAnswerCancel;
    const AlertHandler previous = SetAlertHandler([&](const AlertRequest& request) {
        asked.push_back(request.message.ToStdString());
        return answer;
    });
    browser->SelectRow(browser->GetRows()[2]);
    Press(21411);
    EXPECT_EQ(asked, (std::vector<std::string>{"Remove the light pollution source \"Town\"?"}));
    EXPECT_EQ(Sources().size(), 2u) << "refused: nothing changes";
    answer = kAlertAnswerOK;
    browser->SelectRow(browser->GetRows()[2]);
    Press(21411);
    SetAlertHandler(previous);
    ASSERT_EQ(Sources().size(), 1u);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"City"}));

    // A double click opens the source; the settings' reset replaces the list and the dialog,
    // left with no source, closes.
    browser->GetRows()[1]->Notify(kRowDoubleClicked);
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs()[0]->GetSource(), Sources()[0].get());
    world.background->InitDefaults();
    EXPECT_TRUE(Dialogs().empty());
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"City", "Town"}));
    // The options browser's source row opens the same dialog.
    TBackgroundOptionRow browserRow(TBackgroundOptionRow::Kind::Source, world.situation.get(), &world.Options(),
                                    Sources()[1].get());
    ASSERT_TRUE(browserRow.HasSettingsPanel());
    EXPECT_EQ(browserRow.GetSettingsPanelID(), 2110);
    browserRow.OpenSettingsPanel();
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs()[0]->GetSource(), Sources()[1].get());
    // A check box click switches a source at once.
    auto* row = dynamic_cast<TDistantLightPollutionSourceItem*>(browser->GetRows()[1]);
    ASSERT_NE(row, nullptr);
    row->SetCellCheck(kSourceOnColumn, false);
    EXPECT_FALSE(Sources()[0]->mOn.GetState());
    EXPECT_DOUBLE_EQ(Sources()[0]->mOn.GetLevel(), 0.0);
    EXPECT_FALSE(row->GetCellCheck(kSourceOnColumn));
}
