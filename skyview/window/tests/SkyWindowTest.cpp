#include "skyview/window/tests/SkyWindowTestSupport.h"

#include "render/projection/TProjector.h"
#include "skyview/situation/TSituationOptions.h"

#include <cmath>

using namespace scene_test;
using namespace window_test;

namespace {

class SkyWindowTest : public ::testing::Test
{
protected:
    void TearDown() override { GetSkyWindowServices() = SkyWindowServices(); }
    StSceneWorld world;
};

TEST_F(SkyWindowTest, TheViewResourceBuildsTheWindowWhoseSceneDrawsAFrameThatReadsBack)
{
    StSkyWindow sky(world.situation.get());
    ASSERT_NE(sky.window, nullptr);
    ASSERT_NE(sky.window->GetScroller(), nullptr);
    ASSERT_NE(sky.window->GetScene(), nullptr);
    ASSERT_NE(sky.window->GetMainArea(), nullptr);
    EXPECT_EQ(sky.window->GetSituation(), world.situation.get());
    EXPECT_EQ(sky.window->GetScroller()->GetScene(), sky.window->GetScene());
    TScene& scene = *sky.window->GetScene();
    EXPECT_EQ(scene.GetFrameThickness(), 2);
    EXPECT_EQ(scene.GetSceneKind(), 0);
    ASSERT_TRUE(scene.IsOpenGLReady());
    std::unique_ptr<TCapturedImage> image = scene.CaptureOffscreen();
    ASSERT_NE(image, nullptr);
    int16_t width = 0;
    int16_t height = 0;
    scene.GetViewSize(width, height);
    EXPECT_EQ(image->width, width);
    EXPECT_EQ(image->height, height);
    EXPECT_EQ(RGB(*image, 20, 20), 0xFF0000u);
    EXPECT_EQ(RGB(*image, 40, 40), 0x00FF00u);
    EXPECT_EQ(RGB(*image, width - 10, height - 10), 0x000000u);
}

TEST_F(SkyWindowTest, FullScreenCoversTheScreenWithTheBarsJustOutsideAndWindowedComesBack)
{
    StSkyWindow sky(world.situation.get());
    ASSERT_NE(sky.window, nullptr);
    const TRect16 windowed = sky.window->GetContentBounds();
    ASSERT_TRUE(sky.window->DoCommand(cmd_FullScreen, nullptr));
    EXPECT_EQ(sky.window->GetWindowMode(), cmd_FullScreen);
    const TRect16 full = sky.window->GetContentBounds();

    EXPECT_EQ((std::vector<int>{full.top, full.left, full.bottom, full.right}),
              (std::vector<int>{0, 0, 1096, 1936}));
    EXPECT_EQ(GetWindowLongA(sky.window->GetOwnHWND(), GWL_STYLE) & LONG(WS_CAPTION), 0);
    // 8101 twice returns to the window as it was.
    sky.window->DoCommand(cmd_FullScreen, nullptr);
    EXPECT_EQ(sky.window->GetWindowMode(), cmd_Windowed);
    const TRect16 back = sky.window->GetContentBounds();
    EXPECT_EQ((std::vector<int>{back.top, back.left, back.bottom, back.right}),
              (std::vector<int>{windowed.top, windowed.left, windowed.bottom, windowed.right}));
    EXPECT_NE(GetWindowLongA(sky.window->GetOwnHWND(), GWL_STYLE) & LONG(WS_CAPTION), 0);

    // 8101, 8102, 8100: the bounds saved when the window left 8100 come back.
    sky.window->DoCommand(cmd_FullScreen, nullptr);
    sky.window->DoCommand(cmd_FullScreenWithMenu, nullptr);
    EXPECT_EQ(sky.window->GetWindowMode(), cmd_FullScreenWithMenu);
    sky.window->DoCommand(cmd_Windowed, nullptr);
    const TRect16 again = sky.window->GetContentBounds();
    EXPECT_EQ((std::vector<int>{again.top, again.left, again.bottom, again.right}),
              (std::vector<int>{windowed.top, windowed.left, windowed.bottom, windowed.right}));
}

TEST_F(SkyWindowTest, OneModeCarriesTheCheckMarkAndUnknownOrMissingScreensChangeNothing)
{
    StSkyWindow sky(world.situation.get());
    ASSERT_NE(sky.window, nullptr);
    auto marks = [&sky] {
        std::vector<int> out;
        for (CommandT command = cmd_Windowed; command <= cmd_OtherScreen; ++command) {
            bool enabled = false;
            bool usesMark = false;
            uint16_t mark = 0;
            unsigned char name[256] = {};
            sky.window->GetCommandStatus(command, enabled, usesMark, mark, name);
            EXPECT_TRUE(enabled && usesMark);
            out.push_back(mark);
        }
        return out;
    };
    EXPECT_EQ(marks(), (std::vector<int>{18, 0, 0, 0}));
    const TRect16 before = sky.window->GetContentBounds();
    sky.window->DoCommand(cmd_OtherScreen, nullptr); // no second screen: only the mode
    EXPECT_EQ(marks(), (std::vector<int>{0, 0, 0, 18}));
    const TRect16 after = sky.window->GetContentBounds();
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.right, before.right);
    EXPECT_FALSE(sky.window->SetWindowMode(8099));
    EXPECT_FALSE(sky.window->SetWindowMode(8104));
    EXPECT_EQ(sky.window->GetWindowMode(), cmd_OtherScreen);
}

