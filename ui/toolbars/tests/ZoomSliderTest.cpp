// The zoom slider: both mappings, following the scene without a broadcast, and a drag through
// the layer's input that zooms the scene at each step and leaves one undoable change.
#include "ui/toolbars/TZoomSlider.h"

#include "skyview/scene/tests/NavigationTestSupport.h"
#include "ui/controls/tests/ControlsTestSupport.h"

#include "foundation/strings/LString.h"
#include "skyview/undo/TMultiUndoer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace nav_test;

namespace {

constexpr double kMinimum = 0.0017453292519943294; // 0.1 degree

std::vector<uint8_t> ZoomBytes(int16_t width)
{
    uictl::StreamWriter w;
    w.PaneRecord(FourCC("slFO"), width, 22, 0, 0);
    w.Put32(FourCC("slFO"));
    for (const char* text : {"0", "1000", "0", "0"})
        uictl::PutText(w, text);
    w.Put8(0).Put8(1).Put32(0).Put32(0).Put8(1).Put16(2).Put16(0).Put8(0);
    uictl::PutText(w, "0");
    return w.bytes();
}

class ZoomSliderTest : public ::testing::Test {
protected:
    void SetUp() override { panetest::UseProgramResources(); }

    TZoomSlider* MakeSlider(StNavigationWindow& sky, int16_t width = 200)
    {
        std::vector<uint8_t> bytes = ZoomBytes(width);
        LDataStream stream(bytes.data(), int32_t(bytes.size()));
        LView* before = LView::GetDefaultView();
        LView::SetDefaultView(sky.window);
        auto* slider = new TZoomSlider(&stream);
        LView::SetDefaultView(before);
        slider->CompleteCreation();
        slider->SetUnclamped(true);
        slider->SetScene(sky.scene);
        return slider;
    }
    double Home(TScene& scene)
    {
        double w = 0;
        double h = 0;
        scene.GetProjector().GetHomeFieldOfView(w, h, false);
        return std::fmin(w, h);
    }

