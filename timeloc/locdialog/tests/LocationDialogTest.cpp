// The location dialog on a document's situation and on the home location: the working copy,
// OK as one undoable change, Cancel, the home buttons, the kinds and their panels, and the
// timers it holds while it exists.

#include "timeloc/locdialog/tests/LocationDialogTestSupport.h"

#include "astro/location/TStationaryLocation.h"
#include "framework/panes/SmallControls.h"
#include "framework/shell/LTimerTask.h"
#include "skyview/undo/TMultiUndoer.h"
#include "timeloc/location/TLDPlanetFields.h"

#include <cmath>

using namespace locdialog_test;
using namespace location_dialog;

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;

class IdleTask : public LTimerTask {
public:
    void Fire() override {}
};

// The field group of the panel's first tab, where latitude and longitude are typed.
LView* PositionFields(TLocationDialog& dialog)
{
    return dynamic_cast<LView*>(dialog.FindPaneByID(planet_fields::kLatitude)->GetSuperView());
}

TEST_F(LocationDialogTest, OpeningWorksOnACopyAndShowsThePanelOfAPlaceOnTheSurface)
{
    TLocation* before = document->GetLocation();
    TLocationDialog* dialog = OpenOnDocument();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->GetWorkingLocation(), nullptr);
    EXPECT_NE(dialog->GetWorkingLocation(), before);
    EXPECT_NE(dialog->GetSnapshotLocation(), before);
    EXPECT_TRUE(dialog->GetWorkingLocation()->IsEqual(before));
    EXPECT_EQ(dialog->GetPrivateSituation()->GetLocation(), dialog->GetWorkingLocation());
    EXPECT_EQ(ValueOf(*dialog, kKindPopup), 1);
    EXPECT_EQ(dialog->GetBodyPopup()->GetPlanet()->GetIdentifier(), 4);
    EXPECT_TRUE(dialog->FindPaneByID(kBodyPopup)->IsVisible());
    EXPECT_FALSE(dialog->FindPaneByID(kSpacePopup)->IsVisible());
    ASSERT_NE(dialog->FindPaneByID(planet_fields::kLatitude), nullptr);
    // The fields are tied to the working copy, never to the document's location.
    auto* fields = dynamic_cast<TLDPlanetFields*>(PositionFields(*dialog));
    ASSERT_NE(fields, nullptr);
    EXPECT_EQ(fields->GetLocation(), dialog->GetWorkingLocation());
}

TEST_F(LocationDialogTest, OKAppliesTheTypedPlaceAsOneUndoableChange)
{
    TLocation* before = document->GetLocation();
    auto* home = DocumentPlace();
    ASSERT_NE(home, nullptr);
    const double latitude = home->GetLatitude();
    TLocationDialog* dialog = OpenOnDocument();
    LView* fields = PositionFields(*dialog);
    Type(*fields, planet_fields::kLatitude, "48.85");
    Type(*fields, planet_fields::kLongitude, "2.35 E");
    EXPECT_EQ(document->GetLocation(), before); // nothing reaches the document before OK
    Click(*dialog, kOKButton);
    windowtest::Drain();
    EXPECT_EQ(CountDialogs(), 0u);
    TPlanetLocation* applied = DocumentPlace();
    ASSERT_NE(applied, nullptr);
    EXPECT_NEAR(applied->GetLatitude(), 48.85 * kDegree, 1e-9);
    EXPECT_NEAR(applied->GetLongitude(), 2.35 * kDegree, 1e-9);
    EXPECT_EQ(TSituation::GetRecentLocations().size() > 0, true);
    ASSERT_NE(document->GetUndoer(), nullptr);
    document->GetUndoer()->DoUndo();
    EXPECT_NEAR(DocumentPlace()->GetLatitude(), latitude, 1e-12);
}

TEST_F(LocationDialogTest, CancelGivesTheDocumentAFreshCopyOfThePlaceItOpenedOn)
{
    TLocation* before = document->GetLocation();
    TLocationDialog* dialog = OpenOnDocument();
    Type(*PositionFields(*dialog), planet_fields::kLatitude, "10");
    Click(*dialog, 901);
    windowtest::Drain();
    EXPECT_EQ(CountDialogs(), 0u);
    TLocation* after = document->GetLocation();
    EXPECT_NE(after, nullptr);
    EXPECT_NE(after, before);
    EXPECT_NEAR(DocumentPlace()->GetLatitude(), dynamic_cast<TPlanetLocation*>(GetHomeLocationInPlace())->GetLatitude(),
                1e-12);
}

