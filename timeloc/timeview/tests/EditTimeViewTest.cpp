// The date and time view tied to a sky view: it shows the observer's local time, its fields
// type, step, turn and drag the time as undoable changes, the daylight-saving box moves the
// shown hour only, leaving the fields adds one action back to the start, and value lists from
// peers are shown without touching the situation.
#include "timeloc/timeview/TEditTimeView.h"

#include "framework/panes/tests/PaneTestSupport.h"
#include "skyview/scene/tests/NavigationTestSupport.h"

#include "astro/TDateFormat.h"
#include "astro/TFlowingTime.h"
#include "astro/location/TLocation.h"
#include "astro/location/TPlanetLocation.h"
#include "bodies/dynamic/TDynamicPlanet.h"
#include "bodies/planets/TStaticPlanet.h"
#include "foundation/streams/LDataStream.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/panes/LTabGroup.h"
#include "layers/selection/TSelection.h"
#include "math/Calendar.h"
#include "math/TCartesian.h"
#include "platform/powerplant/LException.h"
#include "platform/powerplant/TMessage.h"
#include "skyview/situation/SituationServices.h"
#include "skyview/trackers/TTracker.h"
#include "skyview/undo/TMultiUndoer.h"
#include "timeloc/timeview/TDateTimeFields.h"
#include "ui/controls/TTextureCheckbox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>

using namespace nav_test;

namespace {

constexpr double kMinute = 1.0 / 1440.0;
// 2024 March 10, 09:00 UT (a Sunday).
const double kStartDate = DateToJulian(SDateRec{2024, 3, 10, 9, 0, 0, 1});

uint32_t sTicks = 1000;
uint32_t TestTicks() { return sTicks; }

// An edition whose last date the test chooses.
class DatedEdition : public scene_test::TSceneTestEdition {
public:
    double GetLastJulianDate() const override { return last; }
    double GetFirstJulianDate() const override { return -1000000.0; }
    double last = 38245309.5;
};

struct Flags {
    bool framed = false;
    bool strip = true;
    bool dst = true;
    bool time = true;
    bool date = true;
};

class EditTimeViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        panetest::UseProgramResources();
        TDateFormat format{TDateFormat::DefaultsTag{}};
        format.BuildPatterns();
        TDateFormat::Install(format);
        SetFieldTickReader(TestTicks);
        sky = std::make_unique<StNavigationWindow>(world.situation.get(), 400, 200);
        // The time stands still: only the fields move it.
        Time().SetFlowMode(kFlowStopped);
        Time().SetJulianDate(kStartDate);
    }
    void TearDown() override
    {
        SetFieldTickReader(nullptr);
        TTracker::SetButtonReader(nullptr);
        TTracker::SetMouseReader(nullptr);
        TDateFormat::Install(TDateFormat{TDateFormat::DefaultsTag{}});
    }

    TEditTimeView* Make(Flags flags, int16_t width = 360, int16_t height = 30, bool tie = true)
    {
        panetest::StreamWriter w;
        w.PaneRecord(FourCC("EdTi"), width, height).ViewRecord(width, height);
        w.Put8(flags.framed).Put8(flags.strip).Put8(flags.dst).Put8(flags.time).Put8(flags.date).Put8(0);
        LDataStream stream(w.bytes().data(), int32_t(w.bytes().size()));
        LView::SetDefaultView(sky->window);
        auto* view = new TEditTimeView(&stream);
        LView::SetDefaultView(nullptr);
        view->CompleteCreation();
        if (tie)
            view->SetScene(sky->scene);
        return view;
    }
    template <class Field> Field* FieldOf(TEditTimeView* view, const char (&id)[5])
    {
        return dynamic_cast<Field*>(view->FindPaneByID(int32_t(FourCC(id))));
    }
    TFlowingTime& Time() { return world.situation->GetCurrentTime(); }
    TLocation& Place() { return *world.situation->GetLocation(); }
    int32_t UndoSteps() { return world.situation->GetUndoer()->CountActions(); }
    SDateRec Local()
    {
        SDateRec date;
        world.situation->GetLocalDate(date);
        return date;
    }
    static bool Key(TField& field, char c, uint16_t modifiers = 0)
    {
        FrameworkEvent event;
        event.kind = kEventKeyDown;
        event.message = uint8_t(c);
        event.modifiers = modifiers;
        return field.HandleKey(event);
    }
    static std::string Text(TTimeField& field)
    {
        LStr255 text;
        field.GetText(text);
        return text.ToStdString();
    }

    StNavigationWorld world;
    std::unique_ptr<StNavigationWindow> sky;
};

