// The go-to-coordinates dialog made from its view resource over a scene: the view centre in the
// remembered tab, right ascension read as hours, azimuth shown the other way round, the position
// carried across tabs, the opposite point, the alerts for text that is no angle, and Go and
// Cancel.

#include "selection/goto/TGotoDialog.h"

#include "astro/TLocalizer.h"
#include "foundation/services/FrameworkServices.h"
#include "framework/controls/FrameworkControlClasses.h"
#include "framework/windows/tests/WindowTestSupport.h"
#include "layers/selection/TSpotSelection.h"
#include "selection/NameLookUps.h"
#include "skyview/scene/tests/NavigationTestSupport.h"
#include "skyview/undo/tests/UndoTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace nav_test;
using namespace goto_dialog;

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr int32_t kLongitude = FourCC("Lon ");
constexpr int32_t kLatitude = FourCC("Lat ");
enum Tab { kHorizonTab = 1, kEquatorialTab = 2, kEclipticTab = 3, kGalacticTab = 4 };

std::string Text(LView& view, int32_t paneID)
{
    LStr255 text;
    if (LPane* pane = view.FindPaneByID(paneID))
        pane->GetText(text);
    return text.ToStdString();
}

class GotoDialog : public testing::Test
{
protected:
    void SetUp() override
    {
        UseProgramResources();
        windowtest::EnsureFramework();
        static const bool registered = [] {
            RegisterFrameworkControlClasses();
            RegisterGotoDialogClasses();
            return true;
        }();
        (void)registered;
        TGotoDialog::SetRememberedTab(2);
        SetCentringLockPreference(true);
        SetCentringLockStore([this](bool on) { stored.push_back(on); });
        previousAlerts = SetAlertHandler([this](const AlertRequest& request) {
            alerts.push_back(request.message.ToStdString());
            return kAlertAnswerOK;
        });
        SetGotoSceneForTesting(sky.scene);
    }
    void TearDown() override
    {
        delete dialog;
        SetGotoSceneForTesting(nullptr);
        SetAlertHandler(previousAlerts);
        SetCentringLockStore(nullptr);
        SetCentringLockPreference(true);
        TGotoDialog::SetRememberedTab(2);
    }

    TGotoDialog* Open()
    {
        delete dialog;
        dialog = dynamic_cast<TGotoDialog*>(LWindow::CreateFromResource(kView, nullptr));
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    TGotoPanelBase& Panel()
    {
        TGotoPanelBase* panel = dialog->GetShownGotoPanel();
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    void Type(const char* longitude, const char* latitude)
    {
        Panel().FindPaneByID(kLongitude)->SetText(LStr255(longitude));
        Panel().FindPaneByID(kLatitude)->SetText(LStr255(latitude));
    }
    void SwitchTo(int32_t tab) { dialog->FindPaneByID(kTabs)->SetValue(tab); }
    // The gaze in a frame, degrees.
    TPolar GazeIn(int32_t frame)
    {
        TCartesian gaze;
        sky.scene->GetProjector().GetGazeVector(frame, gaze);
        TPolar polar(gaze);
        return TPolar(polar.longitude / kDegree, polar.latitude / kDegree, 1.0);
    }
    void Send(MessageT message, int32_t value = 0)
    {
        TMessage m(message, value);
        dialog->ListenToMessage(m);
        if (message == kGoButton || message == kCancelButton)
            dialog = nullptr; // Go and Cancel close the dialog
    }
    const TSpotSelection* Spot() const { return dynamic_cast<const TSpotSelection*>(sky.scene->GetTrackedObject()); }

    StNavigationWorld world;
    StNavigationWindow sky{world.situation.get(), 200, 100};
    TGotoDialog* dialog = nullptr;
    std::vector<std::string> alerts;
    std::vector<bool> stored;
    AlertHandler previousAlerts;
};

} // namespace

TEST_F(GotoDialog, ItOpensOnTheViewCentreInTheRememberedTabAndReadsBackWhatItWrote)
{
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(dialog->FindPaneByID(kTabs)->GetValue(), kEquatorialTab);
    EXPECT_EQ(Panel().GetFrame(), kFrameJ2000);
    EXPECT_EQ(dialog->FindPaneByID(kLockBox)->GetValue(), 1);
    EXPECT_FALSE(Text(Panel(), kLongitude).empty());
    TCartesian read;
    int32_t frame = 0;
    ASSERT_TRUE(Panel().GetVector(read, frame));
    EXPECT_EQ(frame, kFrameJ2000);
    TCartesian centre;
    sky.scene->GetProjector().GetGazeVector(kFrameJ2000, centre);
    EXPECT_NEAR(std::acos(std::min(1.0, read.Dot(centre))) / kDegree, 0.0, 0.01);
    EXPECT_TRUE(alerts.empty());
}

TEST_F(GotoDialog, TypedRightAscensionIsHoursAndGoCentresASpotThereGlidingAsTheLockBoxSays)
{
    ASSERT_NE(Open(), nullptr);
    Type("5 35 17", "-5 23 28");
    Send(kGoButton);
    const TSpotSelection* spot = Spot();
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->GetFrame(), kFrameJ2000);
    EXPECT_NEAR(spot->GetDirection().longitude / kDegree, (5.0 + 35.0 / 60 + 17.0 / 3600) * 15.0, 1e-6);
    EXPECT_NEAR(spot->GetDirection().latitude / kDegree, -(5.0 + 23.0 / 60 + 28.0 / 3600), 1e-6);
    EXPECT_TRUE(spot->IsKeptCentred());
    EXPECT_FALSE(spot->IsLocked()) << "a spot without a size keeps the field of view";
    EXPECT_FALSE(world.situation->IsSelected(spot)) << "the spot does not become the selection";
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(TGotoDialog::GetRememberedTab(), kEquatorialTab);

