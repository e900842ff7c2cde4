#include "skyview/scene/tests/NavigationTestSupport.h"

#include "astro/TFlowingTime.h"
#include "astro/location/TLocation.h"
#include "framework/shell/FrameworkEvent.h"
#include "framework/shell/LPeriodical.h"
#include "math/Calendar.h"
#include "platform/quicktime/draw/QDDrawing.h"
#include "skyview/scene/SceneKeys.h"
#include "skyview/situation/TSituationOptions.h"

#include <cmath>
#include <string>

using namespace nav_test;

namespace {

// An edition with a letter and the advanced features the test chooses.
class KeyEdition : public TProduct
{
public:
    KeyEdition(char letter, bool advanced) : TProduct(false), mLetter(letter), mAdvanced(advanced) {}
    int16_t GetStringListID() const override { return 10000; }
    bool GetDocumentWindowIDs(int16_t& outWindowID, int16_t& outSecondID) const override
    {
        outWindowID = outSecondID = 2980;
        return false;
    }
    char GetEditionLetter() const override { return mLetter; }
    bool HasAdvancedFeatures() const override { return mAdvanced; }
    double GetFirstJulianDate() const override { return 0.0; }
    double GetLastJulianDate() const override { return 3000000.0; }

private:
    char mLetter;
    bool mAdvanced;
};

FrameworkEvent Key(int32_t character, bool shift = false, bool command = false, uint8_t keyCode = 0)
{
    FrameworkEvent event;
    event.kind = kEventKeyDown;
    event.message = (character & 0xFF) | (int32_t(keyCode) << 8);
    event.modifiers = uint16_t((shift ? kModifierShift : 0) | (command ? kModifierCommand : 0));
    return event;
}

class SceneKeysTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sky = std::make_unique<StNavigationWindow>(world.situation.get(), 200, 100);
        sky->scene->recordCommands = true;
        SceneNavigationServices& services = GetSceneNavigationServices();
        services.showsDocument = [this](TScene&) { return withDocument; };
        services.sendDocumentMessage = [this](TScene&, OSType code) {
            const char text[] = {char(code >> 24), char(code >> 16), char(code >> 8), char(code), 0};
            sent.push_back(text);
        };
        services.applyNumberedView = [this](TScene&, int digit) { views.push_back(digit); };
    }
    // The local date and time of the situation's observer, and setting them.
    SDateRec LocalDate()
    {
        SDateRec date;
        world.situation->GetLocation()->GetLocalDate(date);
        return date;
    }
    void SetLocalDate(int32_t year, int16_t month, int16_t day, int16_t hour, int16_t minute)
    {
        SDateRec date;
        date.year = year;
        date.month = month;
        date.day = day;
        date.hour = hour;
        date.minute = minute;
        world.situation->GetCurrentTime().SetFlowMode(kFlowStopped);
        world.situation->GetCurrentTime().SetJulianDateClamped(
            world.situation->GetLocation()->LocalDateToJulian(date));
    }
    StNavigationWorld world;
    std::unique_ptr<StNavigationWindow> sky;
    bool withDocument = false;
    std::vector<std::string> sent;
    std::vector<int> views;
};