TEST_F(EditTimeViewTest, AShortRecordMakesNoViewAndTheYearDigitsFollowTheEdition)
{
    panetest::StreamWriter w;
    w.PaneRecord(FourCC("EdTi"), 100, 30).ViewRecord(100, 30).Put8(0).Put8(1).Put8(1);
    LDataStream stream(w.bytes().data(), int32_t(w.bytes().size()));
    LView::SetDefaultView(sky->window);
    EXPECT_THROW(TEditTimeView view(&stream), LException);
    LView::SetDefaultView(nullptr);

    DatedEdition edition;
    for (const auto& [last, digits] : {std::pair{5373484.5, 4}, std::pair{5373485.0, 5}, std::pair{2816788.5, 4}}) {
        edition.last = last;
        EXPECT_EQ(Make(Flags{}, 360, 30, false)->GetYearDigits(), digits) << last;
    }
}

TEST_F(EditTimeViewTest, TheFieldsShowTheLocalTimeAndFollowItAsItFlows)
{
    TEditTimeView* view = Make(Flags{});
    const SDateRec local = Local();
    EXPECT_EQ(view->GetDate().hour, local.hour);
    EXPECT_EQ(view->GetDate().day, local.day);
    auto* second = FieldOf<TSecondField>(view, "Seco");
    auto* minute = FieldOf<TMinuteField>(view, "Minu");
    ASSERT_NE(second, nullptr);
    ASSERT_NE(minute, nullptr);
    view->RedrawChangedFields(true);
    EXPECT_FALSE(second->TextChanged());
    // A time step of seconds reloads the record; only the second field's text changed.
    Time().SetJulianDate(kStartDate + 7.0 / 86400.0);
    EXPECT_EQ(view->GetDate().second, (local.second + 7) % 60);
    EXPECT_FALSE(second->TextChanged()) << "the changed field was redrawn on the broadcast";
    EXPECT_FALSE(minute->TextChanged());
}

TEST_F(EditTimeViewTest, TypedDigitsAreGatheredWithinThePauseAndAppliedAsOneUndoableChangeEach)
{
    TEditTimeView* view = Make(Flags{});
    auto* hour = FieldOf<THourField>(view, "Hour");
    ASSERT_NE(hour, nullptr);
    LCommander::SwitchTarget(hour);
    const int32_t before = UndoSteps();
    const SDateRec start = Local();
    // 12-hour clock: at a morning hour "1","2" typed quickly is noon.
    sTicks += 200;
    EXPECT_FALSE(Key(*hour, '1'));
    sTicks += 30;
    Key(*hour, '2');
    EXPECT_EQ(Local().hour, 12);
    EXPECT_EQ(Local().minute, start.minute);
    EXPECT_EQ(UndoSteps(), before + 2);
    // After the pause a digit starts a new entry: 1 PM stays in the afternoon.
    sTicks += 75;
    Key(*hour, '1');
    EXPECT_EQ(Local().hour, 13);
    // Keys with Alt held are not the field's.
    EXPECT_FALSE(Key(*hour, '5', kModifierAlt));
    EXPECT_EQ(Local().hour, 13);
}

