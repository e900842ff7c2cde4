// A peer's status report shown in the time controls, and a received message's parts carried out
// only where the sky view has a document and only inside a hand-over.
#include "app/DomeMessages.h"

#include "framework/panes/tests/PaneTestSupport.h"
#include "skyview/scene/tests/NavigationTestSupport.h"

#include "astro/TFlowingTime.h"
#include "foundation/streams/LDataStream.h"
#include "foundation/valuelist/TValueList.h"
#include "skyview/scene/SceneServices.h"
#include "skyview/scene/TDomeLink.h"
#include "timeloc/toolbar/TTimeController.h"
#include "ui/controls/TFieldView.h"

#include <gtest/gtest.h>

#include <vector>

using namespace nav_test;

namespace {

// A field view that keeps the lists it was given to read.
class ReadingView : public TFieldView {
public:
    using TFieldView::TFieldView;
    void ApplyFieldValues(bool) override {}
    void UpdateFieldValues() override {}
    void ReadFieldValues(TValueList* values) override { read.push_back(values); }
    std::vector<TValueList*> read;
};

std::vector<uint8_t> ButtonBytes(const char (&id)[5], int16_t left)
{
    panetest::StreamWriter w;
    w.PaneRecord(int32_t(FourCC(id)), 28, 22, left, 0);
    w.ControlRecord(7, 0, 0, 1).Put32(FourCC("push")).Put8(0).Put8(0).Put8(0).Put8(0).Put8(0).Put8(0).Put8(0);
    return w.bytes();
}

template <class T> T* Make(LView* super, const std::vector<uint8_t>& bytes)
{
    LDataStream stream(const_cast<uint8_t*>(bytes.data()), int32_t(bytes.size()));
    LView* before = LView::GetDefaultView();
    LView::SetDefaultView(super);
    auto* pane = new T(&stream);
    LView::SetDefaultView(before);
    pane->CompleteCreation();
    return pane;
}

class DomeMessagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        panetest::UseProgramResources();
        sky = std::make_unique<StNavigationWindow>(world.situation.get(), 300, 200);
        world.situation->GetCurrentTime().SetFlowMode(kFlowStopped);
        panetest::StreamWriter w;
        w.PaneRecord(FourCC("FldV"), 100, 30).ViewRecord(100, 30).Put8(1).Put8(0);
        field = Make<ReadingView>(sky->window, w.bytes());
        for (auto [id, left] : {std::pair{"Back", 110}, std::pair{"Stop", 140}, std::pair{"Forw", 170}}) {
            char code[5] = {id[0], id[1], id[2], id[3], 0};
            TTimeController* button = Make<TTimeController>(sky->window, ButtonBytes(reinterpret_cast<const char(&)[5]>(code), int16_t(left)));
            button->SetScene(sky->scene);
            buttons.push_back(button);
        }
    }
    void TearDown() override
    {
        GetSceneServices().handleDomeMessage = nullptr;
        sky.reset();
    }
    std::vector<int32_t> Shown() const
    {
        std::vector<int32_t> values;
        for (TTimeController* b : buttons)
            values.push_back(b->GetValue());
        return values;
    }

    StNavigationWorld world;
    std::unique_ptr<StNavigationWindow> sky;
    ReadingView* field = nullptr;
    std::vector<TTimeController*> buttons; // Back, Stop, Forw
};

TEST_F(DomeMessagesTest, TheTimeControlsShowThePeersFlowModeAndTheFieldViewsReadItsReport)
{
    ASSERT_EQ(Shown(), (std::vector<int32_t>{0, 1, 0}));
    struct Case {
        int16_t mode; // 0: no flow mode in the report
        std::vector<int32_t> shown;
    };
    const Case cases[] = {
        {0, {0, 0, 1}}, // a report without a mode shows forwards
        {kFlowBackward, {1, 0, 0}},
        {kFlowStopped, {0, 1, 0}},
        {kFlowForwardRealTime, {0, 0, 1}},
        {7, {0, 0, 1}}, // no mode of the time: the buttons stay as they were
        {0x100 | kFlowStopped, {0, 1, 0}}, // the low byte counts
        {kFlowForward, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        TValueList report(true, 2);
        if (c.mode != 0)
            report.SetShortRes(10090, 2, c.mode, false);
        field->read.clear();
        ShowPeerTimeControls(*sky->window, report);
        EXPECT_EQ(Shown(), c.shown) << "mode " << c.mode;
        ASSERT_EQ(field->read.size(), 1u) << "mode " << c.mode;
        EXPECT_EQ(field->read[0], &report);
    }
    EXPECT_EQ(world.situation->GetCurrentTime().GetFlowMode(), kFlowStopped) << "only the buttons show the peer's mode";
}

TEST_F(DomeMessagesTest, ARequestForTheStatusOutsideAHandOverOrWithoutADocumentDoesNothing)
{
    // The navigation window's scene has no dome link: there is no message in hand.
    ShowPeerStatus(*sky->scene);
    EXPECT_TRUE(field->read.empty());
    // A message for a scene whose situation no document shows changes nothing.
    TDomeTCPMessage message;
    message.requestPart = std::make_unique<TValueList>(true, 2);
    message.requestPart->SetShortRes(10090, 2, kFlowBackward, false);
    message.statePart = std::make_unique<TValueList>(true, 2);
    HandleReceivedDomeMessage(*sky->scene, message);
    EXPECT_TRUE(field->read.empty());
    EXPECT_EQ(Shown(), (std::vector<int32_t>{0, 1, 0}));
}

TEST(DomeMessageWiring, TheStartUpInstallsTheHandler)
{
    InstallDomeMessageHandling();
    EXPECT_TRUE(bool(GetSceneServices().handleDomeMessage));
    GetSceneServices().handleDomeMessage = nullptr;
}

} // namespace