    uictl::StFakeImages images;
    StNavigationWorld world;
};

TEST_F(ZoomSliderTest, ValuesMapLogarithmicallyFromHomeToTheMinimum)
{
    StNavigationWindow sky(world.situation.get(), 200, 100);
    TZoomSlider* slider = MakeSlider(sky);
    const double home = Home(*sky.scene);
    ASSERT_GT(home, kMinimum);
    struct Case {
        double value;
        double smaller;
    };
    for (const Case& c : {Case{0.0, home}, Case{-50.0, home}, Case{1000.0, kMinimum}, Case{5000.0, kMinimum},
                          Case{500.0, std::sqrt(home * kMinimum)}}) {
        double horizontal = 0;
        double vertical = 0;
        slider->FieldOfViewForValue(c.value, horizontal, vertical);
        EXPECT_NEAR(vertical, c.smaller, c.smaller * 1e-12) << c.value;
        EXPECT_NEAR(horizontal, 2.0 * vertical, vertical * 1e-12) << "a 2:1 pane scales the wide side";
    }
    EXPECT_NEAR(slider->ValueForFieldOfView(std::sqrt(home * kMinimum)), 500.0, 1e-9);
    EXPECT_NEAR(slider->ValueForFieldOfView(home), 0.0, 1e-9);
}

TEST_F(ZoomSliderTest, TheSliderFollowsTheSceneWithoutBroadcasting)
{
    StNavigationWindow sky(world.situation.get(), 200, 100);
    TZoomSlider* slider = MakeSlider(sky);
    uictl::Recorder recorder;
    slider->AddListener(&recorder);
    const double home = Home(*sky.scene);
    const double half = std::sqrt(home * kMinimum);
    sky.scene->SetFieldOfViewNow(2.0 * half, half);
    EXPECT_NEAR(slider->GetRealValue(), 500.0, 0.1); // the scale keeps the angle to about 1e-4
    EXPECT_TRUE(recorder.heard.empty()) << "following the scene never tells the scene";
    // A change within 0.005 of the range leaves the value.
    const double nearly = home * std::pow(kMinimum / home, 0.503);
    sky.scene->SetFieldOfViewNow(2.0 * nearly, nearly);
    EXPECT_NEAR(slider->GetRealValue(), 500.0, 0.1); // the scale keeps the angle to about 1e-4
    // Below the minimum the value stands beyond the maximum, the thumb at the track's end.
    sky.scene->SetFieldOfViewNow(kMinimum / 4.0, kMinimum / 8.0);
    double width = 0;
    double height = 0;
    FieldOfView(*sky.scene, width, height);
    if (width < kMinimum) {
        EXPECT_EQ(slider->GetRealValue(), 1010.0);
        EXPECT_EQ(slider->ValueToPixel(slider->GetRealValue()), slider->ValueToPixel(1000.0));
    }
    EXPECT_TRUE(recorder.heard.empty());
}

TEST_F(ZoomSliderTest, ADragZoomsAtEachStepAndOneUndoRestoresTheField)
{
    StNavigationWindow sky(world.situation.get(), 200, 100);
    TZoomSlider* slider = MakeSlider(sky);
    sky.scene->SetFieldOfViewNow(-1.0, -1.0);
    double startWidth = 0;
    double startHeight = 0;
    FieldOfView(*sky.scene, startWidth, startHeight);
    ASSERT_NEAR(slider->GetRealValue(), 0.0, 1e-9);
    std::vector<double> widths;
    struct Watch : LListener {
        TScene* scene;
        std::vector<double>* widths;
        void ListenToMessage(TMessage& m) override
        {
            if (m.GetMessage() != FourCC("slFO"))
                return;
            double w = 0;
            double h = 0;
            scene->GetProjector().GetFieldOfView(w, h, true);
            widths->push_back(w);
        }
    } watch;
    watch.scene = sky.scene;
    watch.widths = &widths;
    slider->AddListener(&watch); // after the slider itself: it hears the scene's new field

    TRect16 thumb;
    slider->GetUpperThumbRect(0.0, thumb);
    TPoint16 down{5, int16_t(thumb.left + 3)};
    // The scene's immediate draw reads the three abort keys before the loop, each read a poll of
    // the host: the pointer rests at the mouse-down point through them.
    std::vector<TPoint16> points{down, down, down, down, {5, int16_t(down.h + 40)}, {5, int16_t(down.h + 91)}};
    for (TPoint16& p : points) {
        TPoint16 port = p;
        slider->LocalToPortPoint(port);
        POINT s{port.h, port.v};
        ClientToScreen(sky.window->GetHWND(), &s);
        p = TPoint16{int16_t(s.y), int16_t(s.x)};
    }
    {
        uictl::StScriptedDrag drag(points);
        MouseDownRecord record;
        record.localPoint = down;
        slider->ClickSelf(record);
    }
    ASSERT_GE(widths.size(), 3u);
    EXPECT_LT(widths[0], startWidth);
    EXPECT_LT(widths[1], widths[0]) << "the field narrows as the thumb moves right";
    double h = 0;
    double v = 0;
    slider->FieldOfViewForValue(slider->GetRealValue(), h, v);
    EXPECT_NEAR(widths.back(), h, h * 1e-9);
    ASSERT_EQ(world.situation->GetUndoer()->CountActions(), 1) << "one undoable change per drag";
    world.situation->GetUndoer()->DoUndo();
    double width = 0;
    double height = 0;
    FieldOfView(*sky.scene, width, height);
    EXPECT_NEAR(width, startWidth, startWidth * 1e-9);
    EXPECT_NEAR(slider->GetRealValue(), 0.0, 1e-9) << "the thumb follows the undo";
}

TEST_F(ZoomSliderTest, WithoutASceneAClickChangesNothing)
{
    StNavigationWindow sky(world.situation.get(), 200, 100);
    TZoomSlider* slider = MakeSlider(sky);
    slider->SetScene(nullptr);
    MouseDownRecord record;
    record.localPoint = TPoint16{5, 9};
    {
        uictl::StScriptedDrag drag({{5, 9}, {5, 100}});
        slider->ClickSelf(record);
    }
    EXPECT_EQ(slider->GetRealValue(), 0.0);
    EXPECT_EQ(world.situation->GetUndoer()->CountActions(), 0);
    LStr255 help;
    EXPECT_TRUE(slider->GetHelpText(help));
}

} // namespace