TEST_F(EditTimeViewTest, StepsWheelAndDragsMoveTheTimeByTheirAmount)
{
    TEditTimeView* view = Make(Flags{});
    auto* day = FieldOf<TDayField>(view, "Days");
    auto* minute = FieldOf<TMinuteField>(view, "Minu");
    ASSERT_NE(day, nullptr);
    int32_t steps = UndoSteps();
    // One notch of the wheel: one day, one undo step; no whole notch: nothing.
    day->MouseWheelSelf(TPoint16{}, 0, 0, 3);
    EXPECT_NEAR(Time().GetJulianDate(), kStartDate + 1.0, 1e-9);
    EXPECT_EQ(UndoSteps(), steps + 1);
    day->MouseWheelSelf(TPoint16{}, 0, 0, 0);
    EXPECT_NEAR(Time().GetJulianDate(), kStartDate + 1.0, 1e-9);
    EXPECT_EQ(UndoSteps(), steps + 1);
    // The down arrow on the minute field.
    LCommander::SwitchTarget(minute);
    EXPECT_TRUE(Key(*minute, 31));
    EXPECT_NEAR(Time().GetJulianDate(), kStartDate + 1.0 - kMinute, 1e-9);

    LCommander::SwitchTarget(view->GetSuperCommander());
    // A drag of the minute field 40 pixels to the right: (40 - 15) / 2 = 12 minutes later; back
    // inside the dead band the time returns to the drag's start.
    Time().SetJulianDate(kStartDate);
    static std::deque<int16_t> path;
    path = {110, 120, 140, 150, 100};
    TTracker::SetButtonReader([] { return !path.empty(); });
    TTracker::SetMouseReader([](LView*, TPoint16& out) {
        out = TPoint16{10, path.front()};
        path.pop_front();
    });
    MouseDownRecord click;
    click.localPoint = TPoint16{10, 100};
    LPane::ResetClickState();
    path = {110, 120, 140};
    minute->ClickSelf(click);
    EXPECT_NEAR(Time().GetJulianDate(), kStartDate + 12 * kMinute, 1e-9);
    EXPECT_NE(LCommander::GetTarget(), minute) << "after a real drag the target stays";
    path = {140, 105};
    minute->ClickSelf(click);
    EXPECT_NEAR(Time().GetJulianDate(), kStartDate + 12 * kMinute, 1e-9) << "a new drag starts from the new time";
    path = {160, 110};
    minute->ClickSelf(click);
    EXPECT_NEAR(Time().GetJulianDate(), kStartDate + 12 * kMinute, 1e-9) << "back in the band: the start date";
}

TEST_F(EditTimeViewTest, TheDaylightSavingBoxMovesTheShownHourOnlyAndIsNotUndone)
{
    TEditTimeView* view = Make(Flags{});
    TTextureCheckbox* box = view->GetDaylightSavingBox();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->IsVisible()) << "shown on the Earth";
    const bool wasOn = Place().IsDaylightSaving();
    const int16_t hourBefore = view->GetDate().hour;
    const int32_t steps = UndoSteps();
    box->SetValue(wasOn ? 0 : 1);
    EXPECT_NE(Place().IsDaylightSaving(), wasOn);
    EXPECT_EQ((view->GetDate().hour - hourBefore + 24) % 24, wasOn ? 23 : 1);
    EXPECT_DOUBLE_EQ(Time().GetJulianDate(), kStartDate);
    EXPECT_EQ(UndoSteps(), steps);
}