TEST_F(SkyWindowTest, AWindowIsSmallUpTo790WideOr200High)
{
    StSkyWindow sky(world.situation.get());
    ASSERT_NE(sky.window, nullptr);
    struct Case {
        int16_t width, height;
        bool small;
    };
    for (const Case& c : {Case{790, 600, true}, Case{791, 200, true}, Case{791, 201, false}}) {
        sky.window->SetFrameSize(c.width, c.height, false);
        EXPECT_EQ(sky.window->IsSmall(), c.small) << c.width << " x " << c.height;
    }
}

TEST_F(SkyWindowTest, TheCloseRequestAsksOnlyWhenThereAreChanges)
{
    StSkyWindow sky(world.situation.get());
    ASSERT_NE(sky.window, nullptr);
    sky.window->RequestClose();
    EXPECT_EQ(sky.document.closes, 1);
    EXPECT_TRUE(sky.document.quits.empty());
    sky.document.unsaved = true;
    sky.window->RequestClose();
    EXPECT_EQ(sky.document.closes, 1);
    EXPECT_EQ(sky.document.quits, (std::vector<uint32_t>{TBaseWindow::kAskToSave}));
}

TEST_F(SkyWindowTest, UntitledWindowsAreNumberedPastTakenTitles)
{
    StSkyWindow first(world.situation.get());
    StSkyWindow second(world.situation.get());
    StSkyWindow third(world.situation.get());
    ASSERT_NE(third.window, nullptr);
    first.window->MakeUntitledTitle();
    second.window->MakeUntitledTitle();
    third.window->MakeUntitledTitle();
    LStr255 title;
    first.window->GetText(title);
    EXPECT_EQ(title.ToStdString(), "Untitled");
    second.window->GetText(title);
    EXPECT_EQ(title.ToStdString(), "Untitled 1");
    third.window->GetText(title);
    EXPECT_EQ(title.ToStdString(), "Untitled 2");
}

TEST_F(SkyWindowTest, FixedWindowSizeStopsZoomAndGreysTheScrollBarCommand)
{
    StSkyWindow sky(world.situation.get());
    ASSERT_NE(sky.window, nullptr);
    world.situation->GetOptions().SetFixedWindowSize(true);
    const TRect16 before = sky.window->GetContentBounds();
    sky.window->Zoom(true);
    const TRect16 after = sky.window->GetContentBounds();
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
    bool enabled = true;
    bool usesMark = true;
    uint16_t mark = 0;
    unsigned char name[256] = {};
    sky.window->GetScroller()->GetCommandStatus(cmd_ToggleScrollBars, enabled, usesMark, mark, name);
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(usesMark);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), "Hide Scroll Bars");
    world.situation->GetOptions().SetFixedWindowSize(false);
    sky.window->GetScroller()->GetCommandStatus(cmd_ToggleScrollBars, enabled, usesMark, mark, name);
    EXPECT_TRUE(enabled);
}

TEST_F(SkyWindowTest, TheSkyWindowNeverErasesItsBackground)
{
    StSkyWindow sky(world.situation.get());
    ASSERT_NE(sky.window, nullptr);
    EXPECT_EQ(sky.window->DefaultWindowProc(sky.window->GetOwnHWND(), WM_ERASEBKGND, 0, 0), 1);
}

} // namespace
