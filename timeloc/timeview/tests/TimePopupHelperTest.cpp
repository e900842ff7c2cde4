// The time menu behind the date and time view's button: its items by edition and by what the
// view shows, the event items with the local times of the Sun's and the Moon's events (a body
// whose events are not all found leaves its section out), and the commands: events posted as
// undoable UT changes, now, the shared time, and the simple menu's stopped one-second now.
#include "timeloc/timeview/TTimePopupHelper.h"

#include "framework/panes/tests/PaneTestSupport.h"
#include "skyview/scene/tests/NavigationTestSupport.h"

#include "astro/DateTexts.h"
#include "astro/TDateFormat.h"
#include "astro/TFlowingTime.h"
#include "astro/location/TLocation.h"
#include "foundation/streams/LDataStream.h"
#include "framework/menus/LMenu.h"
#include "layers/selection/TSelection.h"
#include "math/Calendar.h"
#include "math/TCartesian.h"
#include "skyview/scene/TSceneTimeLink.h"
#include "skyview/undo/TMultiUndoer.h"
#include "timeloc/timeview/TEditTimeView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace nav_test;

namespace {

constexpr double kRise = 2460325.273508;
constexpr double kTransit = 2460325.462936;
constexpr double kSet = 2460325.652364;

// A body whose rise, transit and set are given, with the status the test chooses.
class GivenEvents : public TSelection {
public:
    explicit GivenEvents(int32_t status, double shift = 0.0) : TSelection(0, 0, 9500), mStatus(status), mShift(shift) {}
    TSelection* Clone() const override { return nullptr; }
    bool IsEqual(const TSelection& other) const override { return &other == this; }
    uint32_t GetCatalogueIndex(SelectionSituation*) const override { return 0; }
    void GetNativePosition(SelectionSituation*, TCartesian& out) const override { out = TCartesian(1, 0, 0); }
    int32_t ComputeRiseTransitSet(SelectionSituation*, SRiseTransitSet& out, double altitude, bool quick) const override
    {
        ++calls;
        EXPECT_EQ(altitude, -999999.9);
        EXPECT_FALSE(quick);
        out.rise = kRise + mShift;
        out.transit = kTransit + mShift;
        out.set = kSet + mShift;
        return out.status = mStatus;
    }
    mutable int calls = 0;

private:
    int32_t mStatus;
    double mShift;
};

// An edition whose two time-menu answers the test chooses.
class MenuEdition : public scene_test::TSceneTestEdition {
public:
    bool HasTimeMenuItemA() const override { return julian; }
    bool HasTimeMenuItemB() const override { return shared; }
    bool julian = false;
    bool shared = false;
};

class TimePopupHelperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        panetest::UseProgramResources();
        TDateFormat format{TDateFormat::DefaultsTag{}};
        format.BuildPatterns();
        TDateFormat::Install(format);
        sky = std::make_unique<StNavigationWindow>(world.situation.get(), 400, 200);
        Time().SetFlowMode(kFlowStopped);
        Time().SetJulianDate(2460325.0);
        world.situation->GetLocation()->SetTimeZoneSeconds(2 * 3600);
    }
    void TearDown() override { TDateFormat::Install(TDateFormat{TDateFormat::DefaultsTag{}}); }

    TEditTimeView* MakeView(bool showsTime)
    {
        panetest::StreamWriter w;
        w.PaneRecord(FourCC("EdTi"), 360, 30).ViewRecord(360, 30);
        w.Put8(0).Put8(1).Put8(1).Put8(showsTime).Put8(1).Put8(0);
        LDataStream stream(w.bytes().data(), int32_t(w.bytes().size()));
        LView::SetDefaultView(sky->window);
        auto* view = new TEditTimeView(&stream);
        LView::SetDefaultView(nullptr);
        view->CompleteCreation();
        view->SetScene(sky->scene);
        return view;
    }
    // The menu's commands in order (0 for a separator).
    static std::vector<int32_t> Commands(LMenu& menu)
    {
        std::vector<int32_t> commands;
        for (int16_t i = 1; i <= menu.CountItems(); ++i) {
            LStr255 text;
            menu.GetItemText(i, text);
            commands.push_back(text.Length() == 0 ? 0 : menu.GetItemCommand(i));
        }
        return commands;
    }
    static std::string Text(LMenu& menu, int32_t command)
    {
        LStr255 text;
        menu.GetItemText(menu.IndexOfCommand(command), text);
        return text.ToStdString();
    }
    // The time text of a UT date shown at the test's time zone (two hours east).
    static std::string LocalTime(double julianDate)
    {
        SDateRec date;
        JulianToDate(julianDate + 2.0 / 24.0, date);
        LStr255 day, time;
        FormatDateTime(date, day, time, true, 0);
        return time.ToStdString();
    }
    TFlowingTime& Time() { return world.situation->GetCurrentTime(); }
    TSituation* Situation() { return world.situation.get(); }

    StNavigationWorld world;
    std::unique_ptr<StNavigationWindow> sky;
    MenuEdition edition;
};

