// The scene tool bar bound to a sky view: typed elevations (only a finite distance changes the
// place) and the sun-time buttons (an event that does not occur that day posts nothing).
#include "ui/toolbars/TNCToolbarView.h"

#include "framework/panes/tests/PaneTestSupport.h"
#include "skyview/scene/tests/NavigationTestSupport.h"

#include "astro/TFlowingTime.h"
#include "astro/location/TLocation.h"
#include "foundation/streams/LDataStream.h"
#include "foundation/strings/LString.h"
#include "platform/powerplant/TMessage.h"
#include "ui/toolbars/ToolbarServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace nav_test;

namespace {

// The pane of a typed text, as the elevation field sends itself with its message.
class TextPane : public LPane {
public:
    explicit TextPane(const char* text) : LPane(panetest::Pane(FourCC("Elev"), 40, 20, 0, 0)), mText(text) {}
    LString& GetText(LString& outText) const override { return outText = mText; }

private:
    LStr255 mText;
};

class ToolbarSceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        panetest::UseProgramResources();
        sky = std::make_unique<StNavigationWindow>(world.situation.get(), 200, 100);
        panetest::StreamWriter w;
        w.PaneRecord(FourCC("TolB"), 200, 30).ViewRecord(200, 30).Put8(0).Put8(0).Put32(0);
        LDataStream stream(w.bytes().data(), int32_t(w.bytes().size()));
        LView::SetDefaultView(sky->window);
        bar = new TNCToolbarView(&stream);
        LView::SetDefaultView(nullptr);
        bar->CompleteCreation();
        bar->SetScene(sky->scene);
    }
    void TearDown() override { GetToolbarServices().riseTransitSet = nullptr; }
    TLocation& Place() { return *world.situation->GetLocation(); }
    void Type(const char* text)
    {
        TextPane field(text);
        TMessage message(MessageT(FourCC("Elev")), 0, &field);
        bar->ListenToMessage(message);
    }

    StNavigationWorld world;
    std::unique_ptr<StNavigationWindow> sky;
    TNCToolbarView* bar = nullptr; // owned by the window
};

TEST_F(ToolbarSceneTest, OnlyAFiniteTypedDistanceChangesTheElevation)
{
    Place().SetElevation(10.0, false);
    struct Case {
        const char* text;
        double metres; // the elevation afterwards
    };
    for (const Case& c : {Case{"", 10.0}, Case{"high", 10.0}, Case{"1500", 1500.0},
                          Case{"nan", 1500.0}, Case{"2 km", 2000.0}}) {
        Type(c.text);
        EXPECT_DOUBLE_EQ(Place().GetElevation(), c.metres) << '"' << c.text << '"';
    }
}

TEST_F(ToolbarSceneTest, ASunEventThatDoesNotOccurThatDayPostsNoTime)
{
    TFlowingTime& time = world.situation->GetCurrentTime();
    time.SetJulianDate(2460000.25);
    double answer = 0.0;
    bool occurs = false;
    GetToolbarServices().riseTransitSet = [&](TSituation&, int, double& outJulianDate) {
        outJulianDate = answer;
        return occurs;
    };
    // The edition's no-date value comes back with a status that says "no such event".
    answer = 38245309.5;
    TMessage sunrise(6141);
    bar->ListenToMessage(sunrise);
    EXPECT_DOUBLE_EQ(time.GetJulianDate(), 2460000.25);
    occurs = true;
    answer = NAN;
    bar->ListenToMessage(sunrise);
    EXPECT_DOUBLE_EQ(time.GetJulianDate(), 2460000.25) << "no finite date: nothing posted";
    answer = 2460000.3;
    bar->ListenToMessage(sunrise);
    EXPECT_NEAR(time.GetJulianDate(), 2460000.3, 1e-9);
}

} // namespace