TEST_F(EditTimeViewTest, LeavingTheFieldsAddsOneActionBackToTheStartOfTheEditing)
{
    TEditTimeView* view = Make(Flags{});
    auto* hour = FieldOf<THourField>(view, "Hour");
    LCommander* outside = view->GetSuperCommander();
    LCommander::SwitchTarget(hour);
    const int32_t steps = UndoSteps();
    for (int i = 0; i < 3; ++i)
        Key(*hour, '+');
    EXPECT_NEAR(Time().GetJulianDate(), kStartDate + 3.0 / 24.0, 1e-9);
    LCommander::SwitchTarget(outside);
    EXPECT_EQ(UndoSteps(), steps + 4);
    world.situation->GetUndoer()->DoUndo();
    EXPECT_NEAR(Time().GetJulianDate(), kStartDate, 1e-9) << "the last action restores the first date";
    // Leaving without a change posts nothing.
    LCommander::SwitchTarget(hour);
    const int32_t again = UndoSteps();
    LCommander::SwitchTarget(outside);
    EXPECT_EQ(UndoSteps(), again);
}

TEST_F(EditTimeViewTest, CommandsOtherThanTheSunEventsGoUpTheChain)
{
    TEditTimeView* view = Make(Flags{});
    // No Sun selection yet: the Sun's events are not handled, and nothing else is swallowed.
    EXPECT_FALSE(view->DoCommand(6141, nullptr));
    bool handledAbove = false;
    struct Above : LCommander {
        bool* handled;
        explicit Above(bool* h) : LCommander(nullptr), handled(h) {}
        bool DoCommand(CommandT command, void*) override { return *handled = command == 4242; }
    } above(&handledAbove);
    LCommander* saved = view->GetSuperCommander();
    view->SetSuperCommander(&above);
    EXPECT_TRUE(view->DoCommand(4242, nullptr));
    EXPECT_TRUE(handledAbove);
    view->SetSuperCommander(saved);
}

// The Sun's selection with the rise, transit and set the test gives, and the status it chooses.
class GivenSunEvents : public TSelection {
public:
    explicit GivenSunEvents(int32_t* status) : TSelection(0, 0, 9500), mStatus(status) {}
    TSelection* Clone() const override { return nullptr; }
    bool IsEqual(const TSelection& other) const override { return &other == this; }
    uint32_t GetCatalogueIndex(SelectionSituation*) const override { return 0; }
    void GetNativePosition(SelectionSituation*, TCartesian& out) const override { out = TCartesian(1, 0, 0); }
    int32_t ComputeRiseTransitSet(SelectionSituation*, SRiseTransitSet& out, double, bool) const override
    {
        out.rise = kStartDate - 0.125;
        out.transit = kStartDate + 0.125;
        out.set = kStartDate + 0.375;
        return out.status = *mStatus;
    }

private:
    int32_t* mStatus;
};

TEST_F(EditTimeViewTest, TheSunsEventCommandsSetTheTimeToTheEventAsOneUndoableChange)
{
    // The situation's tree holds the Sun, and the planet selections make its selection.
    TStaticPlanet sun(kSunID, 0);
    world.situation->SetRootBody(new TDynamicPlanet(&sun, kSunID, 0, &world.situation->GetBodySituation()));
    int32_t status = 0;
    GetSituationServices().makeBodySelection = [&status](TDynamicPlanet* body) -> TSelection* {
        return body != nullptr && body->GetIdentifier() == kSunID ? new GivenSunEvents(&status) : nullptr;
    };
    TEditTimeView* view = Make(Flags{});
    struct Case {
        int32_t command;
        double date;
    };
    for (const Case& c : {Case{6141, kStartDate - 0.125}, Case{6142, kStartDate + 0.375}, Case{6143, kStartDate + 0.125}}) {
        const int32_t before = UndoSteps();
        EXPECT_TRUE(view->DoCommand(c.command, nullptr)) << c.command;
        EXPECT_NEAR(Time().GetJulianDate(), c.date, 1e-9) << c.command;
        EXPECT_EQ(UndoSteps(), before + 1) << c.command;
    }
    // Events not all found: the command is still the view's, and the time stays.
    status = 2;
    const double kept = Time().GetJulianDate();
    EXPECT_TRUE(view->DoCommand(6141, nullptr));
    EXPECT_EQ(Time().GetJulianDate(), kept);
    view->SetScene(nullptr);
    GetSituationServices().makeBodySelection = nullptr;
    world.situation->SetRootBody(nullptr);
}