TEST_F(LocationDialogTest, LaterEditsInANewDialogNeverTouchTheAppliedLocation)
{
    TLocationDialog* dialog = OpenOnDocument();
    Type(*PositionFields(*dialog), planet_fields::kLatitude, "30");
    Click(*dialog, kOKButton);
    windowtest::Drain();
    TPlanetLocation* applied = DocumentPlace();
    const double latitude = applied->GetLatitude();
    TLocationDialog* again = OpenOnDocument();
    EXPECT_NE(again->GetWorkingLocation(), applied);
    Type(*PositionFields(*again), planet_fields::kLatitude, "-20");
    EXPECT_EQ(DocumentPlace(), applied);
    EXPECT_DOUBLE_EQ(applied->GetLatitude(), latitude);
    delete again;
}

TEST_F(LocationDialogTest, TheHomeButtonsMakeAndApplyTheHomeLocation)
{
    TLocationDialog* dialog = OpenOnDocument();
    Type(*PositionFields(*dialog), planet_fields::kLatitude, "-33.9");
    Click(*dialog, msg_MakeHome);
    windowtest::Drain();
    EXPECT_EQ(CountDialogs(), 0u);
    EXPECT_NEAR(GetHomeLocationInPlace()->GetLatitude(), -33.9 * kDegree, 1e-9);

    // Home applies the home location at once, undoably, and closes.
    dialog = OpenOnDocument();
    Click(*dialog, msg_GoHome);
    windowtest::Drain();
    EXPECT_EQ(CountDialogs(), 0u);
    EXPECT_NEAR(DocumentPlace()->GetLatitude(), -33.9 * kDegree, 1e-9);

    // Make Home on a point in space does nothing and leaves the dialog open.
    dialog = OpenOnDocument();
    dialog->SetLocationKind(6);
    Send(*dialog, msg_MakeHome);
    EXPECT_EQ(CountDialogs(), 1u);
    EXPECT_NEAR(GetHomeLocationInPlace()->GetLatitude(), -33.9 * kDegree, 1e-9);
}

TEST_F(LocationDialogTest, EachKindMakesItsLocationAndPanel)
{
    TLocationDialog* dialog = OpenOnDocument();
    struct Case {
        int16_t kind;
        int32_t panel;
        int32_t kindShown;
    } cases[] = {{3, 2022, 3}, {4, 2023, 4}, {2, 2021, 2}, {6, 2030, 6}, {1, 2020, 1}, {7, 2020, 1}, {5, 2020, 1}};
    for (const Case& c : cases) {
        dialog->SetLocationKind(c.kind);
        ASSERT_NE(dialog->GetWorkingLocation(), nullptr) << c.kind;
        EXPECT_EQ(dialog->GetWorkingLocation()->GetPanelID(), c.panel) << c.kind;
        EXPECT_EQ(ValueOf(*dialog, kKindPopup), c.kindShown) << c.kind;
        EXPECT_EQ(dialog->FindPaneByID(kBodyPopup)->IsVisible(), c.panel != 2030) << c.kind;
        EXPECT_EQ(dialog->FindPaneByID(kSpacePopup)->IsVisible(), c.panel == 2030) << c.kind;
        auto* onBody = dynamic_cast<TPlanetLocation*>(dialog->GetWorkingLocation());
        if (c.kind == 3) {
            EXPECT_NEAR(onBody->GetElevation(), 1.0e6, 1.0); // 1000 km above the Earth
        }
        if (c.kind == 4) {
            EXPECT_EQ(onBody->GetSurfaceMode(), 2);
            EXPECT_NEAR(onBody->GetElevation(), 2.0 * 6378140.0, 2.0e4);
        }
        if (c.kind == 6) {
            EXPECT_NE(dynamic_cast<TStationaryLocation*>(dialog->GetWorkingLocation()), nullptr);
        }
    }
}