TEST_F(SceneKeysTest, EachEditionMapsItsKeysToCommands)
{
    struct Case {
        char letter;
        bool advanced, document;
        FrameworkEvent key;
        bool result;
        std::vector<int32_t> commands;
        const char* message; // sent to the document, or ""
    };
    const Case cases[] = {
        {'l', false, false, Key('B'), true, {5001}, ""},
        {'l', false, false, Key('b'), true, {5001}, ""},
        {'l', false, false, Key('B', false, true), false, {}, ""},
        {'l', false, false, Key('F', true), true, {5040}, ""},
        {'l', true, false, Key('F', true), true, {5042}, ""},
        {'l', true, false, Key('g', true), true, {5022}, ""},
        {'l', false, false, Key('g'), true, {5032}, ""},
        {'l', false, false, Key('V'), false, {}, ""},
        {'l', true, false, Key('v', true), true, {5209}, ""},
        {'l', false, false, Key('O'), false, {}, ""},
        {'l', false, false, Key('A'), false, {}, ""},
        {'l', false, false, Key('j'), false, {}, ""},
        {'l', false, false, Key('Q'), false, {}, ""},
        {'l', false, false, Key('x'), false, {}, ""},
        {'l', false, false, Key(' '), false, {}, ""},
        {'l', false, false, Key('5'), false, {}, ""},
        {'l', false, false, Key('c'), true, {}, ""},
        {'l', false, false, Key('I'), true, {}, ""},
        {'l', true, false, Key('\t'), false, {}, ""}, // the time moves, the key goes on
        {'l', false, false, Key('e'), true, {6113}, ""},
        {'l', false, false, Key('k'), true, {6011}, ""},
        {'l', false, false, Key('L'), true, {5110}, ""},
        {'l', false, false, Key('n'), true, {6111}, ""},
        {'l', false, false, Key('s'), true, {6112}, ""},
        {'l', false, false, Key('w'), true, {6114}, ""},
        {'l', false, false, Key('z'), true, {6124}, ""},
        {'l', false, false, Key(28), true, {6110}, ""},
        {'l', false, false, Key(29), true, {6109}, ""},
        {'l', false, false, Key(30), true, {6107}, ""},
        {'l', false, false, Key(31), true, {6108}, ""},
        {'l', false, false, Key('+'), true, {6100}, ""},
        {'l', false, false, Key('='), true, {6100}, ""},
        {'l', false, false, Key('-'), true, {6101}, ""},
        {'l', false, false, Key('['), true, {6103}, ""},
        {'l', false, false, Key(']'), true, {6104}, ""},
        {'l', true, false, Key(16, false, false, 0x62), true, {8101}, ""},
        {'l', false, false, Key(16, false, false, 0x62), true, {}, ""},
        {'l', false, false, Key(16, false, false, 0x64), true, {4491}, ""},
        {'k', false, false, Key(16, false, false, 0x64), true, {}, ""},
        {'l', false, false, Key(16, false, false, 0x6D), true, {}, ""},
        {'l', false, false, Key(16, false, false, 0x67), true, {}, ""},
        {'l', false, false, Key(16, false, false, 0x70), false, {}, ""},
        {'t', true, true, Key('B'), false, {}, ""},
        {'d', true, true, Key('Z'), true, {}, "Exec"},
        {'d', true, true, Key('\t'), true, {}, "Exec"},
        {'d', true, true, Key('r'), true, {}, "Refr"},
        {'d', true, false, Key('Z'), true, {6124}, ""},
        {'d', true, true, Key('Z', false, true), false, {}, ""},
        {'g', true, true, Key('z'), true, {}, "Exec"},
        {'i', true, true, Key('3'), true, {}, ""},
        {'i', true, false, Key('3'), false, {}, ""},
    };
    for (const Case& c : cases) {
        KeyEdition edition(c.letter, c.advanced);
        withDocument = c.document;
        sky->scene->commands.clear();
        sent.clear();
        const bool result = HandleSceneKeyForEdition(&edition, *sky->scene, c.key);
        const std::string label = std::string(1, c.letter) + " " + std::to_string(c.key.message) +
                                  " " + std::to_string(c.key.modifiers);
        EXPECT_EQ(result, c.result) << label;
        EXPECT_EQ(sky->scene->commands, c.commands) << label;
        EXPECT_EQ(sent.empty() ? std::string() : sent.front(), c.message) << label;
    }
    EXPECT_EQ(views, std::vector<int>{3});
}

TEST_F(SceneKeysTest, TheCalendarKeysCarryAcrossMidnightAndMonthEnds)
{
    KeyEdition edition('l', false);
    struct Case {
        int16_t month, day, hour, minute;
        FrameworkEvent key;
        int16_t expectedMonth, expectedDay, expectedHour, expectedMinute;
    };
    const Case cases[] = {
        {5, 10, 23, 30, Key('D'), 5, 11, 23, 30},
        {5, 10, 23, 30, Key('d'), 5, 11, 23, 30},
        {5, 1, 0, 30, Key('D', true), 4, 30, 0, 30},
        {5, 10, 23, 59, Key('T'), 5, 11, 0, 0},
        {5, 31, 23, 10, Key('H'), 6, 1, 0, 10},
        {12, 15, 12, 0, Key('M'), 1, 15, 12, 0},
        {3, 31, 12, 0, Key('M', true), 3, 3, 12, 0}, // 31 February: early March
    };
    for (const Case& c : cases) {
        SetLocalDate(2021, c.month, c.day, c.hour, c.minute);
        EXPECT_TRUE(HandleSceneKeyForEdition(&edition, *sky->scene, c.key));
        const SDateRec date = LocalDate();
        EXPECT_EQ(date.month, c.expectedMonth) << c.month << "/" << c.day;
        EXPECT_EQ(date.day, c.expectedDay) << c.month << "/" << c.day;
        EXPECT_EQ(date.hour, c.expectedHour) << c.month << "/" << c.day;
        EXPECT_EQ(date.minute, c.expectedMinute) << c.month << "/" << c.day;
    }
    SetLocalDate(2021, 6, 1, 12, 0);
    EXPECT_TRUE(HandleSceneKeyForEdition(&edition, *sky->scene, Key('Y', true)));
    EXPECT_EQ(LocalDate().year, 2020);
}