TEST_F(EditTimeViewTest, AValueListFromAPeerIsShownWithoutTouchingTheSituation)
{
    TEditTimeView* view = Make(Flags{});
    const double jd = DateToJulian(SDateRec{2010, 6, 1, 12, 0, 0, 1});
    struct Case {
        const char* body;
        double zone;
        bool daylight;
        double date;
        int16_t hour; // shown
        bool boxShown;
    };
    for (const Case& c : {Case{"Earth", -18000.0, true, jd, 8, true}, Case{"Earth", 90000.0, false, jd, 12, true},
                          Case{"Earth", 1800.5, false, jd, 12, true}, Case{"Mars", -18000.0, true, jd, 12, false},
                          Case{"Earth", 0.0, false, NAN, 12, true}}) {
        TValueList list(true, 2);
        if (std::isfinite(c.date)) // else no date in the list
            list.SetDoubleRes(10090, 1, c.date, 1, 18, false);

        list.SetStringRes(10089, 9, LStr255(c.body), false);
        list.SetDoubleRes(10089, 13, c.zone, 1, 6, false);
        list.SetBoolRes(10089, 14, c.daylight, false);
        view->ReadFieldValues(&list);
        EXPECT_EQ(view->GetDate().hour, c.hour) << c.body << ' ' << c.zone;
        EXPECT_EQ(view->GetDaylightSavingBox()->IsVisible(), c.boxShown) << c.body;
        EXPECT_DOUBLE_EQ(view->GetJulianDate(), std::isfinite(c.date) ? c.date : 2451545.0);
        EXPECT_DOUBLE_EQ(Time().GetJulianDate(), kStartDate);
    }
    const SDateRec shown = view->GetDate();
    view->ReadFieldValues(nullptr);
    EXPECT_EQ(view->GetDate(), shown) << "no list: nothing shown changes";
}

TEST_F(EditTimeViewTest, TheRecordFieldsEditTheDateAsTheCalendarAllows)
{
    DatedEdition edition; // years up to about 100,000
    TEditTimeView* view = Make(Flags{}, 360, 30, false);
    SDateRec& date = view->GetDate();
    auto* year = FieldOf<TYearField>(view, "Year");
    auto* era = FieldOf<TBCADField>(view, "BCAD");
    auto* month = FieldOf<TMonthField>(view, "Mont");
    auto* day = FieldOf<TDayField>(view, "Days");
    auto* minute = FieldOf<TMinuteField>(view, "Minu");
    auto* hour = FieldOf<THourField>(view, "Hour");
    ASSERT_TRUE(year && era && month && day && minute && hour);

    date.year = 1;
    year->DecrementValue();
    EXPECT_EQ(date.year, -1);
    year->IncrementValue();
    EXPECT_EQ(date.year, 1);
    year->AcceptCharacter('0', true);
    EXPECT_EQ(date.year, 1) << "a fresh 0 is year 1";
    for (char c : std::string("99999999999"))
        year->AcceptCharacter(c, false);
    EXPECT_GT(date.year, 0) << "ten digits saturate, never wrap";
    EXPECT_LE(date.year, 110000);

    date.year = 2010;
    EXPECT_TRUE(era->AcceptCharacter('b', false));
    EXPECT_EQ(date.year, -2010);
    EXPECT_FALSE(era->AcceptCharacter('B', false));
    EXPECT_EQ(Text(*year), "2010");
    EXPECT_EQ(Text(*era), "BC");
    era->AcceptCharacter('a', false);
    EXPECT_EQ(Text(*era), "AD");

    struct Typed {
        const char* keys; // the first starts a new entry
        int16_t monthBefore;
        int16_t month;
    };
    for (const Typed& t : {Typed{"13", 5, 3}, Typed{"12", 5, 12}, Typed{"0", 5, 1}}) {
        date.month = t.monthBefore;
        for (const char* k = t.keys; *k; ++k)
            month->AcceptCharacter(*k, k == t.keys);
        EXPECT_EQ(date.month, t.month) << t.keys;
    }
    date.month = 1;
    date.day = 31;
    month->IncrementValue();
    EXPECT_EQ(date.month, 2);
    EXPECT_EQ(date.day, 28);
    date.month = 12;
    date.year = -1;
    month->IncrementValue();
    EXPECT_EQ(date.year, 1) << "December of 1 BC is followed by January of AD 1";
    EXPECT_EQ(date.month, 1);

    for (const auto& [m, expected] : {std::pair{4, 1}, std::pair{5, 31}}) {
        date.month = int16_t(m);
        day->AcceptCharacter('3', true);
        day->AcceptCharacter('1', false);
        EXPECT_EQ(date.day, expected) << "month " << m;
    }
    for (const auto& [keys, expected] : {std::pair{"75", 5}, std::pair{"45", 45}}) {
        minute->AcceptCharacter(keys[0], true);
        minute->AcceptCharacter(keys[1], false);
        EXPECT_EQ(date.minute, expected) << keys;
    }
    // The 12-hour clock: 00:30 shows 12; 15:00 and "1" is 13:00.
    date.hour = 0;
    EXPECT_EQ(hour->GetDisplayHour(), 12);
    date.hour = 15;
    hour->AcceptCharacter('1', true);
    EXPECT_EQ(date.hour, 13);
    date.hour = 7;
    EXPECT_EQ(Text(*hour), " 7") << "digit pictures pad the hour with the blank cell";
}