TEST_F(TimePopupHelperTest, TheItemsFollowTheEditionAndWhatTheViewShows)
{
    GivenEvents sun(0), moon(0);
    TEditTimeView* view = MakeView(true);
    struct Case {
        bool julian, shared, showsTime;
        std::vector<int32_t> commands;
    };
    const std::vector<Case> cases = {
        {false, false, true, {1100, 0, 1103, 1111, 1105, 0, 1101, 1110, 1102}},
        {true, true, true, {1100, 0, 1113, 0, 1114, 0, 1103, 1111, 1105, 0, 1101, 1110, 1102}},
        // The shared time follows now directly when there is no Julian-date item.
        {false, true, true, {1100, 1114, 0, 1103, 1111, 1105, 0, 1101, 1110, 1102}},
        // A view of the date only: now and the Julian date.
        {true, true, false, {1100, 0, 1113}},
    };
    for (const Case& c : cases) {
        edition.julian = c.julian;
        edition.shared = c.shared;
        TEditTimeView* owner = c.showsTime ? view : MakeView(false);
        TTimePopupHelper helper(owner, Situation(), &sun, &moon);
        helper.BuildMenu(helper.GetMenu());
        EXPECT_EQ(Commands(*helper.GetMenu()), c.commands) << c.julian << c.shared << c.showsTime;
    }
    // The simple menu: no shared time and no Moon.
    TSimpleTimePopupHelper simple(view, Situation(), &sun, &moon);
    simple.BuildMenu(simple.GetMenu());
    EXPECT_EQ(Commands(*simple.GetMenu()), (std::vector<int32_t>{1100, 0, 1113, 0, 1103, 1111, 1105}));
    // Without a situation the menu stays empty.
    TTimePopupHelper none(view, nullptr, &sun, &moon);
    none.BuildMenu(none.GetMenu());
    EXPECT_EQ(none.GetMenu()->CountItems(), 0);
}

TEST_F(TimePopupHelperTest, TheEventItemsShowLocalTimesAndABodyWithoutAllThreeIsLeftOut)
{
    GivenEvents sun(0), moonUp(0, 0.5), moonNeverRises(2);
    TEditTimeView* view = MakeView(true);
    TTimePopupHelper helper(view, Situation(), &sun, &moonUp);
    helper.BuildMenu(helper.GetMenu());
    LMenu& menu = *helper.GetMenu();
    EXPECT_EQ(Text(menu, 1103), "Sunrise (" + LocalTime(kRise) + ")");
    EXPECT_EQ(Text(menu, 1111), "Sun transit (" + LocalTime(kTransit) + ")");
    EXPECT_EQ(Text(menu, 1105), "Sunset (" + LocalTime(kSet) + ")");
    EXPECT_EQ(Text(menu, 1101), "Moonrise (" + LocalTime(kRise + 0.5) + ")");
    EXPECT_NE(LocalTime(kRise), LocalTime(kRise - 2.0 / 24.0)) << "the zone moves the shown hour";

    TTimePopupHelper withoutMoon(view, Situation(), &sun, &moonNeverRises);
    withoutMoon.BuildMenu(withoutMoon.GetMenu());
    EXPECT_EQ(Commands(*withoutMoon.GetMenu()), (std::vector<int32_t>{1100, 0, 1103, 1111, 1105}));
    TTimePopupHelper neither(view, Situation(), &moonNeverRises, nullptr);
    neither.BuildMenu(neither.GetMenu());
    EXPECT_EQ(Commands(*neither.GetMenu()), (std::vector<int32_t>{1100}));
}