    // "6" alone is six hours here, six degrees on the ecliptic panel.
    ASSERT_NE(Open(), nullptr);
    Type("6", "0");
    TCartesian v;
    int32_t frame = 0;
    ASSERT_TRUE(Panel().GetVector(v, frame));
    EXPECT_NEAR(TPolar(v).longitude / kDegree, 90.0, 1e-9);
    SwitchTo(kEclipticTab);
    Type("6", "0");
    ASSERT_TRUE(Panel().GetVector(v, frame));
    EXPECT_EQ(frame, kFrameEcliptic);
    EXPECT_NEAR(TPolar(v).longitude / kDegree, 6.0, 1e-9);
}

TEST_F(GotoDialog, AzimuthIsShownAsTypedAndStoredTheOtherWayRound)
{
    TGotoDialog::SetRememberedTab(kHorizonTab);
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(Panel().GetFrame(), kFrameLocal);
    Type("30", "20");
    TCartesian v;
    int32_t frame = 0;
    ASSERT_TRUE(Panel().GetVector(v, frame));
    EXPECT_NEAR(TPolar(v).longitude / kDegree, 330.0, 1e-9);
    EXPECT_NEAR(TPolar(v).latitude / kDegree, 20.0, 1e-9);
    Panel().SetFromVector(v, frame);
    TCartesian again;
    ASSERT_TRUE(Panel().GetVector(again, frame));
    EXPECT_NEAR(std::acos(std::min(1.0, again.Dot(v))) / kDegree, 0.0, 0.01) << Text(Panel(), kLongitude);
}

TEST_F(GotoDialog, SwitchingTabsCarriesThePositionAndTheOppositePointTurnsItOver)
{
    ASSERT_NE(Open(), nullptr);
    Type("5 35 17", "-5 23 28");
    TCartesian typed;
    int32_t frame = 0;
    ASSERT_TRUE(Panel().GetVector(typed, frame));
    SwitchTo(kHorizonTab);
    EXPECT_EQ(Panel().GetFrame(), kFrameLocal);
    TCartesian local;
    ASSERT_TRUE(Panel().GetVector(local, frame));
    TCartesian expected;
    world.situation->GetLocalizer().ConvertVector(kFrameJ2000, kFrameLocal, typed, expected);
    EXPECT_NEAR(std::acos(std::min(1.0, local.Dot(expected))) / kDegree, 0.0, 0.01);
    SwitchTo(kEquatorialTab);
    TCartesian back;
    ASSERT_TRUE(Panel().GetVector(back, frame));
    EXPECT_NEAR(std::acos(std::min(1.0, back.Dot(typed))) / kDegree, 0.0, 0.01);

    SwitchTo(kGalacticTab);
    Type("30", "20");
    TMessage opposite(kOppositeButton);
    Panel().ListenToMessage(opposite);
    Panel().ListenToMessage(opposite);
    TCartesian turned;
    ASSERT_TRUE(Panel().GetVector(turned, frame));
    EXPECT_NEAR(TPolar(turned).longitude / kDegree, 30.0, 0.01) << "twice over is where it began";
    Panel().ListenToMessage(opposite);
    ASSERT_TRUE(Panel().GetVector(turned, frame));
    EXPECT_NEAR(TPolar(turned).longitude / kDegree, 210.0, 0.01);
    EXPECT_NEAR(TPolar(turned).latitude / kDegree, -20.0, 0.01);

    Type("", "");
    Panel().ListenToMessage(opposite);
    ASSERT_TRUE(Panel().GetVector(turned, frame));
    EXPECT_NEAR(TPolar(turned).longitude / kDegree, 180.0, 1e-3);
    EXPECT_NEAR(TPolar(turned).latitude / kDegree, 0.0, 1e-3);
    EXPECT_TRUE(alerts.empty()) << "empty fields fail without an alert";
}