TEST_F(SceneKeysTest, TheFlowKeysStepAndStopTheTime)
{
    KeyEdition edition('l', false);
    TFlowingTime& time = world.situation->GetCurrentTime();
    // U at the real-time rate does nothing.
    time.SetRealTimeRate(1.0, true);
    const double running = time.GetJulianDate();
    EXPECT_TRUE(HandleSceneKeyForEdition(&edition, *sky->scene, Key('U')));
    EXPECT_EQ(time.GetFlowMode(), kFlowForward);
    EXPECT_EQ(time.GetJulianDate(), running);
    // Otherwise it stops the time one step on.
    time.SetRealTimeRate(60.0, true);
    SetLocalDate(2021, 5, 10, 12, 0);
    const double next = time.GetNextJulianDate();
    EXPECT_TRUE(HandleSceneKeyForEdition(&edition, *sky->scene, Key('u')));
    EXPECT_EQ(time.GetFlowMode(), kFlowStopped);
    EXPECT_NEAR(time.GetJulianDate(), next, 1e-9);
    // The flow keys post their modes, undoably.
    struct Case {
        char key;
        uint8_t mode;
    };
    for (const Case& c : {Case{'/', kFlowForward}, Case{',', kFlowBackward}, Case{'.', kFlowStopped}}) {
        EXPECT_TRUE(HandleSceneKeyForEdition(&edition, *sky->scene, Key(c.key)));
        EXPECT_EQ(time.GetFlowMode(), c.mode) << c.key;
    }
    // P makes the step one notch larger (Shift: smaller), not undoably.
    const double step = time.GetStepInDays();
    EXPECT_TRUE(HandleSceneKeyForEdition(&edition, *sky->scene, Key('P')));
    EXPECT_GT(time.GetStepInDays(), step);
    EXPECT_TRUE(HandleSceneKeyForEdition(&edition, *sky->scene, Key('p', true)));
    EXPECT_NEAR(time.GetStepInDays(), step, step * 1e-9);
    // Shift+R: the real-time rate, running forward.
    EXPECT_TRUE(HandleSceneKeyForEdition(&edition, *sky->scene, Key('R', true)));
    EXPECT_TRUE(time.IsRealTimeRate());
}

TEST_F(SceneKeysTest, ARiseOrSetJumpLooksOneDayAheadAndTwoBack)
{
    KeyEdition edition('l', true);
    TFlowingTime& time = world.situation->GetCurrentTime();
    const double today = 2459345.0; // a midnight of the fake: rise at 0.25, set at 0.75
    int answeringDay = 0;            // days from today on which events exist; 99: every day
    GetSceneNavigationServices().riseTransitSet = [&](TScene&, const TSelection&, double date) {
        SRiseSetAnswer answer;
        const double day = std::floor(date - today);
        if (answeringDay != 99 && day != answeringDay)
            return answer;
        answer.status = 0;
        answer.rise = today + day + 0.25;
        answer.set = today + day + 0.75;
        return answer;
    };
    SkyObject sun("Sun", 0.0, 0.0);
    struct Case {
        double now;
        bool backwards;
        int answering;
        double expected;
    };
    const Case cases[] = {
        {today + 0.5, false, 99, today + 0.75},
        {today + 0.5, true, 99, today + 0.25},
        {today + 0.25, true, 99, today - 0.25},             // 10 minutes back skips the event
        {today + 0.25 + 0.0069, true, 99, today - 0.25},    // 9.9 minutes after: still skipped
        {today + 0.9, false, 1, today + 1.25},             // found on the next day
        {today + 0.5, false, 2, today + 0.5},              // two days ahead is not looked at
        {today + 0.5, true, -2, today - 1.25},             // two days back is
        {today + 0.5, true, -3, today + 0.5},
        {today + 0.5, false, 7, today + 0.5},              // no event: no change
    };
    for (const Case& c : cases) {
        answeringDay = c.answering;
        time.SetFlowMode(kFlowStopped);
        time.SetJulianDateClamped(c.now);
        JumpToRiseOrSet(&edition, *sky->scene, &sun, c.backwards);
        EXPECT_NEAR(time.GetJulianDate(), c.expected, 1e-9) << c.now - today << " " << c.backwards;
    }
    JumpToRiseOrSet(&edition, *sky->scene, nullptr, false); // no object: nothing
}

