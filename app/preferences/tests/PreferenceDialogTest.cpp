// The preferences dialog over the program's own layouts: the panel of each panel command by
// edition, the chooser with Next and Previous, the window fitted to the panel, what the dialog
// keeps when it goes, closing, the factory-settings question and the opener.
#include "app/preferences/PrefPanelServices.h"
#include "app/preferences/TDelayedPreferencesOpener.h"
#include "app/preferences/TPrefPanel.h"
#include "app/preferences/TPreferenceCompletions.h"
#include "app/preferences/TPreferenceDialog.h"

#include "app/ClassRegistration.h"
#include "app/TProgramWindows.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/panes/LControl.h"
#include "framework/panes/LMultiPanelView.h"
#include "framework/shell/FrameworkEvent.h"
#include "framework/shell/LCommander.h"
#include "framework/windows/tests/WindowTestSupport.h"
#include "platform/powerplant/TMessage.h"
#include "prefs/TPreferences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int32_t C(const char (&id)[5]) { return int32_t(FourCC(id)); }

class PreferenceDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        windowtest::EnsureFramework();
        static const bool registered = [] {
            RegisterClasses();
            return true;
        }();
        (void)registered;
        GetPrefPanelServices() = PrefPanelServices();
        PrefPanelServices& s = GetPrefPanelServices();
        s.preferences = [this] { return &record; };
        s.writePreferences = [this](TValueList& list) {
            ++workingRecords;
            record.Write(list);
        };
        s.applyPreferences = [this](const TValueList&, EPreferenceOrigin) { ++changes; };
        PreferenceDialogServices& d = GetPreferenceDialogServices();
        d = PreferenceDialogServices();
        d.dialogID = [this] { return dialogID; };
        d.hasAdvancedFeatures = [this] { return advanced; };
        d.isSinglePanelEdition = [this] { return singlePanel; };
        d.placement = [this](int16_t& top, int16_t& left) {
            top = placement[0];
            left = placement[1];
        };
        d.storePlacement = [this](int16_t top, int16_t left, int16_t bottom, int16_t right) {
            log.push_back("placement");
            placement[0] = top;
            placement[1] = left;
            placement[2] = bottom;
            placement[3] = right;
        };
        d.storePanelHeight = [this](int16_t height) {
            log.push_back("height");
            panelHeight = height;
        };
        d.savePreferences = [this] {
            log.push_back(gPreferenceDialog == nullptr && gDomePreferenceDialog == nullptr ? "save" : "save while set");
        };
        d.sendSharedDomeSettings = [this] { log.push_back("dome"); };
        d.resetUpdateSettings = [this] { log.push_back("reset updates"); };
        d.resetPreferences = [this] { log.push_back(gPreferenceDialog == nullptr ? "reset" : "reset while open"); };
        d.resetStarColours = [this] { log.push_back("star colours"); };
        d.refreshScenes = [this] { log.push_back("refresh"); };
        TPreferenceDialog::SetLastPanel(1);
    }
    void TearDown() override
    {
        SetAlertTextFilter(nullptr);
        delete gPreferenceDialog;
        delete gDomePreferenceDialog;
        GetPrefPanelServices() = PrefPanelServices();
        GetPreferenceDialogServices() = PreferenceDialogServices();
        TPreferenceDialog::SetLastPanel(1);
        windowtest::Drain();
    }
    TPreferenceDialog* OpenDialog(int32_t command = 127)
    {
        TPreferenceDialog* dialog = OpenPreferenceDialog(command);
        EXPECT_NE(dialog, nullptr);
        if (dialog != nullptr)
            dialog->Show();
        windowtest::Drain();
        return dialog;
    }
    static int32_t Shown(TPreferenceDialog& dialog) { return dialog.GetChooser()->GetValue(); }
    static void Press(TPreferenceDialog& dialog, int32_t code)
    {
        TMessage message(code, 0, nullptr);
        dialog.ListenToMessage(message);
    }

    TPreferences record;
    int16_t dialogID = 4025;
    bool advanced = true;
    bool singlePanel = false;
    int16_t placement[4] = {-999, -999, -1000, -1000};
    int16_t panelHeight = 470;
    int workingRecords = 0;
    int changes = 0;
    std::vector<std::string> log;
};