TEST_F(GotoDialog, TextThatIsNoAngleGivesOneAlertAndGoLeavesTheViewWhereItWas)
{
    struct Case {
        const char* longitude;
        const char* latitude;
        int16_t alert; // 0: none
    } const cases[] = {
        {"abc", "xyz", 1}, // both: the longitude's alone
        {"5 35 17", "xyz", 2},
        {"", "-5", 0},
    };
    for (const Case& c : cases) {
        alerts.clear();
        ASSERT_NE(Open(), nullptr);
        const TPolar before = GazeIn(kFrameJ2000);
        Type(c.longitude, c.latitude);
        Send(kGoButton);
        ASSERT_EQ(alerts.size(), c.alert == 0 ? 0u : 1u) << c.longitude << " / " << c.latitude;
        if (c.alert != 0) {
            EXPECT_EQ(alerts[0], LStr255(kAlerts, c.alert).ToStdString());
        }
        const TSpotSelection* spot = Spot();
        ASSERT_NE(spot, nullptr);
        EXPECT_TRUE(std::isfinite(spot->GetDirection().longitude) && std::isfinite(spot->GetDirection().latitude));
        TPolar at;
        ASSERT_TRUE(spot->GetPosition(world.situation.get(), kFrameJ2000, at));
        TCartesian a(at);
        TCartesian b(TPolar(before.longitude * kDegree, before.latitude * kDegree, 1.0));
        EXPECT_NEAR(std::acos(std::min(1.0, a.Dot(b))) / kDegree, 0.0, 0.01) << "the view centre";
    }
}

TEST_F(GotoDialog, CancelAndGoRememberTheTabAndTheLockBoxSetsTheSavedPreference)
{
    ASSERT_NE(Open(), nullptr);
    SwitchTo(kEclipticTab);
    Send(kCancelButton);
    EXPECT_EQ(TGotoDialog::GetRememberedTab(), kEclipticTab);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Panel().GetFrame(), kFrameEcliptic);
    SwitchTo(kGalacticTab);
    delete dialog; // closed another way: the tab stays
    dialog = nullptr;
    EXPECT_EQ(TGotoDialog::GetRememberedTab(), kEclipticTab);

    ASSERT_NE(Open(), nullptr);
    Send(kLockBox, 0);
    EXPECT_FALSE(GetCentringLockPreference());
    Send(kLockBox, 1);
    EXPECT_TRUE(GetCentringLockPreference());
    Send(kLockBox, 7);
    EXPECT_FALSE(GetCentringLockPreference()) << "any value but 1 is off";
    EXPECT_EQ(stored, (std::vector<bool>{false, true, false}));
    Type("10", "80");
    Send(kGoButton);
    ASSERT_NE(Spot(), nullptr);
    EXPECT_FALSE(Spot()->IsLocked());
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(dialog->FindPaneByID(kLockBox)->GetValue(), 0);
}

TEST_F(GotoDialog, ALatitudeBeyondTheRightAngleIsReflectedOverThePole)
{
    TGotoDialog::SetRememberedTab(kEclipticTab);
    ASSERT_NE(Open(), nullptr);
    Type("30", "100");
    TCartesian v;
    int32_t frame = 0;
    ASSERT_TRUE(Panel().GetVector(v, frame));
    EXPECT_NEAR(TPolar(v).longitude / kDegree, 210.0, 1e-9);
    EXPECT_NEAR(TPolar(v).latitude / kDegree, 80.0, 1e-9);
}

