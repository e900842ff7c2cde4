// The options dialog over the celestial guides' panel 1119: opened through the options' panel
// command, its controls change the options at once, a change made elsewhere refreshes them,
// Cancel puts every options object back and OK keeps the edit.
#include "app/ClassRegistration.h"
#include "foundation/files/tests/FilesTestSupport.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "app/options/TOptionsDialog.h"
#include "guides/ClassRegistration.h"
#include "guides/base/tests/GuideWorld.h"
#include "guides/equatorial/TEquatorialLayer.h"
#include "guides/local/TLocalLayer.h"
#include "layers/options/OptionsPanel.h"
#include "layers/options/UOptions.h"
#include "ui/ClassRegistration.h"

#include <gtest/gtest.h>

#include <vector>

using namespace guide_test;

namespace {

class OptionsDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static const bool registered = [] {
            RegisterUIClasses();
            RegisterAppClasses();
            RegisterGuidesClasses();
            return true;
        }();
        (void)registered;
        // OK writes the default options into the user's folder: a private one.
        setenv("HOME", tree.Path("home").c_str(), 1);
        setenv("XDG_DATA_HOME", tree.Path("home/.local/share").c_str(), 1);
        tree.MakeFolder("home");
        tree.MakeFolder("program/Data");
        RecordProgramFolderPath(tree.Path("program/nocturo").c_str());
        ResetProgramFoldersForTesting();
        UOptions::SetProgramOptions(&manager);
        InstallOptionsDialog(world.application.get());
        equatorial = &world.Find<TEquatorialLayer>()->GetGuideOptions();
        local = &world.Find<TLocalLayer>()->GetGuideOptions();
        ShowOnly(*equatorial, {});
        ShowOnly(*local, {TGuideOptionsBase::kGridKey});
    }
    void TearDown() override
    {
        for (TOptionsDialog* dialog : Dialogs())
            delete dialog;
        InstallOptionsDialog(nullptr);
        UOptions::SetProgramOptions(nullptr);
        ResetProgramFoldersForTesting();
    }
    // The open options dialogs.
    static std::vector<TOptionsDialog*> Dialogs()
    {
        std::vector<TOptionsDialog*> open;
        for (LWindow* window : LWindow::GetWindowList())
            if (auto* dialog = dynamic_cast<TOptionsDialog*>(window))
                open.push_back(dialog);
        return open;
    }
    // The dialog the celestial guides' "Options..." command (5035) opens.
    TOptionsDialog* OpenByCommand()
    {
        world.situation->DoCommand(5035, nullptr);
        const std::vector<TOptionsDialog*> open = Dialogs();
        return open.size() == 1 ? open.front() : nullptr;
    }
    LPane& Pane(TOptionsDialog& dialog, int32_t id)
    {
        LPane* pane = dialog.FindPaneByID(id);
        EXPECT_NE(pane, nullptr) << id;
        return *pane;
    }
    void Press(TOptionsDialog& dialog, int32_t button)
    {
        TMessage message(button, 0, nullptr);
        dialog.ReceiveMessage(message);
    }

    nc_test::TempFolder tree;
    StGuideWorld world;
    UOptions manager{world.handlers};
    TGuideOptionsBase* equatorial = nullptr;
    TGuideOptionsBase* local = nullptr;
};

TEST_F(OptionsDialogTest, ThePanelShowsTheOptionsChangesThemAtOnceAndFollowsChangesMadeElsewhere)
{
    TOptionsDialog* dialog = OpenByCommand();
    ASSERT_NE(dialog, nullptr);
    LStr255 title;
    dialog->GetText(title);
    EXPECT_NE(title.ToStdString().find("Options"), std::string::npos) << title.ToStdString();
    EXPECT_EQ(Pane(*dialog, 20102).GetValue(), 0);
    EXPECT_EQ(Pane(*dialog, 20120).GetValue(), 2) << "the local grid is the one shown";

    Pane(*dialog, 20102).SetValue(1);
    EXPECT_TRUE(equatorial->mEquatorSwitch.GetState());
    EXPECT_EQ(equatorial->mEquatorSwitch.GetLevel(), 1.0);
    Pane(*dialog, 20120).SetValue(3);
    EXPECT_TRUE(equatorial->mGridSwitch.GetState());
    EXPECT_FALSE(local->mGridSwitch.GetState());

    // A menu command's undoable change reaches the panel through 13000.
    world.situation->DoCommand(5031, nullptr);
    ASSERT_TRUE(equatorial->mMeridianSwitch.GetState());
    EXPECT_EQ(Pane(*dialog, 20103).GetValue(), 1);

    Press(*dialog, TOptionsDialog::kCancel);
    EXPECT_FALSE(equatorial->mEquatorSwitch.GetState()) << "Cancel puts the options back";
    EXPECT_FALSE(equatorial->mMeridianSwitch.GetState());
    EXPECT_TRUE(local->mGridSwitch.GetState());
    EXPECT_TRUE(Dialogs().empty()) << "Cancel closes the dialog";
}

TEST_F(OptionsDialogTest, OKKeepsTheEditAndOtherMessagesDoNothing)
{
    TOptionsDialog* dialog = OpenByCommand();
    ASSERT_NE(dialog, nullptr);
    Pane(*dialog, 20106).SetValue(1);
    Press(*dialog, 104);
    Press(*dialog, -5);
    ASSERT_EQ(Dialogs().size(), 1u) << "only OK and Cancel close it";
    Press(*dialog, TOptionsDialog::kOK);
    EXPECT_TRUE(Dialogs().empty());
    EXPECT_TRUE(equatorial->mGridSwitch.GetState()) << "OK keeps the edit";
}

TEST_F(OptionsDialogTest, EveryControlOfAPanelHasItsWindowInTheDialog)
{
    // The guides' panels, the on-screen information's, the constellations' and the situation's:
    // each check box and popup is a window of the dialog's, so that the user sees it and can click
    // it.
    const struct {
        int16_t panel;
        int32_t first;
        int32_t second; // a popup, or a control inside a sub-view
    } panels[] = {{1118, 20102, 20107}, {1119, 20102, 20107}, {1120, 20102, 20107}, {1121, 20102, 20107},
                  {1124, 20102, 20107}, {1130, 20920, 20935}, {1140, 20000, 20001}, {1140, 20009, 20015},
                  {1141, 20008, 20009}, {1099, int32_t(FourCC("si_f")), int32_t(FourCC("sHUD"))}};
    for (const auto& panel : panels) {
        TOptionsDialog* dialog = TOptionsDialog::Open(*world.situation, *equatorial, panel.panel, world.application.get());
        ASSERT_NE(dialog, nullptr) << panel.panel;
        for (int32_t id : {panel.first, panel.second})
            EXPECT_NE(Pane(*dialog, id).GetOwnHWND(), nullptr) << panel.panel << " " << id;
        delete dialog;
    }
}

TEST_F(OptionsDialogTest, AMissingLayoutOpensNoDialog)
{
    TOptionsDialog* dialog = TOptionsDialog::Open(*world.situation, *equatorial, 3333, world.application.get());
    EXPECT_EQ(dialog, nullptr);
}

} // namespace