TEST_F(PreferenceDialogTest, EachPanelCommandShowsItsEditionsPanel)
{
    struct Row {
        int32_t command;
        int16_t advancedPanel, plainPanel, singlePanelEdition;
    };
    const Row rows[] = {{4513, 1, 1, 1}, {4514, 3, 3, 1}, {4515, 4, 4, 1}, {4516, 5, 1, 1}, {4517, 6, 5, 1},
                        {4518, 7, 6, 1}, {4519, 8, 1, 1}, {4520, 1, 1, 1}, {0, 1, 1, 1}};
    TPreferenceDialog::SetLastPanel(4);
    for (const Row& row : rows) {
        advanced = true;
        singlePanel = false;
        EXPECT_EQ(TPreferenceDialog::GetPanelForCommand(row.command), row.advancedPanel) << row.command;
        advanced = false;
        EXPECT_EQ(TPreferenceDialog::GetPanelForCommand(row.command), row.plainPanel) << row.command;
        singlePanel = true;
        EXPECT_EQ(TPreferenceDialog::GetPanelForCommand(row.command), row.singlePanelEdition) << row.command;
        // The advanced feature set is asked first.
        advanced = true;
        EXPECT_EQ(TPreferenceDialog::GetPanelForCommand(row.command), row.advancedPanel) << row.command;
    }
    singlePanel = true;
    advanced = false;
    EXPECT_EQ(TPreferenceDialog::GetPanelForCommand(127), 4);
}

TEST_F(PreferenceDialogTest, EveryDialogLayoutHoldsItsChooserPanelsAndButtons)
{
    struct Row {
        int16_t id;
        uint16_t panels;
        bool peer;
    };
    const Row rows[] = {{4000, 6, false}, {4005, 8, false}, {4007, 6, false}, {4010, 8, false},
                        {4020, 6, false}, {4025, 8, false}, {4035, 6, false}, {4050, 8, true}};
    for (const Row& row : rows) {
        dialogID = row.id;
        TPreferenceDialog* dialog = OpenDialog(4513);
        ASSERT_NE(dialog, nullptr) << row.id;
        EXPECT_EQ(dialog->IsDomeDialog(), row.peer) << row.id;
        ASSERT_NE(dialog->GetChooser(), nullptr) << row.id;
        ASSERT_NE(dialog->GetPanels(), nullptr) << row.id;
        EXPECT_EQ(dialog->GetChooser()->GetMaxValue(), row.panels) << row.id;
        EXPECT_EQ(dialog->GetPanels()->GetPanelCount(), row.panels) << row.id;
        for (uint16_t i = 1; i <= row.panels; ++i) {
            EXPECT_TRUE(dialog->GetPanels()->HasPanel(i)) << row.id << " panel " << i;
            EXPECT_NE(dynamic_cast<TPrefPanel*>(dialog->GetPanels()->GetPanel(i)), nullptr) << row.id;
        }
        for (int32_t button : {C("Next"), C("Prev"), C("FaDF")})
            EXPECT_NE(dynamic_cast<LControl*>(dialog->FindPaneByID(button)), nullptr) << row.id;
        delete dialog;
        gPreferenceDialog = nullptr;
    }
}

TEST_F(PreferenceDialogTest, OpeningMakesEveryPanelFromOneWorkingRecordAndChangesNothing)
{
    TPreferenceDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(gPreferenceDialog, dialog);
    EXPECT_EQ(workingRecords, 1);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(dialog->GetWorkingPreferences(), dialog->GetWorkingPreferences());
    EXPECT_EQ(workingRecords, 1);
    // Command 127 on the first opening of a run shows panel 1.
    EXPECT_EQ(Shown(*dialog), 1);
    EXPECT_EQ(dialog->GetPanels()->GetCurrentIndex(), 1);
}

TEST_F(PreferenceDialogTest, NextAndPreviousWrapAndTheWindowFitsEachPanel)
{
    TPreferenceDialog* dialog = OpenDialog(4513);
    ASSERT_NE(dialog, nullptr);
    LMultiPanelView& panels = *dialog->GetPanels();
    Press(*dialog, C("Prev"));
    EXPECT_EQ(Shown(*dialog), 8);
    Press(*dialog, C("Next"));
    EXPECT_EQ(Shown(*dialog), 1);
    for (int32_t expected = 2; expected <= 8; ++expected) {
        LView* before = panels.GetPanel(panels.GetCurrentIndex());
        Press(*dialog, C("Next"));
        windowtest::Drain();
        ASSERT_EQ(Shown(*dialog), expected);
        ASSERT_EQ(panels.GetCurrentIndex(), expected);
        int16_t width = 0;
        int16_t height = 0;
        panels.GetPanel(uint16_t(expected))->GetFrameSize(width, height);
        const TRect16 content = dialog->GetContentBounds();
        EXPECT_EQ(content.right - content.left, width) << "panel " << expected;
        EXPECT_EQ(content.bottom - content.top, height + 50) << "panel " << expected;
        // The panel it hid keeps no frame binding.
        SBooleanRect bindings{true, true, true, true};
        before->GetFrameBinding(bindings);
        EXPECT_FALSE(bindings.left || bindings.top || bindings.right || bindings.bottom) << "panel " << expected;
    }
    Press(*dialog, C("Next"));
    EXPECT_EQ(Shown(*dialog), 1);
}

