// The Julian-date dialog over a real sky view: the field shows the view's date, OK posts the
// typed date as one undoable change (a text that is no finite number gives the last value),
// Cancel posts nothing, both remember the dialog's place, and without a sky view nothing stays.
#include "timeloc/timewindows/TJulianDialog.h"

#include "framework/panes/tests/PaneTestSupport.h"
#include "skyview/scene/tests/NavigationTestSupport.h"

#include "astro/TFlowingTime.h"
#include "foundation/strings/LString.h"
#include "framework/controls/FrameworkControlClasses.h"
#include "framework/panes/ViewResources.h"
#include "platform/powerplant/TMessage.h"
#include "platform/win32/WinControls.h"
#include "platform/win32/WinUser.h"
#include "skyview/undo/TMultiUndoer.h"
#include "timeloc/ClassRegistration.h"
#include "ui/ClassRegistration.h"
#include "ui/controls/TFloatField.h"

#include <gtest/gtest.h>

using namespace nav_test;

namespace {

class JulianDialogTest : public ::testing::Test {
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
        gJulianDialogPlacement = WindowPlacement();
        sky = std::make_unique<StNavigationWindow>(world.situation.get(), 200, 100);
        Time().SetFlowMode(kFlowStopped);
        Time().SetJulianDate(2460000.25);
    }
    TFlowingTime& Time() { return world.situation->GetCurrentTime(); }
    static void Send(TJulianDialog* dialog, MessageT message)
    {
        TMessage m(message);
        dialog->ReceiveMessage(m);
        windowtest::Drain();
    }

    StNavigationWorld world;
    std::unique_ptr<StNavigationWindow> sky;
};

TEST_F(JulianDialogTest, OKPostsTheTypedDateAsOneUndoableChangeAndCancelPostsNothing)
{
    TMultiUndoer& undoer = *world.situation->GetUndoer();
    const int32_t actions = undoer.CountActions();
    TJulianDialog* dialog = TJulianDialog::Open(sky->scene);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->GetJulianField(), nullptr);
    EXPECT_NEAR(dialog->GetJulianField()->GetFloatValue(), 2460000.25, 1e-5);
    dialog->GetJulianField()->SetText(LStr255("2451545.5"));
    Send(dialog, 900);
    EXPECT_NEAR(Time().GetJulianDate(), 2451545.5, 1e-6);
    EXPECT_EQ(undoer.CountActions(), actions + 1);
    EXPECT_FALSE(gJulianDialogPlacement.IsUnset()) << "the place is remembered";

    dialog = TJulianDialog::Open(sky->scene);
    ASSERT_NE(dialog, nullptr);
    dialog->GetJulianField()->SetText(LStr255("2440000"));
    Send(dialog, 901);
    EXPECT_NEAR(Time().GetJulianDate(), 2451545.5, 1e-6);
    EXPECT_EQ(undoer.CountActions(), actions + 1);
}

TEST_F(JulianDialogTest, ATextThatIsNoFiniteNumberGivesTheLastValue)
{
    for (const char* text : {"1e999", "-", "date"}) {
        Time().SetJulianDate(2460000.25);
        TJulianDialog* dialog = TJulianDialog::Open(sky->scene);
        ASSERT_NE(dialog, nullptr);
        dialog->GetJulianField()->SetText(LStr255(text));
        win32::ResetBeepCount();
        Send(dialog, 900);
        EXPECT_NEAR(Time().GetJulianDate(), 2460000.25, 1e-5) << text;
        EXPECT_EQ(win32::BeepCount(), 1) << text;
    }
}

TEST_F(JulianDialogTest, WithoutASkyViewNoDialogStays)
{
    const size_t before = LWindow::GetWindowList().size();
    EXPECT_EQ(TJulianDialog::Open(nullptr), nullptr);
    EXPECT_EQ(LWindow::GetWindowList().size(), before);
}

} // namespace