TEST_F(LocationDialogTest, AnotherBodyRepeatsTheKindAndOnlyTheEarthHasTheTimeZoneTab)
{
    TLocationDialog* dialog = OpenOnDocument();
    auto* tabs = dynamic_cast<LTabsControl*>(dialog->FindPaneByID(kStyleTabs));
    ASSERT_NE(tabs, nullptr);
    EXPECT_TRUE(tabs->IsTabEnabled(4));
    dialog->SetLocationKind(2); // the Earth's centre
    TPlanetPopup* bodies = dialog->GetBodyPopup();
    int16_t marsItem = 0;
    for (int16_t k = 1; k <= bodies->CountItems() && marsItem == 0; ++k) {
        LStr255 item;
        if (bodies->GetItemText(k, item).ToStdString() == "Mars")
            marsItem = k;
    }
    ASSERT_NE(marsItem, 0) << "Mars is in the body menu";
    bodies->SetValue(marsItem); // the popup's own message to the dialog
    const int32_t mars = bodies->GetPlanet()->GetIdentifier();
    auto* onBody = dynamic_cast<TPlanetLocation*>(dialog->GetWorkingLocation());
    ASSERT_NE(onBody, nullptr);
    EXPECT_EQ(onBody->GetBodyID(), mars);
    EXPECT_EQ(onBody->GetPanelID(), 2021); // still at the centre, now of Mars
    dialog->SetLocationKind(1);
    tabs = dynamic_cast<LTabsControl*>(dialog->FindPaneByID(kStyleTabs));
    ASSERT_NE(tabs, nullptr);
    EXPECT_FALSE(tabs->IsTabEnabled(4));
}

TEST_F(LocationDialogTest, TheWindowGrowsAndShrinksByThePanelsHeights)
{
    TLocationDialog* dialog = OpenOnDocument();
    int16_t width = 0, height = 0, panelWidth = 0, panelHeight = 0;
    dialog->GetFrameSize(width, height);
    dialog->GetLocationPanel()->GetFrameSize(panelWidth, panelHeight);
    EXPECT_EQ(height, 114 + panelHeight); // the header and buttons, then the panel
    dialog->SetLocationKind(2);
    int16_t width2 = 0, height2 = 0, panelWidth2 = 0, panelHeight2 = 0;
    dialog->GetFrameSize(width2, height2);
    dialog->GetLocationPanel()->GetFrameSize(panelWidth2, panelHeight2);
    EXPECT_EQ(width2, width);
    EXPECT_EQ(height2 - height, panelHeight2 - panelHeight);
}

TEST_F(LocationDialogTest, TimersThatObeyTheSuspensionStandStillWhileAnyDialogExists)
{
    IdleTask task;
    task.SetObeysSuspension(true);
    EXPECT_FALSE(IsTimerSuspended(&task));
    TLocationDialog* first = OpenOnDocument();
    TLocationDialog* second = OpenOnDocument();
    EXPECT_TRUE(IsTimerSuspended(&task));
    delete first;
    EXPECT_TRUE(IsTimerSuspended(&task));
    delete second;
    EXPECT_FALSE(IsTimerSuspended(&task));
}

TEST_F(LocationDialogTest, TheHomeLocationDialogEditsACopyAndOKKeepsItAsTheHomeLocation)
{
    TPlanetLocation* home = GetHomeLocationInPlace();
    const double latitude = home->GetLatitude();
    TLocationDialog* dialog = OpenHomeLocationDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->FindPaneByID(kHomeNote)->IsVisible());
    EXPECT_EQ(dialog->GetDocumentSituation(), nullptr);
    Type(*PositionFields(*dialog), planet_fields::kLatitude, "12.5");
    EXPECT_DOUBLE_EQ(GetHomeLocationInPlace()->GetLatitude(), latitude);
    Click(*dialog, kOKButton);
    windowtest::Drain();
    EXPECT_EQ(CountDialogs(), 0u);
    EXPECT_NEAR(GetHomeLocationInPlace()->GetLatitude(), 12.5 * kDegree, 1e-9);
    // The first-run prompt answers Cancel at once when nobody sees the screen.
    EXPECT_EQ(RunHomeLocationDialog(), 901);
}

} // namespace