TEST_F(PreferenceDialogTest, ClosingKeepsThePanelThePlaceAndTheStarsPanelsHeightThenSaves)
{
    TPreferenceDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->GetChooser()->SetValue(4);
    const TRect16 content = dialog->GetContainerScreenRect();
    int16_t width = 0;
    int16_t starsHeight = 0;
    dialog->GetPanels()->GetPanel(6)->GetFrameSize(width, starsHeight);
    dialog->DoClose();
    windowtest::Drain();
    EXPECT_EQ(gPreferenceDialog, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"dome", "height", "placement", "save"}));
    EXPECT_EQ(TPreferenceDialog::GetLastPanel(), 4);
    EXPECT_EQ(panelHeight, starsHeight);
    EXPECT_EQ(placement[0], content.top);
    EXPECT_EQ(placement[1], content.left);
    EXPECT_EQ(placement[2], content.bottom);
    EXPECT_EQ(placement[3], content.right);

    // The next command 127 opens panel 4 with the content's corner where the last one's was.
    dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Shown(*dialog), 4);
    const TRect16 again = dialog->GetContainerScreenRect();
    EXPECT_EQ(again.top, content.top);
    EXPECT_EQ(again.left, content.left);
}

TEST_F(PreferenceDialogTest, OpeningTheOpenDialogNeitherMovesNorSwitchesIt)
{
    TPreferenceDialog* dialog = OpenDialog(4515);
    ASSERT_NE(dialog, nullptr);
    dialog->MoveWindowTo(120, 140);
    windowtest::Drain();
    const TRect16 before = dialog->GetContentBounds();
    EXPECT_EQ(OpenPreferenceDialog(4513), dialog);
    windowtest::Drain();
    EXPECT_EQ(Shown(*dialog), 4);
    const TRect16 after = dialog->GetContentBounds();
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(workingRecords, 1);
}

TEST_F(PreferenceDialogTest, OnlyDoCloseMakesTheSceneTheTarget)
{
    LCommander scene(nullptr);
    GetPreferenceDialogServices().currentSceneCommander = [&scene] { return &scene; };
    LCommander other(nullptr);
    TPreferenceDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    LCommander::SwitchTarget(&other);
    dialog->RequestClose();
    windowtest::Drain();
    EXPECT_EQ(gPreferenceDialog, nullptr);
    EXPECT_EQ(LCommander::GetTarget(), &other);

    dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    LCommander::SwitchTarget(&other);
    dialog->DoClose();
    windowtest::Drain();
    EXPECT_EQ(gPreferenceDialog, nullptr);
    EXPECT_EQ(LCommander::GetTarget(), &scene);
    LCommander::SwitchTarget(nullptr);
}

TEST_F(PreferenceDialogTest, ALayoutWithoutChooserOrPanelsCountsThemAbsent)
{
    TPreferenceDialog::SetLastPanel(3);
    dialogID = 2095;
    TPreferenceDialog* dialog = OpenDialog(4514);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetChooser(), nullptr);
    EXPECT_EQ(dialog->GetPanels(), nullptr);
    for (int32_t code : {C("PrfP"), C("Next"), C("Prev")})
        Press(*dialog, code);
    delete dialog;
    EXPECT_EQ(TPreferenceDialog::GetLastPanel(), 3);
    EXPECT_EQ(log, (std::vector<std::string>{"dome", "placement", "save"}));

    // A layout whose root is no preferences dialog opens nothing.
    dialogID = 2002;
    EXPECT_EQ(OpenPreferenceDialog(127), nullptr);
    EXPECT_EQ(gPreferenceDialog, nullptr);
}