TEST_F(EditTimeViewTest, TheFramedLayoutFollowsTheDateOrderAndNeverMakesNegativeWidths)
{
    TDateFormat format{TDateFormat::DefaultsTag{}};
    format.mDateOrder = kDateOrderYearMonthDay;
    format.BuildPatterns();
    TDateFormat::Install(format);
    Flags framed;
    framed.framed = true;
    TEditTimeView* view = Make(framed, 400, 30);
    std::vector<int32_t> order;
    const TArray<LCommander*>& subs = view->GetTabGroup()->GetSubCommanders();
    for (int32_t i = 1; i <= int32_t(subs.GetCount()); ++i)
        if (auto* pane = dynamic_cast<LPane*>(subs[i]))
            order.push_back(pane->GetPaneID());
    const std::vector<int32_t> expected = {FourCC("Hour"), FourCC("Minu"), FourCC("Seco"), FourCC("amPM"),
                                           FourCC("Year"), FourCC("BCAD"), FourCC("Mont"), FourCC("Days")};
    EXPECT_EQ(order, expected);
    // The row ends 13 pixels left of the 18-pixel menu button.
    int32_t h = 0, v = 0;
    int16_t w = 0, ht = 0;
    auto* half = dynamic_cast<LPane*>(view->FindPaneByID(int32_t(FourCC("amPM"))));
    ASSERT_NE(half, nullptr);
    half->GetFrameLocation(h, v);
    half->GetFrameSize(w, ht);
    int32_t viewH = 0, viewV = 0;
    view->GetFrameLocation(viewH, viewV);
    EXPECT_EQ(h + w - viewH, 400 - 18 - 13);
    EXPECT_NE(view->GetSeparatorRect(3).right, 0);

    // A plain view far too narrow for its fields: the month gets width 0.
    TEditTimeView* narrow = Make(Flags{}, 120, 30);
    auto* month = dynamic_cast<LPane*>(narrow->FindPaneByID(int32_t(FourCC("Mont"))));
    ASSERT_NE(month, nullptr);
    month->GetFrameSize(w, ht);
    EXPECT_EQ(w, 0);
}

} // namespace