TEST_F(TimePopupHelperTest, AnEventCommandPostsItsUniversalTimeAsOneUndoableChange)
{
    GivenEvents sun(0), moon(0, 0.25), fails(1);
    TEditTimeView* view = MakeView(true);
    TMultiUndoer& undoer = *Situation()->GetUndoer();
    TTimePopupHelper helper(view, Situation(), &sun, &moon);
    struct Case {
        int32_t command;
        double date;
    };
    for (const Case& c : {Case{1103, kRise}, Case{1111, kTransit}, Case{1105, kSet}, Case{1101, kRise + 0.25},
                          Case{1110, kTransit + 0.25}, Case{1102, kSet + 0.25}}) {
        Time().SetJulianDate(2460325.0);
        const int32_t before = undoer.CountActions();
        EXPECT_TRUE(helper.HandleChoice(c.command));
        windowtest::Drain();
        EXPECT_NEAR(Time().GetJulianDate(), c.date, 1e-9) << c.command;
        EXPECT_EQ(undoer.CountActions(), before + 1) << c.command;
    }
    // The events are computed anew: a failure then does nothing; so does a missing body.
    Time().SetJulianDate(2460325.0);
    const int32_t before = undoer.CountActions();
    TTimePopupHelper failing(view, Situation(), &fails, nullptr);
    EXPECT_FALSE(failing.HandleChoice(1103));
    EXPECT_FALSE(failing.HandleChoice(1101));
    EXPECT_FALSE(failing.HandleChoice(4242));
    windowtest::Drain();
    EXPECT_EQ(Time().GetJulianDate(), 2460325.0);
    EXPECT_EQ(undoer.CountActions(), before);
    EXPECT_EQ(fails.calls, 1);
}

TEST_F(TimePopupHelperTest, NowSetsTheClockAndTheSimpleNowStopsItOnAOneSecondStep)
{
    TEditTimeView* view = MakeView(true);
    TMultiUndoer& undoer = *Situation()->GetUndoer();
    TTimePopupHelper full(view, Situation(), nullptr, nullptr);
    full.BuildMenu(full.GetMenu());
    EXPECT_TRUE(full.GetMenu()->IsItemPlain(1)) << "the time does not follow the clock: no mark";

    int32_t before = undoer.CountActions();
    EXPECT_TRUE(full.HandleChoice(1100));
    windowtest::Drain();
    EXPECT_TRUE(Time().IsNow());
    EXPECT_TRUE(Time().IsRealTimeRate());
    EXPECT_EQ(undoer.CountActions(), before + 1);
    TTimePopupHelper marked(view, Situation(), nullptr, nullptr);
    marked.BuildMenu(marked.GetMenu());
    EXPECT_FALSE(marked.GetMenu()->IsItemPlain(1)) << "now is checked while the time follows the clock";
    TSimpleTimePopupHelper simpleMenu(view, Situation(), nullptr, nullptr);
    simpleMenu.BuildMenu(simpleMenu.GetMenu());
    EXPECT_TRUE(simpleMenu.GetMenu()->IsItemPlain(1)) << "the simple menu never checks now";

    Time().SetFlowMode(kFlowStopped);
    Time().SetJulianDate(2460325.0);
    before = undoer.CountActions();
    TSimpleTimePopupHelper simple(view, Situation(), nullptr, nullptr);
    EXPECT_TRUE(simple.HandleChoice(1100));
    windowtest::Drain();
    EXPECT_GT(Time().GetJulianDate(), 2460325.0 + 1.0);
    EXPECT_EQ(Time().GetFlowMode(), kFlowStopped);
    EXPECT_FALSE(Time().GetTimeStep().mIsRate);
    EXPECT_DOUBLE_EQ(Time().GetTimeStep().mValue, 1.0 / 86400.0);
    EXPECT_EQ(Time().GetTimeStep().mMultiplier, 1.0);
    EXPECT_EQ(Time().GetTimeStep().mName.ToStdString(), "seconds");
    EXPECT_EQ(undoer.CountActions(), before + 1);
}

TEST_F(TimePopupHelperTest, TheSharedTimeItemSwitchesTheWindowsSharedTime)
{
    edition.shared = true;
    SetTimeLinkHost(&TSceneTimeLink::Get());
    TEditTimeView* view = MakeView(true);
    TTimePopupHelper helper(view, Situation(), nullptr, nullptr);
    EXPECT_FALSE(AreTimesLinked());
    EXPECT_TRUE(helper.HandleChoice(1114));
    EXPECT_TRUE(AreTimesLinked());
    TTimePopupHelper next(view, Situation(), nullptr, nullptr);
    next.BuildMenu(next.GetMenu());
    EXPECT_FALSE(next.GetMenu()->IsItemPlain(next.GetMenu()->IndexOfCommand(1114)));
    EXPECT_TRUE(next.HandleChoice(1114));
    EXPECT_FALSE(AreTimesLinked());
    SetTimeLinkHost(nullptr);
}

} // namespace