TEST_F(PreferenceDialogTest, ThePeerDialogLoadsThePeersRecordAndStillSavesThisMachinesFile)
{
    static TValueList* parked = nullptr;
    TPreferenceDialog::SetPendingPeerListSource([] {
        std::unique_ptr<TValueList> list(parked);
        parked = nullptr;
        return list;
    });
    parked = new TValueList(true, 2);
    parked->SetBoolRes(10070, 48, false, false);
    LWindow* window = LWindow::CreateFromResource(4050, nullptr);
    auto* peer = dynamic_cast<TPreferenceDialog*>(window);
    ASSERT_NE(peer, nullptr);
    gDomePreferenceDialog = peer;
    EXPECT_TRUE(peer->IsDomeDialog());
    EXPECT_EQ(workingRecords, 0);
    EXPECT_EQ(parked, nullptr);
    ASSERT_NE(peer->GetWorkingPreferences(), nullptr);
    auto* first = dynamic_cast<TPrefPanel*>(peer->GetPanels()->GetPanel(1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(dynamic_cast<LControl*>(first->FindPaneByID(C("PanF")))->GetValue(), 0);
    delete peer;
    EXPECT_EQ(gDomePreferenceDialog, nullptr);
    EXPECT_EQ(log.back(), "save");

    // Without a parked record the peer dialog gets none and loads nothing.
    window = LWindow::CreateFromResource(4050, nullptr);
    peer = dynamic_cast<TPreferenceDialog*>(window);
    ASSERT_NE(peer, nullptr);
    EXPECT_EQ(peer->GetWorkingPreferences(), nullptr);
    delete peer;
    TPreferenceDialog::SetPendingPeerListSource(nullptr);
}

// The texts of the alerts an edition that shows none answers OK at once.
std::vector<std::string> sAsked;
bool AnswerUnseen(LStr255& message, LStr255& explanation)
{
    sAsked.push_back(message.ToStdString());
    sAsked.push_back(explanation.ToStdString());
    return false;
}

TEST_F(PreferenceDialogTest, TheFactorySettingsCloseTheDialogBeforeAnythingIsReset)
{
    TPreferenceDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    // Cancel (and the hidden third button) end the question and change nothing.
    for (OSType answer : {kAlertAnswerCancel, kAlertAnswerOther}) {
        auto* completion = new TFactoryDefaultsCompletion(dialog);
        dialog->SetCompletion(completion);
        completion->DoCommand(CommandT(answer), nullptr); // deletes the completion
        EXPECT_EQ(gPreferenceDialog, dialog);
        EXPECT_EQ(dialog->GetCompletion(), nullptr);
        EXPECT_TRUE(log.empty());
    }
    // Another command is no answer: the question stays.
    auto* waiting = new TFactoryDefaultsCompletion(dialog);
    dialog->SetCompletion(waiting);
    waiting->DoCommand(CommandT(4513), nullptr);
    EXPECT_EQ(dialog->GetCompletion(), waiting);
    dialog->SetCompletion(nullptr);
    delete waiting;

    // OK, from the dialog's button on an edition whose alerts answer OK unseen.
    sAsked.clear();
    SetAlertTextFilter(&AnswerUnseen);
    Press(*dialog, C("FaDF")); // deletes the dialog: nothing of it is used after this
    SetAlertTextFilter(nullptr);
    windowtest::Drain();
    ASSERT_EQ(sAsked.size(), 2u);
    EXPECT_EQ(sAsked[0], LStr255(10030, 48).ToStdString());
    EXPECT_EQ(sAsked[1], LStr255(10030, 49).ToStdString());
    EXPECT_FALSE(LStr255(10030, 50).ToStdString().empty());
    EXPECT_EQ(gPreferenceDialog, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"dome", "height", "placement", "save", "reset updates", "reset",
                                             "star colours", "refresh"}));
}

TEST_F(PreferenceDialogTest, TheStarCacheIsClearedOnlyOnOK)
{
    int cleared = 0;
    GetPrefPanelServices().deleteStarCacheFiles = [&] { ++cleared; };
    TPreferenceDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    for (OSType answer : {kAlertAnswerCancel, kAlertAnswerOther}) {
        auto* completion = new TClearStarCacheCompletion(dialog);
        dialog->SetCompletion(completion);
        completion->DoCommand(CommandT(answer), nullptr);
        EXPECT_EQ(cleared, 0);
        EXPECT_EQ(dialog->GetCompletion(), nullptr);
    }
    sAsked.clear();
    SetAlertTextFilter(&AnswerUnseen);
    TClearStarCacheCompletion::Ask(dialog);
    SetAlertTextFilter(nullptr);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(gPreferenceDialog, dialog) << "the dialog stays";
    EXPECT_EQ(dialog->GetCompletion(), nullptr);
    ASSERT_EQ(sAsked.size(), 2u);
    EXPECT_EQ(sAsked[0], LStr255(10030, 77).ToStdString());
    EXPECT_EQ(sAsked[1], LStr255(10030, 78).ToStdString());
}