class Motion : public LPeriodical
{
public:
    void SpendTime(const FrameworkEvent&) override {}
};

// A spaceship observer's keys.
class Ship : public TSpaceshipKeyTarget
{
public:
    void ToggleSharedHeadUpDisplay() override { ++shared; }
    void ToggleOwnHeadUpDisplay() override { ++own; }
    LPeriodical& GetMotion() override { return motion; }
    int shared = 0;
    int own = 0;
    Motion motion;
};

TEST_F(SceneKeysTest, ASpaceshipObserverHasItsOwnKeysAndNothingElse)
{
    Ship ship;
    int offered = 0;
    GetSceneNavigationServices().spaceshipOf = [&ship](TLocation&) { return &ship; };
    GetSceneServices().handleSceneKey = [&offered](TScene&, const FrameworkEvent&) {
        ++offered;
        return true;
    };
    sky->scene->SetSuperCommander(world.application.get());
    TSituationOptions& options = world.situation->GetOptions();
    const bool hud = options.IsHeadUpDisplayOn();
    EXPECT_FALSE(sky->scene->HandleKey(Key('h')));
    EXPECT_NE(options.IsHeadUpDisplayOn(), hud);
    EXPECT_FALSE(sky->scene->HandleKey(Key(16, false, false, 0x62)));
    EXPECT_EQ(ship.shared, 1);
    EXPECT_TRUE(sky->scene->HandleKey(Key('`')));
    EXPECT_EQ(ship.own, 1);
    EXPECT_TRUE(sky->scene->HandleKey(Key('p')));
    EXPECT_TRUE(ship.motion.IsIdler());
    EXPECT_EQ(world.situation->GetCurrentTime().GetFlowMode(), kFlowForward);
    EXPECT_TRUE(sky->scene->HandleKey(Key('P')));
    EXPECT_FALSE(ship.motion.IsIdler());
    EXPECT_EQ(world.situation->GetCurrentTime().GetFlowMode(), kFlowStopped);
    EXPECT_FALSE(sky->scene->HandleKey(Key('B')));
    EXPECT_EQ(offered, 0) << "the edition never sees a spaceship's key";
    EXPECT_TRUE(world.application->keys.empty()) << "nor does the chain";
    ship.motion.RemoveFromIdlers();
}

TEST_F(SceneKeysTest, ASelectedHorizonNodeSeesTheKeyFirst)
{
    bool nodeTakes = true;
    int nodeOffers = 0;
    int editionOffers = 0;
    GetSceneNavigationServices().horizonNodeKey = [&](TScene&, TSelection& selected, const FrameworkEvent&) {
        ++nodeOffers;
        return nodeTakes && selected.GetNameText() == "Node";
    };
    GetSceneServices().handleSceneKey = [&editionOffers](TScene&, const FrameworkEvent&) {
        ++editionOffers;
        return false;
    };
    sky->scene->SetSuperCommander(world.application.get());
    SkyObject node("Node", 0.1, 0.1);
    world.situation->SetSelection(&node);
    EXPECT_TRUE(sky->scene->HandleKey(Key('x')));
    EXPECT_EQ(editionOffers, 0);
    nodeTakes = false;
    sky->scene->HandleKey(Key('x'));
    EXPECT_EQ(editionOffers, 1);
    EXPECT_EQ(world.application->keys.size(), 1u) << "then the supercommander";
    // With two selected the node is not asked.
    SkyObject second("Second", 0.2, 0.2);
    world.situation->AddToSelection(&second, false, true);
    sky->scene->HandleKey(Key('x'));
    EXPECT_EQ(nodeOffers, 2);
}

} // namespace

namespace {

// The zoom cursors of the sky view (zoom in, zoom out, already at the widest) are in the
// program's resources and decode.
TEST(SceneCursors, TheZoomCursorsLoad)
{
    windowtest::EnsureFramework();
    for (const int16_t id : {int16_t(300), int16_t(301), int16_t(307)}) {
        CursHandle cursor = GetCursor(id);
        ASSERT_NE(cursor, nullptr) << id;
        EXPECT_NE(GetCursorHandle(*cursor), nullptr) << id;
    }
}

} // namespace