class PeerOpenerTest : public PreferenceDialogTest {
protected:
    void SetUp() override
    {
        PreferenceDialogTest::SetUp();
        PeerPreferencesServices& s = GetPeerPreferencesServices();
        s = PeerPreferencesServices();
        s.clock = [this] { return now; };
        s.sendDomeRequest = [this](const TValueList& request) {
            LStr255 value;
            EXPECT_TRUE(request.GetString(LStr255(10193, 5), value));
            EXPECT_EQ(value.ToStdString(), "Yes");
            ++requests;
        };
        s.timeOutAlert = [this] { ++alerts; };
        TPreferenceDialog::SetPendingPeerListSource(&TakeParkedPeerPreferences);
        TakeParkedPeerPreferences();
    }
    void TearDown() override
    {
        delete TDelayedPreferencesOpener::GetPending();
        TakeParkedPeerPreferences();
        TPreferenceDialog::SetPendingPeerListSource(nullptr);
        GetPeerPreferencesServices() = PeerPreferencesServices();
        PreferenceDialogTest::TearDown();
    }
    void Tick(double at)
    {
        now = at;
        if (TDelayedPreferencesOpener* opener = TDelayedPreferencesOpener::GetPending())
            opener->SpendTime(FrameworkEvent{});
    }
    static void Park(bool startsOff)
    {
        TValueList answer(true, 2);
        answer.SetBoolRes(10070, 48, !startsOff, false);
        ParkPeerPreferences(answer);
    }

    double now = 100.0;
    int requests = 0;
    int alerts = 0;
};

TEST_F(PeerOpenerTest, TheTimeOutComesOnlyAfterMoreThanFiveSeconds)
{
    new TDelayedPreferencesOpener;
    EXPECT_EQ(requests, 1);
    EXPECT_NE(TDelayedPreferencesOpener::GetPending(), nullptr);
    EXPECT_EQ(TDelayedPreferencesOpener::GetPending()->GetInterval(), 0.2);
    for (double at : {100.2, 102.0, 105.0}) {
        Tick(at);
        EXPECT_EQ(alerts, 0) << at;
        ASSERT_NE(TDelayedPreferencesOpener::GetPending(), nullptr) << at;
    }
    Tick(105.2);
    EXPECT_EQ(alerts, 1);
    EXPECT_EQ(TDelayedPreferencesOpener::GetPending(), nullptr);
    EXPECT_EQ(gDomePreferenceDialog, nullptr);
    EXPECT_EQ(requests, 1);
}

TEST_F(PeerOpenerTest, AnAnswerOpensThePeerDialogOnItsFirstPanelAtTheNextTick)
{
    TPreferenceDialog::SetLastPanel(5);
    new TDelayedPreferencesOpener;
    Park(true);
    Tick(100.2);
    EXPECT_EQ(TDelayedPreferencesOpener::GetPending(), nullptr);
    ASSERT_NE(gDomePreferenceDialog, nullptr);
    EXPECT_TRUE(gDomePreferenceDialog->IsDomeDialog());
    EXPECT_EQ(gDomePreferenceDialog->GetChooser()->GetValue(), 1);
    EXPECT_FALSE(HasParkedPeerPreferences()) << "the dialog took the record over";
    auto* first = dynamic_cast<TPrefPanel*>(gDomePreferenceDialog->GetPanels()->GetPanel(1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(dynamic_cast<LControl*>(first->FindPaneByID(C("PanF")))->GetValue(), 0);
    EXPECT_EQ(alerts, 0);
}

TEST_F(PeerOpenerTest, ALateAnswerStaysParkedUntilTheNextOpenerAsksAgain)
{
    new TDelayedPreferencesOpener;
    Tick(106.0);
    EXPECT_EQ(alerts, 1);
    Park(true);
    Park(false); // one record at most: the first stays
    EXPECT_TRUE(HasParkedPeerPreferences());
    new TDelayedPreferencesOpener;
    EXPECT_FALSE(HasParkedPeerPreferences()) << "discarded before the new request";
    EXPECT_EQ(requests, 2);
    // A new opener replaces a waiting one.
    TDelayedPreferencesOpener* waiting = TDelayedPreferencesOpener::GetPending();
    new TDelayedPreferencesOpener;
    EXPECT_NE(TDelayedPreferencesOpener::GetPending(), waiting);
    EXPECT_EQ(requests, 3);
}

} // namespace
